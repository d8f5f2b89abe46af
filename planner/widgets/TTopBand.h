#pragma once

#include <QDate>
#include <QList>
#include <QWidget>

class QDateEdit;
class QLabel;
class QToolButton;

namespace taldrin
{

// The band along the top of the main window: the date bar ("<", the date picker, ">"), the
// row of picture buttons with their captions, and the heading at the right.
class TTopBand : public QWidget
{
    Q_OBJECT
  public:
    static constexpr int kHeight = 84;

    explicit TTopBand(QWidget* parent);

    QWidget* DateBar() const { return m_dateBar; }
    QDateEdit* DatePicker() const { return m_datePicker; }
    // Shows the day without announcing it as picked.
    void SetDate(const QDate& day);

    // k = 1..9: To Do, Schedule, Costs, Time Track, Notes, Diet & Exercise, My Plans,
    // My Decisions, Files.
    QToolButton* PictureButton(int k) const { return m_pictures.value(k - 1); }
    QLabel* PictureCaption(int k) const { return m_captions.value(k - 1); }
    void SetCaption(int k, const QString& text);
    // Every caption back to its button's own name.
    void ResetCaptions();
    // Diet & Exercise, My Plans and My Decisions with their captions (shown by the start-up).
    void ShowProgramButtons();

    QString Heading() const;
    void SetHeading(const QString& text);

    // The picture buttons centred in their slots, the captions under them, the heading at
    // the right edge when it has room (redone on every resize of the window).
    void Lay(int windowWidth);

  Q_SIGNALS:
    void PrevClicked();
    void NextClicked();
    void DatePicked(const QDate& day);
    void PictureClicked(int k);

  private:
    QWidget* m_dateBar;
    QDateEdit* m_datePicker;
    QList<QToolButton*> m_pictures;
    QList<QLabel*> m_captions;
    QLabel* m_heading;
};

} // namespace taldrin
