// Day pages made under other month names (the old program's, another locale's) and project
// folders whose names differ in case: every view finds them and writes them in place.
#include "planner/DayPageFolder.h"

#include "foundation/PlannerDir.h"
#include "planner/Agenda.h"
#include "planner/AllProjects.h"
#include "planner/DayPage.h"
#include "planner/EditorCommands.h"
#include "planner/OtherProjects.h"
#include "planner/ProjectFolders.h"
#include "planner/ProjectList.h"
#include "planner/Rescheduling.h"
#include "tests/planner/PagesFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace taldrin;

namespace
{

// The default locale for the length of a test; the system's is never asked.
struct LocaleScope {
    QLocale before;
    explicit LocaleScope(const char* name) { QLocale::setDefault(QLocale(QLatin1String(name))); }
    ~LocaleScope() { QLocale::setDefault(before); }
};

QStringList filesIn(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files);
    names.sort();
    return names;
}

QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(DayPageFolder, ReadsTheMonthNamesOfOldPagesAndOtherLocales)
{
    const struct {
        const char* locale;
        const char* name;
        QDate day;
    } cases[] = {
        // The old program's names, the locale's own with and without the dot, a prefix of
        // the long name, the English name, without regard to case.
        {"en_GB", "Sep-14-2011", {2011, 9, 14}},
        {"en_GB", "Sept-14-2011.txt", {2011, 9, 14}},
        {"en_GB", "September-14-2011.txt", {2011, 9, 14}},
        {"en_GB", "sep-14-2011.TXT", {2011, 9, 14}},
        {"de_DE", "Dez-15-2011.txt", {2011, 12, 15}},
        {"de_DE", "Dez.-15-2011.txt", {2011, 12, 15}},
        {"de_DE", "Dezember-15-2011.txt", {2011, 12, 15}},
        {"de_DE", "Dec-15-2011.txt", {2011, 12, 15}},
        {"de_DE", "Mär-06-2024.txt", {2024, 3, 6}},
        {"de_DE", "März-06-2024.txt", {2024, 3, 6}},
        {"de_DE", "Mrz-06-2024.txt", {2024, 3, 6}},
        {"de_DE", "Okt-01-2024.txt", {2024, 10, 1}},
        {"nl_NL", "jan-05-2024.txt", {2024, 1, 5}},
        {"nl_NL", "jan.-05-2024.txt", {2024, 1, 5}},
        {"nl_NL", "mrt-05-2024.txt", {2024, 3, 5}},
        {"nl_NL", "mei-05-2024.txt", {2024, 5, 5}},
        {"nl_NL", "May-05-2024.txt", {2024, 5, 5}},
        {"fr_FR", "juil.-14-2024.txt", {2024, 7, 14}},
        {"fr_FR", "juin-14-2024.txt", {2024, 6, 14}},
        // Names that are no day: "jui" is both juin and juillet.
        {"fr_FR", "jui-14-2024.txt", {}},
        {"en_US", "Foo-05-2024.txt", {}},
        {"en_US", "Ja-05-2024.txt", {}},
        {"en_US", "Sep-5-2024.txt", {}},
        {"en_US", "Sep-05-24.txt", {}},
        {"en_US", "Feb-30-2024.txt", {}},
        {"en_US", "notes.txt", {}},
    };
    for (const auto& c : cases) {
        LocaleScope locale(c.locale);
        EXPECT_EQ(DayPageFolder::DayOfName(utf8(c.name)), c.day) << c.locale << " " << c.name;
    }
}

TEST(DayPageFolder, APageIsReadAndWrittenUnderTheNameItWasFoundUnder)
{
    const struct {
        const char* locale;
        QDate day;
        QList<const char*> planted; // the first is the one used
    } cases[] = {
        {"en_GB", {2011, 9, 14}, {"Sep-14-2011.txt"}},
        {"en_GB", {2011, 9, 14}, {"Sept-14-2011.txt"}},
        {"de_DE", {2011, 12, 15}, {"Dez-15-2011.txt"}},
        {"de_DE", {2024, 3, 6}, {"Mrz-06-2024.txt"}},
        {"nl_NL", {2024, 1, 5}, {"jan-05-2024.txt"}},
        {"nl_NL", {2024, 3, 5}, {"mrt.-05-2024.txt"}},
        // Two names for one day: the name a new page gets, else the first in order.
        {"de_DE", {2011, 12, 15}, {"Dec-15-2011.txt", "Dez-15-2011.txt", "Dez.-15-2011.txt"}},
        {"de_DE", {2011, 12, 15}, {"Dez-15-2011.txt", "Dez.-15-2011.txt"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.planted.first());
        LocaleScope locale(c.locale);
        const QString folder = TestEnvironment::home() + QStringLiteral("/pages%1/").arg(++n);
        for (const char* name : c.planted)
            writeBytes(folder + utf8(name), QByteArray(name) + "\r\n");
        const QString found = folder + utf8(c.planted.first());

        // Before and after the folder was listed (a missed day lists it).
        for (bool listedFirst : {false, true}) {
            DayPageFolder pages(folder);
            if (listedFirst)
                pages.PagePath(c.day.addDays(-1));
            EXPECT_EQ(pages.PagePath(c.day), found);
            QString path;
            const DayPageText page = pages.Read(c.day, &path);
            EXPECT_TRUE(page.exists && page.ok);
            EXPECT_EQ(page.text, QString::fromUtf8(c.planted.first()) + "\r\n");
            EXPECT_EQ(path, found);
            EXPECT_EQ(DayPageFolder(folder).ReadText(c.day, &path), page.text);
            EXPECT_EQ(path, found);
        }
        // A day without a page gets the English name, whatever the locale; a file of the
        // day's name without ".txt" is no page.
        const QDate next = c.day.addDays(1);
        writeBytes(folder + DayFileName(next).chopped(4), "not a page\r\n");
        EXPECT_EQ(DayPageFolder(folder).PagePath(next), folder + DayFileName(next));
        EXPECT_TRUE(DayFileName(next).startsWith(
            QLocale::c().monthName(next.month(), QLocale::ShortFormat)));
        EXPECT_FALSE(DayPageFolder(folder).Read(next).exists);
    }
}

namespace
{

// Work's pages as the old program named them under de_DE, around Thursday 15 December 2011.
struct GermanPages : ::testing::Test {
    LocaleScope locale{"de_DE"};
    TDir dir{TestEnvironment::home() + QStringLiteral("/program/")};
    QTemporaryDir documents{TestEnvironment::home() + QStringLiteral("/docs-XXXXXX")};
    const QDate today{2011, 12, 15};
    const QDateTime now{today, QTime(10, 0)};

    QString calendar() const { return dir.DocumentsDir + QStringLiteral("work/calendar/"); }

    GermanPages()
    {
        dir.DocumentsDir = documents.path() + u'/';
        // The folder in lower case, as a case-blind file system kept it; Projects.txt says
        // "Work".
        writeBytes(calendar() + "Dez-15-2011.txt", "Heute\r\n");
        writeBytes(calendar() + "Dez-14-2011.txt", "Gestern\r\n//erledigt\r\n");
        writeBytes(calendar() + "Dez.-13-2011.txt", "Vorgestern\r\n");
        writeBytes(calendar() + "Dez-22-2011.txt", "Bald\r\n");
        writeBytes(dir.DocumentsDir + "Fun/calendar/Dez-15-2011.txt", "Kino\r\n");
    }
    QStringList names() const { return filesIn(calendar()); }
    static QStringList originalNames(QStringList more = {})
    {
        more << "Dez-14-2011.txt"
             << "Dez-15-2011.txt"
             << "Dez-22-2011.txt"
             << "Dez.-13-2011.txt";
        more.sort();
        return more;
    }
};

} // namespace

TEST_F(GermanPages, TheViewsShowOldPagesOfAFolderNamedInAnotherCase)
{
    const AgendaLists agenda = BuildAgenda(dir, "Work", 7, now);
    EXPECT_EQ(agenda.pastDue.lines(), (QStringList{AgendaPrefix(today.addDays(-2)) + "Vorgestern",
                                                   AgendaPrefix(today.addDays(-1)) + "Gestern"}));
    EXPECT_EQ(agenda.upcoming.lines(), (QStringList{AgendaPrefix(today) + "Heute",
                                                    AgendaPrefix(today.addDays(7)) + "Bald"}));
    EXPECT_TRUE(AgendaPrefix(today).startsWith("Dez.-15-2011 Do\t"));

    EXPECT_EQ(AllProjectsList(dir, {"Work", "Fun"}, today), "[Work]\rHeute\r\r[Fun]\rKino");
    EXPECT_EQ(OtherProjectsPane(dir, {"@Life", "Work", "Fun"}, 0, today, QString()),
              (QStringList{"[Work]", "Heute", "[Fun]", "Kino"}));
    // The editor of Work's own week leaves Work out of the pane.
    EXPECT_EQ(OtherProjectsPane(dir, {"Work", "Fun"}, 0, today, MadePagePath(dir, "Work", today)),
              (QStringList{"[Fun]", "Kino"}));
    EXPECT_EQ(MadePagePath(dir, "Work", today), calendar() + "Dez-15-2011.txt");

    // A click in the agenda ticks the item in the page it came from.
    ASSERT_TRUE(ToggleAgendaLine(dir, "Work", agenda.pastDue.lines().at(1)));
    EXPECT_EQ(readBytes(calendar() + "Dez-14-2011.txt"), "//Gestern\r\n//erledigt\r\n");
    EXPECT_EQ(names(), originalNames());
    EXPECT_EQ(QDir(dir.DocumentsDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{"Fun", "work"}));
}

TEST_F(GermanPages, MovingItemsRewritesOldPagesInPlace)
{
    const RescheduleResult r = Reschedule(dir, {"Work", "Fun"}, 7, today);
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(r.movedItems, 2);
    EXPECT_EQ(readBytes(calendar() + "Dez-15-2011.txt"), "Heute\r\nGestern\r\nVorgestern\r\n");
    EXPECT_EQ(readBytes(calendar() + "Dez-14-2011.txt"), "//erledigt\r\n");
    EXPECT_EQ(readBytes(calendar() + "Dez.-13-2011.txt"), "");
    EXPECT_EQ(names(), originalNames());

    // The editor's "Move Unchecked" from next week's day into its own page.
    const QString own = MadePagePath(dir, "Work", today.addDays(6));
    const MoveUncheckedResult moved =
        MoveUnchecked(ProjectFolders(dir, "Work").EnsureCalendarDir(), {today.addDays(7)}, {"Eigen"}, own);
    EXPECT_TRUE(moved.moved);
    EXPECT_EQ(readBytes(calendar() + "Dez-22-2011.txt"), "");
    EXPECT_EQ(own, calendar() + "Dec-21-2011.txt");
    EXPECT_EQ(readBytes(own), "Eigen\r\nBald\r\n");

    EXPECT_TRUE(
        CheckAllPastDue(dir, "Work", 7, QDateTime(today.addDays(1), QTime(9, 0))).isEmpty());
    EXPECT_EQ(readBytes(calendar() + "Dez-15-2011.txt"),
              "//Heute\r\n//Gestern\r\n//Vorgestern\r\n");
    EXPECT_EQ(names(), originalNames({"Dec-21-2011.txt"}));
    EXPECT_FALSE(QFileInfo::exists(dir.DocumentsDir + "Work"));
}

TEST(FolderCase, AProjectFolderDifferingOnlyInCaseIsTheProjects)
{
    const QString docs = TestEnvironment::home() + QStringLiteral("/case/");
    const struct {
        QStringList folders;
        const char* name;
        const char* found;
    } cases[] = {
        {{"work"}, "Work", "work"},
        {{"Work", "work"}, "Work", "Work"},
        // Two that differ only in case: neither is more the project's than the other.
        {{"WORK", "work"}, "Work", "Work"},
        {{"Works"}, "Work", "Work"},
        {{}, "Work", "Work"},
        {{"café"}, "CAFÉ", "café"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString parent = docs + QString::number(++n) + u'/';
        QDir().mkpath(parent);
        for (const QString& folder : c.folders)
            QDir().mkpath(parent + folder);
        EXPECT_EQ(TDir::FolderIgnoringCase(parent, utf8(c.name)), parent + utf8(c.found) + u'/')
            << c.folders.join(u',').toStdString();
    }

    // The planner's own ways in use the folder there is and never make the twin.
    TDir dir(TestEnvironment::home() + QStringLiteral("/program/"));
    dir.DocumentsDir = docs + QStringLiteral("1/");
    EXPECT_EQ(ProjectFolders(dir, "Work").EnsureCalendarDir(), dir.DocumentsDir + "work/calendar/");
    ProjectList list(dir);
    list.entries = QStringList{"  Work "};
    EXPECT_EQ(list.EntryFolder(0), dir.DocumentsDir + "work/");
    EXPECT_TRUE(list.EnsureEntryFolders(0));
    EXPECT_EQ(QDir(dir.DocumentsDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{"work"});
    EXPECT_EQ(QDir(dir.DocumentsDir + "work").entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{"calendar", "collect", "data"}));
    // Subfolders of another case, too.
    for (const char* sub : {"7/Home/Calendar", "7/Home/Data", "7/Home/Collect"})
        QDir().mkpath(docs + QLatin1String(sub));
    dir.DocumentsDir = docs + QStringLiteral("7/");
    const ProjectFolders home(dir, "home");
    EXPECT_EQ(home.CalendarDir(), dir.DocumentsDir + "Home/Calendar/");
    EXPECT_EQ(home.DataDir(), dir.DocumentsDir + "Home/Data/");
    EXPECT_EQ(home.CollectDir(), dir.DocumentsDir + "Home/Collect/");
    EXPECT_EQ(MadePagePath(dir, "home", QDate(2024, 1, 5)),
              dir.DocumentsDir + "Home/Calendar/Jan-05-2024.txt");
    EXPECT_TRUE(home.EnsureProjectFolders());
    EXPECT_EQ(QDir(dir.DocumentsDir + "Home").entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{"Calendar", "Collect", "Data"}));
}
