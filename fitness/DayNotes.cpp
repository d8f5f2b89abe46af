/*
 * Keeps one day's note file in step with the editor text. SwitchNoteDay saves the open day through
 * Save, moves the key and date to the new day and reads that day's file back as editor text; Save
 * and SaveOrKeep write the file of the current key. EditorLines and EditorText convert between
 * editor text and the line list on disk, so text read back and saved again gives the same lines.
 */
#include "fitness/DayNotes.h"

#include "fitness/NoteRecovery.h"
#include "foundation/DateFormat.h"
#include "foundation/Error.h"
#include "foundation/TextFile.h"

#include <QFileInfo>

namespace fitness
{

TDayNotes::TDayNotes(QString notesDir) : m_notesDir(std::move(notesDir)) {}

QString TDayNotes::NotePath(const QString& key) const
{
    return m_notesDir + key + QStringLiteral(".txt");
}

bool TDayNotes::HasNote(const QDate& day) const
{
    return day.isValid() && !m_notesDir.isEmpty() && QFileInfo(NotePath(DayKey(day))).isFile();
}

QStringList TDayNotes::EditorLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    // "a\nb\n" splits into "a", "b" and "" and the last piece is dropped, giving two lines; a lone
    // "\n" gives one empty line.
    QStringList lines = text.split(u'\n');
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString TDayNotes::EditorText(const QStringList& lines)
{
    QString text = lines.join(u'\n');
    // Keep a final empty line visible, or the next save would drop it.
    if (!lines.isEmpty() && lines.last().isEmpty())
        text += u'\n';
    return text;
}

bool TDayNotes::Save(const QString& editorText)
{
    // Before the first switch there is no key, so nothing is written; empty text also leaves any
    // existing file untouched.
    if (m_noteKey.isEmpty() || !HoldsAtLeastOneLine(editorText))
        return false;
    if (m_notesDir.isEmpty())
        throw TError(QStringLiteral("The notes folder is not available; the note was not saved."));
    const QString path = NotePath(m_noteKey);
    QString error;
    if (!TextFile::writeLines(path, EditorLines(editorText), &error))
        throw TError(QStringLiteral("The note could not be saved to %1.\n%2").arg(path, error));
    return true;
}

QString TDayNotes::SaveOrKeep(const QString& editorText, const QString& keepFolder,
                              const QDateTime& now)
{
    try {
        Save(editorText);
        return QString();
    } catch (const TError& saveError) {
        try {
            return NoteRecovery::Keep(keepFolder, m_noteKey, editorText, now);
        } catch (const TError& keepError) {
            throw TError(saveError.text() + u'\n' + keepError.text());
        }
    }
}

QString TDayNotes::SwitchNoteDay(const QDate& day, const QString& editorText)
{
    // Saving first means a thrown save error leaves the key and date on the old day.
    Save(editorText);
    m_noteKey = DayKey(day);
    m_noteDate = day;
    // Without a notes folder the day still switches, but its note opens empty.
    if (m_notesDir.isEmpty())
        return QString();
    const TextFile::ReadResult read = TextFile::read(NotePath(m_noteKey));
    // A file that does not exist is not an error and reads as an empty note.
    if (read.exists && !read.ok)
        throw TError(QStringLiteral("The note %1 could not be read.\n%2")
                         .arg(NotePath(m_noteKey), read.error));
    return EditorText(TextFile::splitLines(read.text));
}

} // namespace fitness
