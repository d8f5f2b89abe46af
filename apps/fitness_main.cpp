#include "fitness/InstanceGuard.h"
#include "fitness/body/widgets/BodyPages.h"
#include "fitness/widgets/Form1.h"
#include "foundation/TerminationWatcher.h"
#include "foundation/TextFile.h"
#include "foundation/widgets/WidgetDesktop.h"

#include <QApplication>

namespace
{

const QString kSecondInstance =
    QStringLiteral("Only one calendar can be opened at a time. Exiting this instance of Sorrelin");

// With FITNESS_MESSAGE_LOG set, message boxes are appended to that file and answered with
// their default button instead of being shown: lets scripts run the program unattended.
class MessageLogDesktop final : public Desktop
{
  public:
    MessageLogDesktop(QString path, Desktop& real) : m_path(std::move(path)), m_real(real) {}

    Answer ask(const QString& text, Icon, Buttons buttons) override
    {
        QStringList lines = TextFile::readLines(m_path);
        lines << QString(text).replace(u'\n', u' ');
        TextFile::writeLines(m_path, lines);
        return buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    QString pickFolder(const QString&, const QString&) override { return {}; }
    QString pickSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    bool openUrl(const QString& url) override { return m_real.openUrl(url); }
    bool openFolder(const QString& path) override { return m_real.openFolder(path); }
    bool openDocument(const QString& path) override { return m_real.openDocument(path); }
    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        return m_real.startProgram(program, arguments);
    }
    void setBusy(bool busy) override { m_real.setBusy(busy); }

  private:
    QString m_path;
    Desktop& m_real;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sorrelin"));
    QApplication::setApplicationDisplayName(QStringLiteral("Sorrelin"));
    // The tray keeps the program alive while the window is hidden; it ends only by Exit.
    QApplication::setQuitOnLastWindowClosed(false);
    WidgetDesktop realDesktop(QStringLiteral("Sorrelin"));
    setDesktop(&realDesktop);
    const QString messageLog = qEnvironmentVariable("FITNESS_MESSAGE_LOG");
    MessageLogDesktop loggingDesktop(messageLog, realDesktop);
    if (!messageLog.isEmpty())
        setDesktop(&loggingDesktop);

    // Checked before any folder or setting is touched, so a second start changes nothing.
    fitness::TInstanceGuard guard(
        fitness::TInstanceGuard::KeyFor(QCoreApplication::applicationFilePath()));
    if (!guard.TryAcquire()) {
        desktop().inform(kSecondInstance);
        guard.NotifyRunning();
        return 0;
    }

    fitness::TForm1 form(QCoreApplication::applicationDirPath());
    fitness::RegisterBodyPages(form);
    realDesktop.setParentWindow(&form);
    QObject::connect(&guard, &fitness::TInstanceGuard::activationRequested, &form,
                     &fitness::TForm1::BringToFront);
    QObject::connect(&form, &fitness::TForm1::ExitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    // A logout or a kill exits the normal way: the note and the settings are saved.
    TerminationWatcher termination;
    QObject::connect(&termination, &TerminationWatcher::TerminationRequested, &form,
                     [&form] { form.close(); });
    return app.exec();
}
