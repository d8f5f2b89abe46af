/*
 * Tests KeychainSecretStore in three situations: no session bus reachable, a bus that accepts
 * connections but never answers, and a real private D-Bus session with gnome-keyring, run in a
 * child copy of this binary. They check that unavailability yields nullopt or false, that the wait
 * is bounded by the timeout passed to the constructor and happens only once, and that no queued
 * events run while the store waits. TConfig is checked to keep the password in an owner-only file
 * when no keyring is reachable and to move a file password into a working keyring. The first two
 * tests change DBUS_SESSION_BUS_ADDRESS for the whole process.
 */
#include "foundation/IniFile.h"
#include "foundation/PlannerConfig.h"
#include "planner/tools/KeychainSecretStore.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace taldrin;

namespace {
// Marks the child process. The first two tests skip there because they overwrite the bus address,
// and the third runs its body only there.
const char* kChildFlag = "TALDRIN_KEYRING_CHILD";

// Whether an event posted before `step` ran while the step did: a click the user made
// just then would have run in the middle of it.
template <typename Step> bool EventsRanDuring(Step step)
{
    bool ran = false;
    QObject context;
    // The zero-delay timer is queued before the step, so the flag can only be set during the step
    // if the step ran the event loop.
    QTimer::singleShot(0, &context, [&ran] { ran = true; });
    step();
    const bool during = ran;
    QCoreApplication::processEvents();
    // Draining the queue and checking the flag proves the probe itself worked; otherwise a false
    // result would mean nothing.
    EXPECT_TRUE(ran) << "the posted event never ran";
    return during;
}
} // namespace

TEST(KeychainSecretStore, AnswersNothingWhenNoKeyringIsReachable)
{
    if (qEnvironmentVariableIsSet(kChildFlag))
        GTEST_SKIP() << "runs outside the keyring session";
    // Points at a socket that does not exist, so connecting fails at once instead of waiting out
    // the 5000 ms timeout.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/taldrin-test-bus");
    KeychainSecretStore store(QStringLiteral("TaldrinTest"), 5000);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(EventsRanDuring(
        [&] { EXPECT_EQ(store.read(QStringLiteral("smtp_password")), std::nullopt); }));
    EXPECT_FALSE(store.available());
    EXPECT_FALSE(store.write(QStringLiteral("smtp_password"), QStringLiteral("x")));
    EXPECT_LT(timer.elapsed(), 12000);

    // The settings then keep the password in their file, readable by its owner only.
    TDir dir(TestEnvironment::home() + QStringLiteral("/prog"));
    {
        // The scope destroys config before the file is read back. The unreachable store makes Save
        // write the password into the ini file.
        TConfig config(dir, &store);
        config.smtp_password = QStringLiteral("s3cret");
        config.Save();
    }
    const IniFile ini(dir.ConfigDir + QStringLiteral("application.ini"));
    EXPECT_EQ(ini.readString(QStringLiteral("Email"), QStringLiteral("smtp_password"), QString()),
              QStringLiteral("s3cret"));
    // The group and other read bits must both be clear.
    EXPECT_EQ(QFile::permissions(ini.path()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
}

TEST(KeychainSecretStore, GivesUpOnAKeyringThatNeverAnswersWithoutRunningEvents)
{
    if (qEnvironmentVariableIsSet(kChildFlag))
        GTEST_SKIP() << "runs outside the keyring session";
    // A session bus that takes the connection and never answers.
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("bus")).toLocal8Bit();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    qstrncpy(addr.sun_path, path.constData(), sizeof addr.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // With listen but no accept, the kernel completes the client's connect from the backlog, so
    // the store connects and then waits for replies that never come.
    ASSERT_EQ(::listen(fd, 8), 0);
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + path);

    KeychainSecretStore store(QStringLiteral("TaldrinTest"), 800);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(EventsRanDuring(
        [&] { EXPECT_EQ(store.read(QStringLiteral("smtp_password")), std::nullopt); }));
    // The 800 ms timeout must be waited out nearly in full, yet must not hang.
    EXPECT_GE(timer.elapsed(), 700);
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_FALSE(store.available());
    timer.restart();
    EXPECT_FALSE(store.write(QStringLiteral("smtp_password"), QStringLiteral("x")));
    // After one timeout the store remembers that it is unavailable, so write returns without a
    // second wait.
    EXPECT_LT(timer.elapsed(), 100); // no second wait
    ::close(fd);
}

// Runs its body in a child process inside a private D-Bus session with an unlocked
// gnome-keyring; skipped when those programs are missing.
TEST(KeychainSecretStore, KeepsAndMovesPasswordsInTheDesktopKeyring)
{
    if (!qEnvironmentVariableIsSet(kChildFlag)) {
        const QString dbus = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
        const QString keyring =
            QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (dbus.isEmpty() || keyring.isEmpty())
            GTEST_SKIP() << "dbus-run-session or gnome-keyring-daemon is not installed";
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildFlag), QStringLiteral("1"));
        // The variable is removed so dbus-run-session supplies the child with its own private bus
        // address.
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The script unlocks the keyring by piping a password, exits with 3 if the daemon fails,
        // and then execs this binary, passed as $0, filtered to this one test.
        const QString script = QStringLiteral(
            "printf 'test\\n' | gnome-keyring-daemon --unlock --components=secrets >/dev/null "
            "|| exit 3; exec \"$0\" --gtest_filter=KeychainSecretStore."
            "KeepsAndMovesPasswordsInTheDesktopKeyring");
        child.start(dbus, {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                           script, QCoreApplication::applicationFilePath()});
        ASSERT_TRUE(child.waitForFinished(90000)) << "keyring session did not end";
        const QString out = QString::fromUtf8(child.readAll());
        // Exit code 3 means the daemon could not start, which counts as a skip rather than a
        // failure.
        if (child.exitCode() == 3)
            GTEST_SKIP() << "gnome-keyring-daemon did not start: " << out.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
        // Checking the summary catches a filter that matched no test and exited 0.
        EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
        return;
    }

    KeychainSecretStore store(QStringLiteral("TaldrinTest"), 20000);
    // An empty string rather than nullopt means the keyring is reachable but holds nothing.
    EXPECT_EQ(store.read(QStringLiteral("smtp_password")), QString()); // nothing kept yet
    ASSERT_TRUE(store.available());
    EXPECT_FALSE(EventsRanDuring([&] {
        EXPECT_TRUE(store.write(QStringLiteral("smtp_password"), QStringLiteral("s3cret äö")));
    }));
    EXPECT_FALSE(EventsRanDuring([&] {
        EXPECT_EQ(store.read(QStringLiteral("smtp_password")), QStringLiteral("s3cret äö"));
    }));
    // Writing an empty string clears the entry.
    EXPECT_TRUE(store.write(QStringLiteral("smtp_password"), QString()));
    EXPECT_EQ(store.read(QStringLiteral("smtp_password")), QString());

    // A password left in the settings file moves into the keyring; the file keeps the key empty.
    TDir dir(TestEnvironment::home() + QStringLiteral("/prog"));
    {
        // The scope flushes and closes the file before TConfig reads it.
        IniFile ini(dir.ConfigDir + QStringLiteral("application.ini"));
        ini.writeString(QStringLiteral("Email"), QStringLiteral("smtp_password"),
                        QStringLiteral("plain"));
        ASSERT_TRUE(ini.flush());
    }
    // Loading moves the file password into the keyring and blanks it in the file, so a second
    // TConfig can only get it from the keyring.
    TConfig config(dir, &store);
    EXPECT_EQ(config.smtp_password, QStringLiteral("plain"));
    const IniFile ini(dir.ConfigDir + QStringLiteral("application.ini"));
    EXPECT_EQ(ini.value(QStringLiteral("Email"), QStringLiteral("smtp_password")), QString());
    EXPECT_EQ(store.read(QStringLiteral("smtp_password")), QStringLiteral("plain"));
    TConfig again(dir, &store);
    EXPECT_EQ(again.smtp_password, QStringLiteral("plain"));
}
