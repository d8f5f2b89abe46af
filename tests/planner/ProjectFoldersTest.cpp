/*
 * Checks how ProjectFolders builds every path of a project from a TDir and a name without creating
 * anything until an Ensure call. It checks that a name which cannot be one folder yields empty
 * paths and creates nothing. It also checks that ItemDetailsIndex answers item lookups from one
 * listing of the calendar folder, taken at Read.
 */
#include "planner/ProjectFolders.h"

#include "foundation/Error.h"
#include "foundation/PlannerDir.h"
#include "planner/DayPage.h"
#include "tests/planner/PagesFixture.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace taldrin;

namespace
{

// Reuses PagesFixture so each test gets its own temporary documents folder.
struct Folders : PagesFixture {
};

QStringList subfolders(const QString& folder)
{
    // Only folder names, sorted, with no "." and "..", so expectations compare exact lists.
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST_F(Folders, ProjectPathsAreBuiltWithoutTouchingTheDiskUntilEnsured)
{
    const ProjectFolders home(dir, QStringLiteral("@Home"));
    EXPECT_TRUE(home.Usable());
    EXPECT_EQ(home.ProjectDir(), dir.DocumentsDir + "@Home/");
    EXPECT_EQ(home.CalendarDir(), dir.DocumentsDir + "@Home/calendar/");
    EXPECT_EQ(home.DataDir(), dir.DocumentsDir + "@Home/data/");
    EXPECT_EQ(home.CollectDir(), dir.DocumentsDir + "@Home/collect/");
    // The details file name is the item text with "//", spaces and punctuation dropped: "//Call
    // Bob: re 1/2" becomes "CallBobre12.txt".
    EXPECT_EQ(home.ItemDetailsPath("//Call Bob: re 1/2"),
              dir.DocumentsDir + "@Home/calendar/CallBobre12.txt");
    EXPECT_EQ(home.Pages().PagePath(QDate(2024, 1, 5)),
              dir.DocumentsDir + "@Home/calendar/Jan-05-2024.txt");
    // Up to here only paths were asked for, so no folder exists yet.
    EXPECT_TRUE(subfolders(dir.DocumentsDir).isEmpty());

    // A selection makes the folder with data/ and collect/; the week view makes calendar/.
    EXPECT_TRUE(home.EnsureProjectFolders());
    EXPECT_EQ(subfolders(home.ProjectDir()), (QStringList{"collect", "data"}));
    EXPECT_EQ(home.EnsureCalendarDir(), dir.DocumentsDir + "@Home/calendar/");
    EXPECT_EQ(subfolders(home.ProjectDir()), (QStringList{"calendar", "collect", "data"}));
    // General pages sit directly in DBDir, with no project folder.
    EXPECT_EQ(ProjectFolders::General(dir).PagePath(QDate(2024, 1, 5)),
              dir.DBDir + "Jan-05-2024.txt");
}

TEST_F(Folders, ANameThatCannotBeAFolderGetsNoPathsAndNothingIsMade)
{
    // A page placed in the documents folder itself; for every bad name below, Read must still
    // report that no page exists.
    writeBytes(dir.DocumentsDir + "Jan-05-2024.txt", "not any project's page\r\n");
    for (const char* bad : {"..", "../outside", "", "  ", "a/b", "."}) {
        const ProjectFolders folders(dir, QString::fromLatin1(bad));
        EXPECT_FALSE(folders.Usable()) << bad;
        EXPECT_EQ(folders.ProjectDir(), QString()) << bad;
        EXPECT_EQ(folders.CalendarDir(), QString()) << bad;
        EXPECT_EQ(folders.ItemDetailsPath("x"), QString()) << bad;
        EXPECT_FALSE(folders.EnsureProjectFolders()) << bad;
        EXPECT_EQ(folders.EnsureCollectDir(), QString()) << bad;
        // EnsureCalendarDir throws TError for a bad name, while EnsureCollectDir returns an empty
        // path.
        EXPECT_THROW(folders.EnsureCalendarDir(), TError) << bad;
        DayPageFolder pages = folders.Pages();
        EXPECT_EQ(pages.PagePath(QDate(2024, 1, 5)), QString()) << bad;
        EXPECT_FALSE(pages.Read(QDate(2024, 1, 5)).exists) << bad;
    }
    EXPECT_TRUE(subfolders(dir.DocumentsDir).isEmpty());
    // The documents folder lies in HOME, so "../outside" would have been HOME/outside; it must not
    // exist.
    EXPECT_FALSE(QFileInfo::exists(TestEnvironment::home() + "/outside"));
}

TEST_F(Folders, TheDetailsIndexAnswersFromOneListingOfTheCalendarFolder)
{
    const ProjectFolders work(dir, QStringLiteral("Work"));
    writeBytes(work.EnsureCalendarDir() + "CallBobre12.txt", "step one\r\n");
    ItemDetailsIndex index;
    // Has is false before any Read, even though the file is on disk.
    EXPECT_FALSE(index.Has("Call Bob: re 1/2")); // nothing read yet
    index.Read(work);
    EXPECT_EQ(index.Project(), QStringLiteral("Work"));
    EXPECT_TRUE(index.Has("Call Bob: re 1/2"));
    EXPECT_TRUE(index.Has("//Call Bob: re 1/2")); // the ticked item shares its key
    EXPECT_FALSE(index.Has("Call Ann"));
    // A file made later counts from the next reading on: painting never looks at the disk.
    writeBytes(work.CalendarDir() + "CallAnn.txt", "step\r\n");
    EXPECT_FALSE(index.Has("Call Ann"));
    index.Read(work);
    EXPECT_TRUE(index.Has("Call Ann"));
    // Reading a project that has no folder leaves the index with no keys.
    index.Read(ProjectFolders(dir, QStringLiteral("Fun"))); // no folder at all
    EXPECT_FALSE(index.Has("Call Ann"));
    index.Clear();
    // Clear also forgets which project was read.
    EXPECT_EQ(index.Project(), QString());
}
