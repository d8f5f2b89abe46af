#pragma once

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

// A day editor's menus (the right-click menu and "Configure", which share their items, the
// clock menu and the print menu) and its toolbar, each item wired to the editor's command of
// the same name.
struct DayEditorBar {
    QToolBar* toolbar = nullptr;
    QLabel* stopWatch = nullptr;
    QToolButton* configure = nullptr;
    QToolButton* sendText = nullptr;
    QMenu* editorMenu = nullptr;
    QMenu* configureMenu = nullptr;
    QMenu* clockMenu = nullptr;
    QMenu* printMenu = nullptr;
    QActionGroup* timeLines = nullptr;
};

// Builds them for the editor. A single click on "Configure" opens its menu once
// `configureMenuDelay` (a double-click interval) passes without a second click.
DayEditorBar BuildDayEditorBar(TMyEdit& editor, QTimer* configureMenuDelay);

} // namespace taldrin
