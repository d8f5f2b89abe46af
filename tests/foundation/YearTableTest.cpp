/*
 * Checks the layout of year files, where row n holds day-of-year n, row 0 is not a date, and a
 * year has one more row than it has days. It also checks how YearTable::Load reports a file that
 * loads, a missing file and an unreadable path, and what shape the GridTable takes in each case.
 */
#include "foundation/YearTable.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(YearTable, LeapYearsHaveARowForDecember31)
{
    EXPECT_EQ(YearTable::RowCount(2012), 367);
    EXPECT_EQ(YearTable::RowCount(2013), 366);
    EXPECT_EQ(YearTable::RowOf(QDate(2012, 12, 31)), 366);
    EXPECT_EQ(YearTable::DateOf(2012, 366), QDate(2012, 12, 31));
    // January through May of 2012 hold 31+29+31+30+31 = 152 days, and 152 + 19 = 171.
    EXPECT_EQ(YearTable::DateOf(2012, 171), QDate(2012, 6, 19));
    // 2013 has 365 days, so row 366 is past its end.
    EXPECT_FALSE(YearTable::DateOf(2013, 366).isValid());
    EXPECT_FALSE(YearTable::DateOf(2013, 0).isValid());
}

TEST(YearTable, LoadsOldShortFilesAndTellsMissingFromUnreadable)
{
    QTemporaryDir dir;
    // A 2012 file from before December 31 had its row: 366 lines of 3 fields.
    QByteArray bytes = "Day,Hours,Note\r\n";
    // r runs from 1 to 365, giving 365 day rows plus the header; only row 171 holds a value.
    for (int r = 1; r < 366; ++r)
        bytes += r == 171 ? "171,0.5,\r\n" : ",,\r\n";
    writeBytes(dir.filePath("2012-time.txt"), bytes);
    GridTable t;
    EXPECT_EQ(YearTable::Load(t, dir.filePath("2012-time.txt"), 2012, 59), YearTable::FileState::Read);
    // The short file is padded to the full 367 rows of a leap year and widened to the 59 requested
    // columns.
    EXPECT_EQ(t.rowCount(), 367);
    EXPECT_EQ(t.columnCount(), 59);
    EXPECT_EQ(t.cell(171, 1), QStringLiteral("0.5"));
    EXPECT_EQ(t.cell(366, 1), QString());

    EXPECT_EQ(YearTable::Load(t, dir.filePath("2013-time.txt"), 2013, 59), YearTable::FileState::Missing);
    // The table takes 2013's 366 rows, and the earlier file's value does not carry over.
    EXPECT_EQ(t.rowCount(), 366);
    EXPECT_EQ(t.cell(171, 1), QString());

    // A folder where the file should be cannot be read, even by root.
    QDir().mkpath(dir.filePath("2014-time.txt"));
    EXPECT_EQ(YearTable::Load(t, dir.filePath("2014-time.txt"), 2014, 59),
              YearTable::FileState::Unreadable);
    EXPECT_EQ(t.rowCount(), 366);
}
