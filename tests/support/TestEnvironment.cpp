#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

namespace TestEnvironment {

namespace {
// Removed when the process ends (its destructor runs after main returns), also for the
// test-listing runs of gtest discovery.
std::unique_ptr<QTemporaryDir> g_home;

void setEnv(const char* name, const QString& value)
{
    qputenv(name, value.toLocal8Bit());
}
} // namespace

void prepareProcess()
{
    g_home =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/taldrin-test-XXXXXX"));
    const QString h = g_home->path();
    setEnv("HOME", h);
    setEnv("XDG_CONFIG_HOME", h + QStringLiteral("/.config"));
    setEnv("XDG_DATA_HOME", h + QStringLiteral("/.local/share"));
    setEnv("XDG_CACHE_HOME", h + QStringLiteral("/.cache"));
    setEnv("XDG_DOCUMENTS_DIR", h + QStringLiteral("/Documents"));
    setEnv("XDG_CONFIG_DIRS", h + QStringLiteral("/etc-xdg"));
    setEnv("XDG_RUNTIME_DIR", h + QStringLiteral("/run"));
    QDir().mkpath(h + QStringLiteral("/run"));
    QFile::setPermissions(h + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setEnv("LANG", QStringLiteral("en_US.UTF-8"));
    setEnv("LC_ALL", QStringLiteral("en_US.UTF-8"));
    setEnv("TZ", QStringLiteral("UTC"));
    setEnv("QT_HASH_SEED", QStringLiteral("0"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        setEnv("QT_QPA_PLATFORM", QStringLiteral("offscreen"));
    QStandardPaths::setTestModeEnabled(false);
}

void prepareApplication()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

QString home()
{
    return g_home ? g_home->path() : QString();
}

} // namespace TestEnvironment
