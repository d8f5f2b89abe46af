/*
 * Keeps the project list as raw text lines and turns its entries into folders. ProjectName trims
 * an entry, and FolderNameProblem decides whether the trimmed name may become a folder under
 * DocumentsDir before any path is built from it. ProjectList holds the entries and reads or writes
 * them through TextFile as Projects.txt and its two backups in ConfigDir. EntryFolders hands an
 * entry to ProjectFolders, and DeleteEntry uses that folder to remove the project's files before
 * it drops the entry from the list.
 */
#include "planner/ProjectList.h"

#include "foundation/Error.h"
#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"
#include "foundation/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace taldrin
{

bool IsCategory(const QString& entry)
{
    // The "@" may stand anywhere, so "Work@Home" is a category just as "@Life" is.
    return entry.contains(u'@');
}

QString ProjectName(const QString& entry)
{
    return entry.trimmed();
}

QStringList BuiltInProjectList()
{
    return {QStringLiteral("@Life"),
            QStringLiteral("Work"),
            QStringLiteral("Family"),
            QStringLiteral("Fun"),
            QString(),
            QStringLiteral("@Projects"),
            QStringLiteral("Project1"),
            QStringLiteral("Project2"),
            QStringLiteral("Project3"),
            QString(),
            QStringLiteral("@School"),
            QStringLiteral("Math"),
            QStringLiteral("English")};
}

QString FolderNameProblem(const QString& projectName)
{
    // The check runs on the trimmed name, as ProjectName gives it: "  a/b " is refused for its
    // "/", and "   " counts as empty.
    const QString name = projectName.trimmed();
    if (name.isEmpty())
        return QStringLiteral("the name is empty");
    if (name == u'.' || name == QStringLiteral(".."))
        return QStringLiteral("\"%1\" names a folder of its own").arg(name);
    if (name.contains(u'/'))
        return QStringLiteral("it holds a \"/\", and names become folder names");
    if (name.contains(QChar(0)))
        return QStringLiteral("it holds a NUL character");
    // A UTF-16 unit takes at most three UTF-8 bytes: short names need no conversion.
    if (name.size() * 3 > 255 && name.toUtf8().size() > 255)
        return QStringLiteral("it is longer than a folder name may be (255 bytes)");
    return {};
}

QString ProjectListProblem::Message() const
{
    // %1 is filled first; the two-argument arg then fills %2 and %3 in one pass, so a "%" inside
    // the name is not taken for a placeholder.
    return QStringLiteral("Line %1: \"%2\" cannot be a project name: %3.")
        .arg(line)
        .arg(name, reason);
}

std::optional<ProjectListProblem> CheckProjectList(const QStringList& entries)
{
    for (int i = 0; i < entries.size(); ++i) {
        const QString name = ProjectName(entries.at(i));
        if (name.isEmpty())
            continue;
        const QString reason = FolderNameProblem(name);
        if (!reason.isEmpty())
            return ProjectListProblem{i + 1, name, reason};
    }
    return std::nullopt;
}

ProjectCaptions CaptionsForProject(const QString& projectName)
{
    QString p = projectName;
    // Every "@" goes, so "@Life" gives "Life Files", "Life To Do" and so on.
    p.remove(u'@');
    return {p + QStringLiteral(" Files"), p + QStringLiteral(" To Do"),
            p + QStringLiteral(" Notes"), p + QStringLiteral(" Overview")};
}

// The built-in list stands until LoadFromFile or LoadFromUserBackup replaces it.
ProjectList::ProjectList(const TDir& dir) : entries(BuiltInProjectList()), m_dir(dir) {}

QString ProjectList::ProjectsPath() const
{
    return m_dir.ConfigDir + QStringLiteral("Projects.txt");
}

QString ProjectList::BackupPath() const
{
    return m_dir.ConfigDir + QStringLiteral("ProjectsBackup.txt");
}

QString ProjectList::UserBackupPath() const
{
    return m_dir.ConfigDir + QStringLiteral("ProjectsUserBackup.txt");
}

bool ProjectList::LoadFromFile()
{
    // A missing or unreadable file leaves entries as they were.
    if (!QFileInfo::exists(ProjectsPath()))
        return false;
    bool ok = false;
    const QStringList lines = TextFile::readLines(ProjectsPath(), &ok);
    if (!ok)
        return false;
    entries = lines;
    return true;
}

bool ProjectList::Save(QString* failedPath) const
{
    // A blank list is never written over the user's list.
    if (entries.join(QString()).trimmed().isEmpty())
        return true;
    if (!TextFile::writeLines(ProjectsPath(), entries)) {
        if (failedPath)
            *failedPath = ProjectsPath();
        return false;
    }
    // The backup is written only after Projects.txt succeeded, and only for lists longer than two
    // lines, so a short list never replaces it.
    if (entries.size() > 2 && !TextFile::writeLines(BackupPath(), entries)) {
        if (failedPath)
            *failedPath = BackupPath();
        return false;
    }
    return true;
}

bool ProjectList::SaveEditedText(const QString& text) const
{
    if (text.trimmed().isEmpty())
        return false;
    // TextFile::splitLines turns the edit box text into lines; blank text was refused above, so
    // Projects.txt is never emptied here.
    return TextFile::writeLines(ProjectsPath(), TextFile::splitLines(text));
}

bool ProjectList::WriteUserBackup() const
{
    return TextFile::writeLines(UserBackupPath(), entries);
}

bool ProjectList::LoadFromUserBackup()
{
    if (!QFileInfo::exists(UserBackupPath()))
        return false;
    bool ok = false;
    const QStringList lines = TextFile::readLines(UserBackupPath(), &ok);
    if (!ok)
        return false;
    entries = lines;
    // entries already holds the backup even when this write fails.
    return TextFile::writeLines(ProjectsPath(), entries);
}

void ProjectList::Rebuild()
{
    // ListSubfolders gives "a","b",... ; folder names never hold the "," "quote pair.
    QString listed = TDir::ListSubfolders(m_dir.DocumentsDir, QStringLiteral("*"));
    // An empty result means no subfolders. Otherwise the outer quotes are cut and the rest is
    // split on the "," separator, so "\"Math\",\"Work\"" gives Math and Work. These are appended
    // after the current entries with no check for names already listed.
    if (!listed.isEmpty()) {
        listed = listed.mid(1, listed.size() - 2);
        entries += listed.split(QStringLiteral("\",\""));
    }
    TextFile::writeLines(ProjectsPath(), entries);
}

QString DeleteProjectQuestion(const QString& projectName)
{
    return QStringLiteral("Are you sure you want to delete the project \"%1\"? All project data "
                          "will be moved to the trash.")
        .arg(projectName);
}

QString DeleteForGoodQuestion(const QString& projectName, const QString& folder)
{
    return QStringLiteral("The project \"%1\" cannot be moved to the trash here. Delete it for "
                          "good? Its folder %2 and everything in it will be lost.")
        .arg(projectName, folder);
}

int EntryToSelectAfterDelete(const QStringList& entries, int removed)
{
    // Gaps and refused names are skipped; categories pass, since "@" is allowed in a folder name.
    const auto usable = [&](int i) {
        const QString name = ProjectName(entries.at(i));
        return !name.isEmpty() && FolderNameProblem(name).isEmpty();
    };
    // removed is clamped to 0, so a negative index scans from the top. Example: ["@Life", "",
    // "Work"] with removed 1 skips the gap and gives 2.
    for (int i = qMax(removed, 0); i < entries.size(); ++i)
        if (usable(i))
            return i;
    // The search wraps round to the entries above the removed position, bounded by the list's
    // size.
    for (int i = 0; i < qMin(removed, int(entries.size())); ++i)
        if (usable(i))
            return i;
    return -1;
}

ProjectFolders ProjectList::EntryFolders(int index) const
{
    const bool listed = index >= 0 && index < entries.size();
    return ProjectFolders(m_dir, listed ? ProjectName(entries.at(index)) : QString());
}

QString ProjectList::EntryFolder(int index) const
{
    return EntryFolders(index).ProjectDir();
}

bool ProjectList::EnsureEntryFolders(int index) const
{
    return EntryFolders(index).EnsureProjectFolders();
}

ProjectList::DeleteOutcome ProjectList::DeleteEntry(int index, DeleteMode mode)
{
    if (index < 0 || index >= entries.size())
        throw TError(QStringLiteral("No project is selected."));
    const QString name = ProjectName(entries.at(index));
    const QString problem = FolderNameProblem(name);
    if (!problem.isEmpty())
        throw TError(QStringLiteral("\"%1\" is not deleted: %2.").arg(name, problem));
    const QString folder = EntryFolder(index);
    // The folder path ends in "/"; chopping it lets QFileInfo look at the folder entry itself, so
    // a symbolic link is seen as a link.
    const QFileInfo info(folder.chopped(1));
    DeleteOutcome outcome = DeleteOutcome::DeletedForGood;
    QString failure;
    if (info.isSymLink()) {
        outcome = DeleteOutcome::LinkRemoved;
        // QFile::remove deletes the link, not the folder it points to.
        if (!QFile::remove(info.filePath()))
            failure = QStringLiteral("Could not delete ") + folder;
    } else if (mode == DeleteMode::ToTrash && info.isDir()) {
        // Returning before removeAt keeps both the entry and the folder as they were.
        if (!MoveToTrash(info.filePath()))
            return DeleteOutcome::TrashUnavailable;
        outcome = DeleteOutcome::Trashed;
    } else {
        try {
            TDir::DeleteFolder(folder);
        } catch (const TError& e) {
            failure = e.text();
        }
    }
    entries.removeAt(index);
    if (!failure.isEmpty())
        throw TError(failure);
    return outcome;
}

} // namespace taldrin
