// Pages that register themselves: the window builds what is registered, follows none of them
// by name, and runs with any of them missing.
#include "planner/PageRegistry.h"

#include "planner/PlannerSession.h"
#include "planner/widgets/TForm1.h"
#include "tests/planner/widgets/PlannerFixture.h"
#include "tests/planner/widgets/PrintToPdf.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/support/TestFiles.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace taldrin;
using namespace planner_fixture;

namespace
{

// A note page as a later page would be: one class, registered for its slot, following the
// session by itself.
class TTestNotesPage : public QWidget, public PlannerPage
{
  public:
    // Because the page adds itself to the session while it is being built, the start-up selection
    // of the first project already reaches it. That is why told holds "@Life" right after start().
    TTestNotesPage(PlannerSession& session, QWidget* parent)
        : QWidget(parent), box(new QPlainTextEdit(this))
    {
        // The object name is the only handle the test has on the page, since the form builds it
        // through the factory.
        setObjectName(QStringLiteral("testNotesPage"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(box);
        session.AddPage(*this, *this);
    }
    // The form calls the factory when it is built in start(), so Register must run on the registry
    // before start().
    static void Register(PageRegistry& registry)
    {
        registry.Register(PlannerPageSlot::Notes, [](PlannerSession& session, QWidget* parent) {
            return new TTestNotesPage(session, parent);
        });
    }
    // Each notification is appended to told, so the test can read what reached the page and in
    // what order; the last entry is checked after the drop and after close.
    void ProjectSelected(const QString& project) override { told << project; }
    void SaveEverything() override { told << QStringLiteral("save"); }
    void FilesDropped(const QStringList& paths) override
    {
        told << QStringLiteral("dropped ") + paths.join(u',');
    }

    QPlainTextEdit* box;
    QStringList told;
};

// desk and clock are members declared before form, and form is a unique_ptr reset only in start().
// The window is therefore built after the fakes exist and destroyed before them.
struct WithPages {
    ScriptedDesktop desk;
    FakeClock clock{QDateTime(kToday, QTime(10, 0))};
    PageRegistry pages;
    std::unique_ptr<TForm1> form;
    void start()
    {
        // The form gets this fixture's own registry, which holds only what the test registered,
        // not ProgramPages.
        form = std::make_unique<TForm1>(QStringList(), pages);
        form->StartUpTimerTimer();
    }
    void click(const char* name) { form->findChild<QToolButton*>(QLatin1String(name))->click(); }
    QPushButton* button(const char* name)
    {
        return form->findChild<QPushButton*>(QLatin1String(name));
    }
};

} // namespace

// Only the Notes slot is registered. The test checks that the project bar's note buttons act on
// the page's text box, that drops reach it, and that close makes it save.
TEST(PageRegistry, ARegisteredPageFollowsTheSessionAndTheProjectBarWorksOnItsTextBox)
{
    WithPages w;
    TTestNotesPage::Register(w.pages);
    w.start();
    auto* notes =
        dynamic_cast<TTestNotesPage*>(w.form->findChild<QWidget*>(QStringLiteral("testNotesPage")));
    ASSERT_NE(notes, nullptr);
    // The session told the page about the first project during start-up, before any click.
    EXPECT_EQ(notes->told, QStringList{QStringLiteral("@Life")});
    // Without an agenda page Schedule stays off; the window runs all the same.
    EXPECT_FALSE(w.form->PictureButton(2)->isEnabled());
    EXPECT_FALSE(w.button("btnPrintNote")->isVisible());

    // The note buttons appear only while a page in a note slot is current.
    w.click("Notes_Icon");
    EXPECT_EQ(w.form->ProjectPages()->currentWidget(), notes);
    EXPECT_TRUE(w.button("btnPrintNote")->isVisible());
    EXPECT_TRUE(w.button("btnClearText")->isVisible());
    notes->box->setPlainText(QStringLiteral("Paint the fence"));

    // Answering No to "Clear all text?" must leave the text untouched.
    w.desk.answers = {Desktop::Answer::No};
    w.button("btnClearText")->click();
    EXPECT_EQ(notes->box->toPlainText(), QStringLiteral("Paint the fence"));
    {
        PrintToPdf output(QStringLiteral("notes.pdf"));
        // This No answers the index-card question, so a full page is printed into the PDF under
        // the '@Life>Notes' title.
        w.desk.answers = {Desktop::Answer::No}; // a full page
        w.button("btnPrintNote")->click();
        EXPECT_TRUE(pdfText(output.pdf).contains(QStringLiteral("'@Life>Notes'")))
            << pdfText(output.pdf).toStdString();
        EXPECT_TRUE(pdfText(output.pdf).contains(QStringLiteral("Paint the fence")));
    }
    w.desk.answers = {Desktop::Answer::Yes};
    w.button("btnClearText")->click();
    EXPECT_EQ(notes->box->toPlainText(), QString());
    // The print adds its own questions between the two clear prompts, so the test checks only the
    // first and last texts and a count of at least 3.
    const QStringList asked = w.desk.texts();
    ASSERT_GE(asked.size(), 3);
    EXPECT_EQ(asked.first(), QStringLiteral("Clear all text?"));
    EXPECT_EQ(asked.last(), QStringLiteral("Clear all text?"));

    // Files dropped on the window go to the page that keeps them.
    QMimeData files;
    // One local file and one web URL are dropped; only the local path reaches FilesDropped.
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.pdf")),
                   QUrl(QStringLiteral("https://example.org/b"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.form.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.form.get(), &drop);
    EXPECT_EQ(notes->told.last(), QStringLiteral("dropped /tmp/a.pdf"));

    // A slot nobody registered shows an empty page and no note buttons.
    w.click("Files_Icon");
    EXPECT_EQ(w.form->ProjectPages()->currentWidget()->objectName(), QStringLiteral("filesPage"));
    EXPECT_FALSE(w.button("btnPrintNote")->isVisible());
    w.form->close();
    // Closing the window calls SaveEverything on each page that added itself to the session.
    EXPECT_EQ(notes->told.last(), QStringLiteral("save"));
}

TEST(PageRegistry, WithoutAnyRegisteredPageEveryButtonStillWorks)
{
    WithPages w;
    w.start();
    ASSERT_TRUE(w.form->StartedUp());
    for (const char* name : {"ToDo_Icon", "Costs_Icon", "TimeTrack_Icon", "Notes_Icon",
                             "Plans_Icon", "Decisions_Icon", "Files_Icon", "ToDo_Icon"})
        w.click(name);
    EXPECT_EQ(w.form->MainPages()->currentIndex(), 1);
    EXPECT_EQ(w.form->Heading(), QStringLiteral("ToDo Planner"));
    // Selecting project 1 renames the heading after that project, even with no pages registered.
    w.form->SelectProject(1);
    EXPECT_EQ(w.form->Heading(), QStringLiteral("Work Planner"));
    // Nobody keeps dropped files: the window takes none.
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.pdf"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.form.get(), &enter);
    // With no page to receive files, the drag-enter is refused.
    EXPECT_FALSE(enter.isAccepted());
    EXPECT_TRUE(w.desk.asked.isEmpty());
}
