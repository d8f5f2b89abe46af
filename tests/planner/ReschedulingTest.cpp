#include "planner/Rescheduling.h"

#include "tests/planner/PagesFixture.h"
#include "tests/support/FakeClock.h"

#include <QFile>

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
    // Today's page of Work is a link to a file that can be read but not replaced, even by
    // the super-user.
    ASSERT_TRUE(QFile::link("/proc/version", pagePath("Work", today)));
    const RescheduleResult r = Reschedule(dir, {"Work", "Fun"}, 30, today);
    EXPECT_TRUE(r.error.startsWith("not saved: " + pagePath("Work", today)))
        << r.error.toStdString();
    EXPECT_EQ(read("Work", -1), QStringList{"A"});
    EXPECT_EQ(read("Fun", -1), QStringList{"B"});
    EXPECT_FALSE(exists("Fun", 0));
}

TEST_F(ReschedulingPages, RescheduleNeverWritesOverAnUnreadableTodayPage)
{
    write("Work", -1, {"A"});
    write("Fun", -1, {"B"});
    // A folder where today's page of Work should be: it is there but cannot be read.
    ASSERT_TRUE(QDir().mkpath(pagePath("Work", today)));
    const RescheduleResult r = Reschedule(dir, {"Work", "Fun"}, 30, today);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.statusMessages, QStringList{"not saved: " + pagePath("Work", today)});
    EXPECT_EQ(read("Work", -1), QStringList{"A"});
    EXPECT_EQ(read("Fun", 0), QStringList{"B"});
    EXPECT_EQ(read("Fun", -1), QStringList{});
}

TEST(Rescheduling, QuestionAndNewDayActionsInOrder)
{
    EXPECT_EQ(RescheduleQuestion(),
              "This will move past due items in all projects to todays date.\n"
              "Any unchecked item, in the last 30 days, in all projects will be moved");

    using A = TNewDay::Action;
    FakeClock clock(QDateTime(QDate(2012, 6, 19), QTime(23, 59)));
    TNewDay day(Clock::today());
    EXPECT_TRUE(day.tick(Clock::now(), true, true, true).isEmpty());
    clock.advance(90); // the first tick after midnight
    EXPECT_EQ(day.tick(Clock::now(), true, true, true),
              (QList<A>{A::Schedule, A::Email, A::Print}));
    EXPECT_EQ(day.currentDay(), QDate(2012, 6, 20));
    clock.advance(60);
    EXPECT_TRUE(day.tick(Clock::now(), true, true, true).isEmpty());
    clock.set(QDateTime(QDate(2012, 6, 21), QTime(8, 0)));
    EXPECT_EQ(day.tick(Clock::now(), false, true, true), (QList<A>{A::Email, A::Print}));
    // A day with nothing switched on still moves the stored day.
    clock.set(QDateTime(QDate(2012, 6, 22), QTime(8, 0)));
    EXPECT_TRUE(day.tick(Clock::now(), false, false, false).isEmpty());
    EXPECT_EQ(day.currentDay(), QDate(2012, 6, 22));
}
