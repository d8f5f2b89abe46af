// The collected-files folder: new text files, names that stay in the folder, drops.
#include "planner/notes/CollectedFiles.h"

#include "foundation/TextFile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace taldrin;
namespace CF = taldrin::CollectedFiles;

namespace
{

// Each test gets a fresh temporary project folder under the test home, with an empty collect
// subfolder inside it; the trailing slash on collect lets tests append file names directly.
struct CollectFixture : ::testing::Test {
    QTemporaryDir project{TestEnvironment::home() + QStringLiteral("/proj-XXXXXX")};
    QString collect = project.path() + QStringLiteral("/collect/");
    CollectFixture() { QDir().mkpath(collect); }
    QStringList listing() const
    {
        // Lists every entry, hidden ones included, sorted by name, so a test can compare the whole
        // folder against one exact list.
        return QDir(collect).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                       QDir::Name);
    }
};

} // namespace

TEST_F(CollectFixture, NewTextFileTakesTheFirstFreeNameAndNeverOverwrites)
{
    // Three calls on an empty folder must each create a file, numbered upward from 1.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CF::NewTextFile(collect).outcome, CF::NewFileResult::Created);
    EXPECT_EQ(listing(), (QStringList{"New File1.txt", "New File2.txt", "New File3.txt"}));
    // A new file is not empty: it holds one space and a CRLF line end.
    EXPECT_EQ(readBytes(collect + QStringLiteral("New File2.txt")), QByteArray(" \r\n"));

    // Giving file 2 known bytes and removing file 1 checks two rules: the lowest free number is
    // taken again, and an existing file is never replaced.
    writeBytes(collect + QStringLiteral("New File2.txt"), "mine");
    QFile::remove(collect + QStringLiteral("New File1.txt"));
    EXPECT_EQ(CF::NewTextFile(collect).path, collect + QStringLiteral("New File1.txt"));
    // With names 1 to 20 all present, the next call reports AllNamesTaken and creates no 21st
    // file, so the numbering stops at 20.
    for (int n = 4; n <= 20; ++n)
        writeBytes(collect + QStringLiteral("New File%1.txt").arg(n), "taken");
    const CF::NewFileResult full = CF::NewTextFile(collect);
    EXPECT_EQ(full.outcome, CF::NewFileResult::AllNamesTaken);
    // Still 20 entries, so the full case wrote nothing.
    EXPECT_EQ(listing().size(), 20);
    EXPECT_EQ(readBytes(collect + QStringLiteral("New File2.txt")), QByteArray("mine"));
}

TEST_F(CollectFixture, RenameNeverLeavesTheFolderNorReplacesAnItem)
{
    writeBytes(collect + QStringLiteral("a.txt"), "a");
    writeBytes(collect + QStringLiteral("b.txt"), "b");
    writeBytes(collect + QStringLiteral("sub/deep.txt"), "deep");
    const QString a = collect + QStringLiteral("a.txt");
    // Each bad name must fail with a non-empty refusal: empty, blanks only, the two dot names, or
    // any name holding a forward or back slash.
    for (const QString& bad :
         {QString(), QStringLiteral("  "), QStringLiteral(".."), QStringLiteral("."),
          QStringLiteral("../x.txt"), QStringLiteral("sub/x.txt"), QStringLiteral("..\\x.txt")}) {
        const CF::ActionResult r = CF::Rename(a, bad, collect);
        EXPECT_FALSE(r.ok) << bad.toStdString();
        EXPECT_FALSE(r.refusal.isEmpty()) << bad.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(a));
    // No file may have escaped into the project folder above collect.
    EXPECT_EQ(QDir(project.path()).entryList(QDir::Files), QStringList());

    // A name already in use fails with a status that names the source path, and the existing file
    // keeps its bytes.
    const CF::ActionResult taken = CF::Rename(a, QStringLiteral("b.txt"), collect);
    EXPECT_FALSE(taken.ok);
    EXPECT_EQ(taken.status, QStringLiteral("not renamed: ") + a);
    EXPECT_EQ(readBytes(collect + QStringLiteral("b.txt")), QByteArray("b"));

    // Nothing outside the folder is touched, not even the folder itself.
    const QString outside = project.path() + QStringLiteral("/money.txt");
    writeBytes(outside, "x");
    // A path outside collect, and collect itself, are refused by both rename and delete.
    EXPECT_FALSE(CF::Rename(outside, QStringLiteral("y.txt"), collect).ok);
    EXPECT_FALSE(CF::Rename(collect, QStringLiteral("y"), collect).ok);
    EXPECT_FALSE(CF::Delete(outside, collect).ok);
    EXPECT_TRUE(QFileInfo::exists(outside));

    // The menu's rename moves an item of a subfolder up into the folder.
    ASSERT_TRUE(
        CF::Rename(collect + QStringLiteral("sub/deep.txt"), QStringLiteral("top.txt"), collect)
            .ok);
    // The renamed item lands at collect's top level, not in the subfolder it came from.
    EXPECT_EQ(readBytes(collect + QStringLiteral("top.txt")), QByteArray("deep"));
}

TEST_F(CollectFixture, DropsCopyFilesOnlyAndReplaceByName)
{
    QTemporaryDir elsewhere(TestEnvironment::home() + QStringLiteral("/drop-XXXXXX"));
    const QString file = elsewhere.filePath(QStringLiteral("plan.odt"));
    const QString folder = elsewhere.filePath(QStringLiteral("Photos"));
    writeBytes(file, "new plan");
    writeBytes(folder + QStringLiteral("/p.jpg"), "jpg");
    writeBytes(collect + QStringLiteral("plan.odt"), "old plan");

    // The drop mixes a folder, a file and a path that does not exist; only the file is copied, and
    // neither of the others adds a status line.
    const CF::DropResult r =
        CF::CopyDropped({folder, file, elsewhere.filePath(QStringLiteral("gone.txt"))}, collect);
    EXPECT_EQ(r.copied, QStringList{collect + QStringLiteral("plan.odt")});
    EXPECT_TRUE(r.statuses.isEmpty());
    EXPECT_EQ(listing(), QStringList{"plan.odt"});
    // The same-named file already in collect is replaced by the dropped bytes.
    EXPECT_EQ(readBytes(collect + QStringLiteral("plan.odt")), QByteArray("new plan"));
}

TEST_F(CollectFixture, AFailedCopyIsToldAndKeepsTheOldFile)
{
    QTemporaryDir elsewhere(TestEnvironment::home() + QStringLiteral("/drop-XXXXXX"));
    const QString file = elsewhere.filePath(QStringLiteral("plan.odt"));
    writeBytes(file, "new plan");
    writeBytes(collect + QStringLiteral("plan.odt"), "old plan");
    // The hook makes every TextFile save fail at the flush step; the copy goes through that save,
    // so it fails.
    TextFile::setSaveFaultHook([](const QString&) {
        return std::optional<TextFile::SaveFault>({TextFile::SaveStep::Flush, "disk full"});
    });
    const CF::DropResult r = CF::CopyDropped({file}, collect);
    // Clearing the hook at once keeps the failure from reaching later tests.
    TextFile::setSaveFaultHook({});
    EXPECT_EQ(r.statuses, QStringList{QStringLiteral("not copied: ") + file});
    // After the failure the old bytes remain and no other entry is left in the folder.
    EXPECT_EQ(readBytes(collect + QStringLiteral("plan.odt")), QByteArray("old plan"));
    EXPECT_EQ(listing(), QStringList{"plan.odt"});
}

TEST_F(CollectFixture, DeleteMovesAnItemToTheTrash)
{
    writeBytes(collect + QStringLiteral("old.txt"), "x");
    const CF::ActionResult r = CF::Delete(collect + QStringLiteral("old.txt"), collect);
    EXPECT_TRUE(r.ok) << r.status.toStdString();
    // After the delete the folder lists empty, hidden entries included.
    EXPECT_EQ(listing(), QStringList());
}
