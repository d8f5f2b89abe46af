#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace fitness
{

// The month grid's cell arithmetic: 7 columns (Sunday first) by 7 rows, row 0 the day-name
// header, rows 1..6 the weeks.
namespace MonthGrid
{

constexpr int kColumns = 7;
constexpr int kRows = 7;

// Day number held by column 0 of row 1 (may be below 1).
int MonthOffset(int year, int month);
// The day number in cell (column, row), or 0 when the cell holds none (header or outside the
// month).
int CellDay(int year, int month, int column, int row);
// The cell holding day; false when the day is not in the month.
bool CellOfDay(int year, int month, int day, int* column, int* row);
// Column width or row height for a grid of that extent with 1-pixel-style lines.
int CellExtent(int gridExtent, int lineWidth);
// The caption over the grid: the long month name (its standalone form) of the shown date,
// followed by the year when that is not today's year.
QString MonthCaption(const QDate& shown, const QDate& today, const QLocale& locale);

} // namespace MonthGrid

// The grid's selected date. Every setter answers whether the date changed, which is
// exactly when the grid raises its change event.
class TMonthSelection
{
  public:
    explicit TMonthSelection(const QDate& date);

    QDate Date() const { return QDate(m_year, m_month, m_day); }
    int Year() const { return m_year; }
    int Month() const { return m_month; }
    int Day() const { return m_day; }

    // Values below 1, a month above 12 or a day past the month's end are ignored. A year or
    // month change keeps the day inside the new month.
    bool SetYear(int year);
    bool SetMonth(int month);
    bool SetDay(int day);
    // All three at once, one change at most.
    bool SetDate(const QDate& date);
    // Selects the day held by a cell; empty cells and the header select nothing.
    bool SelectCell(int column, int row);
    // Moves to the same day that many months on (back when negative), kept inside the month.
    bool StepMonth(int months);
    // Whether the grid shows the month holding the day.
    bool ShowsMonthOf(const QDate& day) const;

  private:
    int m_year;
    int m_month;
    int m_day;
};

} // namespace fitness
