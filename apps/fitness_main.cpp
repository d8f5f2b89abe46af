#include "fitness/body/widgets/BodyPages.h"
#include "fitness/food/widgets/FoodPages.h"
#include "fitness/widgets/Form1.h"
#include "fitness/widgets/Program.h"
#include "foundation/widgets/WidgetDesktop.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sorrelin"));
    QApplication::setApplicationDisplayName(QStringLiteral("Sorrelin"));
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
