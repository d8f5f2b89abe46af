#include "foundation/PlannerConfig.h"
#include "foundation/PlannerDir.h"
#include "foundation/widgets/WidgetDesktop.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Taldrin"));
    WidgetDesktop realDesktop(QStringLiteral("Taldrin"));
    setDesktop(&realDesktop);
    taldrin::TDir dir(QCoreApplication::applicationDirPath());
    taldrin::TConfig config(dir);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Taldrin"));
    window.showMaximized();
    return app.exec();
}
