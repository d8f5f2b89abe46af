// Every kind of file the two programs write, saved through the program's own path while the
// save fails at each of its steps or meets a full disk: the old file stays byte for byte, no
// temporary file is left beside it, and the user is told once, naming the file.
#include "fitness/DayNotes.h"
#include "fitness/FitnessConfig.h"
#include "fitness/FitnessDir.h"
#include "fitness/body/WeightLog.h"
#include "fitness/food/Fridge.h"
#include "fitness/food/MealDay.h"
#include "foundation/Error.h"
#include "foundation/PlannerConfig.h"
#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"
#include "planner/DayPage.h"
#include "planner/ProjectPages.h"
#include "planner/backup/DataBackup.h"
#include "planner/details/FormulaSheet.h"
#include "planner/details/ItemDetails.h"
#include "planner/journal/TopicBook.h"
#include "planner/ledger/CostsLedger.h"
#include "planner/notes/NotePages.h"
#include "planner/tracker/TimeTracker.h"
#include "planner/tracker/TrackerNote.h"
#include "planner/DayPageDocument.h"
#include "planner/PlannerSession.h"
#include "planner/ProjectFolders.h"
#include "planner/ProjectList.h"
#include "planner/WeekPages.h"
#include "planner/WeekView.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using namespace taldrin;

namespace
{

// A fixed day for pages, clocks and file names, so dated paths come out the same on every run.
const QDate kToday(2024, 3, 6);

// Every file kind builds its program data under this one folder; mkpath creates it on demand and
// does nothing when it already exists.
QString programDir()
{
    const QString dir = TestEnvironment::home() + QStringLiteral("/program/");
    QDir().mkpath(dir);
    return dir;
}

// What a save is made to meet: one of its steps failing, or a full disk.
struct Fault {
    // name becomes part of the test name, step is the save step the hook makes fail, and diskFull
    // swaps the injected text for the disk-full error.
    const char* name;
    TextFile::SaveStep step;
    bool diskFull;
};

// Six faults; full_disk fails at Flush, the step where a real full disk reports ENOSPC according
// to FullDisk.h.
const Fault kFaults[] = {
    {"open", TextFile::SaveStep::Open, false},   {"write", TextFile::SaveStep::Write, false},
    {"flush", TextFile::SaveStep::Flush, false}, {"sync", TextFile::SaveStep::Sync, false},
    {"rename", TextFile::SaveStep::Rename, false}, {"full_disk", TextFile::SaveStep::Flush, true},
};

// A file kind runs its save once. Before the save it calls arm with the file that is to fail
// (its old version already on disk); it returns every message the user is shown.
using Arm = std::function<void(const QString& path)>;
struct FileKind {
    // Joins the fault's name in the generated test name, as in planner_day_page_rename.
    const char* name;
    std::function<QStringList(const Arm& arm)> save;
};

// --- the planner: its session's save-all and start-up, and its settings ---------------------

struct PlannerRun {
    // desk.texts() together with the session's status messages is everything told() reports.
    ScriptedDesktop desk;
    // The clock is pinned to 10:00 on kToday, so start-up's today and yesterday are fixed.
    FakeClock clock{QDateTime(kToday, QTime(10, 0))};
    TDir dir{programDir()};
    // Held by pointer so start() can create the session only after the settings and pages are on
    // disk.
    std::unique_ptr<PlannerSession> session;
    QStringList status;

    void settings(bool rescheduleAtStart)
    {
        // Saved before start(), so the session reads it at start-up; it decides whether
        // yesterday's open items move to today.
        TConfig config(dir);
        config.RescheduleAtStart = rescheduleAtStart;
        config.Save();
    }
    QString page(const QString& project, const QDate& day, const QStringList& lines)
    {
        // EnsureCalendarDir creates the project's calendar folder and returns its path, to which
        // the day's file name is added.
        const QString path = ProjectFolders(dir, project).EnsureCalendarDir() + DayFileName(day);
        EXPECT_TRUE(TextFile::writeLines(path, lines));
        return path;
    }
    bool start()
    {
        session = std::make_unique<PlannerSession>();
        // Connected before StartUp, so messages raised during start-up are collected too.
        QObject::connect(session.get(), &PlannerSession::StatusMessage,
                         [this](const QString& text) { status << text; });
        return session->StartUp({}, programDir());
    }
    DayPageDocument& projectDay(const QDate& day)
    {
        // Searches only the project-week slots from kProjectWeekStart up to kEditorCount; a date
        // outside them throws, so the test fails instead of editing the wrong page.
        for (int i = kProjectWeekStart; i < kEditorCount; ++i)
            if (session->Week()->Page(i)->Date() == day)
                return *session->Week()->Page(i);
        throw std::logic_error("no such day in the project week");
    }
    QStringList told() const { return desk.texts() + status; }
};

QStringList plannerDayPage(const Arm& arm)
{
    PlannerRun run;
    run.settings(false);
    const QString path = run.page(QStringLiteral("@Life"), kToday,
                                  {QStringLiteral("Gym"), QString::fromUtf8("Caf\xc3\xa9")});
    EXPECT_TRUE(run.start());
    // The page changes in memory, so SaveEverything has new lines to write over the old file.
    run.projectDay(kToday).SetLines({QStringLiteral("Gym"), QStringLiteral("Swim")});
    // Armed after start-up, so loading the page is not affected and only the save fails.
    arm(path);
    run.session->SaveEverything();
    return run.told();
}

QStringList plannerProjectList(const Arm& arm)
{
    PlannerRun run;
    run.settings(false);
    EXPECT_TRUE(run.start());
    // A first, clean save writes the project list, so arm finds an old file to keep.
    run.session->SaveEverything();
    // Adding a project changes the list, so the second save has to rewrite it.
    run.session->Projects()->entries << QStringLiteral("Garden");
    arm(ProjectList(run.dir).ProjectsPath());
    run.session->SaveEverything();
    return run.told();
}

// Start-up moves yesterday's open item onto today's page, which cannot be written.
QStringList plannerRescheduledPage(const Arm& arm)
{
    PlannerRun run;
    // Rescheduling is on, so start-up moves the open "Call the bank" item forward to today's page.
    run.settings(true);
    const QString yesterday = run.page(QStringLiteral("@Life"), kToday.addDays(-1),
                                       {QStringLiteral("Call the bank"), QStringLiteral("//Gym")});
    const QString today = run.page(QStringLiteral("@Life"), kToday, {QStringLiteral("Swim")});
    const QByteArray yesterdayBefore = readBytes(yesterday);
    // Today's page is armed before start(), because the rescheduling write happens inside
    // start-up.
    arm(today);
    // The result is ignored; only the files and the messages are checked.
    run.start();
    // The item stays where it was.
    EXPECT_EQ(readBytes(yesterday), yesterdayBefore);
    return run.told();
}

// The message of a save that raises its failure.
QStringList toldByError(const std::function<void()>& save)
{
    // These saves report failure by throwing TError; its text becomes the single message, and a
    // save that returns normally has told nothing.
    try {
        save();
    } catch (const TError& e) {
        return {e.text()};
    }
    return {};
}

QStringList plannerSettings(const Arm& arm)
{
    TDir dir(programDir());
    TConfig config(dir);
    // The first save creates the old file; changing the country makes the second save write
    // different bytes.
    config.Save();
    config.Country = QStringLiteral("GB");
    arm(config.FilePath());
    return toldByError([&] { config.Save(); });
}

// --- the planner's pages: notes, costs, time tracker, journal, item details, backup -----------

QStringList toldIfFailed(bool ok, const QString& failedPath)
{
    // Several savers return a bool and the failed path, which this turns into the same not-saved
    // message the program shows.
    return ok ? QStringList() : QStringList{NotSavedMessage(failedPath)};
}

QStringList plannerNotePage(const Arm& arm)
{
    TDir dir(programDir());
    ProjectFolders(dir, QStringLiteral("Work")).EnsureProjectFolders();
    NotePage page(NoteBox::OnHold);
    // Select binds the page to the Work project's on-hold note file, the path BoundFile returns.
    page.Select(dir, QStringLiteral("Work"), {QStringLiteral("Work")});
    EXPECT_TRUE(page.Save({QStringLiteral("Call Ann")}));
    arm(page.BoundFile());
    QString failed;
    const bool ok = page.Save({QStringLiteral("Call Ann"), QStringLiteral("Waiting On: Bob")}, &failed);
    return toldIfFailed(ok, failed);
}

QStringList plannerLedger(const Arm& arm)
{
    TDir dir(programDir());
    const ProjectFolders folders(dir, QStringLiteral("Work"));
    folders.EnsureProjectFolders();
    CostsLedger ledger;
    ledger.Load(CostsLedger::LedgerPath(folders.ProjectDir()));
    // Two records, at 9:00 and 10:00; the first is saved clean, so the faulted save has a new
    // record to write.
    ledger.AddRecord(QDateTime(kToday, QTime(9, 0)));
    EXPECT_TRUE(ledger.Save());
    ledger.AddRecord(QDateTime(kToday, QTime(10, 0)));
    arm(ledger.Path());
    QString failed;
    const bool ok = ledger.Save(&failed);
    return toldIfFailed(ok, failed);
}

QStringList plannerTrackerYear(const Arm& arm)
{
    TDir dir(programDir());
    const ProjectFolders folders(dir, QStringLiteral("Work"));
    folders.EnsureProjectFolders();
    TimeTracker tracker;
    tracker.OpenDay(folders.DataDir(), kToday);
    // The first, unfaulted toggle creates the year table; ToggleDay reports done on success and
    // collects failure text in messages, which the second toggle returns.
    EXPECT_TRUE(tracker.ToggleDay(kToday, 20).done);
    arm(tracker.YearPath(kToday.year()));
    return tracker.ToggleDay(kToday, 21).messages;
}

QStringList plannerTrackerNote(const Arm& arm)
{
    TDir dir(programDir());
    const ProjectFolders folders(dir, QStringLiteral("Work"));
    folders.EnsureProjectFolders();
    TimeTracker tracker;
    tracker.OpenDay(folders.DataDir(), kToday);
    TrackerNote note;
    QString message;
    // Switch points the note at today's note path, and message collects any failure text.
    note.Switch(tracker.NotePath(kToday), kToday, {}, false, &message);
    EXPECT_TRUE(note.Save({QStringLiteral("Billed 2 h")}, true, &message));
    arm(note.Path());
    message.clear();
    // The result is ignored; failure is judged by whether message was filled.
    note.Save({QStringLiteral("Billed 3 h")}, true, &message);
    return message.isEmpty() ? QStringList() : QStringList{message};
}

QStringList plannerJournalPage(const Arm& arm)
{
    TDir dir(programDir());
    TopicBook book(TopicTool::Decisions, dir);
    book.LoadTopicList();
    // Opens the first topic; page "made" is written twice so the second save carries new text.
    book.SwitchTopic(book.Topics().first());
    book.SetPage(QStringLiteral("made"), {QStringLiteral("stay")});
    EXPECT_TRUE(book.SaveCurrentPages().isEmpty());
    book.SetPage(QStringLiteral("made"), {QStringLiteral("go")});
    arm(book.PagePath(book.OpenTopic(), QStringLiteral("made")));
    QStringList told;
    // SaveCurrentPages returns the paths it could not write, and each becomes one message.
    for (const QString& path : book.SaveCurrentPages())
        told << NotSavedMessage(path);
    return told;
}

QStringList plannerTopicList(const Arm& arm)
{
    TDir dir(programDir());
    TopicBook book(TopicTool::Journal, dir);
    book.LoadTopicList();
    EXPECT_TRUE(book.SaveTopicList());
    book.AddTopic(QStringLiteral("Garden"));
    arm(book.ListPath());
    QString failed;
    const bool ok = book.SaveTopicList(&failed);
    return toldIfFailed(ok, failed);
}

// The item's steps (".txt"), its sheet (".csv") or the sheet's layout (".cvf").
QStringList plannerItemDetails(const Arm& arm, int file)
{
    TDir dir(programDir());
    const ProjectFolders folders(dir, QStringLiteral("Work"));
    // ItemDetailsFiles derives all three detail paths from this item text.
    const QString item = QStringLiteral("Buy paint: 2 cans / blue");
    FormulaSheet sheet;
    sheet.SetText(1, 1, QStringLiteral("2"));
    GridLayout layout;
    layout.fontName = QStringLiteral("Sans");
    layout.fontSize = 10;
    EXPECT_TRUE(SaveDetails(folders, item, {QStringLiteral("shop")}, sheet, layout).isEmpty());
    // Both a sheet cell and the layout font change, so the second save rewrites all three files,
    // whichever one is armed.
    sheet.SetText(2, 1, QStringLiteral("=A1*2"));
    layout.fontSize = 12;
    const ItemDetailsFiles files(folders, item);
    // file picks the path that fails: 0 the steps, 1 the sheet, 2 the layout.
    arm(file == 0 ? files.DetailsPath() : file == 1 ? files.GridPath() : files.LayoutPath());
    QStringList told;
    for (const QString& path :
         SaveDetails(folders, item, {QStringLiteral("shop"), QStringLiteral("paint")}, sheet, layout))
        told << NotSavedMessage(path);
    return told;
}

QStringList plannerBackup(const Arm& arm)
{
    TDir dir(programDir());
    ProjectFolders(dir, QStringLiteral("Work")).EnsureProjectFolders();
    const QString target = TestEnvironment::home() + QStringLiteral("/backups/planner.zip");
    QDir().mkpath(QFileInfo(target).absolutePath());
    // Never set, so neither backup is cancelled.
    const std::atomic<bool> cancel(false);
    EXPECT_EQ(WriteBackup(PlannerBackupRequest(dir, target), {}, cancel).outcome,
              BackupResult::Written);
    // A new data file changes what the archive holds, so the second backup must write the zip
    // again.
    TextFile::writeLines(ProjectFolders(dir, QStringLiteral("Work")).DataDir() +
                             QStringLiteral("new.txt"),
                         {QStringLiteral("more")});
    arm(target);
    const BackupResult result = WriteBackup(PlannerBackupRequest(dir, target), {}, cancel);
    // Any outcome other than Written counts as a failure, and its error text is the message.
    return result.outcome == BackupResult::Written ? QStringList() : QStringList{result.error};
}

// --- the health tracker: its settings, notes, weight, meals and fridge ------------------------

QStringList fitnessSettings(const Arm& arm)
{
    fitness::TDir dir(programDir());
    fitness::TConfig config(dir);
    // The first save creates the old file before the country changes.
    config.Save();
    config.Country = QStringLiteral("GB");
    arm(config.FilePath());
    return toldByError([&] { config.Save(); });
}

QStringList fitnessNote(const Arm& arm)
{
    fitness::TDir dir(programDir());
    fitness::TDayNotes notes(dir.NotesDir);
    // SwitchNoteDay ties the notes to today, and NoteKey then gives the path the save writes.
    notes.SwitchNoteDay(kToday, QString());
    EXPECT_TRUE(notes.Save(QStringLiteral("Ran 5 km\n")));
    arm(notes.NotePath(notes.NoteKey()));
    return toldByError([&] { notes.Save(QStringLiteral("Ran 5 km\nStretched\n")); });
}

QStringList fitnessWeight(const Arm& arm, bool monthFile)
{
    fitness::TDir dir(programDir());
    fitness::TWeightLog log(dir.WeightDir);
    log.OpenMonthFile(kToday);
    log.OpenDate(kToday);
    // The first SaveDay must succeed, creating the armed file. The second call changes the first
    // value in both cases and the second value only when the month file is armed.
    EXPECT_TRUE(log.SaveDay(170, 150).errors.isEmpty());
    arm(monthFile ? log.MonthFilePath() : log.YearFilePath());
    return log.SaveDay(168, monthFile ? 140 : 150).errors;
}

QStringList fitnessMeal(const Arm& arm)
{
    fitness::TDir dir(programDir());
    fitness::TMealDay day(dir.FoodDir);
    day.LoadMealDay(kToday);
    day.PutPick(fitness::TMealDay::Breakfast, {QStringLiteral("Apple"), QStringLiteral("52"),
                                               QStringLiteral("14"), QStringLiteral("0.3"),
                                               QStringLiteral("0.2")},
                true, 1);
    // Recalculated after each pick and before each save.
    day.RecalcMealDay();
    EXPECT_TRUE(day.SaveMealDay().isEmpty());
    day.PutPick(fitness::TMealDay::Breakfast, {QStringLiteral("Toast"), QStringLiteral("80"),
                                               QStringLiteral("15"), QStringLiteral("3"),
                                               QStringLiteral("1")},
                true, 1);
    day.RecalcMealDay();
    // The breakfast table's file name for today, joined to the food folder.
    arm(QDir(dir.FoodDir).filePath(day.MealFileName(kToday, fitness::TMealDay::Breakfast)));
    return day.SaveMealDay();
}

QStringList fitnessFridge(const Arm& arm)
{
    fitness::TDir dir(programDir());
    fitness::TFridge fridge(dir.FoodDir);
    fridge.LoadShelves();
    // Row 1 is filled and saved clean, then row 2 is added, so the faulted save changes the file.
    fridge.table(0).setCell(1, 0, QStringLiteral("Cheddar"));
    EXPECT_TRUE(fridge.SaveShelves().isEmpty());
    fridge.table(0).setCell(2, 0, QStringLiteral("Yogurt"));
    arm(fridge.ShelfPath(0));
    return fridge.SaveShelves();
}

// Twenty kinds, each crossed with all six faults, give 120 tests.
const FileKind kKinds[] = {
    {"planner_day_page", plannerDayPage},
    {"planner_project_list", plannerProjectList},
    {"planner_rescheduled_page", plannerRescheduledPage},
    {"planner_settings", plannerSettings},
    {"planner_note_page", plannerNotePage},
    {"planner_costs_ledger", plannerLedger},
    {"planner_tracker_year_table", plannerTrackerYear},
    {"planner_tracker_note", plannerTrackerNote},
    {"planner_decision_page", plannerJournalPage},
    {"planner_journal_topic_list", plannerTopicList},
    {"planner_item_steps", [](const Arm& arm) { return plannerItemDetails(arm, 0); }},
    {"planner_item_sheet", [](const Arm& arm) { return plannerItemDetails(arm, 1); }},
    {"planner_item_sheet_layout", [](const Arm& arm) { return plannerItemDetails(arm, 2); }},
    {"planner_backup_archive", plannerBackup},
    {"fitness_settings", fitnessSettings},
    {"fitness_day_note", fitnessNote},
    {"fitness_weight_year_table", [](const Arm& arm) { return fitnessWeight(arm, false); }},
    {"fitness_weight_month_file", [](const Arm& arm) { return fitnessWeight(arm, true); }},
    {"fitness_meal_table", fitnessMeal},
    {"fitness_fridge_shelf", fitnessFridge},
};

// Lets GoogleTest print a parameter by its name in test output instead of its raw bytes.
void PrintTo(const FileKind& kind, std::ostream* os) { *os << kind.name; }
void PrintTo(const Fault& fault, std::ostream* os) { *os << fault.name; }

// Hidden files are listed too, so a leftover temporary file shows up even when its name starts
// with a dot.
QStringList entriesBeside(const QString& path)
{
    return QDir(QFileInfo(path).absolutePath())
        .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

class EveryFileSave : public ::testing::TestWithParam<std::tuple<FileKind, Fault>>
{
  protected:
    // Clears the hook even when a test stops before the body clears it, so no fault reaches the
    // next test.
    void TearDown() override { TextFile::setSaveFaultHook({}); }
};

} // namespace

TEST_P(EveryFileSave, KeepsTheOldFileLeavesNoTemporaryFileAndTellsOnce)
{
    const auto& [kind, fault] = GetParam();
    QString target;
    QByteArray before;
    QStringList filesBefore;
    // arm records the target, its old bytes and the files beside it, then installs a hook that
    // fails only saves to that exact path, so other files written in the same save still go
    // through.
    const Arm arm = [&](const QString& path) {
        target = path;
        before = readBytes(path);
        // Without an old file there would be nothing to prove kept, so this fails the test.
        ASSERT_FALSE(before.isEmpty()) << "no old file at " << path.toStdString();
        filesBefore = entriesBeside(path);
        TextFile::setSaveFaultHook([&, fault](const QString& p) -> std::optional<TextFile::SaveFault> {
            if (p != target)
                return std::nullopt;
            // diskFullError supplies the text of a real full disk; the other faults get a plain
            // "injected" text.
            return TextFile::SaveFault{fault.step, fault.diskFull ? TextFile::diskFullError()
                                                                  : QStringLiteral("injected")};
        });
    };
    const QStringList told = kind.save(arm);
    // Cleared at once, so the checks below read the files without the hook in place.
    TextFile::setSaveFaultHook({});
    // An empty target means the kind's save never called arm.
    ASSERT_FALSE(target.isEmpty()) << "the save never armed its fault";

    EXPECT_EQ(readBytes(target), before);
    // The same file list as before means no temporary file was left behind.
    EXPECT_EQ(entriesBeside(target), filesBefore);
    const QString name = QFileInfo(target).fileName();
    // filter keeps the messages that contain the file name; exactly one such message, and no
    // other, means the user was told once and shown the file.
    const QStringList naming = told.filter(name);
    EXPECT_EQ(naming.size(), 1) << told.join(u'\n').toStdString();
    EXPECT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, EveryFileSave, ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::ValuesIn(kFaults)),
    [](const ::testing::TestParamInfo<EveryFileSave::ParamType>& param) {
        // Test names join kind and fault, for example fitness_fridge_shelf_sync.
        return std::string(std::get<0>(param.param).name) + "_" + std::get<1>(param.param).name;
    });
