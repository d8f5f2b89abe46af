/*
 * Builds the per-user folder paths from the desktop's data folder and the program's name, and
 * gathers the file operations both programs share. Shell actions go through the desktop seam, so
 * under the headless one they open nothing and confirmations come back declined. CopyTree and
 * SafeFolderSetting work on cleaned paths, which carry no trailing separator; SafeFolderSetting
 * adds it back through WithTrailingSeparator before it returns a folder.
 */
#include "foundation/Dir.h"

#include "foundation/Desktop.h"
#include "foundation/ProgramLayout.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

// Every path here is built by plain concatenation, so each piece must end with "/". SystemFolder
// returns its folder without one, which is why the literal appended to it starts with a separator.
TDirBase::TDirBase(const QString& executableDir, const QString& executableName,
                   const QString& programFolderName)
{
    ProgramDir = ProgramLayout::ShippedDir(executableDir, executableName);
    CompanyDir = SystemFolder(ShellFolder::AppData, true) + QStringLiteral("/Quorvane/");
    DataDir = CompanyDir + programFolderName + u'/';
    DBDir = DataDir + QStringLiteral("DB/");
    ConfigDir = DataDir + QStringLiteral("Config/");
    LogDir = DataDir + QStringLiteral("Log/");
    BuildDir = DataDir + QStringLiteral("Build/");
    HelpDir = ProgramDir + QStringLiteral("Help/");
}

QString TDirBase::SystemFolder(ShellFolder folder, bool create)
{
    QString path;
    if (folder == ShellFolder::AppData) {
        const QStringList all = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
        path = all.isEmpty() ? QString() : all.first();
    } else {
        path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    // A path holding a NUL character is cut there, so nothing after it reaches the file functions.
    const qsizetype nul = path.indexOf(QChar(0));
    if (nul >= 0)
        path.truncate(nul);
    // Trailing separators are chopped while more than one character is left, so "/data//" becomes
    // "/data" but the root "/" stays as it is.
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    // The result of mkpath is not checked; the path is returned either way.
    if (create && !path.isEmpty())
        QDir().mkpath(path);
    return path;
}

bool TDirBase::OpenUrlWithBrowser(const QString& url)
{
    // The desktop's answer is passed on; under the headless desktop nothing is opened.
    return desktop().openUrl(url);
}

void TDirBase::OpenUrl(const QString& url)
{
    // The result is dropped.
    OpenUrlWithBrowser(url);
}

void TDirBase::OpenFolder(const QString& path)
{
    desktop().openFolder(path);
}

bool TDirBase::CopyTree(const QString& sourcePath, const QString& destination, QChar confirm)
{
    // Folder paths end with "/"; the name of the copied folder is the part before it.
    const QString source = QDir::cleanPath(sourcePath);
    const QFileInfo src(source);
    if (!src.exists())
        return false;
    QString target = QDir::cleanPath(destination);
    // Example: source "/a/menus/" is cleaned to "/a/menus", whose fileName() is "menus"; with
    // destination "/b" an existing folder, the target becomes "/b/menus".
    if (QFileInfo(target).isDir())
        target += u'/' + src.fileName();
    // A folder copied into itself would grow while it is being copied.
    const QString from = src.absoluteFilePath() + u'/';
    // Both sides get a "/" so a sibling such as "/a/menus2" is not taken for a subfolder of
    // "/a/menus", while a target of "/a/menus/old" is refused.
    if (src.isDir() && (QFileInfo(target).absoluteFilePath() + u'/').startsWith(from))
        return false;
    if (src.isFile()) {
        if (QFile::exists(target)) {
            // Only confirm 'Y' asks; any other character replaces files without a question. A
            // declined question ends the whole copy with false and keeps what was already copied.
            if (confirm == u'Y' &&
                !desktop().confirm(QStringLiteral("Replace ") + target + u'?'))
                return false;
            QFile::remove(target);
        }
        return QFile::copy(source, target);
    }
    // Failures of mkpath and of single copies only clear ok; the walk goes on with the remaining
    // entries.
    bool ok = QDir().mkpath(target);
    QDirIterator it(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    const QString root = QDir(source).absolutePath();
    while (it.hasNext()) {
        const QString path = it.next();
        // rel is the entry's path below the source folder, recreated under target.
        const QString rel = path.mid(root.size() + 1);
        const QString to = target + u'/' + rel;
        if (it.fileInfo().isDir()) {
            // ok comes last in these expressions so an earlier failure never short-circuits the
            // later mkpath or copy calls.
            ok = QDir().mkpath(to) && ok;
            continue;
        }
        if (QFile::exists(to)) {
            if (confirm == u'Y' && !desktop().confirm(QStringLiteral("Replace ") + to + u'?'))
                return false;
            QFile::remove(to);
        }
        ok = QFile::copy(path, to) && ok;
    }
    return ok;
}

QString TDirBase::SafeFolderSetting(const QString& value)
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return QString();
    // A relative value counts from the home folder, and cleanPath resolves ".." before the checks,
    // so "/etc/../srv/menus" becomes "/srv/menus" and passes, while "/usr/share/x" is refused.
    const QString path = QDir::cleanPath(QDir::home().absoluteFilePath(trimmed));
    static const QStringList kSystemTrees = {
        QStringLiteral("/bin"),  QStringLiteral("/boot"),  QStringLiteral("/dev"),
        QStringLiteral("/etc"),  QStringLiteral("/lib"),   QStringLiteral("/lib32"),
        QStringLiteral("/lib64"), QStringLiteral("/libx32"), QStringLiteral("/proc"),
        QStringLiteral("/run"),  QStringLiteral("/sbin"),  QStringLiteral("/sys"),
        QStringLiteral("/usr")};
    static const QStringList kSystemFolders = {
        QStringLiteral("/"),    QStringLiteral("/home"), QStringLiteral("/media"),
        QStringLiteral("/mnt"), QStringLiteral("/opt"),  QStringLiteral("/root"),
        QStringLiteral("/srv"), QStringLiteral("/tmp"),  QStringLiteral("/var")};
    // The folders in this list are refused only as themselves: "/tmp" is refused but "/tmp/menus"
    // passes. The trees below refuse every path inside them as well.
    if (kSystemFolders.contains(path))
        return QString();
    for (const QString& tree : kSystemTrees)
        if (path == tree || path.startsWith(tree + u'/'))
            return QString();
    return WithTrailingSeparator(path);
}

QString TDirBase::WithTrailingSeparator(const QString& path)
{
    return path.endsWith(u'/') ? path : path + u'/';
}

void TDirBase::CreateFolder(const QString& path)
{
    QDir dir(path);
    // mkdir makes only the last level, so a missing parent makes it fail, and that failure is not
    // reported.
    if (!dir.exists())
        QDir().mkdir(path);
}
