#pragma once

#include <QKeySequence>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;

namespace taldrin
{

class TMyEdit;

// A day editor's toolbar and its menus (the right-click menu and "Configure", which share their
// items, the clock menu and the print menu), each item wired to the editor's command of the
// same name.
struct DayEditorBar {
    // Each half is null until it is built.
    QToolBar* toolbar = nullptr;
    QLabel* stopWatch = nullptr;
    QToolButton* configure = nullptr;
    QToolButton* sendText = nullptr;
    QToolButton* clock = nullptr;
    QToolButton* print = nullptr;
    QMenu* editorMenu = nullptr;
    QMenu* configureMenu = nullptr;
    QMenu* clockMenu = nullptr;
    QMenu* printMenu = nullptr;
    QActionGroup* timeLines = nullptr;
};

// The key that ticks the caret line's item; the menus show it.
QKeySequence ToggleItemKey();

// Builds the toolbar into `bar`, hidden. A single click on "Configure" opens the editor's
// ConfigureMenu() once `configureMenuDelay` (a double-click interval) passes without a second
// click.
void BuildDayEditorToolbar(TMyEdit& editor, QTimer* configureMenuDelay, DayEditorBar& bar);

// Builds the menus into `bar`; the toolbar's clock and print buttons open theirs, whichever of
// the two is built first.
void BuildDayEditorMenus(TMyEdit& editor, DayEditorBar& bar);

} // namespace taldrin
