#include "fitness/widgets/Program.h"

#include "fitness/InstanceGuard.h"
#include "fitness/widgets/Form1.h"
#include "foundation/Desktop.h"
#include "foundation/TerminationWatcher.h"

#include <QApplication>

namespace fitness
{

int RunProgram(QApplication& app, const QString& programDir,
               const std::function<void(TForm1&)>& wire)
{
    // Checked before any folder or setting is touched, so a second start changes nothing.
    TInstanceGuard guard(TInstanceGuard::KeyFor(QCoreApplication::applicationFilePath()));
    if (!guard.TryAcquire()) {
        desktop().inform(QStringLiteral(
            "Only one calendar can be opened at a time. Exiting this instance of Sorrelin"));
        guard.NotifyRunning();
        return 0;
    }

    TForm1 form(programDir);
    if (wire)
        wire(form);
    QObject::connect(&guard, &TInstanceGuard::activationRequested, &form, &TForm1::BringToFront);
    QObject::connect(&form, &TForm1::ExitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    // A logout or a kill ends the program without a question: the note and the settings are
    // saved, or the note is kept for the next start.
    TerminationWatcher termination;
    QObject::connect(&termination, &TerminationWatcher::TerminationRequested, &form,
                     &TForm1::Terminate);
    return app.exec();
}

} // namespace fitness
