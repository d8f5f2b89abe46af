/*
 * Applies the rules of the collected-files folder: creating new text files, checking names, and
 * renaming, trashing and copying items. Each operation stays inside the folder by comparing
 * cleaned absolute paths. The functions share no state and report their outcome in small result
 * structs. collectDir is joined directly to file names, so callers pass it ending in "/"; IsInside
 * cleans it and adds its own separator.
 */
#include "planner/notes/CollectedFiles.h"

#include "foundation/TextFile.h"
#include "foundation/Trash.h"

#include <QDir>
#include <QFileInfo>

namespace taldrin::CollectedFiles
{

namespace
{

// The path is made absolute against the current directory, and ".", ".." and doubled separators
// are removed, so two spellings of one path compare equal. Symbolic links are not resolved.
QString Clean(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

NewFileResult NewTextFile(const QString& collectDir)
{
    // Names are tried in order. For example, if "New File1.txt" and "New File2.txt" exist, "New
    // File3.txt" is written.
    for (int n = 1; n <= kNewFileNames; ++n) {
        const QString path = collectDir + QStringLiteral("New File%1.txt").arg(n);
        // A dangling symbolic link reports exists() as false, so isSymLink is checked as well;
        // otherwise the write would go through the link.
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
            continue;
        if (!TextFile::writeLines(path, {QStringLiteral(" ")}))
            return {NewFileResult::WriteFailed, path};
        return {NewFileResult::Created, path};
    }
    return {NewFileResult::AllNamesTaken, {}};
}

QString NameProblem(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("The name is empty.");
    // "." and ".." would name the folder itself or its parent.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("\"%1\" cannot be a file name.").arg(name);
    // Both separators are refused on every platform, so a name can never reach another folder.
    if (name.contains(u'/') || name.contains(u'\\'))
        return QStringLiteral("A file name cannot hold \"/\" or \"\\\": the file stays in the "
                              "project's folder.");
    if (name.contains(QChar(0)))
        return QStringLiteral("The name holds a character no file name can hold.");
    return {};
}

bool IsInside(const QString& item, const QString& collectDir)
{
    if (item.isEmpty() || collectDir.isEmpty())
        return false;
    const QString folder = Clean(collectDir);
    const QString path = Clean(item);
    // For the folder "/p/c", the item "/p/c/a" is inside. "/p/cc/a" fails the prefix because of
    // the added "/". "/p/c" and "/p/c/" both clean to "/p/c" and fail.
    return path.startsWith(folder + u'/') && path.size() > folder.size() + 1;
}

ActionResult Rename(const QString& item, const QString& newName, const QString& collectDir,
                    const QString& into)
{
    ActionResult r;
    // An empty into means the collected folder itself. Otherwise into must be that folder or lie
    // inside it, or the result is ok false with both texts empty.
    const QString folder = into.isEmpty() ? collectDir : into;
    if (!IsInside(item, collectDir) ||
        (Clean(folder) != Clean(collectDir) && !IsInside(folder, collectDir)))
        return r;
    r.refusal = NameProblem(newName);
    if (!r.refusal.isEmpty())
        return r;
    const QString target = Clean(folder) + u'/' + newName;
    // Renaming to the same path counts as success and touches nothing.
    if (Clean(target) == Clean(item)) {
        r.ok = true;
        return r;
    }
    // An existing item or a dangling link at the target is refused before rename, so nothing is
    // replaced.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink() ||
        !QDir().rename(item, target)) {
        r.status = QStringLiteral("not renamed: ") + item;
        return r;
    }
    r.ok = true;
    return r;
}

ActionResult Delete(const QString& item, const QString& collectDir)
{
    ActionResult r;
    if (!IsInside(item, collectDir))
        return r;
    r.ok = MoveToTrash(item);
    if (!r.ok)
        r.status = QStringLiteral("not deleted: ") + item;
    return r;
}

DropResult CopyDropped(const QStringList& paths, const QString& collectDir)
{
    DropResult r;
    if (collectDir.isEmpty())
        return r;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        // Folders and missing paths are skipped silently, adding no status.
        if (!info.exists() || !info.isFile())
            continue;
        const QString target = collectDir + info.fileName();
        // A file dropped from this same folder would be copied onto itself, so it is skipped.
        if (Clean(target) == Clean(path))
            continue; // already there
        // Each path succeeds or fails on its own, so one drop can fill both lists.
        if (TextFile::copyFile(path, target))
            r.copied << target;
        else
            r.statuses << QStringLiteral("not copied: ") + path;
    }
    return r;
}

} // namespace taldrin::CollectedFiles
