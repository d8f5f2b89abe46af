// The planner session without a window: its sequences, told to a page that counts.
#include "planner/PlannerSession.h"

#include "foundation/PlannerConfig.h"
#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"
#include "planner/DayPage.h"
#include "planner/DayPageDocument.h"
#include "planner/ProjectFolders.h"
#include "planner/ProjectList.h"
#include "planner/WeekPages.h"
#include "planner/WeekView.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace taldrin;

namespace
{

const QDate kToday(2024, 3, 6); // a Wednesday

// A page that writes down everything the session tells it.
struct CountingPage : QObject, PlannerPage {
    // Each notification is written as one line of text in call order, so a test checks the whole
    // sequence against one list. Tests clear it first so that only the calls of one step are
    // compared.
    QStringList told;
    void SessionOpened() override { told << QStringLiteral("opened"); }
    void ProjectSelected(const QString& project) override
    {
        told << QStringLiteral("project ") + project;
    }
    void DateChanged(const QDate& day) override
    {
        told << QStringLiteral("date ") + day.toString(Qt::ISODate);
    }
    void SaveEverything() override { told << QStringLiteral("save"); }
    void Closing() override { told << QStringLiteral("closing"); }
    void NewDay(const QDate& today) override
    {
        told << QStringLiteral("new day ") + today.toString(Qt::ISODate);
    }
    void PagesChanged() override { told << QStringLiteral("pages"); }
    void PageShown(PlannerPageSlot slot) override
    {
        // The slot is written as its integer value, which is the number the expected "shown N"
        // strings hold.
        told << QStringLiteral("shown %1").arg(int(slot));
    }
};

// What the session hands out to be mailed and printed.
struct RecordingOutput : DayListOutput {
    // The arguments of each call are joined with "|" into one string. Print joins its lines with
    // "/" and writes its two flags as 1 or 0, which is how the expected strings compare them.
    QStringList done;
    void Mail(const QString& subject, const QString& text, const QString& sentMessage) override
    {
        done << QStringLiteral("mail|") + subject + u'|' + text + u'|' + sentMessage;
    }
    void MailUnattended(const QString& subject, const QString& text) override
    {
        done << QStringLiteral("unattended|") + subject + u'|' + text;
    }
    void Print(const QString& title, const QStringList& lines, bool numbered,
               bool allowDialogs) override
    {
        done << QStringLiteral("print|%1|%2|%3|%4")
                    .arg(title, lines.join(u'/'))
                    .arg(numbered)
                    .arg(allowDialogs);
    }
};

QString Program()
{
    // BeforeStart's TDir and every StartUp call get this same path, so the settings and pages
    // written before start are the ones the session finds.
    return TestEnvironment::home() + QStringLiteral("/program/");
}

// Settings and pages made before the session starts.
struct BeforeStart {
    // Writes through its own TDir before the session exists, so the session reads these files as
    // already there at start-up.
    TDir dir{Program()};
    void page(const QString& project, const QDate& day, const QStringList& lines)
    {
        // EnsureCalendarDir makes the project's calendar folder and returns its path, so the day
        // file can be written straight into it.
        const ProjectFolders folders(dir, project);
        ASSERT_TRUE(TextFile::writeLines(folders.EnsureCalendarDir() + DayFileName(day), lines));
    }
    void settings(bool rescheduleAtStart)
    {
        // Saves a settings file in which only RescheduleAtStart is set by the test. Every test
        // except the failing start-up passes false.
        TConfig config(dir);
        config.RescheduleAtStart = rescheduleAtStart;
        config.Save();
    }
};

// Members are built in declaration order, so the scripted desktop and the fake clock already exist
// when the PlannerSession is constructed.
struct Session : ::testing::Test {
    ScriptedDesktop desk;
    FakeClock clock{QDateTime(kToday, QTime(10, 0))};
    BeforeStart before;
    PlannerSession session;
    CountingPage page;
    RecordingOutput output;

    Session()
    {
        session.AddPage(page, page);
        session.SetDayListOutput(&output);
    }
    // Finds an editor by its tag. General-week columns are indices 0 up to kProjectWeekStart, and
    // project-week columns run from there up to kEditorCount. An unknown tag throws, which fails
    // the test.
    DayPageDocument& column(bool projectWeek, int tag)
    {
        for (int i = projectWeek ? kProjectWeekStart : 0;
             i < (projectWeek ? kEditorCount : kProjectWeekStart); ++i) {
            if (session.Week()->Page(i)->Tag() == tag)
                return *session.Week()->Page(i);
        }
        throw std::logic_error("no such column");
    }
};

} // namespace

TEST_F(Session, StartUpAndAProjectSelectionWithoutAWindow)
{
    // Rescheduling at start is off, so the pages written below stay on their own days.
    before.settings(false);
    before.page(QStringLiteral("@Life"), kToday, {QStringLiteral("Gym")});
    before.page(QStringLiteral("Work"), kToday.addDays(1), {QStringLiteral("Report")});
    ASSERT_TRUE(session.StartUp({}, Program()));

    EXPECT_TRUE(session.IsStartedUp());
    // Start-up announces itself, then the date, then the first entry of the built-in list, which
    // is the selected project.
    EXPECT_EQ(page.told, (QStringList{"opened", "date 2024-03-06", "project @Life"}));
    EXPECT_EQ(session.Projects()->entries, BuiltInProjectList());
    EXPECT_EQ(session.SelectedIndex(), 0);
    EXPECT_EQ(session.ShownDate(), kToday);
    EXPECT_EQ(session.CurrentDay(), kToday);
    ASSERT_EQ(session.Week()->Pages().size(), kEditorCount);
    EXPECT_EQ(column(false, 1).Date(), kToday);
    // Tag 1 of the project week shows today and tag 7 shows six days on, so column tags count days
    // from the week's first column.
    EXPECT_EQ(column(true, 7).Date(), kToday.addDays(6));
    EXPECT_EQ(column(true, 1).Lines(), QStringList{QStringLiteral("Gym")});
    EXPECT_TRUE(session.findChild<QTimer*>(QStringLiteral("dayTimer"))->isActive());

    // An edit on a page of the project week is written before the week moves to Work.
    column(true, 1).SetLines({QStringLiteral("Gym"), QStringLiteral("Swim")});
    // Before the switch, the first project-week column holds an unsaved second line. The file
    // check below shows it was written to @Life's calendar before Work was shown.
    page.told.clear();
    session.SelectProject(1);
    EXPECT_EQ(page.told, QStringList{"project Work"});
    EXPECT_EQ(TextFile::readLines(session.Folders(QStringLiteral("@Life")).CalendarDir() +
                                  DayFileName(kToday)),
              (QStringList{QStringLiteral("Gym"), QStringLiteral("Swim")}));
    // Work's page for tomorrow was made before start-up and now shows in column 2 of the project
    // week, read from Work's calendar folder.
    EXPECT_EQ(column(true, 2).Lines(), QStringList{QStringLiteral("Report")});
    EXPECT_EQ(column(true, 2).Folder(), before.dir.DocumentsDir + QStringLiteral("Work/calendar/"));
    for (const char* sub : {"data", "collect"})
        EXPECT_TRUE(
            QFileInfo(session.Folders(QStringLiteral("Work")).ProjectDir() + QLatin1String(sub))
                .isDir())
            << sub;

    // A gap in the list, or a name that cannot be a folder, tells the pages nothing.
    page.told.clear();
    // Index 4 of the built-in list is an empty gap. The selection index moves to it, but the shown
    // project stays Work and no page is told anything.
    session.SelectProject(4);
    EXPECT_EQ(session.SelectedIndex(), 4);
    EXPECT_EQ(session.ShownProject(), QStringLiteral("Work"));
    EXPECT_TRUE(page.told.isEmpty());
    // No dialog may appear; if one does, its texts are printed with the failure.
    EXPECT_TRUE(desk.asked.isEmpty()) << desk.texts().join(u'\n').toStdString();
}

TEST_F(Session, TheWeekMovesAndEveryPageFollowsTheDate)
{
    before.settings(false);
    // A start-up argument sets the shown date, which here is not today.
    ASSERT_TRUE(session.StartUp({QStringLiteral("45000")}, Program()));
    EXPECT_EQ(session.ShownDate(), QDate(2023, 3, 15));
    EXPECT_EQ(column(false, 1).Date(), QDate(2023, 3, 15));
    page.told.clear();
    // StepDays moves from the shown date, and PickDate jumps to a date. Each one announces the new
    // date once.
    session.StepDays(1);
    session.PickDate(kToday);
    session.StepDays(-1);
    EXPECT_EQ(page.told, (QStringList{"date 2023-03-16", "date 2024-03-06", "date 2024-03-05"}));
    // Picking today and stepping back one day leaves the offset at -1, so project-week tag 2 lands
    // on today.
    EXPECT_EQ(session.Offset(), -1);
    EXPECT_EQ(column(true, 2).Date(), kToday);
}

TEST_F(Session, ClosingWithAPageThatCannotBeWrittenSaysSoOnce)
{
    before.settings(false);
    ASSERT_TRUE(session.StartUp({}, Program()));
    column(false, 2).SetLines({QStringLiteral("A")});
    // A plain file where the general week's folder should be.
    const QString dbDir = session.Dir()->DBDir;
    // The general week's folder is removed and a plain file takes its name without the trailing
    // slash, so saving the edited column fails.
    QDir(dbDir).removeRecursively();
    TextFile::writeText(dbDir.chopped(1), QStringLiteral("x"));
    page.told.clear();
    session.Close();
    // Exactly one message appears for the failed page, and it names that page's path.
    EXPECT_EQ(desk.texts(),
              QStringList{QStringLiteral("Could not save: ") + column(false, 2).PagePath()});
    // Pages are told to save before closing, and the day timer is stopped.
    EXPECT_EQ(page.told, (QStringList{"save", "closing"}));
    EXPECT_TRUE(session.IsClosing());
    EXPECT_FALSE(session.findChild<QTimer*>(QStringLiteral("dayTimer"))->isActive());
}

TEST_F(Session, ANewDayMovesTheItemsThenMailsThenPrintsTheDaysList)
{
    before.settings(false);
    before.page(QStringLiteral("Work"), kToday, {QStringLiteral("Left over")});
    // Start-up happens thirty seconds before midnight. The first tick is still today, and
    // advancing sixty seconds crosses into the next day.
    clock.set(QDateTime(kToday, QTime(23, 59, 30)));
    ASSERT_TRUE(session.StartUp({}, Program()));
    TConfig& config = *session.Config();
    // Only these three switches turn on scheduling, mailing and printing for a new day.
    config.AutoSchedule = config.AutoEmail = config.AutoPrint = true;

    page.told.clear();
    session.DayTimerTimer(); // still today
    EXPECT_TRUE(output.done.isEmpty());
    clock.advance(60);
    session.DayTimerTimer();
    // Wednesday's leftover Work item appears in Thursday's list, so the items were moved before
    // the list was built. The mail goes unattended with lines joined by "\r", and the print uses
    // no numbering and no dialogs.
    EXPECT_EQ(output.done, (QStringList{"unattended|Your todo: Thu Mar 7,|[Work]\rLeft over",
                                        "print|Thursday March 7|[Work]/Left over|0|0"}));
    EXPECT_EQ(page.told, (QStringList{"pages", "new day 2024-03-07"}));
    EXPECT_EQ(session.CurrentDay(), kToday.addDays(1));
    // The next tick of the same day does nothing more.
    clock.advance(60);
    // After the day has turned once, later ticks on the same day send and print nothing more.
    session.DayTimerTimer();
    EXPECT_EQ(output.done.size(), 2);
    EXPECT_TRUE(desk.asked.isEmpty());
}

TEST_F(Session, TheDaysListGoesOutForThePickedDayAndAPageShownIsAnnounced)
{
    before.settings(false);
    before.page(QStringLiteral("Fun"), QDate(2024, 6, 18), {QStringLiteral("Kayak")});
    ASSERT_TRUE(session.StartUp({}, Program()));
    session.PickDate(QDate(2024, 6, 18));
    // The list is built for the picked date rather than today. The attended mail also carries the
    // message shown once it has been sent.
    session.EmailTodoList();
    // The title and both flags given here reach the output as they are, as the "1|1" in the
    // expected print line shows.
    session.PrintDayList(QDate(2024, 6, 18), QStringLiteral("Title"), true, true);
    EXPECT_EQ(output.done,
              (QStringList{"mail|Your todo: Tue Jun 18,|[Fun]\rKayak|To Do list for the selected "
                           "date: Tue Jun, 18 has been sent",
                           "print|Title|[Fun]/Kayak|1|1"}));

    page.told.clear();
    session.ShowPage(PlannerPageSlot::Agenda);
    session.ShowPage(PlannerPageSlot::Journal);
    EXPECT_EQ(session.ShownPage(), PlannerPageSlot::Journal);
    // Showing Journal after Agenda leaves Agenda as the project area's page, while Journal becomes
    // the shown page.
    EXPECT_EQ(session.ProjectAreaPage(), PlannerPageSlot::Agenda);
    EXPECT_EQ(page.told, (QStringList{"shown 5", "shown 6"}));
}

TEST_F(Session, FoldersOrSettingsThatCannotBeMadeAreSaidAndNothingStarts)
{
    // A plain file where the settings folder should be: the settings cannot be written.
    QDir(before.dir.ConfigDir).removeRecursively();
    // A plain file takes the name of the settings folder, so StartUp fails after asking the
    // desktop once. It leaves no directory object and tells the pages nothing.
    TextFile::writeText(before.dir.ConfigDir.chopped(1), QStringLiteral("x"));
    EXPECT_FALSE(session.StartUp({}, Program()));
    EXPECT_EQ(desk.asked.size(), 1);
    EXPECT_FALSE(session.IsStartedUp());
    EXPECT_EQ(session.Dir(), nullptr);
    EXPECT_TRUE(page.told.isEmpty());
    // Nothing else runs without folders and settings.
    session.SelectProject(0);
    // Without settings and folders, selecting, saving and day ticks tell the pages nothing.
    session.SaveEverything();
    session.DayTimerTimer();
    EXPECT_TRUE(page.told.isEmpty());
}
