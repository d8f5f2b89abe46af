/*
 * Tests the pure helpers behind the week view: the order of tags on the editor groups, each
 * column's date from today, an offset and a tag, which days are weekends, the label style picked
 * for a column width, the texts a style produces, and the editor sizes worked out from a window
 * size.
 */
#include "planner/WeekView.h"

#include <gtest/gtest.h>

using namespace taldrin;

TEST(WeekView, GroupOrderAndTags)
{
    // Fourteen positions: tags rise from 1 to 5, alternate 7 and 6 twice, then fall from 5 back to
    // 1.
    const std::array<int, 14> expected = {1, 2, 3, 4, 5, 7, 6, 7, 6, 5, 4, 3, 2, 1};
    EXPECT_EQ(EditorGroupTags(), expected);
    EXPECT_FALSE(IsProjectWeekPosition(6));
    EXPECT_TRUE(IsProjectWeekPosition(7));
}

TEST(WeekView, ColumnDatesFollowTodayOffsetAndTag)
{
    const QDate today(2024, 2, 27);
    EXPECT_EQ(EditorDate(today, 0, 1), today);
    // Tag 1 gives today and tag 7 gives six days later, so 27 February 2024 plus six days,
    // counting 29 February, is 4 March.
    EXPECT_EQ(EditorDate(today, 0, 7), QDate(2024, 3, 4)); // across the leap day
    EXPECT_EQ(EditorDate(today, -3, 1), QDate(2024, 2, 24));
    // The offset is the picked date minus today in days, so a date before today gives a negative
    // offset.
    EXPECT_EQ(OffsetForPickedDate(QDate(2024, 2, 28), today), 1);
    EXPECT_EQ(OffsetForPickedDate(QDate(2023, 3, 15), QDate(2023, 3, 20)), -5);
}

TEST(WeekView, WeekendsAreSaturdayAndSunday)
{
    EXPECT_FALSE(IsWeekendDay(QDate(2024, 3, 1))); // Friday
    EXPECT_TRUE(IsWeekendDay(QDate(2024, 3, 2)));
    EXPECT_TRUE(IsWeekendDay(QDate(2024, 3, 3)));
    EXPECT_FALSE(IsWeekendDay(QDate(2024, 3, 4)));
}

TEST(WeekView, LabelTableByWidth)
{
    struct Row {
        int width;
        const char* weekday;
        const char* month;
        std::optional<int> dayFont;
        std::optional<int> labelFont;
    };
    // Each row sits on a width boundary: the label font is 9 below 100, full names start at 125,
    // and past 2000 neither font is set.
    const Row rows[] = {
        {99, "ddd", "mmm yyyy", 25, 9},
        {100, "ddd", "mmm yyyy", 25, 10},
        {124, "ddd", "mmm yyyy", 25, 10},
        {125, "dddd", "mmmm yyyy", 20, 8},
        {149, "dddd", "mmmm yyyy", 20, 8},
        {150, "dddd", "mmmm yyyy", 22, 8},
        {175, "dddd", "mmmm yyyy", 26, 9},
        {2000, "dddd", "mmmm yyyy", 26, 9},
        {2001, "dddd", "mmmm yyyy", std::nullopt, std::nullopt},
    };
    for (const Row& r : rows) {
        const DayLabelStyle s = LabelStyleForWidth(r.width);
        EXPECT_EQ(s.weekdayPattern, QLatin1String(r.weekday)) << r.width;
        EXPECT_EQ(s.monthPattern, QLatin1String(r.month)) << r.width;
        EXPECT_EQ(s.dayNumberFont, r.dayFont) << r.width;
        EXPECT_EQ(s.labelFont, r.labelFont) << r.width;
    }
}

TEST(WeekView, DayTextsUseTheStylePatterns)
{
    // Width 180 picks full weekday and month names and width 100 the short ones; the day number
    // never has a leading zero.
    const DayTexts wide = DayTextsFor(QDate(2023, 3, 15), LabelStyleForWidth(180));
    EXPECT_EQ(wide.shortDate, QStringLiteral("Wed, Mar 15"));
    EXPECT_EQ(wide.longDate, QStringLiteral("Wednesday March 15"));
    EXPECT_EQ(wide.dayNumber, QStringLiteral("15"));
    EXPECT_EQ(wide.weekday, QStringLiteral("Wednesday"));
    EXPECT_EQ(wide.month, QStringLiteral("March 2023"));
    const DayTexts narrow = DayTextsFor(QDate(2023, 3, 5), LabelStyleForWidth(100));
    EXPECT_EQ(narrow.dayNumber, QStringLiteral("5"));
    EXPECT_EQ(narrow.weekday, QStringLiteral("Sun"));
    EXPECT_EQ(narrow.month, QStringLiteral("Mar 2023"));
}

TEST(WeekView, EditorSizes)
{
    const EditorSize general = GeneralWeekEditorSize(700, 600);
    EXPECT_EQ(general.width, 100);
    EXPECT_EQ(general.height, 468);
    const EditorSize project = ProjectWeekEditorSize(1006, 500);
    EXPECT_EQ(project.width, 143);
    EXPECT_EQ(project.height, 475);
}
