/*
 * Checks the tracker's pure helpers against fixed inputs and literal expected values. It covers
 * how clock times map to 48 half-hour slots starting at 8 pm, the slot and hour labels, the dates
 * shown in each column of a month view, and the texts of labels and note file names. Only the
 * month-view test builds a TimeTracker, opening a day with an empty folder and reading dates back
 * from it; the others call free functions and need no files.
 */
#include "planner/tracker/TimeSlots.h"
#include "planner/tracker/TimeTracker.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace taldrin;

// A time exactly on a half-hour mark belongs to the slot that ends there (20:30 in slot 1, 10:30
// in slot 29), and one minute later starts the next slot. Midnight is the exception: it lands in
// slot 9, the slot labelled 12 am.
TEST(TimeSlots, TimesFallIntoTheHalfHourThatShowsThem)
{
    const struct {
        QTime time;
        int slot;
    } cases[] = {
        {QTime(20, 0), 1},   {QTime(20, 30), 1},  {QTime(20, 31), 2},  {QTime(23, 59), 8},
        {QTime(0, 0), 9},    {QTime(10, 30), 29}, {QTime(10, 31), 30}, {QTime(10, 33), 30},
        {QTime(19, 59), 48},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SlotOfTime(c.time), c.slot) << c.time.toString().toStdString();
    // The slot a time falls in is the one whose label starts the same half-hour.
    EXPECT_EQ(SlotLabel(SlotOfTime(QTime(10, 45))), QStringLiteral("10:30 am"));
}

TEST(TimeSlots, LabelsHintsAndHourRows)
{
    const struct {
        int slot;
        const char* label;
    } labels[] = {{1, "8 pm"},      {2, "8:30 pm"},  {9, "12 am"},    {10, "12:30 am"},
                  {11, "1:00 am"},  {30, "10:30 am"}, {33, "12:00 pm"}, {34, "12:30 pm"},
                  {35, "1:00 pm"},  {48, "7:30 pm"}};
    // Each label gives its slot's start, 30 minutes apart counting from 8 pm. Slots 1 and 9 drop
    // the ":00", while slots 11, 33 and 35 keep it.
    for (const auto& l : labels)
        EXPECT_EQ(SlotLabel(l.slot), QLatin1String(l.label)) << l.slot;
    EXPECT_EQ(SlotHint(1), QStringLiteral("8 pm - 8:30 pm"));
    EXPECT_EQ(SlotHint(48), QStringLiteral("7:30 pm - 8 pm"));

    // There is one label per hour starting at 8 pm, and single-digit hours are padded with a space
    // to five characters, so index 4 is 12 am and index 16 is 12 pm.
    const QStringList hours = HourLabels();
    ASSERT_EQ(hours.size(), 24);
    EXPECT_EQ(hours.first(), QStringLiteral(" 8 pm"));
    EXPECT_EQ(hours.at(4), QStringLiteral("12 am"));
    EXPECT_EQ(hours.at(5), QStringLiteral(" 1 am"));
    EXPECT_EQ(hours.at(14), QStringLiteral("10 am"));
    EXPECT_EQ(hours.at(16), QStringLiteral("12 pm"));
    EXPECT_EQ(hours.last(), QStringLiteral(" 7 pm"));
}

TEST(TimeSlots, MonthViewsShowTheMonthsLast31DaysAndTwoMore)
{
    // Column 31 is the opened month's last day, column 1 is thirty days before it, and columns 32
    // and 33 are the next two days. A 29-day month therefore starts its view on the 30th of the
    // month before.
    const struct {
        QDate opened, first, column31, column33;
    } cases[] = {
        {{2012, 6, 19}, {2012, 5, 31}, {2012, 6, 30}, {2012, 7, 2}},
        {{2013, 2, 1}, {2013, 1, 29}, {2013, 2, 28}, {2013, 3, 2}},
        {{2012, 2, 10}, {2012, 1, 30}, {2012, 2, 29}, {2012, 3, 2}},
        {{2012, 12, 5}, {2012, 12, 1}, {2012, 12, 31}, {2013, 1, 2}},
    };
    for (const auto& c : cases) {
        TimeTracker t;
        t.OpenDay(QString(), c.opened);
        EXPECT_EQ(t.FirstDate(), c.first);
        EXPECT_EQ(t.ColumnDate(31), c.column31);
        EXPECT_EQ(t.ColumnDate(33), c.column33);
        EXPECT_EQ(t.ColumnOf(c.column33), 33);
        EXPECT_EQ(t.ColumnOf(c.first.addDays(-1)), 0);
    }
}

TEST(TimeSlots, TextsOfTheLabels)
{
    const QDate june19(2012, 6, 19);
    EXPECT_EQ(TimeLabelText(june19), QStringLiteral("Jun 19, 2012 Time Total: "));
    EXPECT_EQ(NoteLabelText(june19), QStringLiteral("Jun 19, 2012 Note"));
    EXPECT_EQ(HoursLabelText(7.5), QStringLiteral("7.5 hours"));
    EXPECT_EQ(HoursLabelText(1234.5), QStringLiteral("1234.5 hours"));
    EXPECT_EQ(AverageLabelText(0.2), QStringLiteral("30 day average : 0.2 hours/day"));
    EXPECT_EQ(ChartRangeText(june19), QStringLiteral("May 20 - Jun 19"));
    EXPECT_EQ(StopWatchText(0), QStringLiteral("Time: 00:00:00"));
    // 3725 seconds are 1 h 2 min 5 s. Hours are not limited to two digits, so 360009 seconds give
    // 100:00:09.
    EXPECT_EQ(StopWatchText(3725), QStringLiteral("Time: 01:02:05"));
    EXPECT_EQ(StopWatchText(360009), QStringLiteral("Time: 100:00:09"));
    EXPECT_EQ(TrackerNoteFileName(QDate(2012, 6, 9)), QStringLiteral("Y2012M6D9-note.txt"));
}
