// The time tracker page inside the started main window: opening, the slot clicks and keys,
// the labels, the note, the stop-watch driven by a day editor, the weekday chart.
#include "planner/tracker/widgets/TfrmTimeTrack.h"

#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"
#include "planner/PageRegistry.h"
#include "planner/ProjectFolders.h"
#include "planner/tracker/TrackTimer.h"
#include "planner/widgets/PlannerPages.h"
#include "planner/widgets/TEditorGroup.h"
#include "planner/widgets/TForm1.h"
#include "planner/widgets/TMyEdit.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/support/TestFiles.h"

#include <QBarSet>
#include <QFocusEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace taldrin;

namespace
{

// In the June view this day is helper column 20, and slot numbers are grid rows.
const QDate kJune19(2012, 6, 19); // a Tuesday

// Built once on first call, as a function-local static, and shared by every Tracker; it adds the
// time-tracker page to the planner's pages.
const PageRegistry& Pages()
{
    static const PageRegistry pages = [] {
        PageRegistry registry;
        RegisterPlannerPages(registry);
        TfrmTimeTrack::Register(registry);
        return registry;
    }();
    return pages;
}

// The planner started on June 19, 2012 at 10:28 with Work's tracker on view.
struct Tracker {
    // The desktop and clock are declared before the form, so they exist while it is built and are
    // destroyed after it.
    ScriptedDesktop desk;
    FakeClock clock{QDateTime(kJune19, QTime(10, 28))};
    TForm1 form{{}, Pages()};

    Tracker()
    {
        // SelectProject(1) picks Work, which data() and year() default to; the form is shown and
        // sized so the grid's cells lie in a visible viewport for QTest clicks.
        form.StartUpTimerTimer();
        form.SelectProject(1);
        form.showNormal();
        form.resize(1400, 800);
        form.findChild<QToolButton*>(QStringLiteral("TimeTrack_Icon"))->click();
        // Lets the events queued by the icon click be handled before a test looks at the page.
        QCoreApplication::processEvents();
    }
    TfrmTimeTrack& page() { return *form.findChild<TfrmTimeTrack*>(); }
    QString data(const QString& project = QStringLiteral("Work"))
    {
        return ProjectFolders(*form.Dir(), project).DataDir();
    }
    GridTable year(int y, const QString& project = QStringLiteral("Work"))
    {
        GridTable t;
        // The load result is not checked, so a missing or unreadable year gives an unloaded table.
        LoadGridTable(t, data(project) + TrackerYearFileName(y));
        return t;
    }
    QString label(const char* name) { return page().Label(name)->text(); }
    QString slotCell(int column, int slot)
    {
        // The row is the slot and the grid column is one less than the helper's; a cell without an
        // item reads as an empty string, the same as an unmarked one.
        QTableWidgetItem* item = page().SleepChart()->item(slot, column - 1);
        return item ? item->text() : QString();
    }
    void click(int column, int slot)
    {
        TDayGrid* grid = page().SleepChart();
        // Clicks the centre of the cell, so the grid's own mouse handling makes the toggle rather
        // than a direct call.
        const QRect r = grid->visualRect(grid->model()->index(slot, column - 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }
};

} // namespace

TEST(TfrmTimeTrack, ClicksAndArrowKeysLogHalfHoursOfTheProjectsMonth)
{
    Tracker t;
    TfrmTimeTrack& page = t.page();
    ASSERT_TRUE(page.isVisible());
    EXPECT_EQ(t.form.Heading(), QStringLiteral("Work Track"));
    EXPECT_EQ(page.Views()->currentIndex(), 0);
    EXPECT_EQ(t.label("Sleep_Label"), QStringLiteral("Click on a cell to log time, or start the timer"));
    EXPECT_EQ(page.TimerButton()->text(), QStringLiteral("Start Timer"));
    EXPECT_FALSE(t.page().Label("TimeTrack_Label")->isVisible());
    // May 31 to July 2; June 19 is column 20.
    EXPECT_EQ(page.DateChart()->item(2, 0)->text(), QStringLiteral("31"));
    EXPECT_EQ(page.DateChart()->item(1, 0)->text(), QStringLiteral("May"));
    EXPECT_EQ(page.DateChart()->item(0, 19)->text(), QStringLiteral("Tue"));
    EXPECT_EQ(page.DateChart()->item(2, 32)->text(), QStringLiteral("2"));
    EXPECT_EQ(page.TimeChart()->item(0, 0)->text(), QStringLiteral("Time Spent"));
    EXPECT_EQ(page.TimeChart()->item(1, 0)->text(), QStringLiteral(" 8 pm"));

    // Slot 48 of June 19. Its tooltip is 7:30 pm - 8 pm and the time chart begins at 8 pm, so slot
    // n starts (n - 1) half hours after 8 pm.
    t.click(20, 48);
    EXPECT_EQ(t.slotCell(20, 48), QStringLiteral(" "));
    // Row 0 of the sleep chart holds the day's hours and a marked slot shows a single space; in
    // the year file row 171 is June 19 (152 days through May plus 19).
    EXPECT_EQ(page.SleepChart()->item(0, 19)->text(), QStringLiteral("0.5"));
    EXPECT_EQ(t.year(2012).cell(171, 58), QStringLiteral("*"));
    EXPECT_EQ(t.label("Sleep_Label"), QStringLiteral("0.5 hours"));
    EXPECT_EQ(t.label("Time_Label"), QStringLiteral("Jun 19, 2012 Time Total: "));
    EXPECT_EQ(t.label("Day_note_label"), QStringLiteral("Jun 19, 2012 Note"));
    EXPECT_EQ(t.label("Sleep_7"), QStringLiteral("30 day average : 0.0 hours/day"));
    EXPECT_EQ(page.TimeTotal()->text(), QStringLiteral("0.5 hours"));
    EXPECT_EQ(page.SleepChart()->toolTip(), QStringLiteral("7:30 pm - 8 pm"));
    // The pickers: From after To gives nothing; a wider range takes the day in.
    page.FromDate()->setDate(QDate(2012, 6, 20));
    // From after To leaves an empty range, so the total drops to 0.0; the wider range below takes
    // June 19 back in.
    EXPECT_EQ(page.TimeTotal()->text(), QStringLiteral("0.0 hours"));
    page.FromDate()->setDate(QDate(2011, 12, 1));
    page.ToDate()->setDate(QDate(2012, 6, 30));
    EXPECT_EQ(page.TimeTotal()->text(), QStringLiteral("0.5 hours"));

    // The same cell again: unmarked, and the day stays touched.
    t.click(20, 48);
    EXPECT_EQ(t.slotCell(20, 48), QString());
    // Unmarking leaves 0.0, not an empty cell.
    EXPECT_EQ(page.SleepChart()->item(0, 19)->text(), QStringLiteral("0.0"));
    EXPECT_EQ(t.year(2012).cell(171, 58), QString());
    EXPECT_EQ(t.label("Sleep_Label"), QStringLiteral("0.0 hours"));

    // The arrow keys move the selection, and each cell reached toggles.
    QTest::keyClick(page.SleepChart(), Qt::Key_Up);
    QTest::keyClick(page.SleepChart(), Qt::Key_Left);
    // The current cell was still slot 48 of June 19: Up reaches slot 47 (column 57) and Left then
    // reaches slot 47 of June 18 (row 170), and each is marked as it is reached.
    EXPECT_EQ(t.year(2012).cell(171, 57), QStringLiteral("*"));
    EXPECT_EQ(t.year(2012).cell(170, 57), QStringLiteral("*"));
    EXPECT_EQ(page.SleepChart()->toolTip(), QStringLiteral("7:00 pm - 7:30 pm"));
    // Two quick clicks are two toggles, not one click and a double click.
    {
        TDayGrid* grid = page.SleepChart();
        // Model row 5, column 3 is slot 5 of June 3, helper column 4; June 3 is row 155 of the
        // year (152 + 3).
        const QRect r = grid->visualRect(grid->model()->index(5, 3));
        // What the desktop sends: press, release, double click, release.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, r.center());
        EXPECT_EQ(t.slotCell(4, 5), QString());
        EXPECT_EQ(t.year(2012).cell(155, TrackerColumn::Slot(5)), QString());
        // Both clicks toggle, so the slot ends unmarked, yet Hours reads 0.0, which shows the day
        // was written.
        EXPECT_EQ(t.year(2012).cell(155, TrackerColumn::Hours), QStringLiteral("0.0"));
    }
    // A December view's last columns are the next year's.
    t.form.Session().PickDate(QDate(2012, 12, 24));
    // In the December view column 1 is November 30 and column 33 is January 2, so the mark goes to
    // row 2 of 2013's file and 2012's row 2 stays empty.
    t.click(33, 1);
    EXPECT_EQ(t.year(2013).cell(2, TrackerColumn::Slot(1)), QStringLiteral("*"));
    EXPECT_EQ(t.year(2012).cell(2, TrackerColumn::Slot(1)), QString());
    // Nothing here should have raised a question; the streamed texts show any that did.
    EXPECT_TRUE(t.desk.asked.isEmpty()) << t.desk.texts().join(u'\n').toStdString();
}

TEST(TfrmTimeTrack, TheNoteFollowsTheDayAndTheProjectAndAFailedWriteStaysInTheMemo)
{
    Tracker t;
    QPlainTextEdit* note = t.page().Note();
    note->setFocus();
    // Typed as key events so the memo sees real edits; clicking June 20 then writes June 19's note
    // and shows June 20's, which has none.
    QTest::keyClicks(note, "Met the client");
    t.click(21, 10); // June 20: the note of June 19 is written, June 20's shown
    EXPECT_EQ(readBytes(t.data() + QStringLiteral("Y2012M6D19-note.txt")), QByteArray("Met the client\r\n"));
    EXPECT_EQ(note->toPlainText(), QString());
    EXPECT_EQ(t.label("Day_note_label"), QStringLiteral("Jun 20, 2012 Note"));

    // A day without a change writes no note.
    t.click(22, 10);
    EXPECT_FALSE(QFileInfo::exists(t.data() + QStringLiteral("Y2012M6D20-note.txt")));

    QTest::keyClicks(note, "Draft");
    const QString june21 = t.data() + QStringLiteral("Y2012M6D21-note.txt");
    // Only June 21's note fails to save; every other path gets a normal write.
    TextFile::setSaveFaultHook([&](const QString& path) -> std::optional<TextFile::SaveFault> {
        if (path == june21)
            return TextFile::SaveFault{TextFile::SaveStep::Write, QStringLiteral("No space")};
        return std::nullopt;
    });
    // Leaving Work tries to write the memo; the failure goes to the status line, and the memo
    // keeps Draft and stays on June 21.
    t.form.SelectProject(2); // Family
    EXPECT_EQ(t.form.Status(), QStringLiteral("not saved: ") + june21);
    EXPECT_EQ(note->toPlainText(), QStringLiteral("Draft"));
    EXPECT_EQ(t.label("Day_note_label"), QStringLiteral("Jun 21, 2012 Note"));
    // Cleared before the focus-out so the next write succeeds.
    TextFile::setSaveFaultHook({});

    // Leaving the memo writes it, to its own project's folder.
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    // Sent straight to the memo as focus leaving it.
    QCoreApplication::sendEvent(note, &out);
    EXPECT_EQ(readBytes(june21), QByteArray("Draft\r\n"));
    // The project is now Family, yet June 21's memo came from Work, and that is where it is
    // written.
    EXPECT_FALSE(QFileInfo::exists(t.data(QStringLiteral("Family")) + QStringLiteral("Y2012M6D21-note.txt")));
}

TEST(TfrmTimeTrack, TheDayEditorsStopWatchMarksTheCurrentSlotEveryFiveMinutes)
{
    Tracker t;
    // Starting this editor's stop-watch also starts the tracker page's timer, as the checks below
    // show.
    TMyEdit* editor = t.form.EditorGroup()->Editors().at(7);
    editor->TimerStartClick();
    TfrmTimeTrack& page = t.page();
    EXPECT_TRUE(page.Timer().Running());
    EXPECT_EQ(page.TimerButton()->text(), QStringLiteral("Stop timer"));
    EXPECT_TRUE(page.Label("TimeTrack_Label")->isVisible());
    for (int i = 0; i < 299; ++i) {
        t.clock.advance(1);
        // Ticks are driven by hand against the FakeClock; 10:28 plus 300 seconds lands in slot 30.
        page.Timer().Tick();
    }
    EXPECT_EQ(t.label("TimeTrack_Label"), QStringLiteral("Time: 00:04:59"));
    EXPECT_EQ(t.slotCell(20, 30), QString());
    t.clock.advance(1);
    page.Timer().Tick();
    EXPECT_EQ(t.label("TimeTrack_Label"), QStringLiteral("Time: 00:05:00"));
    EXPECT_EQ(t.slotCell(20, 30), QStringLiteral(" "));
    EXPECT_EQ(page.SleepChart()->item(0, 19)->text(), QStringLiteral("0.5"));
    EXPECT_EQ(t.year(2012).cell(171, TrackerColumn::Slot(30)), QStringLiteral("*"));

    editor->TimerPauseClick();
    EXPECT_FALSE(page.Timer().Running());
    editor->TimerPauseClick(); // the editor goes on; the tracker keeps its count
    editor->TimerStopClick();
    // Once the editor stops, the tracker button reads Start timer, and each click then flips
    // Running.
    EXPECT_EQ(page.TimerButton()->text(), QStringLiteral("Start timer"));
    page.TimerButton()->click();
    EXPECT_TRUE(page.Timer().Running());
    page.TimerButton()->click();
    EXPECT_FALSE(page.Timer().Running());
}

TEST(TfrmTimeTrack, GraphShowsTheWeekdayAveragesOfTheSelectedDay)
{
    Tracker t;
    // Two slots on June 19 make 1.0 hour; June 12's slot is marked and then unmarked, leaving a
    // touched day at 0.0, and the last click selects June 12.
    t.click(20, 1); // June 19, a Tuesday
    t.click(20, 2);
    t.click(13, 3); // June 12, a Tuesday: 0.5
    t.click(13, 3); // ... and back to 0.0, which counts
    t.form.findChild<QPushButton*>(QStringLiteral("btnGraph"))->click();
    EXPECT_EQ(t.page().Views()->currentIndex(), 1);
    // The range ends on the selected day, June 12, so June 19 is outside it and the Tuesday bar
    // shows June 12's 0.0.
    EXPECT_EQ(t.label("Label_Range"), QStringLiteral("May 13 - Jun 12"));
    QBarSet* bars = t.page().WeekdayBars();
    ASSERT_EQ(bars->count(), 7);
    EXPECT_DOUBLE_EQ(bars->at(1), 0.0);

    t.form.findChild<QPushButton*>(QStringLiteral("btnChart"))->click();
    EXPECT_EQ(t.page().Views()->currentIndex(), 0);
    t.click(20, 3); // June 19: 1.5 hours, June 12: 0.0
    t.form.findChild<QPushButton*>(QStringLiteral("btnGraph"))->click();
    EXPECT_EQ(t.label("Label_Range"), QStringLiteral("May 20 - Jun 19"));
    // With June 19 selected, the range takes in both Tuesdays: (1.5 + 0.0) / 2 = 0.75, so the
    // touched day at 0.0 is averaged in; index 0 stays 0.0 with nothing logged.
    EXPECT_DOUBLE_EQ(bars->at(1), 0.75);
    EXPECT_DOUBLE_EQ(bars->at(0), 0.0);
    EXPECT_EQ(t.label("lblWeekdayCaption"), QStringLiteral("Time Per Weekday"));
    EXPECT_EQ(t.label("lblAverageCaption"), QStringLiteral("30 Day Averrage"));
}

TEST(TfrmTimeTrack, AnUnreadableYearIsSaidAndTakesNoMarks)
{
    Tracker t;
    // A directory where the year file belongs makes 2011 unreadable while the path still exists.
    QDir().mkpath(t.data() + QStringLiteral("2011-time.txt"));
    t.form.Session().PickDate(QDate(2011, 3, 2));
    EXPECT_EQ(t.form.Status(), QStringLiteral("could not be read: ") + t.data() + QStringLiteral("2011-time.txt"));
    // The status is cleared so the next check proves that the click reported the failure again.
    t.form.Session().Report(QString());
    t.click(5, 9);
    EXPECT_EQ(t.slotCell(5, 9), QString());
    EXPECT_EQ(t.form.Status(), QStringLiteral("could not be read: ") + t.data() + QStringLiteral("2011-time.txt"));
    // The click did not turn the directory into a file.
    EXPECT_TRUE(QFileInfo(t.data() + QStringLiteral("2011-time.txt")).isDir());
}
