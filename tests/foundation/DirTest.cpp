/*
 * Tests taldrin::TDir, which builds a program's folder tree from a program directory and the
 * profile home, along with the TDirBase copy helper and the shell helpers. Each test works in the
 * TestEnvironment home. A ScriptedDesktop created in a test records the questions asked and the
 * paths opened, and hands out the answers and folders queued in it.
 */
#include "foundation/Error.h"
#include "foundation/PlannerDir.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QString home()
{
    return TestEnvironment::home();
}

// Creates the parent folders first, so a nested path can be written in one call. A failed ASSERT
// here returns only from this helper, not from the test.
void touch(const QString& path, const QByteArray& bytes = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(PlannerDir, FreshProfileGetsTheWholeTree)
{
    // Constructing TDir creates the folders. The loop checks both each path and that the folder
    // now exists.
    const taldrin::TDir dir(home() + "/prog");
    // Every expected path ends with "/". Program files sit under the program folder, data under
    // .local/share, and projects under Documents/@Planner.
    const QString data = home() + "/.local/share/Quorvane/Taldrin/";
    const QString docs = home() + "/Documents/@Planner/";
    const struct {
        QString field;
        QString path;
    } folders[] = {
        {dir.ProgramDir, home() + "/prog/"},
        {dir.CompanyDir, home() + "/.local/share/Quorvane/"},
        {dir.DataDir, data},
        {dir.DBDir, data + "DB/"},
        {dir.ConfigDir, data + "Config/"},
        {dir.LogDir, data + "Log/"},
        {dir.BuildDir, data + "Build/"},
        {dir.HelpDir, home() + "/prog/Help/"},
        {dir.DocumentsDir, docs},
        {dir.JournalDir, docs + "Journal/"},
        {dir.DecisionDir, docs + "Decision/"},
    };
    for (const auto& f : folders) {
        EXPECT_EQ(f.field, f.path);
        EXPECT_TRUE(QFileInfo(f.path).isDir()) << f.path.toStdString();
    }
    // UserDBDir stays empty until a TConfig sets it.
    EXPECT_TRUE(dir.UserDBDir.isEmpty());
}

TEST(PlannerDir, AFolderThatCannotBeMadeStaysMissingSilently)
{
    // A plain file where the data folder should be.
    touch(home() + "/.local/share/Quorvane/Taldrin", "not a folder");
    // A plain file named like the data folder blocks every folder beneath it. Construction still
    // succeeds and leaves those folders missing, while the Documents tree is made as usual.
    const taldrin::TDir dir(home() + "/prog");
    EXPECT_FALSE(QFileInfo(dir.ConfigDir).isDir());
    EXPECT_TRUE(QFileInfo(dir.JournalDir).isDir());
}

TEST(PlannerDir, PathHelpers)
{
    // A "/" is added only when the path lacks one. CopyPathForm drops the trailing "/".
    EXPECT_EQ(taldrin::TDir::WithTrailingBackslash("/a/b"), "/a/b/");
    EXPECT_EQ(taldrin::TDir::WithTrailingBackslash("/a/b/"), "/a/b/");
    EXPECT_EQ(taldrin::TDir::CopyPathForm("/home/u/@Planner/"), "/home/u/@Planner");
}

TEST(PlannerDir, ListSubfoldersQuotesFolderNamesOnly)
{
    const QString root = home() + "/list";
    QDir().mkpath(root + "/Garden");
    QDir().mkpath(root + "/My Project");
    QDir().mkpath(root + "/.hidden");
    touch(root + "/Projects.txt");
    // Only folders are listed, and hidden ones are skipped. Names are quoted and joined with
    // commas. The pattern ignores case, so "g*" matches Garden. A root with a trailing "/" works
    // the same, and no match gives an empty string.
    EXPECT_EQ(taldrin::TDir::ListSubfolders(root, "*"), "\"Garden\",\"My Project\"");
    EXPECT_EQ(taldrin::TDir::ListSubfolders(root + "/", "g*"), "\"Garden\"");
    EXPECT_EQ(taldrin::TDir::ListSubfolders(root, "zz*"), "");
}

TEST(PlannerDir, DeleteFolderRemovesTheWholeProject)
{
    taldrin::TDir dir(home() + "/prog");
    const QString project = dir.DocumentsDir + "Garden/";
    for (const char* file :
         {"calendar/Jan-05-2024.txt", "data/notes.txt", "collect/a.pdf", "x.txt"})
        touch(project + file);
    // Removes nested folders and files in one call and leaves the parent in place. A second call
    // on the vanished folder raises TError.
    taldrin::TDir::DeleteFolder(project);
    EXPECT_FALSE(QFileInfo::exists(project));
    EXPECT_TRUE(QFileInfo(dir.DocumentsDir).isDir());
    EXPECT_THROW(taldrin::TDir::DeleteFolder(project), TError);
}

TEST(Dir, CopyTreeCopiesAFolderIntoAnExistingOne)
{
    const QString src = home() + "/ship/DB/";
    touch(src + "food.db", "db");
    touch(src + "sub/more.txt", "more");
    const QString dest = home() + "/data/";
    QDir().mkpath(dest);
    // Folder paths end with "/": the copy is still dest/DB, not the contents loose in dest.
    EXPECT_TRUE(TDirBase::CopyTree(src, dest, 'N'));
    EXPECT_TRUE(QFileInfo(dest + "DB/food.db").isFile());
    EXPECT_TRUE(QFileInfo(dest + "DB/sub/more.txt").isFile());
    EXPECT_FALSE(QFileInfo::exists(dest + "food.db"));
    // Into itself: refused instead of growing forever.
    EXPECT_FALSE(TDirBase::CopyTree(home() + "/ship", home() + "/ship/DB", 'N'));
    EXPECT_FALSE(TDirBase::CopyTree(home() + "/missing", dest, 'N'));
}

TEST(Dir, CopyTreeAsksBeforeReplacingWithY)
{
    ScriptedDesktop desk;
    const QString src = home() + "/src/";
    touch(src + "a.txt", "new");
    touch(home() + "/dst/src/a.txt", "old");
    desk.answers = {Desktop::Answer::Cancel};
    // With 'Y', an existing target file brings up exactly one question. A Cancel answer makes the
    // copy return false and keeps the old content.
    EXPECT_FALSE(TDirBase::CopyTree(src, home() + "/dst", 'Y'));
    EXPECT_EQ(desk.asked.size(), 1);
    QFile kept(home() + "/dst/src/a.txt");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
}

TEST(Dir, ShellActionsGoThroughTheDesktop)
{
    ScriptedDesktop desk;
    taldrin::TDir::OpenUrl("https://example.org/");
    taldrin::TDir::OpenFolder("/tmp/x/");
    taldrin::TDir::OpenDocument("/tmp/x/a.pdf");
    desk.folders = {"/picked"};
    EXPECT_EQ(taldrin::TDir::PickFolder("Pick"), "/picked");
    // Each of the three open calls is recorded. PickFolder returns the queued folder and is not
    // counted among the opened paths.
    EXPECT_EQ(desk.opened.size(), 3);
    EXPECT_TRUE(desk.opened.at(0).contains("https://example.org/"));
}

TEST(PlannerDir, ShellFileOperations)
{
    ScriptedDesktop desk;
    const QString root = home() + "/ops/";
    touch(root + "a.txt", "a");
    using Op = taldrin::TDir::FileOperation;
    // Rename and Move run without asking when the flags are 0. Moving onto a folder path keeps the
    // file's name inside it.
    EXPECT_TRUE(taldrin::TDir::ShellFileOperation(root + "a.txt", root + "b.txt", 0, Op::Rename));
    EXPECT_TRUE(QFileInfo(root + "b.txt").isFile());
    QDir().mkpath(root + "into");
    EXPECT_TRUE(taldrin::TDir::ShellFileOperation(root + "b.txt", root + "into/", 0, Op::Move));
    EXPECT_TRUE(QFileInfo(root + "into/b.txt").isFile());
    // Deleting asks first; a refusal keeps the file.
    desk.answers = {Desktop::Answer::Cancel};
    // Delete asks first unless NoConfirmation is given, and the question names the folder in
    // quotes.
    EXPECT_FALSE(taldrin::TDir::ShellFileOperation(root + "into/", "", 0, Op::Delete));
    EXPECT_TRUE(QFileInfo(root + "into/b.txt").isFile());
    EXPECT_TRUE(desk.texts().constFirst().contains("\"into\""));
    EXPECT_TRUE(taldrin::TDir::ShellFileOperation(root + "into/", "",
                                                  taldrin::TDir::NoConfirmation, Op::Delete));
    EXPECT_FALSE(QFileInfo::exists(root + "into"));
}
