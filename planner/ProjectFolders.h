#pragma once

#include "planner/DayPageFolder.h"

#include <QSet>
#include <QString>
#include <optional>

namespace taldrin
{

class TDir;

// The one way to a project-list entry's files: its folder (DocumentsDir + name + "/") with
// calendar/ (day pages and item details), data/ (note pages, the time tracker's files) and
// collect/ (collected files), and its day pages. The general week's pages (DBDir) come from
// General().
//
// A folder whose name differs only in case is the project's (pages from a file system that
// ignores case), found as TDir::FolderIgnoringCase finds it; the folders found are kept, so
// asking again costs nothing. Nothing is created except by the Ensure calls, and a name that
// cannot be a folder (FolderNameProblem) gets no paths at all: empty texts, no pages.
class ProjectFolders
{
  public:
    ProjectFolders(const TDir& dir, QString project);

    const QString& Project() const { return m_project; }
    // The name is one plain folder level under DocumentsDir.
    bool Usable() const { return m_usable; }

    QString ProjectDir() const;
    QString CalendarDir() const;
    QString DataDir() const;
    QString CollectDir() const;
    // The file an item's details (its steps) are kept in: CalendarDir + ItemKey + ".txt".
    QString ItemDetailsPath(const QString& line) const;

    // The project's folder with data/ and collect/, made where missing (a selection does
    // this); false for a name that cannot be a folder.
    bool EnsureProjectFolders() const;
    // The calendar folder, both levels made where missing; raises TError for a name that
    // cannot be a folder.
    QString EnsureCalendarDir() const;
    // The collected-files folder, made where missing; empty for a name that cannot be one.
    QString EnsureCollectDir() const;

    // The project's day pages. The folder of exactly the project's name is tried first; the
    // look for another one waits until a page is not found there.
    DayPageFolder Pages() const;
    // The general week's pages, in DBDir.
    static DayPageFolder General(const TDir& dir);

  private:
    QString found(QString& cache, const char* sub) const;

    const TDir* m_dir;
    QString m_project;
    bool m_usable;
    mutable QString m_projectDir;
    mutable QString m_calendarDir;
    mutable QString m_dataDir;
    mutable QString m_collectDir;
};

// Which items of a project have a details file (their steps), read from its calendar folder
// in one listing, so that a gutter never looks at the disk while it paints.
class ItemDetailsIndex
{
  public:
    // Lists the project's calendar folder (nothing for a project without one).
    void Read(const ProjectFolders& folders);
    void Clear();
    const QString& Project() const;
    // Whether ItemDetailsPath of the line was there when the folder was read.
    bool Has(const QString& line) const;

  private:
    std::optional<ProjectFolders> m_folders;
    QSet<QString> m_paths;
};

} // namespace taldrin
