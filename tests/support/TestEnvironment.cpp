#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <system_error>

namespace TestEnvironment {

namespace {
// Removed when the process ends (its destructor runs after main returns), also for the
// test-listing runs of gtest discovery. Without Qt: at that point Qt's own statics may be gone,
// and a warning from a failed removal (a keyring daemon still writing there) would crash.
struct TemporaryHome {
    QString path;
    std::string native;
    ~TemporaryHome()
    {
        std::error_code ignored;
        if (!native.empty())
            std::filesystem::remove_all(native, ignored);
    }
};
TemporaryHome g_home;

void setEnv(const char* name, const QString& value)
{
    qputenv(name, value.toLocal8Bit());
}
} // namespace

void prepareProcess()
{
    QTemporaryDir made(QDir::tempPath() + QStringLiteral("/taldrin-test-XXXXXX"));
    made.setAutoRemove(false);
    g_home.path = made.path();
    g_home.native = QFile::encodeName(g_home.path).toStdString();
    const QString h = g_home.path;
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
    return g_home.path;
}

} // namespace TestEnvironment
