#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace fitness
{

// A note that could not be saved when the program was ended from outside (a logout, a kill)
// is kept in a file of its own, and the next start says where.
namespace NoteRecovery
{

// Writes the editor text, line by line, to a new file in folder named after the note's day
// and the moment. Returns the name the file will have once told about. Raises TError when it
// cannot be written.
QString Keep(const QString& folder, const QString& noteKey, const QString& editorText,
             const QDateTime& now);

// The kept notes no start has told about yet, each under the name it keeps from now on.
QStringList TakeUntold(const QString& folder);

} // namespace NoteRecovery

} // namespace fitness
