/*
 * Implements TDir, the planner's folder tree, and its static file helpers. The constructor derives
 * each path from the executable folder and the desktop's documents folder, then creates the
 * folders in one pass. The helpers are independent of each other: they find, list, move, copy,
 * delete and open files, and hand confirmations, opening and folder picking to desktop().
 */
#include "foundation/PlannerDir.h"

#include "foundation/Desktop.h"
#include "foundation/Error.h"
#include "foundation/ProgramLayout.h"
#include "foundation/Trash.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace taldrin {

TDir::TDir(const QString& executableDir)
    : TDirBase(executableDir, QString::fromLatin1(ProgramLayout::kPlannerExecutable),
               QStringLiteral("Taldrin"))
{
    // Whether the tracker sits beside the planner or in its Fitness/ subfolder depends on
    // ProgramLayout's check for an installed copy.
    FitnessProgram = ProgramLayout::FitnessProgram(executableDir);
    // This throws TError when the desktop reports no documents folder, so construction fails
    // before any folder is created.
    DocumentsDir = DefaultDocumentsDir();
    // The desktop's documents folder may not exist yet on a fresh profile.
    QDir().mkpath(DocumentsDir);
    // Both paths must be set before the loop below, or their folders would not be created.
    JournalDir = DocumentsDir + QStringLiteral("Journal/");
    DecisionDir = DocumentsDir + QStringLiteral("Decision/");
    for (const QString* folder : {&ProgramDir, &CompanyDir, &DataDir, &JournalDir, &DecisionDir,
                                  &LogDir, &DBDir, &ConfigDir, &BuildDir, &HelpDir})
        CreateFolder(*folder);
}

QString TDir::DefaultDocumentsDir()
{
    const QString docs = SystemFolder(ShellFolder::Documents, false);
    if (docs.isEmpty())
        throw TError(QStringLiteral("Could not find MyDocuments folder location."));
    return docs + QStringLiteral("/@Planner/");
}

// QDir::mkdir makes only the last level, unlike mkpath in the constructor.
bool TDir::EnsureFolder(const QString& folder)
{
    if (!QDir(folder).exists())
        QDir().mkdir(folder);
    return true;
}

// Example: with "/p/Pages/" absent and only "/p/pages/" present, it returns "/p/pages/". With
// "pages" and "PAGES" both present, it returns "/p/Pages/". Hidden folders count as candidates.
QString TDir::FolderIgnoringCase(const QString& parent, const QString& name)
{
    const QString exact = parent + name + u'/';
    if (QFileInfo(exact).isDir())
        return exact;
    QString found;
    for (QDirIterator it(parent, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden); it.hasNext();) {
        it.next();
        const QString candidate = it.fileName();
        if (candidate.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // Two candidates: neither is more the project's than the other.
        if (!found.isEmpty())
            return exact;
        found = candidate;
    }
    return found.isEmpty() ? exact : parent + found + u'/';
}

QString TDir::ListSubfolders(const QString& folder, const QString& mask)
{
    const QDir dir(WithTrailingSeparator(folder));
    const QStringList names =
        dir.entryList({mask}, QDir::Dirs | QDir::NoDotAndDotDot,
                      QDir::SortFlags(QDir::Name | QDir::IgnoreCase));
    QStringList quoted;
    for (const QString& n : names)
        quoted << u'"' + n + u'"';
    return quoted.join(u',');
}

QString TDir::CopyPathForm(const QString& path)
{
    QString p = path + u'/';
    p.replace(QStringLiteral("//"), QString());
    return p;
}

bool TDir::ShellFileOperation(const QString& from, const QString& to, unsigned flags,
                              FileOperation kind)
{
    // A missing source fails every kind before anything is done or asked.
    const QFileInfo info(QDir::cleanPath(from));
    if (!info.exists())
        return false;
    switch (kind) {
    case FileOperation::Move:
        // When the target is an existing folder, the item moves into it under its own name;
        // otherwise it is renamed to the target path.
        return QFile::rename(info.filePath(),
                             QFileInfo(to).isDir() ? QDir::cleanPath(to) + u'/' + info.fileName() : to);
    case FileOperation::Copy:
        return CopyTree(from, to, (flags & NoConfirmation) ? u'N' : u'Y');
    case FileOperation::Rename:
        return QFile::rename(info.filePath(), QDir::cleanPath(to));
    case FileOperation::Delete:
        // Without NoConfirmation, the user's refusal returns false and nothing is touched.
        if (!(flags & NoConfirmation) &&
            !desktop().confirm(QStringLiteral("Are you sure you want to move \"") +
                                   info.fileName() + QStringLiteral("\" to the trash?"),
                               Desktop::Icon::Warning))
            return false;
        if (flags & AllowUndo)
            return MoveToTrash(info.filePath());
        // Without AllowUndo, deletion is permanent, and a folder goes with its whole content.
        return info.isDir() ? QDir(info.filePath()).removeRecursively()
                            : QFile::remove(info.filePath());
    }
    return false;
}

void TDir::DeleteFolder(const QString& folder)
{
    QDir dir(folder);
    // A missing folder raises TError rather than counting as already deleted.
    if (!dir.exists())
        throw TError(QStringLiteral("The folder does not exist: ") + folder);
    if (!dir.removeRecursively())
        throw TError(QStringLiteral("Could not delete ") + folder);
}

void TDir::OpenDocument(const QString& path)
{
    desktop().openDocument(path);
}

QString TDir::PickFolder(const QString& title)
{
    return desktop().pickFolder(title, QString());
}

} // namespace taldrin
