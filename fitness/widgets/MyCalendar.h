#pragma once

#include "fitness/MonthGrid.h"

#include <QWidget>
#include <functional>

namespace fitness
{

// The month grid: day names over six weeks of the selected date's month, Sunday first.
// Only cells holding a day can be selected; Change() is raised only when the selected date
// actually changes.
class TMyCalendar : public QWidget
{
    Q_OBJECT
  public:
    explicit TMyCalendar(const QDate& date, QWidget* parent = nullptr);

    static constexpr int kGridLineWidth = 1;

    QDate Date() const { return m_selection.Date(); }
    int Year() const { return m_selection.Year(); }
    int Month() const { return m_selection.Month(); }
    int Day() const { return m_selection.Day(); }

    bool SetYear(int year);
    bool SetMonth(int month);
    bool SetDay(int day);
    bool SetDate(const QDate& date);
    bool SelectCell(int column, int row);
    // The same day in another month (Page Up and Page Down, the arrows by the month name).
    bool StepMonth(int months);
    bool ShowsMonthOf(const QDate& day) const { return m_selection.ShowsMonthOf(day); }

    // Tells for a day of the shown month whether it gets the day marker.
    void SetMarkerRule(std::function<bool(const QDate&)> rule);

    int ColWidth() const { return m_colWidth; }
    int RowHeight() const { return m_rowHeight; }
    QRect CellRect(int column, int row) const;
    QString CellText(int column, int row) const;
    // The cell under a point; false outside the cells.
    bool CellAt(const QPoint& pos, int* column, int* row) const;
    bool CellMarked(int column, int row) const;

  Q_SIGNALS:
    void Change();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool changed(bool didChange);

    TMonthSelection m_selection;
    std::function<bool(const QDate&)> m_markerRule;
    int m_colWidth = 0;
    int m_rowHeight = 0;
};

} // namespace fitness
