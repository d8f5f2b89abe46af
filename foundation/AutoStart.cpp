#include "foundation/AutoStart.h"

#include "foundation/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace AutoStart {

namespace {

// The program as one argument of a desktop entry's Exec key: quoted when it holds a reserved
// character (" ` $ and backslashes escaped inside the quotes), "%" doubled, and then the
// backslashes doubled once more because the key's value is itself an escaped string.
QString execArgument(const QString& program)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = false;
    for (const QChar c : program)
        quote = quote || reserved.contains(c);
    QString arg;
    for (const QChar c : program) {
        if (quote && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            arg += u'\\';
        if (c == u'%')
            arg += u'%';
        arg += c;
    }
    if (quote)
        arg = u'"' + arg + u'"';
    arg.replace(u'\\', QStringLiteral("\\\\"));
    arg.replace(u'\n', u' ');
    return arg;
}

} // namespace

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
    const QByteArray entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\n"
                                            "X-GNOME-Autostart-enabled=true\n")
                                 .arg(title, execArgument(program))
                                 .toUtf8();
    return TextFile::writeBytes(path, entry);
}

bool exists(const QString& title)
{
    return QFileInfo::exists(entryPath(userFolder(), title));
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
