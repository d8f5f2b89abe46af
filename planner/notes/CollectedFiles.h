#pragma once

#include <QString>
#include <QStringList>

namespace taldrin
{

// The rules of a project's collected-files folder. Nothing here leaves the folder: new
// names are plain names in it, and only items inside it are renamed or deleted.
namespace CollectedFiles
{

// "New File" + n + ".txt", n = 1..20.
constexpr int kNewFileNames = 20;

struct NewFileResult {
    enum Outcome { Created, AllNamesTaken, WriteFailed } outcome = Created;
    QString path; // the file made, or the one that failed
};
// The first free "New FileN.txt" gets one line holding a blank; an existing file is never
// written over.
NewFileResult NewTextFile(const QString& collectDir);

// Why a new name cannot be used (empty, ".", "..", a path separator); empty text when it
// can.
QString NameProblem(const QString& name);
// Whether the item lies inside the folder (the folder itself is not an item of it).
bool IsInside(const QString& item, const QString& collectDir);

struct ActionResult {
    bool ok = false;
    // The message box text for a refused name, or the status-line text of a failure.
    QString refusal;
    QString status;
};
// Renames an item of the folder to `into` + newName, `into` being the folder itself (an item
// of a subfolder so moves up to it) or one of its subfolders; an existing item of that name
// is never replaced.
ActionResult Rename(const QString& item, const QString& newName, const QString& collectDir,
                    const QString& into = QString());
// Moves an item of the folder to the desktop trash.
ActionResult Delete(const QString& item, const QString& collectDir);

struct DropResult {
    QStringList copied;   // the new paths in the folder
    QStringList statuses; // "not copied: " + path, one a failure
};
// Each dropped path that is an existing file is copied into the folder under its own name,
// replacing a file of that name; folders and missing paths are skipped.
DropResult CopyDropped(const QStringList& paths, const QString& collectDir);

} // namespace CollectedFiles
} // namespace taldrin
