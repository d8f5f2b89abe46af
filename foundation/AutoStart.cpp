/*
 * Writes, checks and removes freedesktop autostart entries, all at the path folder + title +
 * ".desktop". enable builds the user's entry from the program's compiled-in desktop entry when
 * that can be read, or from a minimal entry otherwise. Within the main group it drops the Exec,
 * TryExec and autostart keys and puts its own Exec and autostart keys back. exists and disable
 * look in the user's folder, and disable touches the system folder only when asked to and when
 * that folder is writable.
 */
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
    // Any one of these characters puts the whole argument in double quotes.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = false;
    for (const QChar c : program)
        quote = quote || reserved.contains(c);
    QString arg;
    for (const QChar c : program) {
        // Inside the quotes only these four characters need a backslash.
        if (quote && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            arg += u'\\';
        // "%" starts a field code in Exec, so it is always doubled, quoted or not.
        if (c == u'%')
            arg += u'%';
        arg += c;
    }
    if (quote)
        arg = u'"' + arg + u'"';
    // This is the second level of escaping. For example, /a$b becomes "/a\$b" in the first pass
    // and "/a\\$b" after this line.
    arg.replace(u'\\', QStringLiteral("\\\\"));
    // A newline always forces quoting; it then turns into a space, since a key's value holds one
    // line.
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
    // The first location after the user's own is taken as the system one. With only one location
    // the answer is empty, and disable skips the system entry.
    return all.size() > 1 ? all.at(1) + QStringLiteral("/autostart/") : QString();
}

QString entryPath(const QString& folder, const QString& title)
{
    return folder + title + QStringLiteral(".desktop");
}

QByteArray entryText(const QString& title, const QString& program, const QByteArray& desktopEntry)
{
    const QByteArray exec = "Exec=" + execArgument(program).toUtf8();
    const QByteArray enabled = "X-GNOME-Autostart-enabled=true";
    if (desktopEntry.trimmed().isEmpty())
        return "[Desktop Entry]\nType=Application\nName=" + title.toUtf8() + '\n' + exec + '\n' +
               enabled + '\n';
    QByteArrayList lines;
    bool inMainGroup = false;
    // The two keys go at the end of the main group, before the blank lines that end it.
    auto closeMainGroup = [&] {
        if (!inMainGroup)
            return;
        // The index is walked back over trailing blank lines so the keys land inside the group,
        // not after its gap.
        qsizetype at = lines.size();
        while (at > 0 && lines.at(at - 1).trimmed().isEmpty())
            --at;
        lines.insert(at, enabled);
        // Both go in at the same index, so Exec ends up before the enabled key.
        lines.insert(at, exec);
        inMainGroup = false;
    };
    for (const QByteArray& raw : desktopEntry.split('\n')) {
        // CRLF lines lose the CR; the result uses LF only.
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        if (line.startsWith('[')) {
            closeMainGroup();
            // Only [Desktop Entry] has keys dropped; other groups, such as actions, keep their own
            // Exec lines.
            inMainGroup = line == "[Desktop Entry]";
        } else if (inMainGroup) {
            // A line without "=" has indexOf -1, and left(-1) yields the whole line as the key.
            const QByteArray key = line.left(line.indexOf('=')).trimmed();
            if (key == "Exec" || key == "TryExec" || key == "X-GNOME-Autostart-enabled")
                continue;
        }
        lines << line;
    }
    // The file's trailing blank lines are dropped first, so a main group that ends the file gets
    // its keys at the very end.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    closeMainGroup();
    return lines.join('\n') + '\n';
}

bool enable(const QString& title, const QString& program)
{
    const QString folder = userFolder();
    QDir().mkpath(folder);
    const QString path = entryPath(folder, title);
    // The old entry is gone even if the write below fails.
    QFile::remove(path);
    QByteArray desktopEntry;
    QFile own(QString::fromLatin1(kDesktopEntryResource));
    // An unreadable resource leaves the entry empty, which selects the minimal entry.
    if (own.open(QIODevice::ReadOnly))
        desktopEntry = own.readAll();
    return TextFile::writeBytes(path, entryText(title, program, desktopEntry));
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
    // Writability is checked on the folder, not on the entry file.
    if (QFileInfo(sys).isWritable())
        QFile::remove(path);
}

} // namespace AutoStart
