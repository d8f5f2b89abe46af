#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace fitness
{

// The day notes: one text file per day in NotesDir, named by the day's key. The page's
// editor text goes in and out of here; nothing else reads or writes note files.
class TDayNotes
{
  public:
    explicit TDayNotes(QString notesDir);

    // The key of the day whose note is in the editor; empty before the first switch.
    const QString& NoteKey() const { return m_noteKey; }
    const QDate& NoteDate() const { return m_noteDate; }

    QString NotePath(const QString& key) const;
    bool HasNote(const QDate& day) const;

    // The editor's lines: a trailing empty line after the final line end does not count.
    static QStringList EditorLines(const QString& text);
    // Editor text that gives those lines back.
    static QString EditorText(const QStringList& lines);
    static bool HoldsAtLeastOneLine(const QString& text) { return !text.isEmpty(); }

    // Writes the editor text to the note of NoteKey when there is a key and at least one
    // line; false when there was nothing to write. Raises TError when the file cannot be
    // written (the old file is left as it was).
    bool Save(const QString& editorText);

    // For an exit that cannot wait for an answer: saves as Save does and, when that fails,
    // keeps the text in a new file of keepFolder (NoteRecovery). Returns that file's name;
    // empty when the note was saved or had nothing to save. Raises TError only when the text
    // could be neither saved nor kept.
    QString SaveOrKeep(const QString& editorText, const QString& keepFolder, const QDateTime& now);

    // Saves the open note as Save does, then opens the day's note and returns its text
    // (empty when the day has none). When the save fails the error is raised and the open
    // day stays as it was. When the new day's file cannot be read the error is raised after
    // the switch, with an empty text.
    QString SwitchNoteDay(const QDate& day, const QString& editorText);

  private:
    QString m_notesDir;
    QString m_noteKey;
    QDate m_noteDate;
};

} // namespace fitness
