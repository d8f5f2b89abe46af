#pragma once

class QMenu;

namespace taldrin
{

class TForm1;

// The main window's menu bar: File, Edit (on the text box that has the focus), View, Tools
// and Help, each item forwarded to the session or the window. Returns the Help menu, which
// the start-up shows.
QMenu* BuildMainMenu(TForm1& form);

} // namespace taldrin
