/*
 * Starts the fitness program: it answers command-line information requests, names the application
 * and sets its version and desktop id, keeps it running when its window closes, installs a widget
 * desktop and hands control to RunProgram. The callback given to RunProgram registers the body and
 * food pages on the main form and makes that form the desktop's parent window.
 */
#include "fitness/FitnessConfig.h"
#include "fitness/body/widgets/BodyPages.h"
#include "fitness/food/widgets/FoodPages.h"
#include "fitness/widgets/Form1.h"
#include "fitness/widgets/Program.h"
#include "foundation/CommandLine.h"
#include "foundation/widgets/WidgetDesktop.h"

#include <QApplication>

int main(int argc, char** argv)
{
    const ProgramCommandLine commandLine(
        QString::fromLatin1(fitness::TConfig::kApplicationTitle),
        QStringLiteral("A personal health tracker: food diary, exercise, weight and blood "
                       "pressure for the day picked on a month calendar."));
    // Runs on the raw argc and argv before the QApplication exists; Parse takes the application
    // afterwards.
    commandLine.AnswerInformationRequests(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sorrelin"));
    QApplication::setApplicationDisplayName(QStringLiteral("Sorrelin"));
    QApplication::setApplicationVersion(ProgramCommandLine::Version());
    QApplication::setDesktopFileName(QStringLiteral(FITNESS_DESKTOP_ID));
    commandLine.Parse(app);
    // The tray keeps the program alive while the window is hidden; it ends only by Exit.
    QApplication::setQuitOnLastWindowClosed(false);
    WidgetDesktop realDesktop(QStringLiteral("Sorrelin"));
    setDesktop(&realDesktop);
    return fitness::RunProgram(
        app, QCoreApplication::applicationDirPath(),
        [&realDesktop](fitness::TForm1& form) {
            fitness::RegisterBodyPages(form);
            fitness::RegisterFoodPages(form);
            realDesktop.setParentWindow(&form);
        });
}
