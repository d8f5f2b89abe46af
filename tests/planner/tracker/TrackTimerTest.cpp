/*
 * Drives TrackTimer by hand with a FakeClock instead of a live event loop, and wires its MarkDue
 * and Counted signals to a TimeTracker and a local value to check when marks fall and what count
 * is shown. The second test checks how pause, start and stop treat the running count. The third
 * checks that TrackerNote writes the memo of the note it leaves before switching days, reads an
 * older Windows-1252 note, and stays on its old day when that write fails.
 */
#include "planner/tracker/TimeTracker.h"
#include "planner/tracker/TrackTimer.h"
#include "planner/tracker/TrackerNote.h"

#include "foundation/TextFile.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace taldrin;

namespace
{

// Seconds of running time, one tick per second as the timer gives them.
void RunFor(FakeClock& clock, TrackTimer& timer, int seconds)
{
    for (int i = 0; i < seconds; ++i) {
        // The clock moves before Tick, so each tick reads one more second of time.
        clock.advance(1);
        timer.Tick();
    }
}

} // namespace

TEST(TrackTimer, MarksTheSlotOfNowEveryFiveMinutesOfRunning)
{
    QTemporaryDir tmp;
    const QDate today(2012, 6, 19);
    FakeClock clock(QDateTime(today, QTime(10, 28)));
    TimeTracker tracker;
    tracker.OpenDay(tmp.path() + u'/', today);
    TrackTimer timer;
    QList<TimeTracker::Change> marks;
    QObject::connect(&timer, &TrackTimer::MarkDue, &timer,
                     [&] { marks << tracker.MarkNow(Clock::now()); });
    qint64 shown = -1;
    QObject::connect(&timer, &TrackTimer::Counted, &timer, [&](qint64 s) { shown = s; });

    timer.StartTracking();
    // StartTracking reports a count of 0 at once, before any tick.
    EXPECT_EQ(shown, 0);
    RunFor(clock, timer, 299);
    EXPECT_EQ(shown, 299);
    EXPECT_TRUE(marks.isEmpty());
    // After 299 seconds no mark has fallen, so nothing is logged yet.
    EXPECT_EQ(tracker.DayHours(today), 0.0);

    RunFor(clock, timer, 1); // 10:33
    ASSERT_EQ(marks.size(), 1);
    // 10:28 plus 300 seconds is 10:33. Slot 48 shows as 7:30 pm to 8 pm on the tracker page, so
    // slot 30, nine hours earlier, is 10:30 to 11:00, the half hour that holds 10:33.
    EXPECT_EQ(marks.first().slot, 30);
    EXPECT_TRUE(tracker.IsMarked(today, 30));
    EXPECT_EQ(tracker.DayHours(today), 0.5);
    GridTable file;
    ASSERT_TRUE(LoadGridTable(file, tmp.filePath("2012-time.txt")));
    // Row 171 is June 19 counted as a day of 2012: 31 + 29 + 31 + 30 + 31 = 152 days through May,
    // plus 19.
    EXPECT_EQ(file.cell(171, TrackerColumn::Slot(30)), QStringLiteral("*"));
    EXPECT_EQ(file.cell(171, TrackerColumn::Hours), QStringLiteral("0.5"));

    // A stalled event loop: the clock moved 30 minutes between two ticks; one mark, at
    // the slot of now (11:03).
    clock.advance(1800);
    timer.Tick();
    ASSERT_EQ(marks.size(), 2);
    EXPECT_EQ(marks.last().slot, 31);
    // Counted gives the whole running time, 300 + 1800 = 2100 seconds, though only one mark fell
    // for those 30 minutes.
    EXPECT_EQ(shown, 2100);
    // A mark never unmarks: the same slot again stays marked.
    RunFor(clock, timer, 300);
    ASSERT_EQ(marks.size(), 3);
    EXPECT_TRUE(tracker.IsMarked(today, 31));
    // Slots 30 and 31 are marked: two half hours make 1.0.
    EXPECT_EQ(tracker.DayHours(today), 1.0);
}

TEST(TrackTimer, PauseKeepsTheCountForOneStartOnly)
{
    FakeClock clock(QDateTime(QDate(2012, 6, 19), QTime(9, 0)));
    TrackTimer timer;
    timer.StartTracking();
    RunFor(clock, timer, 10);
    timer.PauseTracking();
    EXPECT_FALSE(timer.Running());
    RunFor(clock, timer, 100); // paused time does not count
    EXPECT_EQ(timer.Count(), 10);

    timer.StartTracking(); // goes on
    RunFor(clock, timer, 5);
    EXPECT_EQ(timer.Count(), 15);
    timer.PauseTracking(); // flips the toggle back
    // The second pause clears KeepCount, so the next start begins at zero; only the first pause
    // let the count go on.
    EXPECT_FALSE(timer.KeepCount());
    EXPECT_EQ(timer.Count(), 15);
    timer.StartTracking(); // starts afresh
    EXPECT_EQ(timer.Count(), 0);
    RunFor(clock, timer, 7);
    timer.StopTracking();
    RunFor(clock, timer, 50);
    // After a stop, ticks add nothing, and the next start still begins at zero.
    EXPECT_EQ(timer.Count(), 7);
    timer.StartTracking();
    EXPECT_EQ(timer.Count(), 0);
}

TEST(TrackerNote, AChangedMemoIsWrittenAndAFailedWriteKeepsTheNote)
{
    QTemporaryDir tmp;
    const QString june9 = tmp.filePath(TrackerNoteFileName(QDate(2012, 6, 9)));
    const QString june10 = tmp.filePath(TrackerNoteFileName(QDate(2012, 6, 10)));
    // The old note is raw CRLF bytes with one Windows-1252 byte; Switch is expected to hand it
    // back as Café.
    writeBytes(june10, "Plan\r\nCaf\xe9\r\n"); // an old Windows-1252 note
    TrackerNote note;
    QString message;
    // There is no earlier note to write and June 9 has none yet, so the result is an empty list.
    EXPECT_EQ(note.Switch(june9, QDate(2012, 6, 9), {}, false, &message), QStringList());
    // Unchanged: nothing written, no empty file made.
    EXPECT_EQ(note.Switch(june10, QDate(2012, 6, 10), {}, false, &message),
              (QStringList{QStringLiteral("Plan"), QStringLiteral("Caf\u00e9")}));
    EXPECT_FALSE(QFileInfo::exists(june9));

    // Every save now fails at the write step; the hook is cleared right after the call so the
    // later saves in this test go through.
    TextFile::setSaveFaultHook([](const QString&) -> std::optional<TextFile::SaveFault> {
        return TextFile::SaveFault{TextFile::SaveStep::Write, QStringLiteral("No space")};
    });
    EXPECT_FALSE(note.Switch(june9, QDate(2012, 6, 9), {QStringLiteral("Edited")}, true, &message));
    TextFile::setSaveFaultHook({});
    // The memo belongs to June 10, the note being left, so the failed write names that file, and
    // the note stays on June 10.
    EXPECT_EQ(message, QStringLiteral("not saved: ") + june10);
    EXPECT_EQ(note.Path(), june10);
    EXPECT_EQ(note.Day(), QDate(2012, 6, 10));

    ASSERT_TRUE(note.Switch(june9, QDate(2012, 6, 9), {QStringLiteral("Edited"), QString()}, true,
                            &message));
    // The trailing empty memo line is written as its own CRLF line.
    EXPECT_EQ(readBytes(june10), QByteArray("Edited\r\n\r\n"));
    EXPECT_EQ(note.Path(), june9);
    // A memo emptied on purpose writes an empty note.
    ASSERT_TRUE(note.Save({}, true, &message));
    EXPECT_TRUE(QFileInfo::exists(june9));
    EXPECT_EQ(readBytes(june9), QByteArray());
}
