#pragma once

#include "foundation/Dir.h"

#include <QStringList>

namespace taldrin {

// The planner's folders. Constructing it creates the folder tree.
class TDir : public TDirBase
{
public:
    // executableDir: the folder taldrin runs from.
    explicit TDir(const QString& executableDir);

    QString DocumentsDir;   // the documents tree; replaced by the setting at load
    QString JournalDir;     // always under the default documents folder
    QString DecisionDir;
    QString UserDBDir;      // set by the settings writer
    QString FitnessProgram; // the health tracker's executable

    // My Documents + "/@Planner/"; raises TError when the desktop cannot tell My Documents.
    static QString DefaultDocumentsDir();

    static bool EnsureFolder(const QString& folder);
    // parent + name + "/". When no folder has exactly that name and exactly one differs from
    // it only in case, that one: the pages may come from a file system that ignores case, and
    // a differently cased twin would hide them. Nothing is created. (A project's folders are
    // found so by the planner's ProjectFolders.)
    static QString FolderIgnoringCase(const QString& parent, const QString& name);
    // Names of the subfolders of folder matching mask, each in double quotes, joined by ",".
    static QString ListSubfolders(const QString& folder, const QString& mask);
    static QString WithTrailingBackslash(const QString& path) { return WithTrailingSeparator(path); }
    // The path without its trailing separator (doubled separators collapsed).
    static QString CopyPathForm(const QString& path);

    enum class FileOperation { Move = 1, Copy = 2, Delete = 3, Rename = 4 };
    enum : unsigned { AllowUndo = 0x40, NoConfirmation = 0x10 };
    // One file operation; deletion with AllowUndo goes to the trash after the user confirms
    // (unless NoConfirmation). True on success.
    static bool ShellFileOperation(const QString& from, const QString& to, unsigned flags,
                                   FileOperation kind);
    // Removes the folder and everything in it; raises TError when that fails.
    static void DeleteFolder(const QString& folder);
    static void OpenDocument(const QString& path);
    static QString PickFolder(const QString& title);
};

} // namespace taldrin
