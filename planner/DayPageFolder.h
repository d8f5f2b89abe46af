#pragma once

#include "planner/ProjectPages.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

namespace taldrin
{

// The day pages of one folder (a project's calendar folder, or DBDir for the general week),
// and the one place that says which file holds a day's page.
//
// Pages made elsewhere carry other month names than DayFileName gives: the old program used
// the desktop's short names of the user's locale ("Sep", "Dez", "mrt"), and a locale change
// gives others again. A day's page is found under any name its date can have: the locale's
// short month name with or without its trailing dot (format and stand-alone forms), its first
// three letters, a prefix of the long name, the English name, a three-letter shortening of the
// long name ("Mrz"); without regard to case. A page
// found is read and written under its own name, so a day never gets a second file; a day
// without a page gets DayFileName.
//
// The page under DayFileName is tried first. The folder is listed at most once, at the first
// day not found so, and from then on the listing answers for every day.
class DayPageFolder
{
  public:
    // The pages in folder (a path ending in "/"); nothing is read yet. An empty folder has no
    // pages. A project's pages come from ProjectFolders::Pages.
    explicit DayPageFolder(QString folder);

    // The folder the pages are looked for in (for a project, before any page was missed, the
    // one of exactly its name).
    const QString& Folder() const { return m_folder; }
    // The folder as found on disk.
    const QString& FoundFolder();

    // The file that holds the day's page, or the one a new page of the day is written to.
    QString PagePath(const QDate& day);
    // The day's page read whole; *path (when given) is where it belongs.
    DayPageText Read(const QDate& day, QString* path = nullptr);
    // Just the text (missing or unreadable: empty), for the views that only show pages.
    QString ReadText(const QDate& day, QString* path = nullptr);

    // The day a page name ("Sep-14-2011", with or without ".txt") stands for, reading the
    // month as above for the locale; an invalid date when it is no such name.
    static QDate DayOfName(QStringView name, const QLocale& locale = QLocale());

  private:
    friend class ProjectFolders;
    void findFolder();
    void list();
    // m_folder + DayFileName(day), in m_path.
    const QString& usualPath(const QDate& day);
    // The path of the day's page in the listing (in m_path), or nullptr when it has none.
    const QString* listedPath(const QDate& day);

    QString m_folder;
    std::function<QString()> m_findFolder; // set while the folder is still to be found
    bool m_listed = false;
    std::vector<qint64> m_usualDays; // Julian days listed under DayFileName, sorted
    QHash<qint64, QString> m_names;  // the other names, by Julian day
    QString m_path;                  // the buffer the paths are built in
};

} // namespace taldrin
