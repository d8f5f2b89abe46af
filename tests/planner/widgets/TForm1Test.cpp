/*
 * Tests the planner's main window end to end through the Planner fixture, a scripted desktop that
 * records questions and opened items, a fake clock and real files under the program's folders. The
 * start-up, the two weeks of day editors, the project list and its folders, the picture buttons
 * that switch pages, saving and loading day pages, deleting projects to the trash, and the help,
 * tray and timer actions are each checked from the window's public getters. Most tests build a
 * started Planner; the few that build TForm1 directly call StartUpTimerTimer themselves or wait
 * for its timer. The shown paths fix today as the sixth of March 2024, a Wednesday: the third
 * project column's page is Mar-08-2024.txt and the first column's day label reads 6.
 */
#include "planner/widgets/TForm1.h"
#include "tests/planner/widgets/PlannerFixture.h"

#include "foundation/DateFormat.h"
#include "foundation/PlannerConfig.h"
#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"
#include "planner/ButtonLayout.h"
#include "planner/ProjectFolders.h"
#include "planner/ProjectList.h"
#include "planner/DayPage.h"
#include "planner/widgets/TAgendaPage.h"
#include "planner/widgets/TEditorGroup.h"
#include "planner/widgets/TMyEdit.h"
#include "planner/widgets/TProjectListBox.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/support/TestFiles.h"

#include <QAction>
#include <QUrl>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace taldrin;

using namespace planner_fixture;

TEST(TForm1, FreshStartShowsTodayInTheFirstColumnOfBothWeeks)
{
    Planner p;
    ASSERT_TRUE(p.form.StartedUp());
    EXPECT_EQ(p.form.windowTitle(), QStringLiteral("Taldrin"));
    // Fourteen editors: each tag 1 to 7 appears twice in the name list, once for each week, which
    // is why column() takes both a week flag and a tag.
    ASSERT_EQ(p.group().Editors().size(), 14);
    QStringList names;
    for (TMyEdit* e : p.group().Editors())
        names << e->Name();
    EXPECT_EQ(names.join(u','), QStringLiteral("1,2,3,4,5,7,6,7,6,5,4,3,2,1"));
    // Both weeks start on today and span seven days, so column 7 is today plus 6, the twelfth of
    // March.
    for (bool projectWeek : {false, true}) {
        EXPECT_EQ(p.column(projectWeek, 1)->Date(), kToday);
        EXPECT_EQ(p.column(projectWeek, 7)->Date(), kToday.addDays(6));
    }
    EXPECT_EQ(p.form.DatePicker()->date(), kToday);
    EXPECT_EQ(p.session().Offset(), 0);
    EXPECT_TRUE(p.form.DateBar()->isVisible());
    EXPECT_EQ(p.form.MainPages()->currentIndex(), 1);
    EXPECT_EQ(p.form.ProjectPages()->currentIndex(), 0);
    // The general week keeps its pages in DBDir; the project week keeps them in the selected
    // project's calendar folder under Documents.
    EXPECT_EQ(p.column(false, 1)->Folder(), p.dir().DBDir);
    EXPECT_EQ(p.column(true, 1)->Folder(),
              p.dir().DocumentsDir + QStringLiteral("@Life/calendar/"));
    EXPECT_EQ(p.column(true, 3)->PagePath(),
              p.dir().DocumentsDir + QStringLiteral("@Life/calendar/Mar-08-2024.txt"));
    EXPECT_EQ(p.column(false, 1)->WeekdayLabel()->text(),
              FormatDate(p.column(false, 1)->LabelStyle().weekdayPattern, kToday));
    EXPECT_EQ(p.column(false, 1)->DayNumberLabel()->text(), QStringLiteral("6"));
    // The start-up takes a second, never a modal question.
    EXPECT_TRUE(p.desk.asked.isEmpty());
}

TEST(TForm1, StartUpRunsOnceFromAOneSecondOneShotTimer)
{
    ScriptedDesktop desk;
    TForm1 form({}, ProgramPages());
    // Looked up by object name, so renaming the timer would break this test.
    auto* timer = form.findChild<QTimer*>(QStringLiteral("startUpTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 1000);
    // Until it fires the window holds no folders, settings or editors.
    EXPECT_FALSE(form.StartedUp());
    EXPECT_EQ(form.EditorGroup(), nullptr);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.PictureButton(6)->isVisibleTo(&form));
    // 1300 ms leaves 300 ms past the 1000 ms interval for the timer to fire and the start-up to
    // finish.
    QTest::qWait(1300);
    ASSERT_TRUE(form.StartedUp());
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.PictureButton(6)->isVisible());
    EXPECT_EQ(form.EditorGroup()->Editors().size(), 14);
    EXPECT_TRUE(form.findChild<QTimer*>(QStringLiteral("dayTimer"))->isActive());
    // The day timer fires every 60000 ms, once a minute, which is how the day change in
    // DayTimerRunsTheDayChangeOncePastMidnight is noticed.
    EXPECT_EQ(form.findChild<QTimer*>(QStringLiteral("dayTimer"))->interval(), 60000);
}

TEST(TForm1, BuiltInProjectListWithLifeSelected)
{
    Planner p;
    EXPECT_EQ(p.listEntries(), BuiltInProjectList());
    EXPECT_EQ(p.form.SelectedProjectIndex(), 0);
    EXPECT_EQ(p.form.SelectedProjectName(), QStringLiteral("@Life"));
    // Captions drop the @ of the selected name: "@Life" gives "Life Files".
    EXPECT_EQ(p.form.PictureCaption(9)->text(), QStringLiteral("Life Files"));
    EXPECT_EQ(p.form.PictureCaption(1)->text(), QStringLiteral("Life To Do"));
    EXPECT_EQ(p.form.PictureCaption(5)->text(), QStringLiteral("Life Notes"));
    EXPECT_EQ(p.form.PictureCaption(2)->text(), QStringLiteral("Life Overview"));
    EXPECT_EQ(p.form.Heading(), QStringLiteral("@Life Planner"));
    EXPECT_EQ(p.form.Hint(), QStringLiteral("@Life Weekly Calendar"));
    EXPECT_EQ(p.form.findChild<QLabel*>(QStringLiteral("lblFolder"))->text(),
              QStringLiteral("Documents/@Life/"));
    // The empty string checks the project folder itself, and each other name checks a subfolder
    // that selecting the project makes.
    for (const char* sub : {"", "data", "collect", "calendar"})
        EXPECT_TRUE(
            QFileInfo(p.dir().DocumentsDir + QStringLiteral("@Life/") + QLatin1String(sub)).isDir())
            << sub;
}

TEST(TForm1, CommandLineDayNumberOpensThatWeek)
{
    {
        // The single command-line argument is read as a day number; the test expects 45000 to open
        // the week starting the fifteenth of March 2023.
        Planner p({QStringLiteral("45000")});
        EXPECT_EQ(p.form.DatePicker()->date(), QDate(2023, 3, 15));
        EXPECT_EQ(p.column(false, 1)->Date(), QDate(2023, 3, 15));
        EXPECT_EQ(p.column(true, 7)->Date(), QDate(2023, 3, 21));
        // The session offset is the count of days from today to the first shown column, negative
        // here because that date is in the past.
        EXPECT_EQ(p.session().Offset(), int(kToday.daysTo(QDate(2023, 3, 15))));
    }
    // A word, a negative number and a number too large for a date are each ignored, and the view
    // stays on today.
    for (const char* bad : {"tomorrow", "-3", "999999999"}) {
        Planner p({QString::fromLatin1(bad)});
        EXPECT_EQ(p.column(false, 1)->Date(), kToday) << bad;
        EXPECT_EQ(p.form.DatePicker()->date(), kToday) << bad;
    }
}

TEST(TForm1, NextThreeTimesMovesTheViewByThreeDays)
{
    Planner p;
    // Each Next moves the view by one day, not one week, so three clicks put column 1 on the ninth
    // and column 7 on the fifteenth.
    for (int i = 0; i < 3; ++i)
        p.click("btnNext");
    EXPECT_EQ(p.column(false, 1)->Date(), kToday.addDays(3));
    EXPECT_EQ(p.column(true, 1)->Date(), kToday.addDays(3));
    EXPECT_EQ(p.column(true, 7)->Date(), kToday.addDays(9));
    EXPECT_EQ(p.form.DatePicker()->date(), kToday.addDays(3));
    p.click("btnPrev");
    EXPECT_EQ(p.column(false, 1)->Date(), kToday.addDays(2));
    EXPECT_EQ(p.form.DatePicker()->date(), kToday.addDays(2));
}

TEST(TForm1, PickingTomorrowLateInTheEveningShowsTomorrowFirst)
{
    // At 23:50 the pick still counts from the clock's date, so tomorrow gives offset 1 rather than
    // being taken as the same day.
    Planner p({}, QDateTime(kToday, QTime(23, 50)));
    p.form.DatePicker()->setDate(kToday.addDays(1));
    EXPECT_EQ(p.session().Offset(), 1);
    EXPECT_EQ(p.column(false, 1)->Date(), kToday.addDays(1));
    EXPECT_EQ(p.column(true, 1)->Date(), kToday.addDays(1));
}

TEST(TForm1, EmptiedLoadedEditorWritesAnEmptyFileWhenTheViewMoves)
{
    Planner p;
    TMyEdit* first = p.column(true, 1);
    ASSERT_TRUE(TextFile::writeLines(first->PagePath(), {QStringLiteral("Call Bob")}));
    // ReloadAll reads the file written behind the editor's back, so the editor counts as loaded.
    p.group().Week().ReloadAll();
    ASSERT_TRUE(first->Loaded());
    EXPECT_EQ(first->Lines(), QStringList{QStringLiteral("Call Bob")});
    const QString page = first->PagePath();
    const QString untouched = p.column(true, 2)->PagePath();
    // Emptying a loaded editor counts as a change; moving the view saves it as a zero-byte file
    // rather than skipping it.
    first->SetLines({});
    p.click("btnNext");
    EXPECT_EQ(FileBytes(page), QByteArray());
    // An editor that never loaded a page writes nothing when it moves.
    EXPECT_FALSE(QFileInfo::exists(untouched));
}

TEST(TForm1, OldWindowsPagesKeepTheirBytesThroughStartUpAWeekMoveAndAProjectSwitch)
{
    // Windows-1252 text with CR LF line ends, as an old installation left it.
    const QByteArray old("Caf\xe9 au lait\r\n//Gr\xfc\xdfe an Bob\r\n\r\n  Pay \x80 5\r\n");
    // Pages for today and tomorrow in the general week, for two days of @Life and for today of
    // Work, all written before the Planner starts so start-up loads some of them.
    const TDir dir(QCoreApplication::applicationDirPath());
    const QStringList pages = {
        dir.DBDir + DayFileName(kToday),
        dir.DBDir + DayFileName(kToday.addDays(1)),
        ProjectFolders(dir, QStringLiteral("@Life")).EnsureCalendarDir() + DayFileName(kToday),
        ProjectFolders(dir, QStringLiteral("@Life")).EnsureCalendarDir() +
            DayFileName(kToday.addDays(2)),
        ProjectFolders(dir, QStringLiteral("Work")).EnsureCalendarDir() + DayFileName(kToday),
    };
    for (const QString& page : pages)
        writeBytes(page, old);

    Planner p;
    // The first line is read as Windows-1252 text, so its accented byte becomes one character.
    ASSERT_EQ(p.column(true, 1)->Lines().first(), QStringLiteral("Caf\u00e9 au lait"));
    p.session().SelectProject(1); // Work
    // Work's page for today holds four CR LF-ended lines, the blank one counted.
    ASSERT_EQ(p.column(true, 1)->Lines().size(), 4);
    p.click("btnNext");
    p.click("btnPrev");
    p.session().SelectProject(0);
    // Start-up, a project switch, two moves and a full save leave every unchanged page byte for
    // byte as written, so unchanged pages are not rewritten.
    p.session().SaveEverything();
    for (const QString& page : pages)
        EXPECT_EQ(FileBytes(page), old) << page.toStdString();

    // A change the user makes is written, in UTF-8.
    p.column(true, 1)->SetLines({QStringLiteral("Caf\u00e9")});
    p.session().SaveEditors();
    // pages.at(2) is @Life's page for today, which column(true, 1) shows again after
    // SelectProject(0); the edited line is written in UTF-8 with a CR LF end.
    EXPECT_EQ(FileBytes(pages.at(2)), QByteArray("Caf\xc3\xa9\r\n"));
}

TEST(TForm1, SaveAllReportsEachPageItCannotWrite)
{
    Planner p;
    p.column(false, 2)->SetLines({QStringLiteral("A")});
    p.column(false, 5)->SetLines({QStringLiteral("B")});
    // A plain file where the general week's folder should be.
    QDir(p.dir().DBDir).removeRecursively();
    // chopped(1) drops the trailing slash, so the plain file takes the folder's own name and no
    // page inside it can be written.
    TextFile::writeText(p.dir().DBDir.chopped(1), QStringLiteral("x"));
    p.group().Week().SaveAll();
    // Last position first: column 5 (position 4) before column 2 (position 1).
    EXPECT_EQ(p.desk.texts(),
              (QStringList{QStringLiteral("Could not save: ") + p.column(false, 5)->PagePath(),
                           QStringLiteral("Could not save: ") + p.column(false, 2)->PagePath()}));
}

TEST(TForm1, ReloadAllReportsEachPageItCannotRead)
{
    Planner p;
    TMyEdit* second = p.column(false, 2);
    TMyEdit* fourth = p.column(false, 4);
    // A folder at a page's path makes the read fail while column 3's page still loads; the
    // failures come in reverse order, column 4 before column 2.
    QDir().mkpath(second->PagePath()); // a folder where the page should be
    QDir().mkpath(fourth->PagePath());
    TextFile::writeLines(p.column(false, 3)->PagePath(), {QStringLiteral("fine")});
    p.group().Week().ReloadAll();
    EXPECT_EQ(p.desk.texts(),
              (QStringList{QStringLiteral("Could not load: ") + fourth->PagePath(),
                           QStringLiteral("Could not load: ") + second->PagePath()}));
    EXPECT_EQ(p.column(false, 3)->Lines(), QStringList{QStringLiteral("fine")});
}

TEST(TForm1, AHugeProjectListWithOddNamesStillComesUp)
{
    ScriptedDesktop desk;
    FakeClock clock(QDateTime(kToday, QTime(9, 0)));
    // One name of 400 letters, 3000 generated names with every hundredth starting with @, then a
    // duplicate Work and a name with an inner @: 3004 entries in all.
    QStringList entries{QString(400, u'L')};
    for (int i = 0; i < 3000; ++i)
        entries << (i % 100 == 0 ? QStringLiteral("@Group%1").arg(i)
                                 : QStringLiteral("Project %1").arg(i));
    entries << QStringLiteral("Work") << QStringLiteral("Work") << QStringLiteral("a@b");
    {
        // The first window only runs start-up to make the folders and learn the list path; the
        // list is written after, and the window is destroyed at the end of the block.
        TForm1 first({}, ProgramPages());
        first.StartUpTimerTimer();
        TextFile::writeLines(first.Session().Projects()->ProjectsPath(), entries);
    }
    TForm1 form({}, ProgramPages());
    form.StartUpTimerTimer();
    ASSERT_TRUE(form.StartedUp());
    // Every entry is listed, duplicates and refused names included.
    EXPECT_EQ(form.ProjectListBox()->count(), entries.size());
    // The over-long first name is refused as a folder: said in the status line, nothing made.
    EXPECT_TRUE(form.Status().contains(QStringLiteral("cannot be a project name")));
    EXPECT_FALSE(QFileInfo::exists(form.Dir()->DocumentsDir + entries.first()));
    // With the first entry refused, the general week's editor at index 13 still uses DBDir.
    EXPECT_EQ(form.EditorGroup()->Editor(13)->Folder(), form.Dir()->DBDir);
    form.SelectProject(int(entries.size()) - 1);
    EXPECT_EQ(form.Heading(), QStringLiteral("a@b Planner"));
    // The @ is removed from inside the name as well, so "a@b" gives "ab Files" while the heading
    // keeps "a@b".
    EXPECT_EQ(form.PictureCaption(9)->text(), QStringLiteral("ab Files"));
    EXPECT_TRUE(desk.asked.isEmpty());
}

TEST(TForm1, A700WideWindowGives100WideEditorsWithShortLabels)
{
    Planner p;
    p.form.showNormal();
    // 700 wide split over seven columns gives 100 per editor; each editor is 132 less than the 600
    // window height, and column tag t starts at (t - 1) * 100.
    p.form.resize(700, 600);
    QCoreApplication::processEvents();
    ASSERT_EQ(p.form.width(), 700);
    for (int tag = 1; tag <= 7; ++tag) {
        TMyEdit* e = p.column(false, tag);
        EXPECT_EQ(e->width(), 100) << tag;
        EXPECT_EQ(e->height(), 600 - 132) << tag;
        EXPECT_EQ(e->parentWidget()->x(), (tag - 1) * 100) << tag;
        // At this width the labels use the short patterns "ddd" and "mmm yyyy", so column 1 reads
        // Wed for the sixth of March.
        EXPECT_EQ(e->WeekdayLabel()->text(), FormatDate(QStringLiteral("ddd"), e->Date()));
        EXPECT_EQ(e->MonthLabel()->text(), FormatDate(QStringLiteral("mmm yyyy"), e->Date()));
    }
    EXPECT_EQ(p.column(false, 1)->WeekdayLabel()->text(), QStringLiteral("Wed"));
    // The short labels stay when the view moves on.
    p.click("btnNext");
    EXPECT_EQ(p.column(false, 1)->WeekdayLabel()->text(), QStringLiteral("Thu"));
    // The project week is sized from the project area.
    const QSize area = p.form.ProjectPages()->size();
    // The project week is laid out from its own page area: one seventh of its width each, 25 less
    // than its height.
    EXPECT_EQ(p.column(true, 1)->width(), area.width() / 7);
    EXPECT_EQ(p.column(true, 1)->height(), area.height() - 25);
}

TEST(TForm1, PictureButtonsFollowTheSlotRuleAndTheHeadingHidesWhenCrowded)
{
    Planner p;
    p.form.showNormal();
    p.form.resize(1280, 800);
    QCoreApplication::processEvents();
    const int d = p.form.DateBar()->width();
    // Each of the nine buttons is centred in its slot: left of slot plus half the room the button
    // leaves, and its caption is placed from the button by CaptionLeft.
    const int slot = PictureButtonSlot(1280, d);
    for (int k = 1; k <= 9; ++k) {
        const QToolButton* b = p.form.PictureButton(k);
        EXPECT_EQ(b->x(), PictureSlotLeft(k, d, slot) + (slot - b->width()) / 2) << k;
        const QLabel* c = p.form.PictureCaption(k);
        EXPECT_EQ(c->x(), CaptionLeft(b->x(), b->width(), c->width())) << k;
        EXPECT_TRUE(b->isVisible()) << k;
    }
    const QLabel* heading = p.form.findChild<QLabel*>(QStringLiteral("lblHeading"));
    EXPECT_TRUE(heading->isVisible());
    // The heading ends 20 pixels from the right edge, at 1260; at 700 wide it is hidden instead.
    EXPECT_EQ(heading->x() + heading->width(), 1280 - 20);
    p.form.resize(700, 600);
    QCoreApplication::processEvents();
    EXPECT_FALSE(heading->isVisible());
}

TEST(TForm1, ClosingWithTwoEntriesWritesTheListButNoBackup)
{
    Planner p;
    // The list is replaced in memory; close writes it with CR LF line ends and saves the edited
    // day page.
    p.session().Projects()->entries = {QStringLiteral("@Home"), QStringLiteral("Garden")};
    p.column(false, 1)->SetLines({QStringLiteral("Water plants")});
    p.form.close();
    EXPECT_EQ(FileBytes(p.dir().ConfigDir + QStringLiteral("Projects.txt")),
              QByteArray("@Home\r\nGarden\r\n"));
    // With two entries no backup file is written.
    EXPECT_FALSE(QFileInfo::exists(p.dir().ConfigDir + QStringLiteral("ProjectsBackup.txt")));
    EXPECT_EQ(FileBytes(p.dir().DBDir + DayFileName(kToday)), QByteArray("Water plants\r\n"));
    EXPECT_TRUE(p.form.Closing());
}

TEST(TForm1, ProjectListThatCannotBeSavedIsReportedInTheStatusLine)
{
    Planner p;
    const QString configDir = p.dir().ConfigDir;
    QDir(configDir).removeRecursively();
    // The config folder becomes a plain file, so Projects.txt cannot be written and SaveEverything
    // reports it in the status line, not in a dialog.
    TextFile::writeText(configDir.chopped(1), QStringLiteral("x"));
    p.session().SaveEverything();
    EXPECT_EQ(p.form.Status(),
              QStringLiteral("not saved: ") + configDir + QStringLiteral("Projects.txt"));
}

TEST(TForm1, StartUpLoadsProjectsTxt)
{
    ScriptedDesktop desk;
    FakeClock clock(QDateTime(kToday, QTime(9, 0)));
    {
        // A first run makes the folders; the list file then waits for the second.
        TForm1 first({}, ProgramPages());
        // StartUpTimerTimer is called directly rather than waiting a second for the timer.
        first.StartUpTimerTimer();
        TextFile::writeLines(
            first.Session().Projects()->ProjectsPath(),
            {QStringLiteral("  "), QStringLiteral("@Mine"), QStringLiteral("Odd@Name")});
    }
    TForm1 form({}, ProgramPages());
    form.StartUpTimerTimer();
    // The list is loaded as written, including an entry of two blanks.
    EXPECT_EQ(
        form.ProjectListBox()->Entries(),
        (QStringList{QStringLiteral("  "), QStringLiteral("@Mine"), QStringLiteral("Odd@Name")}));
    // The first entry is blank: selecting it changes nothing.
    EXPECT_EQ(form.SelectedProjectIndex(), 0);
    EXPECT_EQ(form.Heading(), QString());
    // Nothing is selected as a project, so the general week still shows DBDir.
    EXPECT_EQ(form.EditorGroup()->Editor(13)->Folder(), form.Dir()->DBDir);
}

TEST(TForm1, RebuildAppendsTheDocumentsFoldersSubfolders)
{
    Planner p;
    for (const char* f : {"Work", "Family"})
        QDir().mkpath(p.dir().DocumentsDir + QLatin1String(f));
    p.setList({QStringLiteral("@Life")});

    // The scripted desktop answers the next question with Cancel, and the list stays as it was.
    p.desk.answers = {Desktop::Answer::Cancel};
    p.trigger("actRebuildProjectList");
    EXPECT_EQ(p.listEntries(), QStringList{QStringLiteral("@Life")});

    p.desk.answers = {Desktop::Answer::Ok};
    p.trigger("actRebuildProjectList");
    ASSERT_EQ(p.desk.asked.size(), 2);
    EXPECT_EQ(p.desk.asked.at(1).text,
              QStringLiteral("This will rebuild the project list from found data. Only use this "
                             "to recover the project lsit after\r\na crash when the project list "
                             "is empty."));
    EXPECT_EQ(p.desk.asked.at(1).icon, Desktop::Icon::Warning);
    EXPECT_EQ(p.desk.asked.at(1).buttons, Desktop::Buttons::OkCancel);
    // On Ok the existing entry stays and each Documents subfolder is appended in alphabetical
    // order, so @Life appears twice; the result is also written to the list file.
    const QStringList expected{"@Life", "@Life", "Decision", "Family", "Journal", "Work"};
    EXPECT_EQ(p.listEntries(), expected);
    EXPECT_EQ(TextFile::readLines(p.session().Projects()->ProjectsPath()), expected);
}

namespace
{

// Everything on view that names the selected project.
QStringList ProjectNamesOnView(Planner& p)
{
    // Listed in the same order as NamesOf builds them, so one comparison checks every place at
    // once.
    return {p.form.Heading(),
            p.form.Hint(),
            p.form.findChild<QLabel*>(QStringLiteral("lblFolder"))->text(),
            p.form.PictureCaption(1)->text(),
            p.form.PictureCaption(2)->text(),
            p.form.PictureCaption(5)->text(),
            p.form.PictureCaption(9)->text(),
            p.form.findChild<TAgendaPage*>()->Project(),
            p.session().ShownProject(),
            p.column(true, 1)->Folder()};
}

// Builds what each item of ProjectNamesOnView should read for a project: the heading, hint and
// folder label keep the name as given, the four captions drop every @, and the last item is the
// project's calendar folder.
QStringList NamesOf(Planner& p, const QString& project)
{
    const QString bare = QString(project).remove(u'@');
    return {project + QStringLiteral(" Planner"),
            project + QStringLiteral(" Weekly Calendar"),
            QStringLiteral("Documents/") + project + u'/',
            bare + QStringLiteral(" To Do"),
            bare + QStringLiteral(" Overview"),
            bare + QStringLiteral(" Notes"),
            bare + QStringLiteral(" Files"),
            project,
            project,
            p.dir().DocumentsDir + project + QStringLiteral("/calendar/")};
}

// The freedesktop trash keeps trashed items under Trash/files in the generic data location.
QString TrashedFolder(const QString& name)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Trash/files/") + name;
}

} // namespace

TEST(TForm1, DeleteAsksNamingTheProjectTrashesItAndShowsTheNextEntry)
{
    Planner p;
    p.form.SelectProject(1); // Work
    ASSERT_EQ(ProjectNamesOnView(p), NamesOf(p, QStringLiteral("Work")));
    const QString folder = p.dir().DocumentsDir + QStringLiteral("Work/");
    ASSERT_TRUE(QFileInfo(folder).isDir());

    p.desk.answers = {Desktop::Answer::Cancel};
    // Cancel leaves the list, the folder and every name on view as they were.
    p.form.findChild<QPushButton*>(QStringLiteral("btnDelete"))->click();
    ASSERT_EQ(p.desk.asked.size(), 1);
    EXPECT_EQ(p.desk.asked.at(0).text,
              QStringLiteral("Are you sure you want to delete the project \"Work\"? All project "
                             "data will be moved to the trash."));
    EXPECT_EQ(p.desk.asked.at(0).buttons, Desktop::Buttons::OkCancel);
    EXPECT_EQ(p.listEntries(), BuiltInProjectList());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(ProjectNamesOnView(p), NamesOf(p, QStringLiteral("Work")));

    // An edit not yet saved goes to the trash with the project.
    p.column(true, 1)->SetLines({QStringLiteral("Report")});
    p.desk.answers = {Desktop::Answer::Ok};
    // The unsaved edit is written before the folder goes to the trash, so the trashed calendar
    // page holds it.
    p.form.findChild<QPushButton*>(QStringLiteral("btnDelete"))->click();
    EXPECT_EQ(p.desk.asked.size(), 2); // no second question, no error
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(
        TextFile::readLines(TrashedFolder(QStringLiteral("Work/calendar/")) + DayFileName(kToday)),
        QStringList{QStringLiteral("Report")});
    QStringList expected = BuiltInProjectList();
    // Work sat at index 1; Family moves up into that index and is shown.
    expected.removeAt(1);
    EXPECT_EQ(p.listEntries(), expected);
    EXPECT_EQ(p.form.ProjectPages()->currentIndex(), 0);

    // The next entry is on view everywhere, and what is typed now is Family's.
    EXPECT_EQ(p.form.SelectedProjectName(), QStringLiteral("Family"));
    EXPECT_EQ(ProjectNamesOnView(p), NamesOf(p, QStringLiteral("Family")));
    p.column(true, 1)->SetLines({QStringLiteral("Picnic")});
    // Saving now writes into Family's folder and does not make Work's folder again.
    p.group().Week().SaveAll();
    EXPECT_EQ(TextFile::readLines(p.dir().DocumentsDir + QStringLiteral("Family/calendar/") +
                                  DayFileName(kToday)),
              QStringList{QStringLiteral("Picnic")});
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(TForm1, DeleteWithoutATrashAsksAgainBeforeDeletingForGood)
{
    Planner p;
    // A file where the trash folder should be: the desktop trash cannot take anything.
    writeBytes(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                   QStringLiteral("/Trash"),
               "no trash");
    const int last = int(BuiltInProjectList().size()) - 1;
    p.form.SelectProject(last); // English
    const QString folder = p.dir().DocumentsDir + QStringLiteral("English/");
    p.column(true, 2)->SetLines({QStringLiteral("Essay")});

    // The first Ok confirms the delete; the trash then fails, a second question offers to delete
    // for good, and Cancel stops it.
    p.desk.answers = {Desktop::Answer::Ok, Desktop::Answer::Cancel};
    p.form.btnDeleteClick();
    ASSERT_EQ(p.desk.asked.size(), 2);
    EXPECT_EQ(p.desk.asked.at(1).text,
              QStringLiteral("The project \"English\" cannot be moved to the trash here. Delete "
                             "it for good? Its folder ") +
                  folder + QStringLiteral(" and everything in it will be lost."));
    EXPECT_EQ(p.desk.asked.at(1).buttons, Desktop::Buttons::OkCancel);
    // Nothing was deleted: the project and its pages are still on view.
    EXPECT_EQ(p.listEntries(), BuiltInProjectList());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(p.form.SelectedProjectIndex(), last);
    EXPECT_EQ(ProjectNamesOnView(p), NamesOf(p, QStringLiteral("English")));
    EXPECT_EQ(p.column(true, 2)->Lines(), QStringList{QStringLiteral("Essay")});

    p.desk.answers = {Desktop::Answer::Ok, Desktop::Answer::Ok};
    p.form.btnDeleteClick();
    // Two more questions, one for the delete and one for deleting for good, make four in all.
    EXPECT_EQ(p.desk.asked.size(), 4);
    EXPECT_FALSE(QFileInfo::exists(folder));
    // The last entry is removed and the selection falls back to index 0.
    EXPECT_EQ(p.listEntries(), BuiltInProjectList().mid(0, last));
    // The last entry went: the first one is shown.
    EXPECT_EQ(p.form.SelectedProjectIndex(), 0);
    EXPECT_EQ(ProjectNamesOnView(p), NamesOf(p, QStringLiteral("@Life")));
}

TEST(TForm1, DeletingTheOnlyProjectLeavesNothingNamingIt)
{
    Planner p;
    // A list of one name and one empty entry: after the delete only the empty entry is left.
    p.setList({QStringLiteral("Solo"), QString()});
    p.form.SelectProject(0);
    ASSERT_EQ(ProjectNamesOnView(p), NamesOf(p, QStringLiteral("Solo")));

    p.desk.answers = {Desktop::Answer::Ok};
    p.form.btnDeleteClick();
    EXPECT_EQ(p.listEntries(), QStringList{QString()});
    EXPECT_EQ(p.form.SelectedProjectIndex(), -1);
    // With no selection the heading, hint, folder label, agenda and shown project are empty, the
    // captions fall back to plain words, and the project week uses DBDir.
    EXPECT_EQ(ProjectNamesOnView(p),
              (QStringList{QString(), QString(), QString(), QStringLiteral("To Do"),
                           QStringLiteral("Schedule"), QStringLiteral("Notes"),
                           QStringLiteral("Files"), QString(), QString(), p.dir().DBDir}));
    EXPECT_FALSE(QFileInfo::exists(p.dir().DocumentsDir + QStringLiteral("Solo")));
}

TEST(TForm1, DeleteRefusesAnEntryThatIsNoFolderName)
{
    Planner p;
    p.setList({QStringLiteral("@Life"), QStringLiteral("..")});
    // ".." is refused as a folder when selected, and the status line says so.
    p.form.SelectProject(1);
    EXPECT_TRUE(p.form.Status().contains(QStringLiteral("cannot be a project name")));
    p.form.btnDeleteClick();
    ASSERT_EQ(p.desk.asked.size(), 1);
    // The only message has just an Ok button: the delete is refused rather than asked for, and no
    // folder is touched.
    EXPECT_EQ(p.desk.asked.at(0).buttons, Desktop::Buttons::Ok); // refused, not asked
    EXPECT_EQ(p.listEntries().size(), 2);
    EXPECT_TRUE(QFileInfo(p.dir().DocumentsDir).isDir());
    EXPECT_TRUE(QFileInfo(p.dir().DocumentsDir + QStringLiteral("@Life")).isDir());
}

TEST(TForm1, UserBackupOfTheProjectList)
{
    Planner p;
    // Without a backup file the load changes nothing.
    p.trigger("actLoadProjectListFromBackup"); // no backup yet: nothing changes
    EXPECT_EQ(p.listEntries(), BuiltInProjectList());
    p.trigger("actBackupProjectList");
    p.setList({QStringLiteral("Only")});
    p.trigger("actLoadProjectListFromBackup");
    EXPECT_EQ(p.listEntries(), BuiltInProjectList());
    // Loading from the backup also writes the list file.
    EXPECT_EQ(TextFile::readLines(p.session().Projects()->ProjectsPath()), BuiltInProjectList());
}

TEST(TForm1, DayTimerRunsTheDayChangeOncePastMidnight)
{
    // 23:59:10 is still today; one minute on is 00:00:10 of the next day.
    Planner p({}, QDateTime(kToday, QTime(23, 59, 10)));
    QSignalSpy changes(&p.session(), &PlannerSession::NewDay);
    p.session().DayTimerTimer();
    EXPECT_EQ(changes.count(), 0);
    // advance is in seconds here: 60 crosses midnight once.
    p.clock.advance(60);
    p.session().DayTimerTimer();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(p.session().CurrentDay(), kToday.addDays(1));
    // A further minute on the same new day raises no second NewDay.
    p.clock.advance(60);
    p.session().DayTimerTimer();
    EXPECT_EQ(changes.count(), 1);
}

TEST(TForm1, PictureButtonsSwitchPagesAndSaveTheEditors)
{
    Planner p;
    p.column(true, 1)->SetLines({QStringLiteral("Item")});
    // Clicking a picture button first saves the editors, so the edited page is on disk.
    p.click("Notes_Icon");
    EXPECT_EQ(p.form.MainPages()->currentIndex(), 1);
    EXPECT_EQ(p.form.ProjectPages()->currentIndex(), 1);
    EXPECT_EQ(p.form.ListCaption(), QStringLiteral("Notes"));
    EXPECT_EQ(p.form.Heading(), QStringLiteral("@Life Notes"));
    EXPECT_EQ(p.form.Hint(), QStringLiteral("Make notes related to the project or category"));
    EXPECT_EQ(FileBytes(p.column(true, 1)->PagePath()), QByteArray("Item\r\n"));

    p.click("TimeTrack_Icon");
    EXPECT_EQ(p.form.ProjectPages()->currentIndex(), 4);
    EXPECT_EQ(p.form.TrackingPages()->currentIndex(), 0);
    EXPECT_EQ(p.form.Heading(), QStringLiteral("@Life Track"));
    EXPECT_EQ(p.form.Hint(), QString());

    p.click("Decisions_Icon");
    EXPECT_EQ(p.form.MainPages()->currentIndex(), 4);
    p.click("ToDo_Icon");
    EXPECT_EQ(p.form.MainPages()->currentIndex(), 1);
    EXPECT_EQ(p.form.ProjectPages()->currentIndex(), 0);
    EXPECT_EQ(p.form.ListCaption(), QStringLiteral("Reminders"));
    EXPECT_EQ(p.form.Heading(), QStringLiteral("ToDo Planner"));

    // With nothing selected To Do selects the first entry.
    p.form.SelectProject(-1);
    p.click("ToDo_Icon");
    EXPECT_EQ(p.form.SelectedProjectIndex(), 0);
    EXPECT_EQ(p.form.Heading(), QStringLiteral("@Life Planner"));
}

TEST(TForm1, DietAndExerciseStartsTheHealthTrackerWithoutWaiting)
{
    Planner p;
    p.click("Diet_Icon");
    EXPECT_EQ(p.desk.opened, QStringList{QStringLiteral("program:") + p.dir().ProgramDir +
                                         QStringLiteral("Fitness/fitness")});
    // The busy cursor is pushed when the program is started and popped by a timer about half a
    // second later; 700 ms leaves room for it.
    EXPECT_EQ(p.desk.busyDepth, 1); // the hourglass goes after half a second
    QTest::qWait(700);
    EXPECT_EQ(p.desk.busyDepth, 0);
}

TEST(TForm1, HelpMenuOpensFoldersAndPages)
{
    Planner p;
    EXPECT_TRUE(p.form.findChild<QMenu*>(QStringLiteral("mnuHelp"))->menuAction()->isVisible());
    // No forum or download address: those items are hidden, not sent nowhere.
    for (const char* hidden : {"actForum", "actUpdate"})
        EXPECT_FALSE(p.form.findChild<QAction*>(QLatin1String(hidden))->isVisible()) << hidden;
    EXPECT_TRUE(p.form.findChild<QAction*>(QStringLiteral("actTutorial"))->isVisible());
    // The tutorial is the help page shipped in the Help folder.
    EXPECT_EQ(p.form.Config()->TutorialUrl,
              QUrl::fromLocalFile(p.dir().HelpDir + QStringLiteral("index.html")).toString());
    p.trigger("actInstallFolder");
    p.trigger("actDocumentFolder");
    p.trigger("actDataFolder");
    p.trigger("actTutorial");
    // Each trigger records one opened item, in trigger order, with its kind as a prefix.
    EXPECT_EQ(p.desk.opened, (QStringList{QStringLiteral("folder:") + p.dir().ProgramDir,
                                          QStringLiteral("folder:") + p.dir().DocumentsDir,
                                          QStringLiteral("folder:") + p.dir().DataDir,
                                          QStringLiteral("url:") + p.form.Config()->TutorialUrl}));
}

TEST(TForm1, SmallCalendarGivesA720By550WindowAtTheTop)
{
    Planner p;
    p.trigger("actSmallCalendar");
    QCoreApplication::processEvents();
    EXPECT_EQ(p.form.size(), QSize(720, 550));
    // Small calendar resizes to 720 by 550 and moves the window frame to 5 pixels from the top.
    EXPECT_EQ(p.form.frameGeometry().top(), 5);
}

TEST(TForm1, MinimizeToTrayAndBackByTheTrayIcon)
{
    Planner p;
    p.trigger("actMinimizeToTray");
    QCoreApplication::processEvents();
    // Without a tray on the desktop the window is minimised instead, so it can come back.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        EXPECT_TRUE(p.form.isHidden());
    else
        EXPECT_TRUE(p.form.isMinimized());
    EXPECT_EQ(p.form.TrayIcon()->toolTip(), QStringLiteral("Taldrin"));
    // Emitting activated stands for a click on the tray icon, which shows the window maximised
    // again.
    Q_EMIT p.form.TrayIcon()->activated(QSystemTrayIcon::Trigger);
    QCoreApplication::processEvents();
    EXPECT_TRUE(p.form.isVisible());
    EXPECT_TRUE(p.form.isMaximized());
}

TEST(TForm1, EnumerateAndCrossOutReachTheEditors)
{
    Planner p;
    EXPECT_FALSE(p.column(false, 1)->LineNumbers());
    const int narrow = p.column(false, 1)->ItemArea()->GutterWidth();
    // The config changes do nothing until RedateAll passes them to every editor in both weeks.
    p.form.Config()->Enumerate = true;
    p.form.Config()->CrossOut = false;
    p.group().Week().RedateAll();
    for (TMyEdit* e : p.group().Editors()) {
        EXPECT_TRUE(e->LineNumbers());
        EXPECT_FALSE(e->Highlighter()->CrossOut());
    }
    // Line numbers widen the gutter.
    EXPECT_GT(p.column(false, 1)->ItemArea()->GutterWidth(), narrow);
}

TEST(TForm1, EditorRequestsReachTheMainWindow)
{
    Planner p;
    p.click("Decisions_Icon");
    // Index 2 of the built-in list is Family; the request selects it and returns to the project
    // area on main page 1.
    Q_EMIT p.column(true, 2)->ProjectRequested(2);
    EXPECT_EQ(p.form.MainPages()->currentIndex(), 1);
    EXPECT_EQ(p.form.SelectedProjectName(), QStringLiteral("Family"));
    EXPECT_EQ(p.form.Heading(), QStringLiteral("Family Planner"));
    // A pane line that names no entry only brings the project area back.
    p.click("Decisions_Icon");
    // -1 names no entry: the page switches back but the selection stays.
    Q_EMIT p.column(true, 2)->ProjectRequested(-1);
    EXPECT_EQ(p.form.MainPages()->currentIndex(), 1);
    EXPECT_EQ(p.form.SelectedProjectName(), QStringLiteral("Family"));

    // A report from the session goes straight to the status line.
    p.session().Report(QStringLiteral("not saved: /x/Mar-09-2024.txt"));
    EXPECT_EQ(p.form.Status(), QStringLiteral("not saved: /x/Mar-09-2024.txt"));
}

TEST(TForm1, ShiftTabInAnEditorGoesToTheDayBefore)
{
    Planner p;
    p.form.activateWindow();
    // Key clicks need an active window with focus, or the focus checks would fail.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.form));
    for (const bool projectWeek : {true, false}) {
        // The project week is shown through To Do; the general week is on main page 0.
        if (projectWeek)
            p.click("ToDo_Icon");
        else
            p.form.MainPages()->setCurrentIndex(0);
        QWidget* third = p.column(projectWeek, 3)->ItemArea();
        third->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), third);
        // Shift-Tab moves focus from day 3 to day 2 of the same week.
        QTest::keyClick(third, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), p.column(projectWeek, 2)->ItemArea())
            << projectWeek;
        // The first day has none before it: the caret stays.
        QWidget* first = p.column(projectWeek, 1)->ItemArea();
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), first) << projectWeek;
    }
}

TEST(TForm1, ClosingWithAPageThatCannotBeWrittenWarnsOnce)
{
    Planner p;
    // Only column 2 is edited, so close has one page to save and must report it only once.
    p.column(false, 2)->SetLines({QStringLiteral("A")});
    // A plain file where the general week's folder should be.
    QDir(p.dir().DBDir).removeRecursively();
    TextFile::writeText(p.dir().DBDir.chopped(1), QStringLiteral("x"));
    p.form.close();
    EXPECT_EQ(p.desk.texts(),
              QStringList{QStringLiteral("Could not save: ") + p.column(false, 2)->PagePath()});
}
