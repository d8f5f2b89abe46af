#pragma once

#include "planner/WeekView.h"

#include <QWidget>

class QLabel;
class QToolButton;

namespace taldrin
{

// The strip at the top of a day editor: the big day number, the weekday and the month, and
// the item-details buttons (new item, details) where the column leaves them room.
class TDateStrip : public QWidget
{
  public:
    explicit TDateStrip(QWidget* parent);

    QLabel* DayNumber() const { return m_dayNumber; }
    QLabel* Weekday() const { return m_weekday; }
    QLabel* Month() const { return m_month; }
    QToolButton* NewItem() const { return m_newItem; }
    QToolButton* Details() const { return m_details; }

    void ShowTexts(const DayTexts& texts);
    // The fonts the column's width gives (a style without a size keeps the font).
    void ApplyStyle(const DayLabelStyle& style);
    // The buttons show, where the details can be opened, when the column is wide enough.
    void LayButtons(bool available, int columnWidth);

  private:
    QLabel* m_dayNumber;
    QLabel* m_weekday;
    QLabel* m_month;
    QToolButton* m_newItem;
    QToolButton* m_details;
};

} // namespace taldrin
