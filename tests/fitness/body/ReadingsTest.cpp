/*
 * Tests the blood-pressure readings table. OpenReadings loads or starts the year file named for
 * the opened date. InsertReading adds a row at the top stamped with the shown date and the clock's
 * time, and DeleteReading removes a data row but never the header. SaveReadings writes back to the
 * file chosen when opening. DrawPressure turns the table into three point lines, skipping blank,
 * non-numeric, fractional or out-of-range cells, and a file path that cannot be read is never
 * overwritten.
 */
#include "fitness/body/Readings.h"
#include "foundation/TextFile.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fitness;

TEST(Readings, ANewReadingTakesRowOneWithTheOpenDateAndTheClockTime)
{
    QTemporaryDir tmp;
    TReadings readings(tmp.path() + "/");
    readings.OpenReadings(QDate(2012, 6, 19));
    EXPECT_EQ(readings.FilePath(), tmp.path() + "/Y2012-pressure.txt");
    EXPECT_EQ(readings.Table().rowCount(), 365);
    EXPECT_EQ(readings.Table().row(0),
              (QStringList{"Date", "Time Taken", "Systolic", "Diastolic", "Pulse"}));
    readings.SetCell(1, TReadings::Systolic, "118");
    // Only the time of this clock value is used; the date comes from the opened date. The existing
    // rows move down one.
    readings.InsertReading(QDateTime(QDate(2030, 1, 1), QTime(21, 5)));
    EXPECT_EQ(readings.Table().row(1), (QStringList{"Jun 19, 2012", "9:05 PM", "", "", ""}));
    EXPECT_EQ(readings.Table().cell(2, TReadings::Systolic), "118");
    EXPECT_EQ(readings.Table().rowCount(), 366);

    // Another year's date still writes to the file of the first one.
    readings.ShowDate(QDate(2013, 2, 1));
    readings.InsertReading(QDateTime(QDate(2013, 2, 1), QTime(9, 0)));
    EXPECT_EQ(readings.Table().cell(1, TReadings::Date), "Feb 1, 2013");
    ASSERT_TRUE(readings.SaveReadings().ok());
    EXPECT_FALSE(readings.Changed());
    const QStringList lines = TextFile::readLines(tmp.path() + "/Y2012-pressure.txt");
    // The 365 rows grew by two insertions to 367 lines.
    EXPECT_EQ(lines.size(), 367);
    // The date and time cells are written quoted.
    EXPECT_EQ(lines.at(2), "\"Jun 19, 2012\",\"9:05 PM\",,,");
    EXPECT_FALSE(QFile::exists(tmp.path() + "/Y2013-pressure.txt"));
}

TEST(Readings, DeletingRowThreeOfTenMovesTheRestUp)
{
    QTemporaryDir tmp;
    QByteArray bytes = "Date,Time,Systolic,Diastolic,Pulse\r\n";
    for (int r = 1; r < 10; ++r)
        bytes += "d" + QByteArray::number(r) + ",,,,\r\n";
    writeBytes(tmp.path() + "/Y2012-pressure.txt", bytes);
    TReadings readings(tmp.path() + "/");
    readings.OpenReadings(QDate(2012, 6, 19));
    ASSERT_EQ(readings.Table().rowCount(), 10);
    EXPECT_FALSE(readings.Changed());
    readings.DeleteReading(3);
    EXPECT_EQ(readings.Table().rowCount(), 9);
    for (int r = 3; r <= 8; ++r)
        EXPECT_EQ(readings.Table().cell(r, 0), "d" + QString::number(r + 1));
    EXPECT_EQ(readings.Table().cell(2, 0), "d2");
    readings.DeleteReading(0); // the header stays
    EXPECT_EQ(readings.Table().rowCount(), 9);
    EXPECT_TRUE(readings.Changed());
}

TEST(Readings, GraphKeepsInRangeWholeNumbersAndNeedsASystolicCell)
{
    GridTable t(6, 5);
    t.setRow(1, {"", "", "120", "8", "72"});
    t.setRow(2, {"", "", " ", "80", "70"});
    t.setRow(3, {"", "", "abc", "80", "70"});
    t.setRow(4, {"", "", "231", "140", "50"});
    t.setRow(5, {"", "", "50", "10", "230.5"});
    const PressureLines lines = DrawPressure(t);
    // Each point holds its index within its own line, the value and the table row. A row with a
    // blank systolic cell adds to no line, while a non-numeric systolic such as abc drops only its
    // own point. The values 8 and 231 and the fractional pulse 230.5 are left out.
    EXPECT_EQ(lines.systolic, (QList<PressurePoint>{{0, 120, 1}, {1, 50, 5}}));
    EXPECT_EQ(lines.diastolic, (QList<PressurePoint>{{0, 80, 3}, {1, 140, 4}, {2, 10, 5}}));
    EXPECT_EQ(lines.pulse, (QList<PressurePoint>{{0, 72, 1}, {1, 70, 3}, {2, 50, 4}}));
}

TEST(Readings, AFileThatCannotBeReadIsNeverWritten)
{
    QTemporaryDir tmp;
    QDir().mkpath(tmp.path() + "/Y2012-pressure.txt");
    TReadings readings(tmp.path() + "/");
    readings.OpenReadings(QDate(2012, 6, 19));
    // Nothing has changed yet, so no write is attempted on the unreadable path.
    EXPECT_TRUE(readings.SaveReadings().ok()); // nothing typed, nothing to write
    readings.InsertReading(QDateTime(QDate(2012, 6, 19), QTime(8, 0)));
    // After a change, the save reports the path as unreadable and leaves it in place, and the
    // table stays marked as changed.
    EXPECT_EQ(readings.SaveReadings().errors,
              QStringList{UnreadableText(tmp.path() + "/Y2012-pressure.txt")});
    EXPECT_TRUE(QFileInfo(tmp.path() + "/Y2012-pressure.txt").isDir());
    EXPECT_TRUE(readings.Changed());
}
