// Runs the built program itself: one instance at a time, and a killed one must not block.
#include "fitness/InstanceGuard.h"
#include "foundation/TextFile.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

using namespace fitness;

namespace
{

const QString kMessage =
    QStringLiteral("Only one calendar can be opened at a time. Exiting this instance of Sorrelin");

QString programPath()
{
    return QFileInfo(QStringLiteral(TEST_BINARY_DIR "/Fitness/fitness")).canonicalFilePath();
}

QString iniPath()
{
    return QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation).first() +
           QStringLiteral("/Quorvane/Sorrelin/Config/application.ini");
}

// A running copy of the program; it is killed when the test ends.
struct Instance {
    QProcess process;
    QString log;

    explicit Instance(const QString& messageLog) : log(messageLog)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("FITNESS_MESSAGE_LOG"), messageLog);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(programPath(), {});
    }
    ~Instance()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    qint64 lockOwner(const QString& lockPath) const
    {
        const QStringList lines = TextFile::readLines(lockPath);
        return lines.isEmpty() ? -1 : lines.first().toLongLong();
    }
};

QString lockPath()
{
    return TInstanceGuard(TInstanceGuard::KeyFor(programPath())).LockPath();
}

} // namespace

TEST(Program, SecondStartEndsWithTheMessageAndLeavesTheSettingsAlone)
{
    ASSERT_FALSE(programPath().isEmpty());
    QTemporaryDir logs;
    Instance first(logs.filePath("first.log"));
    ASSERT_TRUE(first.process.waitForStarted(5000));
    // Started once its settings file is written and its lock names it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return QFile::exists(iniPath()) &&
                   first.lockOwner(lockPath()) == first.process.processId();
        },
        15000));
    QTest::qWait(700);
    const QByteArray before = readBytes(iniPath());
    const QDateTime modified = QFileInfo(iniPath()).lastModified();

    Instance second(logs.filePath("second.log"));
    ASSERT_TRUE(second.process.waitForFinished(15000));
    EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process.exitCode(), 0);
    EXPECT_EQ(TextFile::readLines(second.log), QStringList{kMessage});

    EXPECT_EQ(first.process.state(), QProcess::Running);
    EXPECT_EQ(readBytes(iniPath()), before);
    EXPECT_EQ(QFileInfo(iniPath()).lastModified(), modified);
    EXPECT_EQ(first.lockOwner(lockPath()), first.process.processId());
    EXPECT_FALSE(QFile::exists(first.log));
}

TEST(Program, KilledInstanceDoesNotBlockTheNextStart)
{
    QTemporaryDir logs;
    {
        Instance killed(logs.filePath("killed.log"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return killed.lockOwner(lockPath()) == killed.process.processId(); }, 15000));
        killed.process.kill();
        ASSERT_TRUE(killed.process.waitForFinished(5000));
    }
    ASSERT_TRUE(QFile::exists(lockPath())); // left behind

    Instance next(logs.filePath("next.log"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return next.lockOwner(lockPath()) == next.process.processId(); }, 15000));
    QTest::qWait(1000);
    EXPECT_EQ(next.process.state(), QProcess::Running);
    EXPECT_FALSE(QFile::exists(next.log));

    // And it is the instance a further start now finds.
    Instance third(logs.filePath("third.log"));
    ASSERT_TRUE(third.process.waitForFinished(15000));
    EXPECT_EQ(TextFile::readLines(third.log), QStringList{kMessage});
}
