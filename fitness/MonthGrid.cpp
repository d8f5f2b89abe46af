/*
 * Maps days to cells of a 7 by 7 month grid and keeps the grid's selected date. MonthOffset gives
 * the day number at the first cell of row 1, and CellDay and CellOfDay convert from it in either
 * direction. TMonthSelection stores year, month and day separately and clamps the day whenever the
 * year or month changes.
 */
#include "fitness/MonthGrid.h"

#include <algorithm>

namespace fitness
{

namespace MonthGrid
{

int MonthOffset(int year, int month)
{
    // Weekday of the 1st counted 1 = Sunday .. 7 = Saturday.
    const int w = QDate(year, month, 1).dayOfWeek() % 7 + 1;
    const int a = w % 7;
    // Sunday gives 1, so day 1 sits in column 0; Monday gives 0, so day 1 sits in column 1;
    // Saturday gives -5, so day 1 sits in column 6.
    return a == 0 ? -5 : 2 - a;
}

int CellDay(int year, int month, int column, int row)
{
    if (row < 1 || row >= kRows || column < 0 || column >= kColumns)
        return 0;
    // Example: for a month starting on Saturday (offset -5), cell (0, 2) gives -5 + 0 + 7 = 2.
    const int day = MonthOffset(year, month) + column + 7 * (row - 1);
    return day >= 1 && day <= QDate(year, month, 1).daysInMonth() ? day : 0;
}

bool CellOfDay(int year, int month, int day, int* column, int* row)
{
    if (day < 1 || day > QDate(year, month, 1).daysInMonth())
        return false;
    // Example: with offset -5, day 10 gives index 15, which is column 1 and row 3; CellDay(1, 3)
    // gives 10 back.
    const int index = day - MonthOffset(year, month);
    *column = index % 7;
    *row = index / 7 + 1;
    return true;
}

int CellExtent(int gridExtent, int lineWidth)
{
    // Six lines lie between seven cells: an extent of 706 with 1-pixel lines gives (706 - 6) / 7 =
    // 100.
    return (gridExtent - 6 * lineWidth) / 7;
}

QString MonthCaption(const QDate& shown, const QDate& today, const QLocale& locale)
{
    const QString month = locale.standaloneMonthName(shown.month(), QLocale::LongFormat);
    // The year is added only when the shown date falls outside today's year.
    return shown.year() == today.year()
               ? month
               : month + u' ' + locale.toString(shown, QStringLiteral("yyyy"));
}

} // namespace MonthGrid

TMonthSelection::TMonthSelection(const QDate& date)
    : m_year(date.year()), m_month(date.month()), m_day(date.day())
{
}

bool TMonthSelection::SetYear(int year)
{
    if (year < 1 || year == m_year)
        return false;
    m_year = year;
    // Example: with 29 February 2024 selected, SetYear(2023) lowers the day to 28.
    m_day = std::min(m_day, QDate(m_year, m_month, 1).daysInMonth());
    return true;
}

bool TMonthSelection::SetMonth(int month)
{
    if (month < 1 || month > 12 || month == m_month)
        return false;
    m_month = month;
    m_day = std::min(m_day, QDate(m_year, m_month, 1).daysInMonth());
    return true;
}

bool TMonthSelection::SetDay(int day)
{
    // Rejecting the current day keeps the answer true only when the date changes.
    if (day < 1 || day > QDate(m_year, m_month, 1).daysInMonth() || day == m_day)
        return false;
    m_day = day;
    return true;
}

bool TMonthSelection::SetDate(const QDate& date)
{
    if (!date.isValid() || date == Date())
        return false;
    m_year = date.year();
    m_month = date.month();
    m_day = date.day();
    return true;
}

bool TMonthSelection::SelectCell(int column, int row)
{
    const int day = MonthGrid::CellDay(m_year, m_month, column, row);
    // Empty cells give day 0, so SetDay is never called for them.
    return day != 0 && SetDay(day);
}

bool TMonthSelection::StepMonth(int months)
{
    // QDate::addMonths keeps the day inside the target month, so 31 January plus one month gives
    // the last day of February; a step of 0 answers false.
    return SetDate(Date().addMonths(months));
}

bool TMonthSelection::ShowsMonthOf(const QDate& day) const
{
    return day.year() == m_year && day.month() == m_month;
}

} // namespace fitness
