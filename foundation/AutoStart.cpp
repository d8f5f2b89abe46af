#include "foundation/AutoStart.h"

#include "foundation/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace AutoStart {

QString userFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/");
}

QString systemFolder()
{
    const QStringList all = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    return all.size() > 1 ? all.at(1) + QStringLiteral("/autostart/") : QString();
}

QString entryPath(const QString& folder, const QString& title)
{
    return folder + title + QStringLiteral(".desktop");
}

bool enable(const QString& title, const QString& program)
{
    const QString folder = userFolder();
    QDir().mkpath(folder);
    const QString path = entryPath(folder, title);
    QFile::remove(path);
    QString exec = program;
    if (exec.contains(u' ') || exec.contains(u'"'))
        exec = u'"' + exec.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")) + u'"';
    const QByteArray entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\n"
                                            "X-GNOME-Autostart-enabled=true\n")
                                 .arg(title, exec)
                                 .toUtf8();
    return TextFile::writeBytes(path, entry);
}

void disable(const QString& title, bool alsoSystem)
{
    QFile::remove(entryPath(userFolder(), title));
    if (!alsoSystem)
        return;
    const QString sys = systemFolder();
    if (sys.isEmpty())
        return;
    const QString path = entryPath(sys, title);
    if (QFileInfo(sys).isWritable())
        QFile::remove(path);
}

} // namespace AutoStart
