#include "planner/Rescheduling.h"

#include "tests/planner/PagesFixture.h"

using namespace taldrin;

using ReschedulingPages = PagesFixture;

TEST_F(ReschedulingPages, RescheduleMovesOpenItemsOfTheLastKDaysToToday)
{
    write("Work", 0, {"", " today ", ""});
    write("Work", -1, {"Y1", "//done", "  "});
    write("Work", -3, {"  Z1  ", "Z2", "see http://x.org"});
    write("Work", -8, {"old"});
    write("@Life", -2, {"L"});
    write("Fun", -2, {"//all done"});
    const RescheduleResult r =
        Reschedule(dir, {"@Life", "", "  Work  ", "Ghost", "Fun"}, RescheduleAtStartDays, today);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_TRUE(r.statusMessages.isEmpty());
    EXPECT_EQ(r.movedItems, 4);
    EXPECT_EQ(read("Work", 0), (QStringList{"today", "Y1", "Z1", "Z2"}));
    EXPECT_EQ(read("Work", -1), QStringList{"//done"});
    EXPECT_EQ(read("Work", -3), QStringList{"see http://x.org"});
    EXPECT_EQ(read("Work", -8), QStringList{"old"});
    // An empty today page gets just the items, with no empty first line.
    EXPECT_EQ(read("@Life", 0), QStringList{"L"});
    EXPECT_EQ(read("@Life", -2), QStringList{});
    // Nothing to move: today's page is not made.
    EXPECT_FALSE(exists("Fun", 0));
    EXPECT_FALSE(folderExists("Ghost"));
}

TEST_F(ReschedulingPages, RescheduleOfOneDayLeavesTheDayBeforeYesterday)
{
    write("Work", -1, {"A"});
    write("Work", -2, {"B"});
    Reschedule(dir, {"Work"}, RescheduleNewDayDays, today);
    EXPECT_EQ(read("Work", 0), QStringList{"A"});
    EXPECT_EQ(read("Work", -2), QStringList{"B"});
}

TEST_F(ReschedulingPages, RescheduleStopsWhenTodaysPageCannotBeWritten)
{
    write("Work", -1, {"A"});
    write("Fun", -1, {"B"});
    // A folder in place of today's page of Work.
    ASSERT_TRUE(QDir().mkpath(pagePath("Work", today)));
    const RescheduleResult r = Reschedule(dir, {"Work", "Fun"}, 30, today);
    EXPECT_TRUE(r.error.startsWith("not saved: " + pagePath("Work", today)));
    EXPECT_EQ(read("Work", -1), QStringList{"A"});
    EXPECT_EQ(read("Fun", -1), QStringList{"B"});
    EXPECT_FALSE(exists("Fun", 0));
}

TEST(Rescheduling, QuestionAndNewDayActionsInOrder)
{
    EXPECT_EQ(RescheduleQuestion(),
              "This will move past due items in all projects to todays date.\n"
              "Any unchecked item, in the last 30 days, in all projects will be moved");

    using A = TNewDay::Action;
    TNewDay day(QDate(2012, 6, 19));
    EXPECT_TRUE(day.tick(QDateTime(QDate(2012, 6, 19), QTime(23, 59)), true, true, true).isEmpty());
    EXPECT_EQ(day.tick(QDateTime(QDate(2012, 6, 20), QTime(0, 0, 30)), true, true, true),
              (QList<A>{A::Schedule, A::Email, A::Print}));
    EXPECT_EQ(day.currentDay(), QDate(2012, 6, 20));
    EXPECT_TRUE(day.tick(QDateTime(QDate(2012, 6, 20), QTime(0, 1, 30)), true, true, true).isEmpty());
    EXPECT_EQ(day.tick(QDateTime(QDate(2012, 6, 21), QTime(8, 0)), false, true, true),
              (QList<A>{A::Email, A::Print}));
    // A day with nothing switched on still moves the stored day.
    EXPECT_TRUE(day.tick(QDateTime(QDate(2012, 6, 22), QTime(8, 0)), false, false, false).isEmpty());
    EXPECT_EQ(day.currentDay(), QDate(2012, 6, 22));
}
