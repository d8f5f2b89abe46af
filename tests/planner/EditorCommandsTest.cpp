/*
 * Tests the editor's page commands: Check All and Uncheck All, the toggle, and the category pane's
 * steps. It also covers sorting, time lines with their start slot and prompt, and the stop-watch
 * label and note. Move Unchecked is tested against real pages: open items are gathered from
 * earlier or later days into the editor's own page, and those days keep only their ticked lines.
 * The prompt test scripts the desktop's answers and inputs in the order the calls consume them.
 */
#include "planner/EditorCommands.h"

#include "tests/planner/PagesFixture.h"
#include "tests/support/ScriptedDesktop.h"

#include <QFile>

using namespace taldrin;

using MoveUncheckedPages = PagesFixture;

// "[x]", the already ticked "//B" and the blank line are left as they are by Check All. Uncheck
// All strips the markers it finds.
TEST(EditorCommands, CheckAllTicksItemsAndUncheckAllUndoesIt)
{
    const QStringList page{"A", "//B", "[x]", "  ", "C"};
    const QStringList checked = CheckAllLines(page);
    EXPECT_EQ(checked, (QStringList{"//A", "//B", "[x]", "  ", "//C"}));
    EXPECT_EQ(UncheckAllLines(checked), (QStringList{"A", "B", "[x]", "  ", "C"}));
}

// The passed flag picks the direction. False checks the lines and returns checked as true, and
// passing that back unchecks them.
TEST(EditorCommands, CheckAllIsAToggle)
{
    CheckAllStep step = CheckAllToggle({"A", "//B", "[x]", "", "C"}, false);
    EXPECT_EQ(step.lines, (QStringList{"//A", "//B", "[x]", "", "//C"}));
    EXPECT_TRUE(step.checked);
    step = CheckAllToggle(step.lines, step.checked);
    EXPECT_EQ(step.lines, (QStringList{"A", "B", "[x]", "", "C"}));
    EXPECT_FALSE(step.checked);
}

// For height 420, step 1 goes to 168 (0.4 of 420) and step 2 to 315 (0.75 of 420). For height 101,
// 40.4 and 75.75 are truncated to 40 and 75. State 3, or any unknown state such as 7, closes the
// pane at height 0.
TEST(EditorCommands, ShowAllCategoriesOpensThePaneInTwoStepsThenClosesIt)
{
    const struct {
        int state;
        int height;
        PaneStep next;
    } cases[] = {{1, 420, {2, 168}}, {2, 420, {3, 315}}, {3, 420, {1, 0}},
                 {1, 101, {2, 40}},  {2, 101, {3, 75}},  {7, 420, {1, 0}}};
    for (const auto& c : cases) {
        const PaneStep next = NextPaneStep(c.state, c.height);
        EXPECT_EQ(next.state, c.next.state) << c.state << " " << c.height;
        EXPECT_EQ(next.height, c.next.height) << c.state << " " << c.height;
    }
}

TEST(EditorCommands, WebAddressSurvivesTickUntickAndUncheckAll)
{
    const QString item = QStringLiteral("Read https://example.org/a//b");
    const QString ticked = ToggleCompleted(item);
    EXPECT_EQ(ticked, "//" + item);
    EXPECT_EQ(ToggleCompleted(ticked), item);
    // Only the leading run of markers goes: "  //late" loses its "//" but keeps its indent, and "x
    // //y" is untouched.
    EXPECT_EQ(UncheckAllLines({ticked, "////twice", "  //late", "x //y"}),
              (QStringList{item, "twice", "  late", "x //y"}));
    // An open item holding an address counts as holding "//": Check All leaves it.
    EXPECT_EQ(CheckAllLines({item}), QStringList{item});
}

// Open items sort before ticked ones. Of the case duplicates "A" and "a", only the first in the
// input, "A", remains.
TEST(EditorCommands, SortPutsOpenBeforeCompletedAndCollapsesCaseDuplicates)
{
    EXPECT_EQ(SortLines({"b", "//a", "A", "a"}), (QStringList{"A", "b", "//a"}));
    // The locale's collation, not code points: É sorts with E; blanks go.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // The blank lines are dropped. "//X" and "//x" collapse to the first one, and "Éclair" sorts
    // between "apple" and "Zed".
    EXPECT_EQ(SortLines({"Zed", "", "//y", "Éclair", "apple", "  ", "//X", "//x"}, us),
              (QStringList{"apple", "Éclair", "Zed", "//X", "//y"}));
}

TEST(EditorCommands, TimeLinesFillTheDayFromTheStartHourAndWrapPastMidnight)
{
    // The items are trimmed and their blank lines dropped, leaving three items. The time lines
    // then fill the page up to 24 lines: 21 hourly slots starting at slot 9.
    const QStringList lines =
        AddTimeLines({"", "  Call Bob", "Lunch", "Gym  ", ""}, 24, TimeLineStartSlotForHour(24, 9));
    ASSERT_EQ(lines.size(), 24);
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"Call Bob", "Lunch", "Gym"}));
    EXPECT_EQ(lines.at(3), " 9:00a|");
    EXPECT_EQ(lines.at(6), "12:00p|");
    EXPECT_EQ(lines.at(7), " 1:00p|");
    // Index 18 is 9 + 15 = 24 hours, so it wraps to midnight. The last index, 23, is 29 hours,
    // which gives 5:00a.
    EXPECT_EQ(lines.at(18), "12:00a|");
    EXPECT_EQ(lines.last(), " 5:00a|");

    // No slots: nothing trimmed, nothing added; a full page gets nothing.
    EXPECT_EQ(AddTimeLines({" x "}, 0, 0), QStringList{" x "});
    // A page of 25 lines already exceeds the 24 slots, so nothing is added.
    EXPECT_EQ(AddTimeLines(QStringList(25, "x"), 24, 0).size(), 25);
}

TEST(EditorCommands, TimeLineStartSlots)
{
    struct Case {
        int slotCount;
        QTime time;
        int slot;
        const char* text;
    };
    // With 48 slots each slot is 30 minutes: 13:10 rounds up to 13:30, which is slot 27. With 96
    // slots each slot is 15 minutes.
    const Case cases[] = {
        {48, QTime(13, 10), 27, " 1:30p|"}, // the first slot at or after the time
        {48, QTime(13, 30), 27, " 1:30p|"},     {96, QTime(0, 0), 0, "12:00a|"},
        {96, QTime(23, 50), 96, "12:00a|"}, // past the last slot: the next midnight
        {96, QTime(10, 44, 59), 43, "10:45a|"},
    };
    for (const Case& c : cases) {
        const int k = TimeLineStartSlot(c.slotCount, c.time);
        EXPECT_EQ(k, c.slot) << c.time.toString().toStdString();
        EXPECT_EQ(TimeLineText(k, c.slotCount), c.text);
    }
    // Hour 24 maps to slot 48, one past the last slot of the day.
    EXPECT_EQ(TimeLineStartSlotForHour(48, 24), 48);
    EXPECT_EQ(TimeLineStartSlotForHour(48, 0), 0);
    EXPECT_EQ(StartHourFromAnswer(" 7 "), 7);
    // The answer is trimmed before parsing, and a non-number gives hour 0.
    EXPECT_EQ(StartHourFromAnswer("seven"), 0);
    // The prefilled hour is the current hour, without its minutes.
    EXPECT_EQ(StartHourPrompt(QTime(9, 5)), "9");
}

TEST(EditorCommands, TimeLineStartIsNowOrTheAnsweredHour)
{
    ScriptedDesktop desktop;
    // Each call first asks "Starting Now?". A Yes uses the current time, and each No takes the
    // next scripted input as the hour.
    desktop.answers = {Desktop::Answer::Yes, Desktop::Answer::No, Desktop::Answer::No,
                       Desktop::Answer::No};
    desktop.inputs = {"9", "nine", QString()};
    const QTime now(14, 20);
    // 14:20 rounds up to 14:30, which with 30-minute slots is slot 29.
    EXPECT_EQ(AskTimeLineStartSlot(48, now), 29); // 14:30
    EXPECT_EQ(AskTimeLineStartSlot(24, now), 9);
    EXPECT_EQ(AskTimeLineStartSlot(24, now), 0);  // not a number: midnight
    // An empty input counts as cancelled and falls back to the prefilled hour, 14.
    EXPECT_EQ(AskTimeLineStartSlot(24, now), 14); // cancelled: the prefilled hour
    EXPECT_EQ(desktop.texts(), QStringList(4, "Starting Now?"));
    // The box's caption asks for the hour; its prompt names it.
    EXPECT_EQ(desktop.inputPrompts.first(), "Enter Start Hour (1..24)|Start Hour|14");
}

TEST(EditorCommands, StopWatchLabelAndNotePlacement)
{
    // 725 seconds is 12 minutes and 5 seconds.
    EXPECT_EQ(StopWatchLabel(725), "12:05");
    EXPECT_EQ(StopWatchLabel(59), "0:59");
    // The note counts whole minutes: 125 seconds gives "2 min".
    EXPECT_EQ(StopWatchNote(125), "2 min");

    const QStringList page{"a", "b", "c"};
    EXPECT_EQ(PlaceStopWatchNote(page, 3, "2 min"), (QStringList{"a", "b", "c", "2 min"}));
    // An index at or past the page's end appends the note as a new line.
    EXPECT_EQ(PlaceStopWatchNote(page, 7, "2 min"), (QStringList{"a", "b", "c", "2 min"}));
    // An index inside the page appends the note to that line's text, with no separator.
    EXPECT_EQ(PlaceStopWatchNote(page, 1, "2 min"), (QStringList{"a", "b2 min", "c"}));
    EXPECT_EQ(PlaceStopWatchNote({}, 1, "0 min"), QStringList{"0 min"});
}

TEST_F(MoveUncheckedPages, MoveUncheckedFromLastDayTakesOpenItemsOfYesterdayOnly)
{
    // Yesterday's open items go to the editor, with "  C  " trimmed and the blank line dropped.
    write("Work", -1, {"A", "//B", "  C  ", ""});
    write("Work", -2, {"D"});
    const QString own = pagePath("Work", today);
    const MoveUncheckedResult r =
        MoveUnchecked(ProjectFolders(dir, "Work").EnsureCalendarDir(), DaysBefore(today, int(MoveSpan::LastDay)),
                      {"", "Mine", ""}, own);
    EXPECT_TRUE(r.moved);
    EXPECT_TRUE(r.statusMessages.isEmpty());
    EXPECT_EQ(r.editorLines, (QStringList{"Mine", "A", "C"}));
    // The editor's page is written with the merged lines.
    EXPECT_EQ(read("Work", 0), r.editorLines);
    EXPECT_EQ(read("Work", -1), QStringList{"//B"});
    // The two-days-ago page lies outside the last-day span, so it is untouched.
    EXPECT_EQ(read("Work", -2), QStringList{"D"});
}

TEST_F(MoveUncheckedPages, MoveUncheckedGathersInDayOrderAndFromNextWeek)
{
    write("Work", -1, {"Y"});
    write("Work", -3, {"Z1", "//done", "Z2"});
    write("Work", 1, {"T"});
    const QString own = pagePath("Work", today);
    // An empty editor gets just the items, no empty first line.
    MoveUncheckedResult r = MoveUnchecked(ProjectFolders(dir, "Work").EnsureCalendarDir(),
                                          DaysBefore(today, int(MoveSpan::LastWeek)), {}, own);
    // Yesterday's items come before those of three days ago. The ticked line stays behind, and a
    // page with no open items is left empty.
    EXPECT_EQ(r.editorLines, (QStringList{"Y", "Z1", "Z2"}));
    EXPECT_EQ(read("Work", -3), QStringList{"//done"});
    EXPECT_EQ(read("Work", -1), QStringList{});

    // Tomorrow's items are appended after the lines the editor already holds.
    r = MoveUnchecked(ProjectFolders(dir, "Work").EnsureCalendarDir(), DayAfter(today), r.editorLines, own);
    EXPECT_EQ(r.editorLines, (QStringList{"Y", "Z1", "Z2", "T"}));
    EXPECT_EQ(read("Work", 1), QStringList{});
}

TEST_F(MoveUncheckedPages, MoveUncheckedTakesNothingWhenTheEditorsPageCannotBeWritten)
{
    write("Work", -1, {"A"});
    // A plain file where the editor's folder should be: its page cannot be written.
    const QString blocker = dir.DocumentsDir + "blocker";
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString own = blocker + "/" + DayFileName(today);
    const MoveUncheckedResult r =
        MoveUnchecked(ProjectFolders(dir, "Work").EnsureCalendarDir(), DaysBefore(today, 1), {"Mine"}, own);
    // The editor's page cannot be written, so nothing moves. The editor keeps its lines and a "not
    // saved" status names the path.
    EXPECT_FALSE(r.moved);
    EXPECT_EQ(r.editorLines, QStringList{"Mine"});
    EXPECT_EQ(r.statusMessages, QStringList{"not saved: " + own});
    // The source page keeps its open item, so a failed save loses nothing.
    EXPECT_EQ(read("Work", -1), QStringList{"A"});
}
