#pragma once

#include <QString>

// Start at log-in through freedesktop autostart entries: "<title>.desktop" in the user's
// autostart folder, and in the system one where it is writable.
namespace AutoStart {

QString userFolder();
QString systemFolder();
QString entryPath(const QString& folder, const QString& title);

// Where a program keeps its own desktop entry (the one installed in the menu), compiled in.
inline constexpr const char* kDesktopEntryResource = ":/desktop/entry.desktop";

// The autostart entry starting program: the program's desktop entry with its Exec line
// pointing at this very program (and no TryExec, which looks on PATH), or a plain entry named
// title when there is no desktop entry.
QByteArray entryText(const QString& title, const QString& program, const QByteArray& desktopEntry);

// Writes (replacing) the user's entry starting the given program, from the program's own
// desktop entry where it has one.
bool enable(const QString& title, const QString& program);
// Whether the user has an entry of that title.
bool exists(const QString& title);
// Removes the user's entry; also the system one when alsoSystem and that is writable.
void disable(const QString& title, bool alsoSystem);

} // namespace AutoStart
