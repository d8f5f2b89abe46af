// Runs the built planner itself: a desktop logout or a kill must close it the normal way.
#include "foundation/TextFile.h"
#include "tests/support/Wait.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace
{

QString dataPath(const QString& rest)
{
    return QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation).first() +
           QStringLiteral("/Quorvane/Taldrin/") + rest;
}

} // namespace

TEST(Program, TerminationRunsTheClosingSequence)
{
    const QString documents =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
        QStringLiteral("/@Planner/");
    QProcess planner;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    planner.setProcessEnvironment(env);
    planner.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    planner.start(QStringLiteral(TEST_BINARY_DIR "/taldrin"), {});
    ASSERT_TRUE(planner.waitForStarted(10000));
    // The first project's folders appear once the start-up step has selected it.
    ASSERT_TRUE(waitUntil(
        [&] { return QFileInfo(documents + QStringLiteral("@Life/data")).isDir(); }, 15000));
    EXPECT_FALSE(QFileInfo::exists(dataPath(QStringLiteral("Config/Projects.txt"))));

    planner.terminate();
    ASSERT_TRUE(planner.waitForFinished(15000));
    EXPECT_EQ(planner.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(planner.exitCode(), 0);
    // Closing saves the project list; a plain kill would not have.
    const QStringList projects = TextFile::readLines(dataPath(QStringLiteral("Config/Projects.txt")));
    ASSERT_FALSE(projects.isEmpty());
    EXPECT_EQ(projects.first(), QStringLiteral("@Life"));
}
