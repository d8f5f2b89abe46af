#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace taldrin {

class TDir;

// Read-side access to the day pages of the project-list entries. Unlike DayPagePath, nothing
// here creates folders: the views that only look at pages (agenda, other-projects pane,
// all-projects list) leave the documents tree as it is.

// A project name that can be a folder under DocumentsDir (FolderNameProblem finds nothing);
// pages of any other name are never read or written.
bool IsUsableProjectName(const QString& name);
// DocumentsDir + name + "/calendar/", without creating anything.
QString ProjectCalendarFolder(const TDir& dir, const QString& name);

// One day page read whole: whether the file is there, its text and its lines.
struct DayPageText {
    bool exists = false;
    QString text;
    QStringList lines;
};
DayPageText ReadDayPage(const QString& path);

// The open items of a page for the gathering views: non-blank lines without "//", trimmed.
QStringList OpenItems(const QStringList& lines);
// What a gathering view leaves on a source page: its lines holding "//", trimmed.
QStringList CompletedLinesTrimmed(const QStringList& lines);

// Rewrites the page with lines unless it already holds exactly those lines. Returns false
// and sets *error on a failed write.
bool RewriteDayPage(const QString& path, const QStringList& oldLines, const QStringList& lines,
                    QString* error = nullptr);

// The status-line text for a page that could not be written.
QString NotSavedMessage(const QString& path);

} // namespace taldrin
