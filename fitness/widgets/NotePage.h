#pragma once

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

    // Saves the open note and loads the day's note. On a failed save the error is shown and
    // the editor keeps its text and its day.
    void SwitchNoteDay(const QDate& day);
    // The "save" link.
    void Label11Click();
    // Saves the open note when the program ends; false (error shown) when it failed.
    bool SaveOnExit();

  private:
    void showError(const QString& text);

    TDayNotes& m_notes;
    QLabel* ui_calendar_day2;
    TLinkLabel* Label11;
    QPlainTextEdit* ui_note;
};

} // namespace fitness
