#include "planner/widgets/MainMenu.h"

#include "foundation/PlannerConfig.h"
#include "foundation/PlannerDir.h"
#include "planner/PlannerSession.h"
#include "planner/backup/widgets/TBackupProgress.h"
#include "planner/tools/widgets/PagePrinter.h"
#include "planner/widgets/TForm1.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <functional>

namespace taldrin
{

namespace
{

// The handler is moved into the slot lambda. The menu is the context object, so the connection
// ends when the menu is destroyed.
QAction* Add(QMenu* menu, const QString& text, const QString& name, std::function<void()> handler)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    QObject::connect(action, &QAction::triggered, menu,
                     [handler = std::move(handler)] { handler(); });
    return action;
}

} // namespace

QMenu* BuildMainMenu(TForm1& form)
{
    QMenuBar* bar = form.menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    PlannerSession* s = &form.Session();
    TForm1* w = &form;

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    Add(file, QStringLiteral("Printer Setup"), QStringLiteral("actPrinterSetup"), [w] {
        SetPrintDialogParent(w);
        ShowPrinterSetup();
    });
    Add(file, QStringLiteral("Backup Database"), QStringLiteral("actBackupDatabase"),
        [s, w] { BackupDatabase(*s, w); });
    Add(file, QStringLiteral("Minimize to Tray"), QStringLiteral("actMinimizeToTray"),
        [w] { w->MinimizeToTrayClick(); });
    file->addSeparator();
    Add(file, QStringLiteral("Exit"), QStringLiteral("actExit"), [w] {
        w->close();
    })->setShortcut(QKeySequence::Quit);

    // The edit commands act on the text box that has the focus: the text boxes, the day
    // editors and the agenda's read-only lists alike.
    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    const struct {
        const char* text;
        const char* name;
        QKeySequence::StandardKey key;
        const char* slot;
    } items[] = {
        {"Undo", "actUndo", QKeySequence::Undo, "undo"},
        {"&Cut", "actCut", QKeySequence::Cut, "cut"},
        {"&Copy", "actCopy", QKeySequence::Copy, "copy"},
        {"&Paste", "actPaste", QKeySequence::Paste, "paste"},
        {"Select All", "actSelectAll", QKeySequence::SelectAll, "selectAll"},
    };
    for (const auto& item : items) {
        const QByteArray slot = item.slot;
        QAction* a =
            Add(edit, QString::fromLatin1(item.text), QString::fromLatin1(item.name), [slot] {
                // invokeMethod looks the slot up by name at run time; for "undo", a focused
                // QLineEdit gets its undo(). Any other kind of focus widget, or no focus widget,
                // makes the item do nothing.
                QWidget* w = QApplication::focusWidget();
                if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
                    qobject_cast<QLineEdit*>(w))
                    QMetaObject::invokeMethod(w, slot.constData());
            });
        a->setShortcut(item.key);
        a->setShortcutContext(Qt::WidgetShortcut); // the text boxes handle the keys
    }
    edit->addSeparator();
    // The same settings command also appears under Tools.
    Add(edit, QStringLiteral("application settings"), QStringLiteral("actEditApplicationSettings"),
        [w] { w->ApplicationSettingsClick(); });

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    Add(view, QStringLiteral("Small Calendar"), QStringLiteral("actSmallCalendar"),
        [w] { w->SmallCalendarClick(); });

    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    Add(tools, QStringLiteral("Move uncompleted items to today"),
        QStringLiteral("actMoveUncompleted"), [s] { s->MoveUncompleted(); });
    Add(tools, QStringLiteral("Email/Text your todo list "), QStringLiteral("actEmailTodo"),
        [s] { s->EmailTodoList(); });
    tools->addSeparator();
    Add(tools, QStringLiteral("Backup Project List"), QStringLiteral("actBackupProjectList"),
        [s] { s->BackupProjectList(); });
    Add(tools, QStringLiteral("Load Project List from Backup"),
        QStringLiteral("actLoadProjectListFromBackup"), [s] { s->LoadProjectListFromBackup(); });
    Add(tools, QStringLiteral("Rebuild Project list"), QStringLiteral("actRebuildProjectList"),
        [s] { s->RebuildProjectList(); });
    tools->addSeparator();
    Add(tools, QStringLiteral("Application Settings"), QStringLiteral("actApplicationSettings"),
        [w] { w->ApplicationSettingsClick(); });

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    // openUrl and openFolder turn a member pointer into a handler that reads the setting at click
    // time, not when the menu is built. The handler does nothing while the session has no config
    // or directory object.
    const auto openUrl = [s](QString TConfig::*url) {
        return [s, url] {
            if (s->Config())
                TDir::OpenUrl(s->Config()->*url);
        };
    };
    const auto openFolder = [s](QString TDirBase::*folder) {
        return [s, folder] {
            if (s->Dir())
                TDir::OpenFolder(s->Dir()->*folder);
        };
    };
    Add(help, QStringLiteral("Tutorial"), QStringLiteral("actTutorial"),
        openUrl(&TConfig::TutorialUrl));
    Add(help, QStringLiteral("Forum"), QStringLiteral("actForum"), openUrl(&TConfig::ForumUrl));
    QMenu* folders = help->addMenu(QStringLiteral("Folders"));
    folders->setObjectName(QStringLiteral("mnuFolders"));
    Add(folders, QStringLiteral("Install Folder"), QStringLiteral("actInstallFolder"),
        openFolder(&TDirBase::ProgramDir));
    // Behaves like the openFolder handlers: it checks Dir() before opening DocumentsDir.
    Add(folders, QStringLiteral("Document Folder"), QStringLiteral("actDocumentFolder"), [s] {
        if (s->Dir())
            TDir::OpenFolder(s->Dir()->DocumentsDir);
    });
    Add(folders, QStringLiteral("Data Folder"), QStringLiteral("actDataFolder"),
        openFolder(&TDirBase::DataDir));
    Add(help, QStringLiteral("Update"), QStringLiteral("actUpdate"), openUrl(&TConfig::UpdateUrl));
    help->addSeparator();
    Add(help, QStringLiteral("About"), QStringLiteral("actAbout"), [w] { w->AboutClick(); });
    // The Help menu stays in the bar but is hidden; the returned pointer gives the caller access
    // to it.
    help->menuAction()->setVisible(false);
    return help;
}

} // namespace taldrin
