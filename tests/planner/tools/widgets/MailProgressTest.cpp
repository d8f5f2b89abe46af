// The progress dialog over a send, against a server that takes the connection and says nothing.
#include "planner/tools/widgets/MailProgress.h"
#include "foundation/PlannerConfig.h"
#include "planner/tools/Email.h"
#include "tests/planner/tools/SmtpTestServer.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>
#include <optional>

using namespace taldrin;

namespace
{

// Notes whether the watched object ever received a Show event. It returns false so every event
// still reaches the object.
struct ShowWatch : QObject {
    bool shown = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        shown = shown || event->type() == QEvent::Show;
        return false;
    }
};

// The config points at a loopback port, and the window is shown so the dialog has a visible parent
// to be modal over.
struct MailFixture {
    ScriptedDesktop desk;
    TDir dir{TestEnvironment::home() + QStringLiteral("/prog")};
    TConfig config{dir};
    QWidget window;
    std::optional<MailResult> result;

    explicit MailFixture(int port)
    {
        config.smtp_custom = true;
        config.smtp_host = QStringLiteral("127.0.0.1");
        config.smtp_port = QString::number(port);
        config.shoplist = QStringLiteral("ann@example.org");
        window.show();
    }

    // Starts a send the way the planner's commands do.
    QPointer<TMailProgress> send()
    {
        // The send's owner is window, so it cannot outlive the fixture.
        TEmail* mail = MailText(config, QStringLiteral("s"), QStringLiteral("b"), &window);
        QObject::connect(mail, &TEmail::Finished, &window,
                         [this](const MailResult& r) { result = r; });
        ShowMailProgress(mail, &window);
        // ShowMailProgress places the dialog as a child of window under this object name. A null
        // result means no dialog was made.
        return window.findChild<TMailProgress*>(QStringLiteral("dlgMailProgress"));
    }
};

} // namespace

TEST(MailProgress, ShowsOnlyWhileASendTakesAMomentAndItsCancelStopsTheSend)
{
    {
        // Nobody listens: the send ends before the dialog would show.
        MailFixture f(SmtpTestServer::freePort());
        QPointer<TMailProgress> dialog = f.send();
        ASSERT_FALSE(dialog.isNull());
        ShowWatch watch;
        dialog->installEventFilter(&watch);
        // The send fails at once, and the dialog goes away without ever receiving Show.
        ASSERT_TRUE(waitUntil([&] { return dialog.isNull(); }, 5000));
        EXPECT_FALSE(watch.shown);
        EXPECT_EQ(f.result->status, MailResult::Status::ConnectionFailed);
        EXPECT_EQ(f.desk.texts(), QStringList{QStringLiteral("Error connecting to 127.0.0.1")});
    }

    SilentServer silent;
    ASSERT_NE(silent.port(), 0);
    MailFixture f(silent.port());
    QPointer<TMailProgress> dialog = f.send();
    ASSERT_FALSE(dialog.isNull());
    // The dialog starts hidden and appears within 3 s while the send waits for a greeting.
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_TRUE(waitUntil([&] { return dialog->isVisible(); }, 3000));
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(silent.hasWaitingClient());

    QElapsedTimer clock;
    clock.start();
    // The click must hide the dialog at once, end the send as Cancelled within 500 ms without any
    // shown message, and then let the dialog be deleted.
    dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_TRUE(waitUntil([&] { return f.result.has_value(); }, 3000));
    EXPECT_LT(clock.elapsed(), 500);
    EXPECT_EQ(f.result->status, MailResult::Status::Cancelled);
    EXPECT_TRUE(f.desk.asked.isEmpty()) << f.desk.texts().join(u'\n').toStdString();
    EXPECT_TRUE(waitUntil([&] { return dialog.isNull(); }, 3000));
}
