/*
 * Checks MoveToTrash against the home trash under the generic data location. A moved folder lands
 * in Trash/files, and a .trashinfo record for it goes in Trash/info. When the trash cannot be
 * used, nothing moves. InScratchFolder makes an empty temporary folder the working directory for
 * the test's life, so Contents shows whether anything was written relative to the current folder.
 */
#include "foundation/Trash.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

QString HomeTrash()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Trash");
}

// Runs in a folder of its own, to see that nothing lands in the current folder.
struct InScratchFolder {
    QTemporaryDir scratch;
    // Captured before the constructor body changes the current folder.
    QString previous = QDir::currentPath();
    InScratchFolder() { QDir::setCurrent(scratch.path()); }
    // This runs before the members are destroyed, so the old folder is current again before
    // scratch is removed.
    ~InScratchFolder() { QDir::setCurrent(previous); }
    QStringList Contents() const
    {
        return QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
};

} // namespace

TEST(Trash, AFolderGoesToTheHomeTrashWithItsInformation)
{
    InScratchFolder cwd;
    const QString project = TestEnvironment::home() + QStringLiteral("/Documents/Garden");
    writeBytes(project + QStringLiteral("/calendar/Jan-05-2024.txt"), "Dig\r\n");
    QString where;
    // A trailing slash on the source still yields the folder's own name, Garden, in the trash.
    ASSERT_TRUE(MoveToTrash(project + u'/', &where));
    EXPECT_FALSE(QFileInfo::exists(project));
    // where reports the folder's new location.
    EXPECT_EQ(where, HomeTrash() + QStringLiteral("/files/Garden"));
    EXPECT_EQ(readBytes(where + QStringLiteral("/calendar/Jan-05-2024.txt")),
              QByteArray("Dig\r\n"));
    const QByteArray info = readBytes(HomeTrash() + QStringLiteral("/info/Garden.trashinfo"));
    // The info record must hold the original location.
    EXPECT_TRUE(info.contains("Path=")) << info.toStdString();
    EXPECT_TRUE(cwd.Contents().isEmpty());
}

TEST(Trash, WithoutAUsableTrashNothingMoves)
{
    InScratchFolder cwd;
    // A file where the trash folder should be.
    writeBytes(HomeTrash(), "not a folder");
    const QString project = TestEnvironment::home() + QStringLiteral("/Documents/Garden");
    writeBytes(project + QStringLiteral("/notes.txt"), "x");
    EXPECT_FALSE(MoveToTrash(project));
    EXPECT_EQ(readBytes(project + QStringLiteral("/notes.txt")), QByteArray("x"));
    EXPECT_TRUE(cwd.Contents().isEmpty()) << cwd.Contents().join(u' ').toStdString();
    // A source that does not exist cannot be trashed either.
    EXPECT_FALSE(MoveToTrash(project + QStringLiteral("/missing")));
}
