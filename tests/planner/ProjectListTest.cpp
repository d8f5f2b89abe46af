/*
 * Checks ProjectList and the free functions around it. It covers the built-in list, category and
 * caption rules, saving as CRLF lines with a backup once there are more than two entries, and
 * refusing to write a blank list. It also covers rebuilding from folders, name checks, making
 * entry folders, deleting to the desktop trash or for good, and which entry is selected after a
 * delete. Every path lies under the test HOME.
 */
#include "planner/ProjectList.h"

#include "foundation/Error.h"
#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace taldrin;

namespace
{

struct ProjectListFixture : ::testing::Test {
    TDir dir{TestEnvironment::home() + QStringLiteral("/program/")};
    ProjectList list{dir};

    // Reads the raw bytes, so tests see the exact line ends that were written.
    QByteArray bytes(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // The desktop trash of the test HOME.
    static QString trash()
    {
        // Tests look under this folder's files/ and info/ for what a delete moved there.
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
               QStringLiteral("/Trash/");
    }
};

} // namespace

TEST_F(ProjectListFixture, StartsWithTheBuiltInList)
{
    // Thirteen entries, with empty strings as the gaps between groups.
    EXPECT_EQ(list.entries,
              (QStringList{"@Life", "Work", "Family", "Fun", "", "@Projects", "Project1",
                           "Project2", "Project3", "", "@School", "Math", "English"}));
    // With no projects file yet, loading fails and the built-in entries stay.
    EXPECT_FALSE(list.LoadFromFile());
    EXPECT_EQ(list.entries.size(), 13);
}

TEST_F(ProjectListFixture, EntryKindsAndCaptions)
{
    EXPECT_TRUE(IsCategory(QStringLiteral("@Life")));
    // An "@" anywhere in the entry makes it a category, not only a leading one.
    EXPECT_TRUE(IsCategory(QStringLiteral("Home@Work")));
    EXPECT_FALSE(IsCategory(QStringLiteral("Work")));
    EXPECT_EQ(ProjectName(QStringLiteral("  Work  ")), QStringLiteral("Work"));
    // Every "@" is removed for captions: "@Li@fe" gives "Life".
    const ProjectCaptions c = CaptionsForProject(QStringLiteral("@Li@fe"));
    EXPECT_EQ(c.files, QStringLiteral("Life Files"));
    EXPECT_EQ(c.todo, QStringLiteral("Life To Do"));
    EXPECT_EQ(c.notes, QStringLiteral("Life Notes"));
    EXPECT_EQ(c.overview, QStringLiteral("Life Overview"));
}

TEST_F(ProjectListFixture, SaveWritesTheBackupOnlyForMoreThanTwoEntries)
{
    list.entries = {QStringLiteral("@A"), QStringLiteral("B")};
    ASSERT_TRUE(list.Save());
    // Each entry is written as a line ending in CRLF, including the last one.
    EXPECT_EQ(bytes(list.ProjectsPath()), QByteArray("@A\r\nB\r\n"));
    EXPECT_FALSE(QFileInfo::exists(list.BackupPath()));

    list.entries << QStringLiteral("C");
    ASSERT_TRUE(list.Save());
    EXPECT_EQ(bytes(list.BackupPath()), QByteArray("@A\r\nB\r\nC\r\n"));
}

TEST_F(ProjectListFixture, BlankListIsNeverWrittenOverTheFile)
{
    list.entries = {QStringLiteral("Keep")};
    ASSERT_TRUE(list.Save());
    // A list of only blanks is not written, and neither is edited text of blank lines. The earlier
    // one-entry file survives both attempts.
    list.entries = {QStringLiteral("  "), QString(), QStringLiteral(" ")};
    list.Save();
    EXPECT_FALSE(list.SaveEditedText(QStringLiteral("  \n \n")));
    EXPECT_EQ(bytes(list.ProjectsPath()), QByteArray("Keep\r\n"));
    ASSERT_TRUE(list.LoadFromFile());
    EXPECT_EQ(list.entries, QStringList{QStringLiteral("Keep")});
}

TEST_F(ProjectListFixture, SaveFailureNamesTheFile)
{
    QDir(dir.ConfigDir).removeRecursively();
    // A file where the folder should be makes every write fail.
    TextFile::writeText(dir.ConfigDir.chopped(1), QStringLiteral("x"));
    QString failed;
    EXPECT_FALSE(list.Save(&failed));
    // The path that could not be written comes back through the out parameter.
    EXPECT_EQ(failed, list.ProjectsPath());
}

TEST_F(ProjectListFixture, UserBackupRoundTrip)
{
    EXPECT_FALSE(list.LoadFromUserBackup()); // none yet: nothing changes
    EXPECT_EQ(list.entries.size(), 13);
    list.entries = {QStringLiteral("@Mine"), QStringLiteral("One")};
    ASSERT_TRUE(list.WriteUserBackup());
    // After Reset, loading the user backup restores the entries and also rewrites the projects
    // file.
    list.Reset();
    ASSERT_TRUE(list.LoadFromUserBackup());
    EXPECT_EQ(list.entries, (QStringList{"@Mine", "One"}));
    EXPECT_EQ(bytes(list.ProjectsPath()), QByteArray("@Mine\r\nOne\r\n"));
}

TEST_F(ProjectListFixture, RebuildAppendsEverySubfolderOfTheDocumentsFolder)
{
    // Two subfolders plus one plain file are made. Rebuild appends every subfolder sorted by name
    // and skips the file, and the reread shows the result was saved.
    for (const char* f : {"Work", "Family", "My Stuff"})
        QDir().mkpath(dir.DocumentsDir + QString::fromLatin1(f));
    TextFile::writeText(dir.DocumentsDir + QStringLiteral("note.txt"), QStringLiteral("x"));
    list.entries = {QStringLiteral("@Life")};
    list.Rebuild();
    // Journal and Decision are made by TDir and are listed too.
    const QStringList expected{"@Life", "Decision", "Family", "Journal", "My Stuff", "Work"};
    EXPECT_EQ(list.entries, expected);
    ProjectList reread(dir);
    ASSERT_TRUE(reread.LoadFromFile());
    EXPECT_EQ(reread.entries, expected);
}

TEST_F(ProjectListFixture, FolderNamesMustBeOnePlainComponent)
{
    // Surrounding blanks and dots inside a name are allowed. Empty or blank names, "." or "..",
    // names with a "/", and a 300-character name are refused.
    for (const char* good : {"Work", "@Life", "My Project", "Home@Work", " Work ", "a.b", "..."})
        EXPECT_TRUE(FolderNameProblem(QString::fromLatin1(good)).isEmpty()) << good;
    for (const char* bad : {"", " ", ".", "..", " .. ", "a/b", "/etc", "../x"})
        EXPECT_FALSE(FolderNameProblem(QString::fromLatin1(bad)).isEmpty()) << bad;
    EXPECT_FALSE(FolderNameProblem(QString(300, u'x')).isEmpty());

    EXPECT_EQ(CheckProjectList({"@Life", "", "  ", "Work"}), std::nullopt);
    const auto problem = CheckProjectList({"@Life", "Work", "../Home", ".."});
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->line, 3);
    EXPECT_EQ(problem->Message(),
              QStringLiteral("Line 3: \"../Home\" cannot be a project name: it holds a \"/\", "
                             "and names become folder names."));
}

TEST_F(ProjectListFixture, SelectingCreatesTheEntryFoldersButNeverForABadName)
{
    // " Work " is trimmed to the folder Work. ".." and the empty entry get no folders and an empty
    // EntryFolder.
    list.entries = {QStringLiteral(" Work "), QStringLiteral(".."), QString()};
    EXPECT_TRUE(list.EnsureEntryFolders(0));
    EXPECT_TRUE(QFileInfo(dir.DocumentsDir + QStringLiteral("Work/data")).isDir());
    EXPECT_TRUE(QFileInfo(dir.DocumentsDir + QStringLiteral("Work/collect")).isDir());
    EXPECT_FALSE(list.EnsureEntryFolders(1));
    EXPECT_FALSE(list.EnsureEntryFolders(2));
    EXPECT_TRUE(list.EntryFolder(1).isEmpty());
}

TEST_F(ProjectListFixture, DeleteMovesTheFolderTreeToTheTrashAndRemovesTheEntry)
{
    list.entries = {QStringLiteral("@Life"), QStringLiteral("Work")};
    QDir().mkpath(dir.DocumentsDir + QStringLiteral("Work/calendar"));
    TextFile::writeText(dir.DocumentsDir + QStringLiteral("Work/calendar/Jan-01-2024.txt"),
                        QStringLiteral("A"));
    // The folder tree goes into the trash's files/ with an info file beside it, and the entry
    // leaves the list.
    EXPECT_EQ(list.DeleteEntry(1), ProjectList::DeleteOutcome::Trashed);
    EXPECT_EQ(list.entries, QStringList{QStringLiteral("@Life")});
    EXPECT_FALSE(QFileInfo::exists(dir.DocumentsDir + QStringLiteral("Work")));
    EXPECT_EQ(bytes(trash() + QStringLiteral("files/Work/calendar/Jan-01-2024.txt")),
              QByteArray("A"));
    EXPECT_TRUE(QFileInfo::exists(trash() + QStringLiteral("info/Work.trashinfo")));
}

TEST_F(ProjectListFixture, WithoutATrashNothingChangesUntilDeletedForGood)
{
    // A file where the trash folder should be: the desktop trash cannot take anything.
    writeBytes(trash().chopped(1), "not a folder");
    const QString outside = TestEnvironment::home() + QStringLiteral("/precious");
    QDir().mkpath(outside);
    TextFile::writeText(outside + QStringLiteral("/keep.txt"), QStringLiteral("x"));
    QDir().mkpath(dir.DocumentsDir + QStringLiteral("Work/collect"));
    ASSERT_TRUE(QFile::link(outside, dir.DocumentsDir + QStringLiteral("Work/collect/linked")));
    list.entries = {QStringLiteral("@Life"), QStringLiteral("Work")};

    // The trash location is a plain file here, so the delete changes neither the list nor the
    // disk.
    EXPECT_EQ(list.DeleteEntry(1), ProjectList::DeleteOutcome::TrashUnavailable);
    EXPECT_EQ(list.entries.size(), 2);
    EXPECT_TRUE(QFileInfo(dir.DocumentsDir + QStringLiteral("Work/collect/linked")).isSymLink());

    // Deleting for good removes the folder. The symbolic link inside it is removed rather than
    // followed, so the linked folder's file survives.
    EXPECT_EQ(list.DeleteEntry(1, ProjectList::DeleteMode::ForGood),
              ProjectList::DeleteOutcome::DeletedForGood);
    EXPECT_EQ(list.entries, QStringList{QStringLiteral("@Life")});
    EXPECT_FALSE(QFileInfo::exists(dir.DocumentsDir + QStringLiteral("Work")));
    // A link inside the project is removed, not followed.
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));
}

TEST_F(ProjectListFixture, DeleteQuestionsNameTheProject)
{
    EXPECT_EQ(DeleteProjectQuestion(QStringLiteral("Work")),
              QStringLiteral("Are you sure you want to delete the project \"Work\"? All project "
                             "data will be moved to the trash."));
    EXPECT_EQ(DeleteForGoodQuestion(QStringLiteral("Work"), QStringLiteral("/d/Work/")),
              QStringLiteral("The project \"Work\" cannot be moved to the trash here. Delete it "
                             "for good? Its folder /d/Work/ and everything in it will be lost."));
}

TEST(ProjectSelection, AfterADeleteTheNextUsableEntryIsSelectedElseTheFirst)
{
    // The expected choice starts at the removed index and takes the first usable entry, which is
    // not blank and is a valid folder name. If none remains after it, the search starts again from
    // the top, and -1 means nothing usable is left.
    struct Case {
        QStringList entries; // after the delete
        int removed;
        int selected;
    };
    const QStringList builtIn = [] {
        QStringList l = BuiltInProjectList();
        l.removeAt(1); // Work
        return l;
    }();
    for (const Case& c : {
             // Row two: with Work removed, index 3 is a gap, so index 4, @Projects, is chosen.
             Case{builtIn, 1, 1},                    // Family took Work's place
             Case{builtIn, 3, 4},                    // a gap is passed over: @Projects
             Case{{"@Life", "Work"}, 2, 0},          // the last one went: the first
             Case{{"", "  ", "Work"}, 3, 2},         // from the top, gaps passed over
             Case{{"@Life", "..", "", "Fun"}, 1, 3}, // a name that is no folder is passed over
             Case{{"", ".."}, 0, -1},                // nothing usable is left
             Case{{}, 0, -1},
         })
        EXPECT_EQ(EntryToSelectAfterDelete(c.entries, c.removed), c.selected)
            << c.entries.join(u'|').toStdString() << " removed " << c.removed;
}

TEST_F(ProjectListFixture, DeleteRefusesNamesOutsideTheDocumentsFolder)
{
    QDir().mkpath(dir.DocumentsDir + QStringLiteral("Work"));
    list.entries = {QStringLiteral(".."), QStringLiteral(" . ")};
    // ".." and " . " throw TError, and neither the list nor the Work folder changes.
    EXPECT_THROW(list.DeleteEntry(0), TError);
    EXPECT_THROW(list.DeleteEntry(1), TError);
    EXPECT_EQ(list.entries.size(), 2);
    EXPECT_TRUE(QFileInfo::exists(dir.DocumentsDir + QStringLiteral("Work")));
}

TEST_F(ProjectListFixture, DeleteOfALinkedProjectRemovesOnlyTheLink)
{
    const QString outside = TestEnvironment::home() + QStringLiteral("/precious");
    QDir().mkpath(outside);
    TextFile::writeText(outside + QStringLiteral("/keep.txt"), QStringLiteral("x"));
    ASSERT_TRUE(QFile::link(outside, dir.DocumentsDir + QStringLiteral("Linked")));
    list.entries = {QStringLiteral("Linked")};
    // The project folder is a symbolic link. Deleting removes only the link, and the linked
    // folder's file stays.
    list.DeleteEntry(0);
    EXPECT_TRUE(list.entries.isEmpty());
    EXPECT_FALSE(QFileInfo(dir.DocumentsDir + QStringLiteral("Linked")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));
}

TEST_F(ProjectListFixture, DeleteErrorStillRemovesTheEntry)
{
    list.entries = {QStringLiteral("Never made")};
    // The entry has no folder, so the delete throws, yet the entry is still removed from the list.
    EXPECT_THROW(list.DeleteEntry(0), TError);
    EXPECT_TRUE(list.entries.isEmpty());
}
