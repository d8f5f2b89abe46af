// The data backup: what the archive holds, and that a failed or cancelled backup leaves an
// earlier archive as it was.
#include "planner/backup/DataBackup.h"

#include "foundation/PlannerConfig.h"
#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/Wait.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace taldrin;

namespace
{

// Runs an external program, waits up to a minute and returns its output with stderr merged in;
// exitCode gets -1 when the process did not exit normally.
QString Tool(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    p.waitForFinished(60000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAll());
}

// The archive's entry names, as unzip lists them.
QStringList Entries(const QString& archive)
{
    // zipinfo -1 prints one entry name per line, and empty lines are dropped.
    return Tool(QStringLiteral("zipinfo"), {QStringLiteral("-1"), archive})
        .split(u'\n', Qt::SkipEmptyParts);
}

// Each test gets its own documents, data and output folders under the test home. Backups go to
// backup.zip in the output folder unless a test points target somewhere else, and cancel is the
// flag handed to WriteBackup.
struct BackupFixture : ::testing::Test {
    QTemporaryDir documents{TestEnvironment::home() + QStringLiteral("/docs-XXXXXX")};
    QTemporaryDir data{TestEnvironment::home() + QStringLiteral("/data-XXXXXX")};
    QTemporaryDir out{TestEnvironment::home() + QStringLiteral("/out-XXXXXX")};
    QString target = out.filePath(QStringLiteral("backup.zip"));
    std::atomic<bool> cancel{false};

    // Documents is listed before data, so when both folders hold the same relative path, only the
    // documents copy is archived.
    BackupRequest request() const { return {target, {documents.path(), data.path()}}; }
    BackupResult run(const std::function<void(const BackupProgress&)>& progress = {})
    {
        return WriteBackup(request(), progress, cancel);
    }
    // An earlier archive of a small tree, kept to compare bytes.
    QByteArray earlierArchive()
    {
        writeBytes(documents.filePath(QStringLiteral("Work/data/ToDo.txt")), "first\r\n");
        EXPECT_EQ(run().outcome, BackupResult::Written);
        writeBytes(documents.filePath(QStringLiteral("Work/data/ToDo.txt")), "second\r\n");
        return readBytes(target);
    }
    QStringList outFolder() const
    {
        return QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

} // namespace

TEST(DataBackup, AFreshInstallationsArchiveHoldsTheJournalDecisionsAndSettings)
{
    // A fresh program folder: building the config writes application.ini, so the planner's request
    // has settings to back up even with no user data.
    TDir dir(TestEnvironment::home() + QStringLiteral("/program/"));
    TConfig config(dir);
    ASSERT_TRUE(QFileInfo::exists(dir.ConfigDir + QStringLiteral("application.ini")));
    QTemporaryDir out(TestEnvironment::home() + QStringLiteral("/out-XXXXXX"));
    const QString target = out.filePath(QStringLiteral("fresh.zip"));
    std::atomic<bool> cancel{false};
    const BackupResult result = WriteBackup(PlannerBackupRequest(dir, target), {}, cancel);
    ASSERT_EQ(result.outcome, BackupResult::Written) << result.error.toStdString();

    int code = -1;
    // unzip -t checks every entry, and exit code 0 means the archive reads back whole.
    const QString test = Tool(QStringLiteral("unzip"), {QStringLiteral("-t"), target}, &code);
    EXPECT_EQ(code, 0) << test.toStdString();
    const QStringList entries = Entries(target);
    for (const char* name : {"Journal/", "Decision/", "Config/application.ini"})
        EXPECT_TRUE(entries.contains(QLatin1String(name))) << name << "\n" << test.toStdString();
    // unzip -p sends the entry's bytes to output, which are compared with the ini file as TextFile
    // reads it.
    EXPECT_EQ(Tool(QStringLiteral("unzip"),
                   {QStringLiteral("-p"), target, QStringLiteral("Config/application.ini")}),
              TextFile::readText(dir.ConfigDir + QStringLiteral("application.ini")));
}

TEST_F(BackupFixture, TheFirstFolderWinsFoldersAreStoredFilesDeflated)
{
    writeBytes(documents.filePath(QStringLiteral("Config/application.ini")), "from documents");
    writeBytes(documents.filePath(QStringLiteral("Work/calendar/Jun-19-2012.txt")),
               QByteArray(5000, 'x'));
    writeBytes(documents.filePath(QStringLiteral(".hidden")), "kept");
    QDir().mkpath(documents.filePath(QStringLiteral("Empty")));
    writeBytes(data.filePath(QStringLiteral("Config/application.ini")), "from data");
    writeBytes(data.filePath(QStringLiteral("DB/Jun-19-2012.txt")), "general");
    ::chmod(QFile::encodeName(documents.filePath(QStringLiteral(".hidden"))).constData(), 0640);

    const BackupResult result = run();
    ASSERT_EQ(result.outcome, BackupResult::Written) << result.error.toStdString();
    const QStringList entries = Entries(target);
    // The data folder's copy of Config/application.ini is not listed, because documents already
    // holds that path; the empty folder still gets an entry.
    EXPECT_EQ(entries, (QStringList{".hidden", "Config/", "Config/application.ini", "Empty/",
                                    "Work/", "Work/calendar/", "Work/calendar/Jun-19-2012.txt",
                                    "DB/", "DB/Jun-19-2012.txt"}));
    EXPECT_EQ(Tool(QStringLiteral("unzip"),
                   {QStringLiteral("-p"), target, QStringLiteral("Config/application.ini")}),
              QStringLiteral("from documents"));
    // unzip -v: a folder is "Stored", a file "Defl:X" (deflate at its maximum).
    const QString verbose = Tool(QStringLiteral("unzip"), {QStringLiteral("-v"), target});
    // Only folder lines ending in a slash and file lines ending in .txt are checked; header and
    // total lines are skipped.
    for (const QString& line : verbose.split(u'\n')) {
        if (line.endsWith(u'/')) {
            EXPECT_TRUE(line.contains(QLatin1String(" Stored "))) << line.toStdString();
        } else if (line.endsWith(QLatin1String(".txt"))) {
            EXPECT_TRUE(line.contains(QLatin1String(" Defl:X "))) << line.toStdString();
        }
    }
    // The file's permissions go with it.
    EXPECT_TRUE(Tool(QStringLiteral("zipinfo"), {target, QStringLiteral(".hidden")})
                    .startsWith(QLatin1String("-rw-r-----")));
}

TEST_F(BackupFixture, EveryFailingStepLeavesTheEarlierArchiveAndNoTemporaryFile)
{
    const QByteArray earlier = earlierArchive();
    ASSERT_FALSE(earlier.isEmpty());
    // Each save step fails in turn, only for the archive's path, and the hook is cleared after
    // each run so the next step starts clean.
    for (const auto step :
         {TextFile::SaveStep::Open, TextFile::SaveStep::Write, TextFile::SaveStep::Flush,
          TextFile::SaveStep::Sync, TextFile::SaveStep::Rename}) {
        TextFile::setSaveFaultHook([this, step](const QString& path) {
            return path == target ? std::optional<TextFile::SaveFault>({step, "injected"})
                                  : std::nullopt;
        });
        const BackupResult result = run();
        TextFile::setSaveFaultHook({});
        EXPECT_EQ(result.outcome, BackupResult::Failed) << int(step);
        EXPECT_EQ(result.error, QStringLiteral("Cannot write %1: injected").arg(target))
            << int(step);
        EXPECT_EQ(readBytes(target), earlier) << int(step);
        // Only backup.zip remains, so no temporary file was left next to it.
        EXPECT_EQ(outFolder(), QStringList{"backup.zip"}) << int(step);
    }
}

TEST_F(BackupFixture, AnUnwritableFolderLeavesTheEarlierArchive)
{
    const QByteArray earlier = earlierArchive();
    const QByteArray folder = QFile::encodeName(out.path());
    ::chmod(folder.constData(), 0555);
    // Root writes anywhere; an immutable folder stops it too, where the file system has it.
    const bool root = ::geteuid() == 0;
    if (root)
        Tool(QStringLiteral("chattr"), {QStringLiteral("+i"), out.path()});
    QFile probe(out.filePath(QStringLiteral("probe")));
    const bool writable = probe.open(QIODevice::WriteOnly);
    if (writable)
        probe.remove();
    // The backup runs only when the probe failed, and the mode and flag are restored before any
    // skip so the temporary folder can be removed.
    const BackupResult result = writable ? BackupResult() : run();
    if (root)
        Tool(QStringLiteral("chattr"), {QStringLiteral("-i"), out.path()});
    ::chmod(folder.constData(), 0755);
    if (writable)
        GTEST_SKIP() << "the folder stays writable here";
    EXPECT_EQ(result.outcome, BackupResult::Failed);
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("Cannot write ") + target))
        << result.error.toStdString();
    EXPECT_EQ(readBytes(target), earlier);
    EXPECT_EQ(outFolder(), QStringList{"backup.zip"});
}

TEST_F(BackupFixture, AFullDiskLeavesTheEarlierArchive)
{
    FullDisk disk(256);
    if (!disk.available())
        GTEST_SKIP() << "no small file system to fill here";
    writeBytes(documents.filePath(QStringLiteral("a.txt")), "a");
    // The target moves onto the small file system, where a first, tiny archive is written to
    // compare against later.
    target = disk.filePath(QStringLiteral("backup.zip"));
    ASSERT_EQ(run().outcome, BackupResult::Written);
    const QByteArray earlier = readBytes(target);
    // Data that does not shrink, more than the disk has left.
    QByteArray noise(400 * 1024, '\0');
    // A linear congruential generator whose top byte becomes each byte, giving data that deflate
    // cannot shrink, so the archive outgrows the space left.
    quint32 x = 12345;
    for (char& c : noise)
        c = char((x = x * 1103515245u + 12345u) >> 24);
    writeBytes(documents.filePath(QStringLiteral("noise.bin")), noise);
    disk.fill();
    const BackupResult result = run();
    EXPECT_EQ(result.outcome, BackupResult::Failed);
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("Cannot write ") + target))
        << result.error.toStdString();
    EXPECT_EQ(readBytes(target), earlier);
    // Hidden files are listed too, and no file with ".backup" in its name may be left on the disk.
    EXPECT_EQ(QDir(disk.path())
                  .entryList(QDir::Files | QDir::Hidden)
                  .filter(u'.' + QStringLiteral("backup")),
              QStringList());
}

TEST_F(BackupFixture, CancelWhileWritingLeavesTheEarlierArchive)
{
    const QByteArray earlier = earlierArchive();
    // Two hundred files of 20000 bytes give enough writing for progress to pass one tenth well
    // before the end.
    for (int i = 0; i < 200; ++i)
        writeBytes(documents.filePath(QStringLiteral("Work/collect/f%1.txt").arg(i)),
                   QByteArray(20000, char('a' + i % 26)));
    bool sawWriting = false;
    const BackupResult result = run([&](const BackupProgress& p) {
        // The cancel flag is set from inside the progress callback once writing is past 10%, so
        // cancellation comes in the middle of the write.
        if (p.writing && p.fraction > 0.1) {
            sawWriting = true;
            cancel = true;
        }
    });
    EXPECT_TRUE(sawWriting);
    EXPECT_EQ(result.outcome, BackupResult::Cancelled);
    EXPECT_EQ(readBytes(target), earlier);
    EXPECT_EQ(outFolder(), QStringList{"backup.zip"});
}

TEST_F(BackupFixture, TheArchiveItselfIsLeftOutOfTheTreeItLiesIn)
{
    writeBytes(documents.filePath(QStringLiteral("a.txt")), "a");
    // The archive lies inside the folder being backed up; the second run still lists only a.txt,
    // so the first archive was not taken in.
    target = documents.filePath(QStringLiteral("inside.zip"));
    ASSERT_EQ(run().outcome, BackupResult::Written);
    ASSERT_EQ(run().outcome, BackupResult::Written);
    EXPECT_EQ(Entries(target), QStringList{"a.txt"});
}

TEST_F(BackupFixture, TheJobRunsOnAWorkerAndReportsOnItsOwnThread)
{
    writeBytes(documents.filePath(QStringLiteral("a.txt")), "a");
    BackupJob job;
    bool finished = false;
    BackupResult got;
    // Direct: the check runs on the thread that emits.
    QObject::connect(
        &job, &BackupJob::Finished, &job,
        [&](const BackupResult& r) {
            EXPECT_EQ(QThread::currentThread(), job.thread());
            finished = true;
            got = r;
        },
        Qt::DirectConnection);
    job.Start(request());
    EXPECT_TRUE(job.IsRunning());
    ASSERT_TRUE(waitUntil([&] { return finished; }, 30000));
    EXPECT_FALSE(job.IsRunning());
    EXPECT_EQ(got.outcome, BackupResult::Written);
    EXPECT_EQ(Entries(target), QStringList{"a.txt"});
}

TEST_F(BackupFixture, EmptyFoldersGiveAnEmptyArchive)
{
    const BackupResult result = run();
    ASSERT_EQ(result.outcome, BackupResult::Written) << result.error.toStdString();
    // An archive with no entries is only the end-of-central-directory record, its signature
    // followed by 18 zero bytes.
    EXPECT_EQ(readBytes(target), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    EXPECT_EQ(outFolder(), QStringList{"backup.zip"});
}
