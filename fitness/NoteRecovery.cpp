#include "fitness/NoteRecovery.h"

#include "fitness/DayNotes.h"
#include "foundation/Error.h"
#include "foundation/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fitness
{

namespace NoteRecovery
{

namespace
{

const QString kPrefix = QStringLiteral("Unsaved note ");
// Marks a kept note that no start has told about yet.
const QString kUntold = QStringLiteral(".untold");

} // namespace

QString Keep(const QString& folder, const QString& noteKey, const QString& editorText,
             const QDateTime& now)
{
    if (folder.isEmpty())
        throw TError(QStringLiteral("There is no data folder to keep the note in."));
    const QString stem =
        folder + kPrefix + noteKey + u' ' + now.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    QString told = stem + QStringLiteral(".txt");
    for (int n = 2; QFileInfo::exists(told) || QFileInfo::exists(told + kUntold); ++n)
        told = stem + QStringLiteral(" (%1).txt").arg(n);
    QString error;
    if (!TextFile::writeLines(told + kUntold, TDayNotes::EditorLines(editorText), &error))
        throw TError(QStringLiteral("The note could not be kept in %1.\n%2").arg(told, error));
    return told;
}

QStringList TakeUntold(const QString& folder)
{
    QStringList told;
    const QStringList untold =
        QDir(folder).entryList({kPrefix + u'*' + kUntold}, QDir::Files, QDir::Name);
    for (const QString& name : untold) {
        const QString path = folder + name;
        const QString kept = path.chopped(kUntold.size());
        // Renamed so the next start does not tell again; if that fails, it tells again.
        told << (QFile::rename(path, kept) ? kept : path);
    }
    return told;
}

} // namespace NoteRecovery

} // namespace fitness
