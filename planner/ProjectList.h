#pragma once

#include "planner/ProjectFolders.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace taldrin
{

class TDir;

// An entry holding "@" anywhere is a category; its projects are the entries below it up to
// the next category. Empty entries are gaps.
bool IsCategory(const QString& entry);
// The entry with leading and trailing blanks removed.
QString ProjectName(const QString& entry);
QStringList BuiltInProjectList();

// Project names become folder names under DocumentsDir, so a name must be one plain path
// component. Empty text when the name can be used, else the reason it cannot.
QString FolderNameProblem(const QString& projectName);

struct ProjectListProblem {
    int line = 0; // 1-based line of the edit box
    QString name;
    QString reason;
    QString Message() const;
};
// The first entry of an edited list that cannot be a folder name (empty entries are gaps
// and always fine).
std::optional<ProjectListProblem> CheckProjectList(const QStringList& entries);

// The captions under the picture buttons for a project: every "@" removed.
struct ProjectCaptions {
    QString files;
    QString todo;
    QString notes;
    QString overview;
};
ProjectCaptions CaptionsForProject(const QString& projectName);

// The confirmations of the project delete; both name the project.
QString DeleteProjectQuestion(const QString& projectName);
QString DeleteForGoodQuestion(const QString& projectName, const QString& folder);

// The entry to select once entry `removed` is gone from entries: the first usable project
// from that position on, else the first usable one from the top; -1 when there is none.
// Gaps and names that cannot be folders are passed over: selecting them shows nothing.
int EntryToSelectAfterDelete(const QStringList& entries, int removed);

// The project list and its files in ConfigDir: Projects.txt, ProjectsBackup.txt (written
// beside it when the list has more than two entries) and ProjectsUserBackup.txt (the user's
// own backup).
class ProjectList
{
  public:
    explicit ProjectList(const TDir& dir);

    QStringList entries;

    QString ProjectsPath() const;
    QString BackupPath() const;
    QString UserBackupPath() const;

    // The built-in list.
    void Reset() { entries = BuiltInProjectList(); }
    // Loads Projects.txt when it exists; false (list unchanged) otherwise.
    bool LoadFromFile();
    // Projects.txt (only when the list text is not blank) and ProjectsBackup.txt (when the
    // list has more than two entries). On failure, failedPath names the file not written.
    bool Save(QString* failedPath = nullptr) const;
    // The edit dialog's Save: writes the text to Projects.txt unless it is blank.
    bool SaveEditedText(const QString& text) const;
    bool WriteUserBackup() const;
    // Loads ProjectsUserBackup.txt and writes it to Projects.txt; false when there is none.
    bool LoadFromUserBackup();
    // Appends the names of all subfolders of DocumentsDir and writes Projects.txt.
    void Rebuild();

    // The entry's folders (an index out of range gives those of an empty name: none).
    ProjectFolders EntryFolders(int index) const;
    // The entry's folder (ProjectFolders::ProjectDir); empty when the name cannot be a folder.
    QString EntryFolder(int index) const;
    // Creates the entry's folder with data/ and collect/; false when the name is refused.
    bool EnsureEntryFolders(int index) const;

    enum class DeleteMode { ToTrash, ForGood };
    enum class DeleteOutcome { Trashed, DeletedForGood, LinkRemoved, TrashUnavailable };
    // Deletes the entry's folder with everything in it and removes the entry. ToTrash moves
    // the folder to the desktop trash; when the trash cannot take it nothing changes and
    // TrashUnavailable comes back, so the caller can ask before deleting ForGood. A folder
    // that is a symbolic link loses only the link: what it points to may lie outside
    // DocumentsDir. Once deleting has begun, the entry goes even when it raised an error;
    // that error is raised afterwards. A name that is not a plain folder name is refused
    // (TError) and nothing is removed.
    DeleteOutcome DeleteEntry(int index, DeleteMode mode = DeleteMode::ToTrash);

  private:
    const TDir& m_dir;
};

} // namespace taldrin
