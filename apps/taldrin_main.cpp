#include "foundation/CommandLine.h"
#include "foundation/PlannerConfig.h"
#include "foundation/TerminationWatcher.h"
#include "foundation/widgets/WidgetDesktop.h"
#include "planner/PageRegistry.h"
#include "planner/journal/widgets/TJournal.h"
#include "planner/tools/KeychainSecretStore.h"
#include "planner/tracker/widgets/TfrmTimeTrack.h"
#include "planner/widgets/PlannerPages.h"
#include "planner/widgets/TForm1.h"

#include <QApplication>
#include <QSessionManager>

int main(int argc, char** argv)
{
    const ProgramCommandLine commandLine(
        QString::fromLatin1(taldrin::TConfig::kApplicationTitle),
        QStringLiteral("A to-do planner: day pages for each project, a week of day editors, "
                       "notes, costs and a time tracker."),
        {{QStringLiteral("day"),
          QStringLiteral("Opens the week of that day number (whole days since 30 December "
                         "1899); today's week without it.")}});
    commandLine.AnswerInformationRequests(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(taldrin::TConfig::kApplicationTitle));
    QApplication::setApplicationDisplayName(
        QString::fromLatin1(taldrin::TConfig::kApplicationTitle));
    QApplication::setApplicationVersion(ProgramCommandLine::Version());
    QApplication::setDesktopFileName(QStringLiteral(TALDRIN_DESKTOP_ID));
    const QStringList arguments = commandLine.Parse(app);
    WidgetDesktop realDesktop(QString::fromLatin1(taldrin::TConfig::kApplicationTitle));
    setDesktop(&realDesktop);
    KeychainSecretStore secrets;

    // Every page of the planner, each in its place of the main window.
    taldrin::PageRegistry pages;
    taldrin::RegisterPlannerPages(pages);
    taldrin::TfrmTimeTrack::Register(pages);
    taldrin::RegisterJournalPages(pages);

    // The window is not shown here: the start-up step shows it once folders, settings and
    // editors exist.
    taldrin::TForm1 form(arguments, pages);
    form.SetSecretStore(&secrets);
    realDesktop.setParentWindow(&form);
    // A logout or a kill closes the window the normal way, so open pages are saved.
    TerminationWatcher termination;
    QObject::connect(&termination, &TerminationWatcher::TerminationRequested, &form,
                     [&form, &app] {
                         form.close();
                         app.quit();
                     });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &form,
                     [&form](QSessionManager&) { form.Session().SaveEverything(); });
    return app.exec();
}
