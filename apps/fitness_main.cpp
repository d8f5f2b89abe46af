#include "foundation/FitnessConfig.h"
#include "foundation/FitnessDir.h"
#include "foundation/widgets/WidgetDesktop.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    WidgetDesktop realDesktop(QStringLiteral("Sorrelin"));
    setDesktop(&realDesktop);
    fitness::TDir dir(QCoreApplication::applicationDirPath());
    fitness::TConfig config(dir);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Fitness Tracker"));
    window.show();
    return app.exec();
}
