#pragma once

#include <QString>

// The desktop trash (freedesktop: $XDG_DATA_HOME/Trash, or the trash at the top of another
// file system). Moves the file or folder there; false when the trash cannot take it (no
// usable trash, another file system without one, no permission), and then nothing moved.
// where, when given, receives the path in the trash.
bool MoveToTrash(const QString& path, QString* where = nullptr);
