/*
 * Checks that each whole-file save (plain text lines, ini settings and grid tables) either
 * replaces its target or leaves the old bytes with no stray file beside them. saveKinds wraps each
 * save as a callable that writes far more than kOld, so a save that failed partway would show up
 * as a changed file. Faults come from two sources: a FullDisk mount that is filled before the
 * save, or TextFile's save-fault hook, which names the step that fails and the error text. The
 * fixture clears the hook after each test.
 */
#include "foundation/GridTable.h"
#include "foundation/IniFile.h"
#include "foundation/TextFile.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every kind of whole-file save in the foundation, each writing a file larger than the old one.
struct SaveKind {
    const char* name;
    // Returns whether the save succeeded; on failure it puts a message in error.
    std::function<bool(const QString& path, QString* error)> save;
};

const QList<SaveKind>& saveKinds()
{
    static const QList<SaveKind> kinds = {
        {"text file",
         [](const QString& path, QString* error) {
             // 400 lines of "Buy milk" are many times the size of kOld, so a truncated write could
             // not pass for the old file.
             return TextFile::writeLines(path, QStringList(400, QStringLiteral("Buy milk")), error);
         }},
        {"settings",
         [](const QString& path, QString* error) {
             IniFile ini(path);
             for (int i = 0; i < 300; ++i)
                 ini.writeString(QStringLiteral("Email"), QStringLiteral("key%1").arg(i),
                                 QStringLiteral("value"));
             // The result of flush is the result of this save, error included.
             return ini.flush(error);
         }},
        {"grid table",
         [](const QString& path, QString* error) {
             // 400 rows of 3 fields each; the third field holds a comma.
             GridTable t(400, 3);
             for (int r = 0; r < 400; ++r)
                 t.setRow(r, {QStringLiteral("Apple"), QStringLiteral("52"), QStringLiteral("a,b")});
             return SaveGridTable(t, path, error);
         }},
    };
    return kinds;
}

// The content every failed save must leave in place, byte for byte.
const QByteArray kOld = "[Email]\r\nsmtp_host=mail.example.org\r\n";

QStringList filesIn(const QString& dir)
{
    // Hidden is included so that a leftover dot-named temporary file would be listed.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

class SaveFaults : public ::testing::Test
{
protected:
    // The hook is process-wide, so it is reset here to keep it out of later tests.
    void TearDown() override { TextFile::setSaveFaultHook({}); }
};

} // namespace

TEST_F(SaveFaults, AFullDiskKeepsTheOldFileAndReportsIt)
{
    for (const SaveKind& kind : saveKinds()) {
        SCOPED_TRACE(kind.name);
        FullDisk disk;
        // GTEST_SKIP returns from the whole test, so the remaining kinds are skipped along with
        // this one.
        if (!disk.available())
            GTEST_SKIP() << "mounting a small file system needs root";
        const QString path = disk.filePath(QStringLiteral("target.txt"));
        writeBytes(path, kOld);
        // The disk is filled only after kOld is written, so the old file exists but the new one
        // cannot fit.
        disk.fill();

        QString error;
        EXPECT_FALSE(kind.save(path, &error));
        // A full disk must be reported with TextFile's own message, whatever the kind of save.
        EXPECT_EQ(error, TextFile::diskFullError());
        EXPECT_EQ(readBytes(path), kOld);
        // Only FullDisk's ballast file and the target may remain; no temporary copy may be left
        // behind.
        EXPECT_EQ(filesIn(disk.path()), (QStringList{".ballast", "target.txt"}));
    }
}

TEST_F(SaveFaults, AFailureAtAnyStepKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    const QList<TextFile::SaveStep> steps = {TextFile::SaveStep::Open, TextFile::SaveStep::Write,
                                             TextFile::SaveStep::Flush, TextFile::SaveStep::Sync,
                                             TextFile::SaveStep::Rename};
    for (const SaveKind& kind : saveKinds()) {
        for (TextFile::SaveStep step : steps) {
            SCOPED_TRACE(std::string(kind.name) + " step " + std::to_string(int(step)));
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("target.txt"));
            writeBytes(path, kOld);
            int asked = 0;
            // The hook sees every save path; other paths get no fault, but asked counts every
            // call.
            TextFile::setSaveFaultHook([&](const QString& p) -> std::optional<TextFile::SaveFault> {
                ++asked;
                if (p != path)
                    return std::nullopt;
                return TextFile::SaveFault{step, QStringLiteral("injected")};
            });
            QString error;
            EXPECT_FALSE(kind.save(path, &error));
            // Each kind must consult the hook exactly once per save, so no save skips it and none
            // asks twice.
            EXPECT_EQ(asked, 1);
            // The injected text must arrive in error unchanged.
            EXPECT_EQ(error, QStringLiteral("injected"));
            EXPECT_EQ(readBytes(path), kOld);
            // Even a failure at Rename, the last step, must leave only the target in the folder.
            EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("target.txt")});
        }
    }
}

TEST_F(SaveFaults, WithoutAFaultTheSaveReplacesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("target.txt"));
    writeBytes(path, kOld);
    // A hook that returns no fault must behave like having no hook at all.
    TextFile::setSaveFaultHook([](const QString&) { return std::optional<TextFile::SaveFault>(); });
    ASSERT_TRUE(TextFile::writeLines(path, {QStringLiteral("new")}));
    // writeLines ends every line with CRLF, the last line included.
    EXPECT_EQ(readBytes(path), QByteArray("new\r\n"));
}
