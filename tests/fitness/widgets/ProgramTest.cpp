// Runs the program as a process: one instance at a time, a killed one must not block, and
// the end of a session must end it without a question. The tests' build of the program
// (fitness_scripted) writes its message boxes to a log instead of showing them.
#include "fitness/InstanceGuard.h"
#include "foundation/DateFormat.h"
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

QString scriptedPath()
{
    return QFileInfo(QStringLiteral(TEST_BINARY_DIR "/tests/fitness_scripted")).canonicalFilePath();
}

QString shippedPath()
{
    return QFileInfo(QStringLiteral(TEST_BINARY_DIR "/Fitness/fitness")).canonicalFilePath();
}

QString dataDir()
{
    return QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation).first() +
           QStringLiteral("/Quorvane/Sorrelin/");
}

QString iniPath()
{
    return dataDir() + QStringLiteral("Config/application.ini");
}

QProcessEnvironment offscreen()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// A running copy of the program; it is killed when the test ends.
struct Instance {
    QProcess process;
    QString log;

    // The tests' build, logging its message boxes to messageLog.
    explicit Instance(const QString& messageLog) : log(messageLog)
    {
        start(scriptedPath(), {messageLog}, offscreen());
    }
    Instance(const QString& program, const QProcessEnvironment& env) { start(program, {}, env); }
    ~Instance()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    void start(const QString& program, const QStringList& arguments, const QProcessEnvironment& env)
    {
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, arguments);
    }
    qint64 lockOwner() const
    {
        const QStringList lines = TextFile::readLines(
            TInstanceGuard(TInstanceGuard::KeyFor(process.program())).LockPath());
        return lines.isEmpty() ? -1 : lines.first().toLongLong();
    }
    // Running, holding its lock, and past its start-up step.
    bool waitUntilStarted()
    {
        const bool started = QTest::qWaitFor(
            [&] { return QFile::exists(iniPath()) && lockOwner() == process.processId(); }, 15000);
        QTest::qWait(700);
        return started;
    }
};

} // namespace

TEST(Program, SecondStartEndsWithTheMessageAndLeavesTheSettingsAlone)
{
    ASSERT_FALSE(scriptedPath().isEmpty());
    QTemporaryDir logs;
    Instance first(logs.filePath("first.log"));
    ASSERT_TRUE(first.process.waitForStarted(5000));
    ASSERT_TRUE(first.waitUntilStarted());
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
    EXPECT_EQ(first.lockOwner(), first.process.processId());
    EXPECT_FALSE(QFile::exists(first.log));
}

TEST(Program, KilledInstanceDoesNotBlockTheNextStart)
{
    QTemporaryDir logs;
    QString lock;
    {
        Instance killed(logs.filePath("killed.log"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return killed.lockOwner() == killed.process.processId(); }, 15000));
        lock = TInstanceGuard(TInstanceGuard::KeyFor(killed.process.program())).LockPath();
        killed.process.kill();
        ASSERT_TRUE(killed.process.waitForFinished(5000));
    }
    ASSERT_TRUE(QFile::exists(lock)); // left behind

    Instance next(logs.filePath("next.log"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return next.lockOwner() == next.process.processId(); }, 15000));
    QTest::qWait(1000);
    EXPECT_EQ(next.process.state(), QProcess::Running);
    EXPECT_FALSE(QFile::exists(next.log));

    // And it is the instance a further start now finds.
    Instance third(logs.filePath("third.log"));
    ASSERT_TRUE(third.process.waitForFinished(15000));
    EXPECT_EQ(TextFile::readLines(third.log), QStringList{kMessage});
}

TEST(Program, TerminationEndsAtOnceAndKeepsANoteThatCannotBeSaved)
{
    QTemporaryDir logs;
    const QString notes = dataDir() + QStringLiteral("Notes");
    const QString key = DayKey(QDate::currentDate());
    QDir().mkpath(notes);
    ASSERT_TRUE(TextFile::writeLines(notes + u'/' + key + QStringLiteral(".txt"), {"Hard-won"}));
    {
        Instance running(logs.filePath("running.log"));
        ASSERT_TRUE(running.waitUntilStarted());
        // Today's note is in the editor; now no note can be written.
        ASSERT_TRUE(QDir(notes).removeRecursively());
        ASSERT_TRUE(TextFile::writeText(notes, QStringLiteral("not a folder")));
        running.process.terminate();
        running.process.terminate();
        ASSERT_TRUE(running.process.waitForFinished(15000));
        EXPECT_EQ(running.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(running.process.exitCode(), 0);
        EXPECT_FALSE(QFile::exists(running.log)); // nothing was asked
    }
    ASSERT_TRUE(QFile::remove(notes));

    Instance next(logs.filePath("next.log"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(next.log); }, 15000));
    const QStringList told = TextFile::readLines(next.log);
    ASSERT_EQ(told.size(), 1);
    const QString prefix =
        QStringLiteral("A note that could not be saved when the program was ended is kept in: ");
    ASSERT_TRUE(told.first().startsWith(prefix)) << told.first().toStdString();
    const QString kept = told.first().mid(prefix.size());
    EXPECT_TRUE(kept.startsWith(dataDir() + QStringLiteral("Unsaved note ") + key));
    EXPECT_EQ(readBytes(kept), QByteArray("Hard-won\r\n"));
}

TEST(Program, TheShippedProgramTakesNoAnswersFromItsEnvironment)
{
    // A second start has a message to show; the shipped program must show it, not log and
    // answer it, whatever its environment says.
    QTemporaryDir logs;
    QProcessEnvironment env = offscreen();
    env.insert(QStringLiteral("FITNESS_MESSAGE_LOG"), logs.filePath("second.log"));
    Instance first(shippedPath(), offscreen());
    ASSERT_TRUE(first.waitUntilStarted());
    Instance second(shippedPath(), env);
    EXPECT_FALSE(second.process.waitForFinished(3000)); // its message box is waiting
    EXPECT_EQ(second.process.state(), QProcess::Running);
    EXPECT_FALSE(QFile::exists(logs.filePath("second.log")));
}
