#pragma once

#include <QDateTime>
#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace fitness
{

class TDayNotes;
class TLinkLabel;

// The "note" view: the day caption, the "save" link and the note editor of the grid's day.
class TNotePage : public QWidget
{
    Q_OBJECT
  public:
    TNotePage(TDayNotes& notes, QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    QString Caption() const;
    QPlainTextEdit* Editor() const { return ui_note; }

    // Saves the open note and loads the day's note. On a failed save the error is shown,
    // the editor keeps its text and its day, and the answer is false.
    bool SwitchNoteDay(const QDate& day);
    // The "save" link.
    void Label11Click();
    // Saves the open note when the program ends. When that fails the user chooses to discard
    // the note (true) or to stay (false).
    bool SaveOnExit();
    // Saves the open note, or keeps it in a file of keepFolder when it cannot be saved;
    // asks nothing. See TDayNotes::SaveOrKeep.
    QString SaveOrKeep(const QString& keepFolder, const QDateTime& now);

  Q_SIGNALS:
    // A note file was written by "save".
    void NoteSaved();

  private:
    void showError(const QString& text);

    TDayNotes& m_notes;
    QLabel* ui_calendar_day2;
    TLinkLabel* Label11;
    QPlainTextEdit* ui_note;
};

} // namespace fitness
