#include "foundation/PlannerConfig.h"
#include "foundation/TerminationWatcher.h"
#include "foundation/widgets/WidgetDesktop.h"
#include "planner/tools/KeychainSecretStore.h"
#include "planner/widgets/TForm1.h"

#include <QApplication>
#include <QSessionManager>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(taldrin::TConfig::kApplicationTitle));
    QApplication::setApplicationDisplayName(
        QString::fromLatin1(taldrin::TConfig::kApplicationTitle));
    WidgetDesktop realDesktop(QString::fromLatin1(taldrin::TConfig::kApplicationTitle));
    setDesktop(&realDesktop);
    KeychainSecretStore secrets;

    // The window is not shown here: the start-up step shows it once folders, settings and
    // editors exist.
    taldrin::TForm1 form(app.arguments().mid(1));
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
                     [&form](QSessionManager&) { form.SaveEverything(); });
    return app.exec();
}
