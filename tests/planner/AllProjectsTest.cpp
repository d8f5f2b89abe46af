/*
 * Tests the cross-project listing for one day, as a single string and as a list of lines. Each
 * project with a non-blank page for that day gets a bracketed header and its items. Blank lines,
 * blank pages, other days' pages and entries without a folder are left out.
 */
#include "planner/AllProjects.h"

#include "foundation/TextFile.h"
#include "tests/planner/PagesFixture.h"

using namespace taldrin;

using AllProjectsPages = PagesFixture;

TEST_F(AllProjectsPages, AllProjectsListHoldsABlockPerProjectWithItems)
{
    // Blank lines around L1 and //L2 are dropped from Life's block.
    write("@Life", 0, {"", "L1", "//L2", ""});
    // A page of only blank lines gives Work no block.
    write("Work", 0, {"   ", ""});
    // The leading space of " F1" is trimmed, giving "F1".
    write("Fun", 0, {" F1"});
    // Yesterday's page does not count for today.
    write("Family", -1, {"yesterday"});
    // The empty entry and Ghost give no block, while " Fun " keeps its spaces in the header.
    const QStringList entries{"@Life", "Work", "", "Ghost", " Fun ", "Family"};
    EXPECT_EQ(AllProjectsList(dir, entries, today), "[@Life]\rL1\r\n//L2\r\r[ Fun ]\rF1");
    EXPECT_EQ(AllProjectsLines(dir, entries, today),
              (QStringList{"[@Life]", "L1", "//L2", "", "[ Fun ]", "F1"}));
    EXPECT_EQ(AllProjectsList(dir, entries, today.addDays(1)), "");
    // Listing creates no folder for a missing project.
    EXPECT_FALSE(folderExists("Ghost"));
}

TEST(AllProjects, SubjectMessageAndTitle)
{
    const QDate day(2012, 6, 19);
    EXPECT_EQ(TodoListSubject(day), "Your todo: Tue Jun 19,");
    EXPECT_EQ(TodoListSentMessage(day),
              "To Do list for the selected date: Tue Jun, 19 has been sent");
    EXPECT_EQ(DayListTitle(QDateTime(day, QTime(7, 0))), "Tuesday June 19");
}
