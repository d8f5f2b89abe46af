#pragma once

#include <QString>

// Start at log-in through freedesktop autostart entries: "<title>.desktop" in the user's
// autostart folder, and in the system one where it is writable.
namespace AutoStart {

QString userFolder();
QString systemFolder();
QString entryPath(const QString& folder, const QString& title);

// Writes (replacing) the user's entry starting the given program.
bool enable(const QString& title, const QString& program);
// Whether the user has an entry of that title.
bool exists(const QString& title);
// Removes the user's entry; also the system one when alsoSystem and that is writable.
void disable(const QString& title, bool alsoSystem);

} // namespace AutoStart
