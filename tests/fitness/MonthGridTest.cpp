/*
 * Checks the month grid arithmetic and the date selection built on it. Columns run from Sunday at
 * 0 to Saturday at 6, and row 0 is the header, so the 1st lands in row 1. CellDay and CellOfDay
 * convert between a cell and a day, giving 0 or false off the month. TMonthSelection holds one
 * date; its setters and StepMonth return true only on a real change and clamp the day into a
 * shorter month. MonthCaption names a month in a locale and adds the year only when it is not
 * today's.
 */
#include "fitness/MonthGrid.h"

#include <gtest/gtest.h>

using namespace fitness;

TEST(MonthGrid, FirstAndLastDayCells)
{
    struct Case {
        int year, month;
        int firstColumn; // column of the 1st (0 = Sunday) in row 1
        int lastColumn, lastRow;
    };
    const Case cases[] = {
        {2012, 7, 0, 2, 5},  // starts on a Sunday
        {2012, 9, 6, 0, 6},  // starts on a Saturday, 30 days: the 30th in row 6
        {2012, 12, 6, 1, 6}, // Saturday start, 31 days
        {2013, 3, 5, 0, 6},  // Friday start, 31 days
        {2015, 2, 0, 6, 4},  // 28 days from a Sunday fill exactly four rows
        {2012, 2, 3, 3, 5},  // leap February
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1-%2").arg(c.year).arg(c.month).toStdString());
        // The 1st always sits in row 1, in the column of its weekday.
        EXPECT_EQ(MonthGrid::CellDay(c.year, c.month, c.firstColumn, 1), 1);
        const int last = QDate(c.year, c.month, 1).daysInMonth();
        EXPECT_EQ(MonthGrid::CellDay(c.year, c.month, c.lastColumn, c.lastRow), last);
        int column = -1;
        int row = -1;
        // CellOfDay is the inverse of CellDay, checked here at the last day of the month.
        ASSERT_TRUE(MonthGrid::CellOfDay(c.year, c.month, last, &column, &row));
        EXPECT_EQ(column, c.lastColumn);
        EXPECT_EQ(row, c.lastRow);
        // The cells before the 1st are empty.
        for (int col = 0; col < c.firstColumn; ++col)
            EXPECT_EQ(MonthGrid::CellDay(c.year, c.month, col, 1), 0);
    }
}

TEST(MonthGrid, HeaderAndOutsideCellsHoldNoDay)
{
    for (int col = 0; col < 7; ++col)
        EXPECT_EQ(MonthGrid::CellDay(2012, 6, col, 0), 0);
    EXPECT_EQ(MonthGrid::CellDay(2012, 6, 0, 6), 0); // June 2012 ends in row 5
    EXPECT_EQ(MonthGrid::CellDay(2012, 6, 7, 1), 0);
    EXPECT_EQ(MonthGrid::CellDay(2012, 6, 0, 7), 0);
    int c = 0;
    int r = 0;
    EXPECT_FALSE(MonthGrid::CellOfDay(2012, 6, 31, &c, &r));
}

TEST(MonthGrid, CellExtentLeavesRoomForSixLines)
{
    // In each case the result is the extent divided by seven and truncated, for example 328 / 7 =
    // 46.9 gives 46.
    EXPECT_EQ(MonthGrid::CellExtent(328, 1), 46);
    EXPECT_EQ(MonthGrid::CellExtent(272, 1), 38);
    EXPECT_EQ(MonthGrid::CellExtent(76, 1), 10);
}

TEST(MonthSelection, OnlyRealChangesCount)
{
    TMonthSelection s(QDate(2012, 6, 19));
    // Row 6 is past the end of this month, and row 0 is the header.
    EXPECT_FALSE(s.SelectCell(0, 6)); // empty cell
    EXPECT_FALSE(s.SelectCell(3, 0)); // header
    // This month's 1st is in column 5, so the 19th lies 5 + 18 = 23 cells on: row 1 + 23 / 7 = 4,
    // column 23 % 7 = 2. That is the day already selected.
    EXPECT_FALSE(s.SelectCell(2, 4)); // the 19th itself
    EXPECT_EQ(s.Date(), QDate(2012, 6, 19));
    EXPECT_TRUE(s.SelectCell(3, 4));
    EXPECT_EQ(s.Date(), QDate(2012, 6, 20));

    // Out-of-range values, and values equal to the current ones, all leave the date as it was and
    // return false.
    EXPECT_FALSE(s.SetMonth(13));
    EXPECT_FALSE(s.SetMonth(0));
    EXPECT_FALSE(s.SetDay(31));
    EXPECT_FALSE(s.SetDay(0));
    EXPECT_FALSE(s.SetYear(0));
    EXPECT_FALSE(s.SetYear(2012));
    EXPECT_FALSE(s.SetDate(QDate(2012, 6, 20)));
    EXPECT_EQ(s.Date(), QDate(2012, 6, 20));
}

TEST(MonthSelection, MonthChangeKeepsTheDayInsideTheMonth)
{
    TMonthSelection s(QDate(2012, 1, 31));
    // Day 31 does not exist in February, so it is clamped to the month's last day: 29 in a leap
    // year, 28 after the year change.
    EXPECT_TRUE(s.SetMonth(2));
    EXPECT_EQ(s.Date(), QDate(2012, 2, 29));
    EXPECT_TRUE(s.SetYear(2013));
    EXPECT_EQ(s.Date(), QDate(2013, 2, 28));
}

TEST(MonthSelection, StepsToOtherMonthsAndYears)
{
    struct Case {
        QDate from;
        int months;
        QDate to;
    };
    const Case cases[] = {
        {QDate(2012, 6, 19), -1, QDate(2012, 5, 19)},
        {QDate(2012, 1, 31), 1, QDate(2012, 2, 29)},   // kept inside the shorter month
        {QDate(2012, 12, 15), 1, QDate(2013, 1, 15)},  // into the next year
        {QDate(2012, 1, 15), -1, QDate(2011, 12, 15)}, // into the year before
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString());
        TMonthSelection s(c.from);
        EXPECT_TRUE(s.StepMonth(c.months));
        EXPECT_EQ(s.Date(), c.to);
        // ShowsMonthOf compares month and year only, so any day of the new month matches and the
        // old month does not.
        EXPECT_TRUE(s.ShowsMonthOf(QDate(c.to.year(), c.to.month(), 1)));
        EXPECT_FALSE(s.ShowsMonthOf(c.from));
    }
    // The same month in another year counts as a different month.
    EXPECT_FALSE(TMonthSelection(QDate(2012, 6, 19)).ShowsMonthOf(QDate(2013, 6, 19)));
}

TEST(MonthGrid, MonthCaptionNamesTheYearOnlyWhenItIsNotThisYear)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QDate today(2012, 6, 19);
    // The year is left out when the shown date falls in today's year.
    EXPECT_EQ(MonthGrid::MonthCaption(QDate(2012, 9, 3), today, us), QStringLiteral("September"));
    EXPECT_EQ(MonthGrid::MonthCaption(QDate(2011, 12, 3), today, us),
              QStringLiteral("December 2011"));
    EXPECT_EQ(MonthGrid::MonthCaption(QDate(2012, 3, 1), today,
                                      QLocale(QLocale::German, QLocale::Germany)),
              QStringLiteral("März"));
    // A caption on its own: the nominative name where the locale has one.
    EXPECT_EQ(MonthGrid::MonthCaption(QDate(2012, 1, 1), today,
                                      QLocale(QLocale::Polish, QLocale::Poland)),
              QString::fromUtf8("stycze\u0144"));
}
