/*
 * Exercises the single-instance guard. A guard built from a key and a folder takes a lock with
 * TryAcquire. A later guard with the same key is refused, and its NotifyRunning makes the first
 * emit activationRequested. A lock file and socket left behind by a process that has exited are
 * taken over. The key derived from an executable path differs between paths and repeats for the
 * same path.
 */
#include "fitness/InstanceGuard.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace fitness;

TEST(InstanceGuard, SecondInstanceIsRefusedAndWakesTheFirst)
{
    QTemporaryDir tmp;
    TInstanceGuard first(QStringLiteral("sorrelin-test"), tmp.path());
    ASSERT_TRUE(first.TryAcquire());
    QSignalSpy woken(&first, &TInstanceGuard::activationRequested);

    TInstanceGuard second(QStringLiteral("sorrelin-test"), tmp.path());
    EXPECT_FALSE(second.TryAcquire());
    EXPECT_FALSE(second.IsPrimary());
    EXPECT_TRUE(second.NotifyRunning());
    // Delivery is asynchronous, so the spy count is polled for up to three seconds while events
    // are processed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return woken.count() == 1; }, 3000));

    // Another key is another program.
    TInstanceGuard other(QStringLiteral("sorrelin-other"), tmp.path());
    EXPECT_TRUE(other.TryAcquire());
}

TEST(InstanceGuard, LockOfAGoneProcessIsTakenOver)
{
    QTemporaryDir tmp;
    TInstanceGuard probe(QStringLiteral("sorrelin-test"), tmp.path());
    // A lock and socket left behind by a process that no longer runs.
    QProcess gone;
    gone.start(QStringLiteral("/bin/true"));
    ASSERT_TRUE(gone.waitForFinished(5000));
    // processId can read 0 once the process has finished, so a high pid is used in that case.
    const qint64 pid = gone.processId() ? gone.processId() : 999999;
    QFile lock(probe.LockPath());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // The lock file holds pid, program name and host name on separate lines. It uses this
    // machine's host name, so only the pid shows that the owner is gone.
    lock.write(QByteArray::number(pid) + "\nfitness\n" + QSysInfo::machineHostName().toUtf8() +
               "\n");
    lock.close();
    // An empty file sits at the server path. The later NotifyRunning succeeding below shows the
    // new guard listens in spite of it.
    QFile socket(probe.ServerPath());
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    socket.close();

    TInstanceGuard next(QStringLiteral("sorrelin-test"), tmp.path());
    ASSERT_TRUE(next.TryAcquire());
    QSignalSpy woken(&next, &TInstanceGuard::activationRequested);
    TInstanceGuard later(QStringLiteral("sorrelin-test"), tmp.path());
    EXPECT_FALSE(later.TryAcquire());
    EXPECT_TRUE(later.NotifyRunning());
    EXPECT_TRUE(QTest::qWaitFor([&] { return woken.count() == 1; }, 3000));
}

TEST(InstanceGuard, KeyFollowsTheExecutablePath)
{
    EXPECT_EQ(TInstanceGuard::KeyFor("/opt/a/fitness"), TInstanceGuard::KeyFor("/opt/a/fitness"));
    EXPECT_NE(TInstanceGuard::KeyFor("/opt/a/fitness"), TInstanceGuard::KeyFor("/opt/b/fitness"));
}
