// The day editor's toolbar, menus and panes, wired to a full editor group.
#include "foundation/PlannerConfig.h"
#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"
#include "planner/DayPage.h"
#include "planner/PlannerSession.h"
#include "planner/Rescheduling.h"
#include "planner/WeekPages.h"
#include "planner/details/widgets/TfrmAdd.h"
#include "planner/ProjectFolders.h"
#include "planner/tools/Email.h"
#include "planner/tools/widgets/PagePrinter.h"
#include "planner/widgets/TDayListOutput.h"
#include "planner/widgets/TEditorGroup.h"
#include "planner/widgets/TMyEdit.h"
#include "tests/planner/widgets/PrintToPdf.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/Wait.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace taldrin;

namespace
{

// The fake clock in the fixture is set to this date at 10:30. Tests build yesterday, tomorrow and
// two days ago from it with addDays, so all page dates follow from this one value.
const QDate kToday(2024, 3, 6); // a Wednesday

// A started session with the test's project list, before any window is there.
struct StartedSession {
    PlannerSession session;
    // The project list is written to Projects.txt in the config folder before StartUp, so the
    // session reads the test's entries when it starts. The TDir used for the path lives only in
    // the inner block, so it is destroyed before StartUp runs.
    explicit StartedSession(const QStringList& entries)
    {
        const QString program = TestEnvironment::home() + QStringLiteral("/program/");
        {
            const TDir first(program);
            TextFile::writeLines(first.ConfigDir + QStringLiteral("Projects.txt"), entries);
        }
        session.StartUp({}, program);
    }
};

// Members are built in declaration order. The fake clock and the scripted desktop exist before the
// session is started, and dir and config are taken from the started session. Each test gets a
// fresh fixture, so pages written by one test are not seen by another.
struct EditorGroupFixture : ::testing::Test {
    // At 10:30 the hour-lines prompt offers 10 as its default, and half-hour lines started now
    // begin with the 10:30 slot.
    FakeClock clock{QDateTime(kToday, QTime(10, 30))};
    ScriptedDesktop desk;
    // SelectProject and ProjectRequested count from this list: index 1 is Work and 2 is Family. In
    // the pane tests, Life, Work and Family show as headers, while Later's page is left out.
    QStringList entries{QStringLiteral("@Life"), QStringLiteral("Work"), QStringLiteral("Family"),
                        QStringLiteral("@Other"), QStringLiteral("Later")};
    StartedSession started{entries};
    PlannerSession& session = started.session;
    // This dereferences the pointer from Dir(), so it relies on StartUp having set it up already.
    TDir& dir = *session.Dir();
    TConfig* config = session.Config();
    // Created in the constructor body rather than here, so the session already has its day-list
    // output when the group is made.
    std::unique_ptr<TEditorGroup> group;
    QWidget window;
    // Parented to the window, so it is destroyed along with the window.
    TDayListOutput output{session, &window};

    // Each editor sits in its own 180 by 420 panel. The panel's x comes from its tag: tag 3 starts
    // at (3 - 1) * 180 = 360. Project-week editors sit in the second row, at y = 420. The window
    // is 7 * 180 wide and 2 * 420 high, which fits seven columns in two rows. The window is shown
    // and events are processed, so clicks in the tests hit laid-out widgets.
    EditorGroupFixture()
    {
        session.SetDayListOutput(&output);
        group = std::make_unique<TEditorGroup>(session, nullptr);
        window.resize(7 * 180, 2 * 420);
        const auto& tags = EditorGroupTags();
        for (int i = 0; i < kEditorCount; ++i) {
            auto* panel = new QWidget(&window);
            panel->setProperty("tag", tags[i]);
            panel->setGeometry((tags[i] - 1) * 180, IsProjectWeekPosition(i) ? 420 : 0, 180, 420);
            group->CreateDayEditor(panel, i);
        }
        for (TMyEdit* e : group->Editors())
            e->ApplySize(180, 420);
        window.show();
        QCoreApplication::processEvents();
    }
    // The mail-settings hook is cleared here because a test's hook lambda captures that test's
    // locals, and those must not be called after the test ends.
    ~EditorGroupFixture() override { SetOpenMailSettingsHook({}); }

    // Only one week's index range is searched: the general week uses [0, kProjectWeekStart) and
    // the project week uses [kProjectWeekStart, kEditorCount). The result is the editor whose Tag
    // matches, or nullptr if no editor in that range has the tag.
    TMyEdit* column(bool projectWeek, int tag) const
    {
        const QList<TMyEdit*>& editors = group->Editors();
        for (int i = projectWeek ? kProjectWeekStart : 0;
             i < (projectWeek ? kEditorCount : kProjectWeekStart); ++i) {
            if (editors.at(i)->Tag() == tag)
                return editors.at(i);
        }
        return nullptr;
    }
    // EnsureCalendarDir is called before the path is built, so writing a page for a project that
    // has no calendar folder yet still succeeds.
    QString ProjectPage(const QString& project, const QDate& day) const
    {
        const ProjectFolders folders(dir, project);
        folders.EnsureCalendarDir();
        return folders.Pages().PagePath(day);
    }
    // ASSERT_TRUE inside a void helper returns only from the helper. The calling test goes on
    // running after a failed save, but the failure is still recorded.
    void write(const QString& project, const QDate& day, const QStringList& lines) const
    {
        ASSERT_TRUE(SaveDayPage(ProjectPage(project, day), lines));
    }
    QStringList read(const QString& project, const QDate& day) const
    {
        return LoadDayPage(ProjectPage(project, day));
    }
    // The click lands at x = 8 inside the gutter, halfway down the given line's rectangle. This is
    // the spot the tests use to tick or untick that line's item.
    static void clickGutter(TItemArea* area, int line)
    {
        QTest::mouseClick(area->Gutter(), Qt::LeftButton, {},
                          QPoint(8, area->LineRect(line).center().y()));
    }
    // findChild searches all descendants of the editor. It returns nullptr when no tool button has
    // that object name.
    static QToolButton* button(TMyEdit* e, const char* name)
    {
        e->Toolbar(); // built on first need
        return e->findChild<QToolButton*>(QString::fromLatin1(name));
    }
    // A click in the item area puts the editor to use.
    static void use(TMyEdit* e)
    {
        // The point (40, 5) is near the top of the viewport, so the click falls on the first line.
        QTest::mouseClick(e->ItemArea()->viewport(), Qt::LeftButton, {}, QPoint(40, 5));
    }
};

// Separators are skipped. A submenu is listed as its text plus " >" whether it is visible or not.
// Plain actions are listed only while visible, so items the editor hides drop out of the expected
// lists.
QStringList MenuTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        if (a->menu())
            texts << a->text() + QStringLiteral(" >");
        else if (a->isVisible())
            texts << a->text();
    }
    return texts;
}

} // namespace

TEST_F(EditorGroupFixture, ToolbarAndMenusShowEveryCommandOnceTheEditorIsInUse)
{
    // All toolbars start hidden. Using an editor makes it the group's current editor and shows
    // only its toolbar.
    TMyEdit* e = column(false, 2);
    for (TMyEdit* other : group->Editors())
        EXPECT_TRUE(other->Toolbar()->isHidden());
    use(e);
    EXPECT_EQ(group->Current(), e);
    EXPECT_TRUE(e->Toolbar()->isVisible());
    // Only that each button exists is checked here, not whether it is visible.
    for (const char* name : {"btnConfigure", "btnCheckAll", "btnClock", "btnShowAllCategories",
                             "btnSendText", "btnPrint", "btnOpenDataFolder"})
        EXPECT_NE(button(e, name), nullptr) << name;
    // Hidden until started.
    EXPECT_FALSE(e->StopWatch()->isVisible());
    EXPECT_TRUE(button(e, "btnNewItem")->isVisible());
    EXPECT_TRUE(button(e, "btnDetails")->isVisible());

    // Another editor in use takes the toolbar over.
    use(column(false, 3));
    EXPECT_TRUE(e->Toolbar()->isHidden());
    EXPECT_TRUE(column(false, 3)->Toolbar()->isVisible());

    // A single click on "Configure" opens its menu once no second click came.
    button(e, "btnConfigure")->click();
    // Right after the click the menu is still closed. The wait of up to 3000 ms lets the
    // single-click path open it once no double click follows.
    EXPECT_FALSE(e->ConfigureMenu()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return e->ConfigureMenu()->isVisible(); }, 3000));
    e->ConfigureMenu()->hide();

    // Each menu is popped up before MenuTexts reads it and hidden afterwards, so the lists
    // compared are those of an opened menu.
    e->EditorMenu()->popup(QPoint(0, 0));
    EXPECT_EQ(MenuTexts(e->EditorMenu()),
              (QStringList{"Add Reminder", "Edit Reminder", "Sort items alphabetically", "Copy", "Cut", "Paste", "Select All",
                           "Check / Uncheck Item", "Check All", "Move Unchecked >",
                           "Number lines", "Clear", "Timer >"}));
    e->EditorMenu()->hide();
    e->ConfigureMenu()->popup(QPoint(0, 0));
    // Only the first three items of the Configure menu are pinned here.
    EXPECT_EQ(MenuTexts(e->ConfigureMenu()).mid(0, 3),
              (QStringList{"Add Reminder", "Edit Reminder", "Sort Items"}));
    e->ConfigureMenu()->hide();
    e->ClockMenu()->popup(QPoint(0, 0));
    EXPECT_EQ(MenuTexts(e->ClockMenu()),
              (QStringList{"Timer Start", "Timer Stop", "Timer Pause", "1 hour lines",
                           "1/2 hour lines", "15 minutes lines"}));
    e->ClockMenu()->hide();
    // The submenu is found by its object name, and its six items are the sources of unchecked
    // items.
    auto* move = e->findChild<QMenu*>(QStringLiteral("moveUncheckedMenu"));
    EXPECT_EQ(MenuTexts(move),
              (QStringList{"from last day", "from last week", "from last month", "from last year",
                           "from next week", "from last 30 days ... all projects"}));
    // The all-projects move is the session's: it asks first.
    desk.answers = {Desktop::Answer::Cancel};
    e->Action(QStringLiteral("actMoveAllProjects"))->trigger();
    EXPECT_EQ(desk.texts(), QStringList{RescheduleQuestion()});
}

TEST_F(EditorGroupFixture, ClockAndPrintButtonsOpenTheirMenusWhicheverWasBuiltFirst)
{
    // Each pass uses a different column, so the second pass gets an editor that has never been
    // used. In that pass EditorMenu is built before the toolbar, and the clock and print buttons
    // must still point at the same menu objects the editor hands out.
    for (const bool menusFirst : {false, true}) {
        TMyEdit* e = column(false, menusFirst ? 3 : 2);
        if (menusFirst)
            e->EditorMenu(); // a right-click before the editor was ever in use
        use(e);
        EXPECT_EQ(button(e, "btnClock")->menu(), e->ClockMenu()) << menusFirst;
        EXPECT_EQ(button(e, "btnPrint")->menu(), e->PrintMenu()) << menusFirst;
    }
}

TEST_F(EditorGroupFixture, CheckAllAndBackThroughTheToolbarSavesTheGroup)
{
    TMyEdit* e = column(false, 1);
    // The input mixes an unchecked item, a checked "//B", a "[x]" line and a blank line.
    e->SetLines({"A", "//B", "[x]", "", "C"});
    use(e);
    button(e, "btnCheckAll")->click();
    // Check all prefixes "//" to "A" and "C" only: "//B" already has it, and "[x]" and the blank
    // line are left alone. The action then shows as checked, the page on disk matches the editor,
    // and focus returns to the item area.
    EXPECT_EQ(e->Lines(), (QStringList{"//A", "//B", "[x]", "", "//C"}));
    EXPECT_TRUE(e->Action(QStringLiteral("actCheckAll"))->isChecked());
    EXPECT_EQ(LoadDayPage(e->PagePath()), e->Lines());
    EXPECT_TRUE(e->ItemArea()->hasFocus());

    button(e, "btnCheckAll")->click();
    // The second click unchecks every item, including "B", which was checked before check all was
    // first clicked.
    EXPECT_EQ(e->Lines(), (QStringList{"A", "B", "[x]", "", "C"}));
    EXPECT_FALSE(e->Action(QStringLiteral("actCheckAll"))->isChecked());
    EXPECT_EQ(LoadDayPage(e->PagePath()), e->Lines());
}

// The item holds "//" inside its web address. These clicks show that only a leading "//" counts as
// the check mark: tick adds one, untick removes just that one, and the address keeps its own.
TEST_F(EditorGroupFixture, AWebAddressSurvivesTickUntickAndUncheckAll)
{
    TMyEdit* e = column(false, 1);
    const QString item = QStringLiteral("Read https://example.org/list");
    e->SetLines({item});
    QCoreApplication::processEvents();
    clickGutter(e->ItemArea(), 0);
    EXPECT_EQ(e->Lines(), QStringList{"//" + item});
    clickGutter(e->ItemArea(), 0);
    EXPECT_EQ(e->Lines(), QStringList{item});
    // A third gutter click ticks the item again before check all runs.
    clickGutter(e->ItemArea(), 0);
    // Check all leaves lines holding "//" alone; the uncheck-all after it keeps the address.
    e->Action(QStringLiteral("actCheckAll"))->trigger();
    EXPECT_EQ(e->Lines(), QStringList{"//" + item});
    e->Action(QStringLiteral("actCheckAll"))->trigger();
    EXPECT_EQ(e->Lines(), QStringList{item});
}

TEST_F(EditorGroupFixture, SortThroughBothMenusAndUndoInOneStep)
{
    TMyEdit* e = column(false, 1);
    // In this example the blank line and the unchecked "a" both disappear, leaving "A", then "b",
    // then the checked "//a" last, as the following line expects.
    e->SetLines({"b", "//a", "A", "", "a"});
    e->Action(QStringLiteral("actSort"))->trigger();
    EXPECT_EQ(e->Lines(), (QStringList{"A", "b", "//a"}));
    // A single undo brings back all five lines, so the sort is one undo step.
    e->ItemArea()->undo();
    EXPECT_EQ(e->Lines(), (QStringList{"b", "//a", "A", "", "a"}));
    // This is the Configure menu's sort action, and it gives the same result as the editor menu's.
    e->Action(QStringLiteral("actSortItems"))->trigger();
    EXPECT_EQ(e->Lines(), (QStringList{"A", "b", "//a"}));
}

TEST_F(EditorGroupFixture, NumberLinesAndClear)
{
    TMyEdit* e = column(false, 1);
    e->SetLines({"A", "B"});
    // Triggering the action once turns line numbers on and marks the action checked. Triggering it
    // a second time turns them off.
    e->Action(QStringLiteral("actNumberLines"))->trigger();
    EXPECT_TRUE(e->LineNumbers());
    EXPECT_TRUE(e->Action(QStringLiteral("actNumberLines"))->isChecked());
    e->Action(QStringLiteral("actNumberLines"))->trigger();
    EXPECT_FALSE(e->LineNumbers());

    // The page is saved first, so the file holds "A" and "B" before Clear empties the editor.
    ASSERT_TRUE(e->SavePage());
    e->Action(QStringLiteral("actClear"))->trigger();
    EXPECT_TRUE(e->Lines().isEmpty());
    // The emptied page is written when the editor is left.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(e->ItemArea(), &out);
    EXPECT_TRUE(LoadDayPage(e->PagePath()).isEmpty());
}

TEST_F(EditorGroupFixture, HourLinesFromAnAnsweredStartHour)
{
    TMyEdit* e = column(false, 1);
    // Blank lines around the items and the spaces around their text are dropped: "  Call Ann"
    // becomes "Call Ann" and "Bread  " becomes "Bread".
    e->SetLines({"", "  Call Ann", "Milk", "Bread  ", ""});
    e->SetLineNumbers(true);
    // "No" answers "Starting Now?", so the start hour is asked for. The scripted "9" answers the
    // prompt, whose default of 10 comes from the clock's 10:30.
    desk.answers = {Desktop::Answer::No};
    desk.inputs = {QStringLiteral("9")};
    e->ClockMenu()->popup(QPoint(0, 0)); // opening the menu starts the slots afresh
    e->ClockMenu()->hide();
    e->Action(QStringLiteral("actHourLines"))->trigger();

    EXPECT_EQ(desk.texts(), QStringList{"Starting Now?"});
    EXPECT_EQ(desk.inputPrompts, QStringList{"Enter Start Hour (1..24)|Start Hour|10"});
    const QStringList lines = e->Lines();
    // There are 24 slots, and the three items take the first three lines. The hour lines then run
    // from index 3 at 9:00a to index 6 at 12:00p, up to index 23 at 9 + 20 = 29, which shows as
    // 5:00a.
    ASSERT_EQ(lines.size(), 24);
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"Call Ann", "Milk", "Bread"}));
    EXPECT_EQ(lines.at(3), QStringLiteral(" 9:00a|"));
    EXPECT_EQ(lines.at(6), QStringLiteral("12:00p|"));
    EXPECT_EQ(lines.last(), QStringLiteral(" 5:00a|"));
    EXPECT_EQ(e->TimeLineSlots(), 24);
    // Starting time lines turns line numbers off.
    EXPECT_FALSE(e->LineNumbers());
    EXPECT_TRUE(e->Action(QStringLiteral("actHourLines"))->isChecked());

    // Choosing the marked item again ends the time lines without asking.
    e->Action(QStringLiteral("actHourLines"))->trigger();
    EXPECT_EQ(e->TimeLineSlots(), 0);
    // Only the first run asked "Starting Now?". Ending the time lines added nothing to the
    // desktop's questions.
    EXPECT_EQ(desk.asked.size(), 1);
}

TEST_F(EditorGroupFixture, HalfHourLinesStartingNow)
{
    TMyEdit* e = column(false, 1);
    desk.answers = {Desktop::Answer::Yes};
    // With "Yes" the slots start at the clock's time, so no hour is asked for.
    e->TimeLinesClick(48);
    const QStringList lines = e->Lines();
    ASSERT_EQ(lines.size(), 48);
    // 10:30 is a slot of its own; the lines wrap past midnight to 10:00 in the morning.
    EXPECT_EQ(lines.first(), QStringLiteral("10:30a|"));
    // The last of 48 half-hour slots is 10:30 plus 47 * 30 minutes, which is 23.5 hours later:
    // 10:00 the next morning.
    EXPECT_EQ(lines.last(), QStringLiteral("10:00a|"));
    EXPECT_TRUE(desk.inputPrompts.isEmpty());
}

TEST_F(EditorGroupFixture, StopWatchCountsTheClocksTimeAndLeavesMinutesBelowTheCaretLine)
{
    struct Case {
        int caretLine; // from 0
        QStringList expected;
    };
    const QStringList lines{"A", "B"};
    for (const Case& c : {Case{1, {"A", "B", "2 min"}}, Case{0, {"A", "B2 min"}}}) {
        TMyEdit* e = column(false, 1);
        e->SetLines(lines);
        QTextCursor caret(e->ItemArea()->document()->findBlockByNumber(c.caretLine));
        e->ItemArea()->setTextCursor(caret);
        QSignalSpy started(&session, &PlannerSession::TimingStarted);
        QSignalSpy stopped(&session, &PlannerSession::TimingStopped);
        e->Action(QStringLiteral("actTimerStart"))->trigger();
        EXPECT_TRUE(e->StopWatchRunning());
        EXPECT_EQ(started.count(), 1);
        // The clock moves 125 seconds, and one tick shows 125 s as "2:05". The note written on
        // stop is in whole minutes: 125 / 60 gives "2 min".
        clock.advance(125);
        e->StopWatchTick();
        EXPECT_EQ(e->StopWatch()->text(), QStringLiteral("2:05"));
        // Paused seconds do not count.
        e->Action(QStringLiteral("actPause"))->trigger();
        // The toolbar's pause action and the clock menu's pause item share one state, so
        // triggering one checks the other.
        EXPECT_TRUE(e->Action(QStringLiteral("actTimerPause"))->isChecked());
        clock.advance(60);
        e->StopWatchTick();
        EXPECT_EQ(e->StopWatchSeconds(), 125);
        // Triggering the checked pause item again resumes the timer before it is stopped.
        e->Action(QStringLiteral("actTimerPause"))->trigger();
        e->Action(QStringLiteral("actStop"))->trigger();
        EXPECT_FALSE(e->StopWatchRunning());
        EXPECT_EQ(stopped.count(), 1);
        EXPECT_EQ(e->Lines(), c.expected) << c.caretLine;
    }
}

TEST_F(EditorGroupFixture, ClicksOnTheDateStartPauseAndStopTheStopWatch)
{
    TMyEdit* e = column(false, 1);
    e->SetLines({"A"});
    // The day number starts the timer, the weekday pauses it, and a double click on the month
    // stops it. The clock never moves, so the note is "0 min".
    QTest::mouseClick(e->DayNumberLabel(), Qt::LeftButton);
    EXPECT_TRUE(e->StopWatchRunning());
    EXPECT_FALSE(e->StopWatchPaused());
    e->StopWatchTick();
    QTest::mouseClick(e->WeekdayLabel(), Qt::LeftButton);
    EXPECT_TRUE(e->StopWatchPaused());
    QTest::mouseDClick(e->MonthLabel(), Qt::LeftButton);
    EXPECT_FALSE(e->StopWatchRunning());
    EXPECT_EQ(e->Lines(), (QStringList{"A", "0 min"}));
}

TEST_F(EditorGroupFixture, DoubleClickOnConfigureMovesYesterdaysOpenItemsIn)
{
    group->Week().SetProjectFolder(QStringLiteral("Work"));
    // With the offset at -1, project-week tag 1 shows yesterday and tag 2 shows today, as the
    // assertion below checks.
    group->Week().SetOffset(-1); // the first column shows yesterday, the second today
    group->Week().RedateAll(false);
    const QDate yesterday = kToday.addDays(-1);
    write(QStringLiteral("Work"), yesterday, {"A", "//B", "C"});
    write(QStringLiteral("Work"), kToday.addDays(-2), {"Older"});
    write(QStringLiteral("Work"), kToday, {"Own", ""});
    // The week is redated again after the pages are written, so the columns load their new
    // contents.
    group->Week().RedateAll(false);
    TMyEdit* today = column(true, 2);
    ASSERT_EQ(today->Date(), kToday);
    use(today);
    QTest::mouseDClick(button(today, "btnConfigure"), Qt::LeftButton);

    // Today's trailing blank line is gone. Yesterday's unchecked "A" and "C" are appended after
    // "Own", and the checked "//B" stays behind on yesterday's page. The page from two days ago is
    // not touched.
    EXPECT_EQ(today->Lines(), (QStringList{"Own", "A", "C"}));
    EXPECT_EQ(read(QStringLiteral("Work"), kToday), (QStringList{"Own", "A", "C"}));
    EXPECT_EQ(read(QStringLiteral("Work"), yesterday), QStringList{"//B"});
    EXPECT_EQ(read(QStringLiteral("Work"), kToday.addDays(-2)), QStringList{"Older"});
    // The column showing yesterday was read again.
    EXPECT_EQ(column(true, 1)->Lines(), QStringList{"//B"});
    // The double click did not open the menu afterwards.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_FALSE(today->ConfigureMenu()->isVisible());
}

TEST_F(EditorGroupFixture, MovingFromNextWeekTakesTheDayAfter)
{
    TMyEdit* e = column(false, 1);
    // The page is written straight into the general week's data folder under tomorrow's file name.
    ASSERT_TRUE(SaveDayPage(dir.DBDir + DayFileName(kToday.addDays(1)), {"Tomorrow", "//done"}));
    e->Action(QStringLiteral("actMoveNextWeek"))->trigger();
    // The unchecked "Tomorrow" moves into today's column. The checked "//done" stays on tomorrow's
    // page, which column tag 2 shows.
    EXPECT_EQ(e->Lines(), QStringList{"Tomorrow"});
    EXPECT_EQ(column(false, 2)->Lines(), QStringList{"//done"});
}

TEST_F(EditorGroupFixture, OtherProjectsPaneShowsTheCategoryAndTogglesTheRightProject)
{
    write(QStringLiteral("@Life"), kToday, {"Gym"});
    write(QStringLiteral("Work"), kToday, {"Report", "Call Bob"});
    write(QStringLiteral("Family"), kToday, {"Call Bob", "Dinner"});
    write(QStringLiteral("Later"), kToday, {"Not in this category"});
    group->Week().SetProjectFolder(QStringLiteral("Work"));
    group->Week().RedateAll(false);
    TMyEdit* e = column(false, 1);
    // The leading "@" is dropped from "[Life]". Later's page is left out of the list, and a block
    // is shown only for a project that has a page for the day.
    EXPECT_EQ(e->OtherProjectsLines(), (QStringList{"[Life]", "Gym", "[Work]", "Report", "Call Bob",
                                                    "[Family]", "Call Bob", "Dinner"}));
    // The project week leaves its own page out.
    EXPECT_EQ(column(true, 1)->OtherProjectsLines(),
              (QStringList{"[Life]", "Gym", "[Family]", "Call Bob", "Dinner"}));

    use(e);
    button(e, "btnShowAllCategories")->click();
    QCoreApplication::processEvents();
    ASSERT_GT(e->OtherProjectsHeight(), 0);
    // The last item of Work's block: Work's page changes, not Family's.
    clickGutter(e->OtherProjectsPane(), 4);
    EXPECT_EQ(e->OtherProjectsLines().at(4), QStringLiteral("//Call Bob"));
    EXPECT_EQ(read(QStringLiteral("Work"), kToday), (QStringList{"Report", "//Call Bob"}));
    EXPECT_EQ(read(QStringLiteral("Family"), kToday), (QStringList{"Call Bob", "Dinner"}));
    // The project week showing Work's page took the change in; headers do nothing.
    EXPECT_EQ(column(true, 1)->Lines(), (QStringList{"Report", "//Call Bob"}));
    clickGutter(e->OtherProjectsPane(), 5);
    // Row 5 is the [Family] header, and a gutter click there leaves it unchanged.
    EXPECT_EQ(e->OtherProjectsLines().at(5), QStringLiteral("[Family]"));

    // A project selection collapses the pane.
    button(column(true, 1), "btnShowAllCategories")->click();
    // The pane is opened first, so the assertion shows that selecting a project closes it.
    session.SelectProject(2); // Family
    EXPECT_EQ(column(true, 1)->OtherProjectsHeight(), 0);
}

TEST_F(EditorGroupFixture, ShowAllCategoriesCyclesThreeHeights)
{
    TMyEdit* e = column(false, 1);
    QToolButton* categories = button(e, "btnShowAllCategories");
    categories->click();
    QCoreApplication::processEvents();
    // The first click gives about 420 / 2.5 = 168 pixels, within a margin of 12. The second click
    // makes the pane taller than 208 pixels, and the third closes it.
    EXPECT_NEAR(e->OtherProjectsHeight(), int(420 / 2.5), 12);
    categories->click();
    QCoreApplication::processEvents();
    EXPECT_GT(e->OtherProjectsHeight(), int(420 / 2.5) + 40);
    categories->click();
    EXPECT_EQ(e->OtherProjectsHeight(), 0);
    // After three clicks the state is expected to be 1.
    EXPECT_EQ(e->CategoriesState(), 1);
}

TEST_F(EditorGroupFixture, DoubleClickInThePaneAsksForTheProject)
{
    write(QStringLiteral("Family"), kToday, {"Dinner"});
    group->Week().RedateAll(false);
    TMyEdit* e = column(false, 1);
    ASSERT_EQ(e->OtherProjectsLines(), (QStringList{"[Family]", "Dinner"}));
    button(e, "btnShowAllCategories")->click();
    QCoreApplication::processEvents();
    QSignalSpy requested(group.get(), &TEditorGroup::ProjectRequested);
    QSignalSpy details(group.get(), &TEditorGroup::ItemDetailsRequested);
    QStringList opened;
    // The runner replaces showing the form, so the test records only the details path the form was
    // opened with.
    TfrmAdd::SetRunner([&](TfrmAdd& form) { opened << form.DetailsPath(); });
    TItemArea* pane = e->OtherProjectsPane();
    QTest::mouseDClick(pane->viewport(), Qt::LeftButton, {},
                       QPoint(30, pane->LineRect(0).center().y()));
    QTest::mouseDClick(pane->viewport(), Qt::LeftButton, {},
                       QPoint(30, pane->LineRect(1).center().y()));
    ASSERT_EQ(requested.count(), 2);
    // Row 0 is the [Family] header, and double-clicking it asks for project 2. Row 1 is the item
    // "Dinner".
    EXPECT_EQ(requested.at(0).at(0).toInt(), 2);
    // An item is no project: only the project page is asked for, and the item's details in
    // the project whose block holds it.
    EXPECT_EQ(requested.at(1).at(0).toInt(), -1);
    ASSERT_EQ(details.count(), 1);
    EXPECT_EQ(details.at(0).at(0).toString(), QStringLiteral("Family"));
    EXPECT_EQ(details.at(0).at(1).toString(), QStringLiteral("Dinner"));
    // The details file lies in Family's calendar folder and is named after the item.
    EXPECT_EQ(opened, QStringList{dir.DocumentsDir + "Family/calendar/Dinner.txt"});
    TfrmAdd::SetRunner({});
}

TEST_F(EditorGroupFixture, ItemsWithADetailsFileShowTheStepsMark)
{
    const ProjectFolders work(dir, QStringLiteral("Work"));
    // The steps file is named after the item text with its spaces, ":" and "/" left out: "Call
    // Bob: re 1/2" becomes "CallBobre12".
    ASSERT_TRUE(SaveDayPage(work.EnsureCalendarDir() + QStringLiteral("CallBobre12.txt"),
                            {"step one"}));
    // The files are listed when the project is selected, not while the gutter paints.
    group->Week().SetProjectFolder(QStringLiteral("Work"));
    for (TMyEdit* e : {column(true, 1), column(false, 1)}) {
        // The general week looks in the selected project's folder.
        EXPECT_TRUE(e->ItemArea()->HasSteps(QStringLiteral("Call Bob: re 1/2")));
        // The leading "//" of a checked item does not change which file is looked up.
        EXPECT_TRUE(e->ItemArea()->HasSteps(QStringLiteral("//Call Bob: re 1/2")));
        EXPECT_FALSE(e->ItemArea()->HasSteps(QStringLiteral("Call Ann")));
    }
}

TEST_F(EditorGroupFixture, SendTextMessageWithTheRecipientUnsetAsksForTheSettings)
{
    struct Case {
        QString shoplist;
        QString host;
    };
    int settingsOpened = 0;
    SetOpenMailSettingsHook([&] { ++settingsOpened; });
    TMyEdit* e = column(false, 1);
    e->SetLines({"Milk"});
    // The test treats each case as an unset mail setting: an empty recipient, this recipient, and
    // the placeholder SMTP host.
    for (const Case& c :
         {Case{QString(), QStringLiteral("mail.invalid")},
          Case{QStringLiteral("you@example.com"), QStringLiteral("mail.invalid")},
          Case{QStringLiteral("ann@home.invalid"), QString::fromLatin1(kPlaceholderSmtpHost)}}) {
        config->shoplist = c.shoplist;
        config->smtp_host = c.host;
        // The desktop's questions are cleared on each pass, so exactly one missing-settings
        // message is expected every time.
        desk.asked.clear();
        button(e, "btnSendText")->click();
        EXPECT_EQ(desk.texts(), QStringList{MailSettingsMissingText()}) << c.shoplist.toStdString();
        EXPECT_TRUE(button(e, "btnSendText")->isEnabled());
        // No busy indicator is started when the send stops before it begins.
        EXPECT_EQ(desk.busyCalls, 0);
    }
    EXPECT_EQ(settingsOpened, 3);
}

TEST_F(EditorGroupFixture, SendTextMessageReEnablesItsButtonWhenTheServerIsNotThere)
{
    config->shoplist = QStringLiteral("ann@home.invalid");
    config->smtp_custom = true;
    config->smtp_host = QStringLiteral("127.0.0.1");
    // With a custom host, the send goes to localhost port 1. The button is disabled while sending
    // and must be enabled again within 20 seconds.
    config->smtp_port = QStringLiteral("1"); // nothing listens there
    TMyEdit* e = column(false, 1);
    e->SetLines({"Milk"});
    button(e, "btnSendText")->click();
    EXPECT_FALSE(button(e, "btnSendText")->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return button(e, "btnSendText")->isEnabled(); }, 20000));
    EXPECT_FALSE(desk.wasAsked(QStringLiteral("Message Sent!")));
    EXPECT_FALSE(desk.asked.isEmpty()); // the sender's failure message
    EXPECT_TRUE(button(e, "btnSendText")->isEnabled());
    // The busy indicator was used, and its start and end calls balance back to a depth of zero.
    EXPECT_GT(desk.busyCalls, 0);
    EXPECT_EQ(desk.busyDepth, 0);
}

TEST_F(EditorGroupFixture, PrintCategoryPrintsTheItemsOnAnIndexCard)
{
    // The output object's pdf member names the file the print is written to, and pdfText reads
    // that file back.
    PrintToPdf output(QStringLiteral("card.pdf"));
    group->Week().SetProjectFolder(QStringLiteral("Work"));
    TMyEdit* e = column(true, 1);
    e->SetLines({"Call the garage about the brakes and the tyres", "//Milk"});
    e->SetLineNumbers(true);
    // The menu is opened before the action's text is read, and the text names the selected
    // project.
    e->PrintMenu()->popup(QPoint(0, 0));
    EXPECT_EQ(e->Action(QStringLiteral("actPrintCategory"))->text(),
              QStringLiteral("Print 'Work'"));
    e->PrintMenu()->hide();
    e->Action(QStringLiteral("actPrintCategory"))->trigger();

    EXPECT_EQ(desk.texts(), QStringList{QStringLiteral("1 pages printed\nSaved as ") + output.pdf});
    const QString text = pdfText(output.pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Wednesday March 6"))) << text.toStdString();
    // Only the start of the long first line is matched, because the printed card breaks it across
    // lines. The numbers come from the line numbers turned on above, and the checked item keeps
    // its "//".
    EXPECT_TRUE(text.contains(QStringLiteral("1 Call the garage about the brakes and")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2 //Milk"))) << text.toStdString();
}

TEST_F(EditorGroupFixture, PrintDayPrintsEveryProjectsItemsOfTheEditorsDate)
{
    PrintToPdf output(QStringLiteral("day.pdf"));
    write(QStringLiteral("Family"), kToday, {"Dinner"});
    group->Week().SetProjectFolder(QStringLiteral("Work"));
    TMyEdit* e = column(true, 1);
    // Not yet on disk: the group is saved before the list is read.
    e->SetLines({"Report"});
    e->Action(QStringLiteral("actPrintDay"))->trigger();
    const QString text = pdfText(output.pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("[Work]"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Report"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[Family]"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Dinner"))) << text.toStdString();
}

TEST_F(EditorGroupFixture, OpenDataFolderOpensTheEditorsFolder)
{
    group->Week().SetProjectFolder(QStringLiteral("Work"));
    button(column(true, 1), "btnOpenDataFolder")->click();
    // The scripted desktop records the opened folder with a "folder:" prefix. The expected path is
    // the selected project's calendar folder.
    EXPECT_EQ(desk.opened, QStringList{"folder:" + ProjectFolders(dir, QStringLiteral("Work")).EnsureCalendarDir()});
}

TEST_F(EditorGroupFixture, OnePrintFontForTheEditorsCardsAndTheDaysList)
{
    PrintToPdf output(QStringLiteral("card.pdf"));
    // One font is set on the session, and both the card print and the day print are checked for it
    // in the PDF's font list.
    session.SetPrintFont({QStringLiteral("DejaVu Serif"), 12});
    write(QStringLiteral("Work"), kToday, {"Report"});
    TMyEdit* e = column(false, 1);
    e->SetLines({"Milk"});
    e->Action(QStringLiteral("actPrintCategory"))->trigger();
    EXPECT_TRUE(pdfFonts(output.pdf).contains(QStringLiteral("DejaVuSerif")))
        << pdfFonts(output.pdf).toStdString();
    // The first PDF is removed, so the second check reads only the file the day print writes.
    QFile::remove(output.pdf);
    e->Action(QStringLiteral("actPrintDay"))->trigger();
    EXPECT_TRUE(pdfFonts(output.pdf).contains(QStringLiteral("DejaVuSerif")))
        << pdfFonts(output.pdf).toStdString();
}

TEST_F(EditorGroupFixture, TabStaysATabAndCtrlDTicksTheCaretLine)
{
    // Key clicks reach the item area only in an active window, so the test waits for the window to
    // become active.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    TMyEdit* e = column(false, 1);
    e->SetLines({"A", "B"});
    e->ItemArea()->setFocus();
    e->ItemArea()->setTextCursor(QTextCursor(e->ItemArea()->document()->findBlockByNumber(1)));
    QTest::keyClick(e->ItemArea(), Qt::Key_Tab);
    // Tab inserts a tab character at the start of "B" and focus stays in the item area.
    EXPECT_EQ(e->Lines(), (QStringList{"A", "\tB"}));
    EXPECT_EQ(QApplication::focusWidget(), e->ItemArea());

    // The key the menus show ticks the caret line's item, and unticks it.
    EXPECT_EQ(e->Action(QStringLiteral("actToggleItem"))->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_D));
    e->ItemArea()->setTextCursor(QTextCursor(e->ItemArea()->document()->findBlockByNumber(0)));
    QTest::keyClick(e->ItemArea(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(e->Lines(), (QStringList{"//A", "\tB"}));
    QTest::keyClick(e->ItemArea(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(e->Lines(), (QStringList{"A", "\tB"}));
    // Neither the tab nor the ticking asked the desktop anything.
    EXPECT_TRUE(desk.asked.isEmpty());
}

// ---- item details ------------------------------------------------------------------------

namespace
{

// Plays the user's part in the item details form: `act` runs on the form, then "Done".
struct DetailsRunner {
    // There is one entry per opened form, in the order the forms were opened.
    QStringList captions;
    QStringList headings;
    // Holds only the steps of the last form opened; each run overwrites it.
    QStringList stepsHandedOver;
    // The runner lambda captures this, so the DetailsRunner must stay alive while forms can open.
    // The steps are recorded before act runs, which shows what the form was handed, not what act
    // leaves.
    explicit DetailsRunner(std::function<void(TfrmAdd&)> act)
    {
        TfrmAdd::SetRunner([this, act](TfrmAdd& form) {
            captions << form.windowTitle();
            headings << form.Cat_label()->text();
            stepsHandedOver = form.Steps();
            act(form);
            form.btnDoneClick();
        });
    }
    // The runner is reset so a later test's form is not driven by this one's lambda.
    ~DetailsRunner() { TfrmAdd::SetRunner({}); }
};

void PutCaret(TMyEdit* e, int line)
{
    e->ItemArea()->setTextCursor(
        QTextCursor(e->ItemArea()->document()->findBlockByNumber(line)));
}

} // namespace

TEST_F(EditorGroupFixture, EditReminderRenamesTheItemAndKeepsItsDetailsUnderTheNewName)
{
    // Index 1 of the entries is Work, so the project week shows Work's pages.
    session.SelectProject(1); // Work
    TMyEdit* e = column(true, 1);
    e->SetLines({"Call Bob", "Buy milk"});
    PutCaret(e, 0);
    DetailsRunner runner([](TfrmAdd& form) {
        form.SetItemName(QStringLiteral("Call Bob at 5"));
        form.SetSteps({QStringLiteral("dial")});
    });
    e->Action(QStringLiteral("actEditReminder"))->trigger();
    EXPECT_EQ(runner.captions,
              QStringList{e->ShortDate() + QStringLiteral("     call bob - steps")});
    EXPECT_EQ(runner.headings, QStringList{"CALL BOB..."});
    EXPECT_EQ(e->Lines(), (QStringList{"Call Bob at 5", "Buy milk"}));
    // The steps are saved under the new name with its spaces removed: "Call Bob at 5" becomes
    // "CallBobat5.txt".
    EXPECT_EQ(TextFile::readLines(dir.DocumentsDir + "Work/calendar/CallBobat5.txt"),
              QStringList{"dial"});
    // The gutter's steps mark follows at once.
    EXPECT_TRUE(e->ItemArea()->HasSteps(QStringLiteral("Call Bob at 5")));

    // A double click opens the clicked line's item.
    QTest::mouseDClick(e->ItemArea()->viewport(), Qt::LeftButton, {},
                       QPoint(40, e->ItemArea()->LineRect(1).center().y()));
    EXPECT_EQ(runner.headings.last(), "BUY MILK...");
    // The same runner renames this item too, so both lines end up as "Call Bob at 5".
    EXPECT_EQ(e->Lines(), (QStringList{"Call Bob at 5", "Call Bob at 5"}));
}

TEST_F(EditorGroupFixture, TheNewItemButtonAddsTheNamedItemLast)
{
    session.SelectProject(1);
    TMyEdit* e = column(true, 1);
    e->SetLines({"Report"});
    QString name = QStringLiteral("Paint the fence");
    // The name is captured by reference, so changing it below changes what the next form is given.
    DetailsRunner runner([&](TfrmAdd& form) { form.SetItemName(name); });
    button(e, "btnNewItem")->click();
    EXPECT_EQ(runner.captions, QStringList{"New Task"});
    EXPECT_EQ(runner.headings, QStringList{"NEW TASK..."});
    EXPECT_EQ(e->Lines(), (QStringList{"Report", "Paint the fence"}));
    name = QStringLiteral("  ");
    e->Action(QStringLiteral("actAddReminder"))->trigger();
    // An item name of only spaces adds no line.
    EXPECT_EQ(e->Lines(), (QStringList{"Report", "Paint the fence"}));
}

TEST_F(EditorGroupFixture, TheDetailsButtonOnABlankLineAddsOnlyTheLinesAddedInTheForm)
{
    session.SelectProject(1);
    TMyEdit* e = column(true, 1);
    e->SetLines({"Milk", "", "Eggs"});
    PutCaret(e, 1);
    // The form is handed every line of the page as steps, and here a "Bread" line is added to
    // them.
    DetailsRunner runner([](TfrmAdd& form) { form.SetSteps(form.Steps() << "Bread"); });
    button(e, "btnDetails")->click();
    EXPECT_EQ(runner.captions, QStringList{e->ShortDate() + "  Work Add ToDo"});
    EXPECT_EQ(runner.stepsHandedOver, (QStringList{"Milk", "", "Eggs"}));
    // Only the line added in the form is appended after the existing lines.
    EXPECT_EQ(e->Lines(), (QStringList{"Milk", "", "Eggs", "Bread"}));
    // A blank item keeps no details file.
    EXPECT_FALSE(QFileInfo::exists(dir.DocumentsDir + "Work/calendar/.txt"));
}

TEST_F(EditorGroupFixture, AnItemOfThePaneRenamedInItsDetailsChangesItsOwnProjectsPage)
{
    write(QStringLiteral("Family"), kToday, {"Call Bob", "Dinner"});
    group->Week().RedateAll(false);
    TMyEdit* e = column(false, 1);
    ASSERT_EQ(e->OtherProjectsLines(), (QStringList{"[Family]", "Call Bob", "Dinner"}));
    DetailsRunner runner([](TfrmAdd& form) { form.SetItemName(QStringLiteral("Dinner at 7")); });
    button(e, "btnShowAllCategories")->click();
    QCoreApplication::processEvents();
    TItemArea* pane = e->OtherProjectsPane();
    // Row 2 of the pane is Family's "Dinner". The rename is written to Family's page and shown
    // again in the pane.
    QTest::mouseDClick(pane->viewport(), Qt::LeftButton, {},
                       QPoint(30, pane->LineRect(2).center().y()));
    EXPECT_EQ(runner.headings, QStringList{"DINNER..."});
    EXPECT_EQ(read(QStringLiteral("Family"), kToday), (QStringList{"Call Bob", "Dinner at 7"}));
    EXPECT_EQ(e->OtherProjectsLines(), (QStringList{"[Family]", "Call Bob", "Dinner at 7"}));

    // A page that cannot be written is said on the status line and keeps its item.
    QSignalSpy status(&session, &PlannerSession::StatusMessage);
    const QString page = ProjectPage(QStringLiteral("Family"), kToday);
    // Only Family's page fails to save, with a disk-full error at the flush step. The hook is
    // cleared right after the call, so later saves are not affected.
    TextFile::setSaveFaultHook([page](const QString& path) -> std::optional<TextFile::SaveFault> {
        if (path == page)
            return TextFile::SaveFault{TextFile::SaveStep::Flush, TextFile::diskFullError()};
        return std::nullopt;
    });
    e->OpenPaneDetails(QStringLiteral("Family"), QStringLiteral("Call Bob"));
    TextFile::setSaveFaultHook({});
    // The page keeps its earlier lines, and exactly one status message names the page that was not
    // saved.
    EXPECT_EQ(read(QStringLiteral("Family"), kToday), (QStringList{"Call Bob", "Dinner at 7"}));
    ASSERT_EQ(status.count(), 1);
    EXPECT_EQ(status.at(0).at(0).toString(), "not saved: " + page);
}
