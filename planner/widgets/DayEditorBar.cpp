/*
 * Builds a day editor's hidden toolbar and its menus, and wires each button and menu item to a
 * TMyEdit command. Each public builder makes a throwaway Builder that holds only the editor. Every
 * action, menu, action group and toolbar is parented to the editor, which owns them. Actions,
 * menus and buttons get object names so other code can find them. The two builders share state
 * only through the DayEditorBar, so they may run in either order: whichever runs second links the
 * clock and print buttons to their menus. Menus refresh through the editor's UpdateMenus just
 * before they open.
 */
#include "planner/widgets/DayEditorBar.h"

#include "planner/EditorCommands.h"
#include "planner/widgets/TMyEdit.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace taldrin
{

namespace
{

// Makes an auto-raised 21 by 21 button with a 16-pixel icon from EditorIcon. The text doubles as
// the tooltip, which a caller may replace afterwards, as "Configure" does.
QToolButton* PictureButton(QWidget* parent, const QString& name, const QString& icon,
                           const QString& text)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(EditorIcon(icon));
    button->setIconSize(QSize(16, 16));
    button->setText(text);
    button->setToolTip(text);
    button->setAutoRaise(true);
    button->setFixedSize(21, 21);
    // The buttons work on the item area; they never take its focus.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Makes the editor's actions; each is found again by its object name.
class Builder
{
  public:
    explicit Builder(TMyEdit& editor) : m_editor(editor) {}

    // Creates an action owned by the editor and named for lookup. With a handler, triggering the
    // action calls that TMyEdit member on the editor, and because the editor is the context
    // object, the connection ends with it. A null menu leaves the action unplaced, so it can be
    // added to several menus later.
    QAction* action(QMenu* menu, const QString& text, const char* name,
                    void (TMyEdit::*handler)() = nullptr)
    {
        auto* a = new QAction(text, &m_editor);
        a->setObjectName(QString::fromLatin1(name));
        if (handler) {
            TMyEdit* editor = &m_editor;
            QObject::connect(a, &QAction::triggered, editor,
                             [editor, handler] { (editor->*handler)(); });
        }
        if (menu)
            menu->addAction(a);
        return a;
    }
    // Overload for other callables. A member-function pointer matches both overloads exactly, and
    // overload resolution then prefers the non-template one, so only lambdas and the like come
    // here. The action is made without a handler, then fn is connected with the editor as context.
    template <typename Fn>
    QAction* action(QMenu* menu, const QString& text, const char* name, Fn fn)
    {
        QAction* a = action(menu, text, name);
        QObject::connect(a, &QAction::triggered, &m_editor, fn);
        return a;
    }

    // The editor menu and the Configure menu hold the same action objects, so a check mark such as
    // "Number lines" set in one shows in the other. They differ only in the sort entry: two
    // actions with different texts that both call SortClick.
    void menus(DayEditorBar& bar)
    {
        TMyEdit* e = &m_editor;
        TItemArea* area = e->ItemArea();
        // Shared by the right-click menu and "Configure".
        QAction* addReminder = action(nullptr, QStringLiteral("Add Reminder"), "actAddReminder",
                                      &TMyEdit::AddReminderClick);
        QAction* editReminder = action(nullptr, QStringLiteral("Edit Reminder"), "actEditReminder",
                                       &TMyEdit::EditReminderClick);
        QAction* sort = action(nullptr, QStringLiteral("Sort items alphabetically"), "actSort",
                               &TMyEdit::SortClick);
        QAction* sortItems =
            action(nullptr, QStringLiteral("Sort Items"), "actSortItems", &TMyEdit::SortClick);
        QAction* copy =
            action(nullptr, QStringLiteral("Copy"), "actCopy", [area] { area->copy(); });
        QAction* cut = action(nullptr, QStringLiteral("Cut"), "actCut", [area] { area->cut(); });
        QAction* paste =
            action(nullptr, QStringLiteral("Paste"), "actPaste", [area] { area->paste(); });
        QAction* selectAll = action(nullptr, QStringLiteral("Select All"), "actSelectAll",
                                    [area] { area->selectAll(); });
        // The item area takes the key itself; the menus only show it.
        QAction* toggle = action(nullptr, QStringLiteral("Check / Uncheck Item"), "actToggleItem",
                                 &TMyEdit::ToggleCaretLineClick);
        toggle->setShortcut(ToggleItemKey());
        // With WidgetShortcut, Ctrl+D is not a window-wide shortcut; it is active only while a
        // widget holding this action, here a menu, has the focus.
        toggle->setShortcutContext(Qt::WidgetShortcut);
        QAction* checkAll =
            action(nullptr, QStringLiteral("Check All"), "actCheckAll", &TMyEdit::CheckAllClick);
        checkAll->setCheckable(true);

        auto* move = new QMenu(QStringLiteral("Move Unchecked"), e);
        move->setObjectName(QStringLiteral("moveUncheckedMenu"));
        const struct {
            const char* text;
            const char* name;
            MoveSpan span;
        } spans[] = {{"from last day", "actMoveLastDay", MoveSpan::LastDay},
                     {"from last week", "actMoveLastWeek", MoveSpan::LastWeek},
                     {"from last month", "actMoveLastMonth", MoveSpan::LastMonth},
                     {"from last year", "actMoveLastYear", MoveSpan::LastYear}};
        for (const auto& span : spans) {
            // The enum's value is passed on as the day count, so each menu text and the number
            // given to MoveFromLastDays come from the same table row.
            const int days = int(span.span);
            action(move, QString::fromLatin1(span.text), span.name,
                   [e, days] { e->MoveFromLastDays(days); });
        }
        // These two entries have their own commands instead of a day count.
        action(move, QStringLiteral("from next week"), "actMoveNextWeek",
               &TMyEdit::MoveFromNextWeekClick);
        action(move, QStringLiteral("from last 30 days ... all projects"), "actMoveAllProjects",
               &TMyEdit::MoveAllProjectsClick);

        QAction* numberLines = action(nullptr, QStringLiteral("Number lines"), "actNumberLines",
                                      &TMyEdit::NumberLinesClick);
        numberLines->setCheckable(true);
        QAction* clear = action(nullptr, QStringLiteral("Clear"), "actClear", &TMyEdit::ClearClick);

        auto* timer = new QMenu(QStringLiteral("Timer"), e);
        timer->setObjectName(QStringLiteral("timerMenu"));
        action(timer, QStringLiteral("Start"), "actStart", &TMyEdit::TimerStartClick);
        action(timer, QStringLiteral("Stop"), "actStop", &TMyEdit::TimerStopClick);
        action(timer, QStringLiteral("Pause"), "actPause", &TMyEdit::TimerPauseClick)
            ->setCheckable(true);

        // Puts the shared actions into a menu in one fixed order; only the sort entry differs from
        // menu to menu.
        const auto fill = [&](QMenu* menu, QAction* sortAction) {
            menu->addAction(addReminder);
            menu->addAction(editReminder);
            menu->addAction(sortAction);
            menu->addSeparator();
            menu->addAction(copy);
            menu->addAction(cut);
            menu->addAction(paste);
            menu->addAction(selectAll);
            menu->addSeparator();
            menu->addAction(toggle);
            menu->addAction(checkAll);
            menu->addMenu(move);
            menu->addAction(numberLines);
            menu->addAction(clear);
            menu->addSeparator();
            menu->addMenu(timer);
        };
        bar.editorMenu = new QMenu(e);
        bar.editorMenu->setObjectName(QStringLiteral("editorMenu"));
        fill(bar.editorMenu, sort);
        bar.configureMenu = new QMenu(e);
        bar.configureMenu->setObjectName(QStringLiteral("configureMenu"));
        fill(bar.configureMenu, sortItems);

        bar.clockMenu = new QMenu(e);
        bar.clockMenu->setObjectName(QStringLiteral("clockMenu"));
        // The clock menu's Start, Stop and Pause are separate actions from those in the Timer
        // submenu. They call the same commands, but they have their own names, and their Pause
        // check marks are not shared.
        action(bar.clockMenu, QStringLiteral("Timer Start"), "actTimerStart",
               &TMyEdit::TimerStartClick);
        action(bar.clockMenu, QStringLiteral("Timer Stop"), "actTimerStop",
               &TMyEdit::TimerStopClick);
        action(bar.clockMenu, QStringLiteral("Timer Pause"), "actTimerPause",
               &TMyEdit::TimerPauseClick)
            ->setCheckable(true);
        bar.clockMenu->addSeparator();
        bar.timeLines = new QActionGroup(e);
        // Choosing the marked item again takes its mark away (no time lines).
        bar.timeLines->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        const struct {
            const char* text;
            const char* name;
            int count;
        } lines[] = {{"1 hour lines", "actHourLines", 24},
                     {"1/2 hour lines", "actHalfHourLines", 48},
                     {"15 minutes lines", "actQuarterHourLines", 96}};
        // The data is the number of lines per day: 24 one-hour lines, 48 half-hour lines or 96
        // quarter-hour lines.
        for (const auto& l : lines) {
            QAction* a = action(bar.clockMenu, QString::fromLatin1(l.text), l.name);
            a->setCheckable(true);
            a->setData(l.count);
            bar.timeLines->addAction(a);
            // Choosing "1/2 hour lines" calls ApplyTimeLines(48). Choosing it again unchecks it,
            // isChecked() returns false, and ApplyTimeLines(0) is called.
            QObject::connect(a, &QAction::triggered, e,
                             [e, a] { e->ApplyTimeLines(a->isChecked() ? a->data().toInt() : 0); });
        }
        // Opening the clock menu starts the slots afresh.
        QObject::connect(bar.clockMenu, &QMenu::aboutToShow, e, [e] {
            e->StartTimeLineMenu();
            e->UpdateMenus();
        });

        bar.printMenu = new QMenu(e);
        bar.printMenu->setObjectName(QStringLiteral("printMenu"));
        action(bar.printMenu, QStringLiteral("Print Category"), "actPrintCategory",
               &TMyEdit::PrintCategoryClick);
        action(bar.printMenu, QStringLiteral("Print Group"), "actPrintGroup",
               &TMyEdit::PrintGroupClick);
        action(bar.printMenu, QStringLiteral("Print Day"), "actPrintDay", &TMyEdit::PrintDayClick);
        // The clock menu is left out here because its own aboutToShow handler above already calls
        // UpdateMenus.
        for (QMenu* menu : {bar.editorMenu, bar.configureMenu, bar.printMenu})
            QObject::connect(menu, &QMenu::aboutToShow, e, [e] { e->UpdateMenus(); });
        // If the toolbar was built first, the clock and print buttons were given the then-null
        // menu pointers; they get the real menus here.
        if (bar.toolbar) {
            bar.clock->setMenu(bar.clockMenu);
            bar.print->setMenu(bar.printMenu);
        }
    }

    // Buttons go onto the bar in creation order. The clock and print buttons take bar's menus,
    // which stay null until BuildDayEditorMenus has run.
    void toolbar(DayEditorBar& bar, QTimer* configureMenuDelay)
    {
        TMyEdit* e = &m_editor;
        auto* tools = new QToolBar(e);
        tools->setObjectName(QStringLiteral("toolbar"));
        tools->setIconSize(QSize(16, 16));
        tools->setMovable(false);
        tools->setFloatable(false);
        tools->setAutoFillBackground(true);
        bar.toolbar = tools;

        bar.configure = PictureButton(tools, QStringLiteral("btnConfigure"),
                                      QStringLiteral("configure"), QStringLiteral("Configure"));
        bar.configure->setToolTip(
            QStringLiteral("Configure (double click: move yesterday's unchecked items in)"));
        // A double click moves items in, so the menu waits to see whether a second click comes.
        configureMenuDelay->setSingleShot(true);
        configureMenuDelay->setInterval(QApplication::doubleClickInterval());
        // QTimer::start is overloaded, so qOverload<> picks the no-argument form. Starting a
        // running single-shot timer restarts it, so the menu opens one double-click interval after
        // the last click.
        QObject::connect(bar.configure, &QToolButton::clicked, configureMenuDelay,
                         qOverload<>(&QTimer::start));
        QToolButton* configure = bar.configure;
        QObject::connect(configureMenuDelay, &QTimer::timeout, e, [e, configure] {
            // The menu comes from the editor's ConfigureMenu() when the timer fires and pops up
            // just below the button's bottom-left corner.
            e->ConfigureMenu()->popup(configure->mapToGlobal(QPoint(0, configure->height())));
        });

        auto* checkAll =
            PictureButton(tools, QStringLiteral("btnCheckAll"), QStringLiteral("checkall"),
                          QStringLiteral("Check All / Uncheck All"));
        QObject::connect(checkAll, &QToolButton::clicked, e, [e] { e->btnCheckAllClick(); });

        auto* clock = PictureButton(tools, QStringLiteral("btnClock"), QStringLiteral("clock"),
                                    QStringLiteral("Add Time to Lines"));
        // InstantPopup opens the menu on any press; the button has no separate click action.
        clock->setPopupMode(QToolButton::InstantPopup);
        clock->setMenu(bar.clockMenu);
        bar.clock = clock;

        // The label gets its style and tooltip here but no text; it is kept in bar for later use.
        bar.stopWatch = new QLabel(tools);
        bar.stopWatch->setObjectName(QStringLiteral("lblStopWatch"));
        bar.stopWatch->setToolTip(QStringLiteral("Click: pause or go on; double click: stop"));
        bar.stopWatch->setStyleSheet(
            QStringLiteral("color: #2f5d8a; font-weight: bold; padding: 0 3px;"));

        auto* categories =
            PictureButton(tools, QStringLiteral("btnShowAllCategories"),
                          QStringLiteral("categories"), QStringLiteral("Show All Categories"));
        QObject::connect(categories, &QToolButton::clicked, e,
                         [e] { e->btnShowAllCategoriesClick(); });

        bar.sendText =
            PictureButton(tools, QStringLiteral("btnSendText"), QStringLiteral("message"),
                          QStringLiteral("Send Text Message"));
        QObject::connect(bar.sendText, &QToolButton::clicked, e, [e] { e->btnSendTextClick(); });

        auto* print = PictureButton(tools, QStringLiteral("btnPrint"), QStringLiteral("print"),
                                    QStringLiteral("Print Flash Card"));
        print->setPopupMode(QToolButton::InstantPopup);
        print->setMenu(bar.printMenu);
        bar.print = print;

        auto* openFolder =
            PictureButton(tools, QStringLiteral("btnOpenDataFolder"), QStringLiteral("folder"),
                          QStringLiteral("Open Data Folder"));
        QObject::connect(openFolder, &QToolButton::clicked, e,
                         [e] { e->btnOpenDataFolderClick(); });

        tools->addWidget(bar.configure);
        tools->addWidget(checkAll);
        tools->addWidget(clock);
        // A widget on a toolbar is shown or hidden through the action that addWidget returns. That
        // action is named so it can be found, and it starts hidden.
        QAction* stopWatch = tools->addWidget(bar.stopWatch);
        stopWatch->setObjectName(QStringLiteral("actStopWatchLabel"));
        stopWatch->setVisible(false);
        tools->addWidget(categories);
        tools->addWidget(bar.sendText);
        tools->addWidget(print);
        tools->addWidget(openFolder);
        // The whole toolbar starts hidden; nothing in this file shows it.
        tools->hide();
    }

  private:
    TMyEdit& m_editor;
};

} // namespace

QKeySequence ToggleItemKey()
{
    return QKeySequence(Qt::CTRL | Qt::Key_D);
}

void BuildDayEditorToolbar(TMyEdit& editor, QTimer* configureMenuDelay, DayEditorBar& bar)
{
    // A fresh Builder is made for each call; nothing but bar carries over between calls.
    Builder(editor).toolbar(bar, configureMenuDelay);
}

void BuildDayEditorMenus(TMyEdit& editor, DayEditorBar& bar)
{
    Builder(editor).menus(bar);
}

} // namespace taldrin
