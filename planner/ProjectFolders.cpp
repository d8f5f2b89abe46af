/*
 * Resolves a project's folder and its calendar, data and collect subfolders under the documents
 * folder, caching each case-insensitive lookup in the object. A name rejected by FolderNameProblem
 * makes every path empty, EnsureProjectFolders return false and EnsureCalendarDir throw.
 * ItemDetailsIndex snapshots a calendar folder's .txt files into a set so Has answers without
 * touching the disk.
 */
#include "planner/ProjectFolders.h"

#include "foundation/Error.h"
#include "foundation/PlannerDir.h"
#include "planner/DayPage.h"
#include "planner/ProjectList.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace taldrin
{

// Usability is decided once here; every later method checks the flag first.
ProjectFolders::ProjectFolders(const TDir& dir, QString project)
    : m_dir(&dir), m_project(std::move(project)), m_usable(FolderNameProblem(m_project).isEmpty())
{
}

QString ProjectFolders::ProjectDir() const
{
    if (!m_usable)
        return {};
    // The lookup runs only while the cache is empty; copies carry the cache with them.
    if (m_projectDir.isEmpty())
        m_projectDir = TDir::FolderIgnoringCase(m_dir->DocumentsDir, m_project);
    return m_projectDir;
}

QString ProjectFolders::found(QString& cache, const char* sub) const
{
    if (!m_usable)
        return {};
    if (cache.isEmpty()) {
        // The usual case, an existing folder of exactly these names, costs one look-up.
        const QString name = QString::fromLatin1(sub);
        const QString exact = m_dir->DocumentsDir + m_project + u'/' + name + u'/';
        // Otherwise the subfolder is searched case-insensitively inside the project folder, which
        // itself may be found that way.
        cache = QFileInfo(exact).isDir() ? exact : TDir::FolderIgnoringCase(ProjectDir(), name);
    }
    return cache;
}

QString ProjectFolders::CalendarDir() const
{
    return found(m_calendarDir, "calendar");
}

QString ProjectFolders::DataDir() const
{
    return found(m_dataDir, "data");
}

QString ProjectFolders::CollectDir() const
{
    return found(m_collectDir, "collect");
}

QString ProjectFolders::ItemDetailsPath(const QString& line) const
{
    if (!m_usable)
        return {};
    return CalendarDir() + ItemKey(line) + QStringLiteral(".txt");
}

bool ProjectFolders::EnsureProjectFolders() const
{
    if (!m_usable)
        return false;
    // The project folder is made first, since the subfolder lookups search inside it.
    TDir::EnsureFolder(ProjectDir());
    TDir::EnsureFolder(DataDir());
    TDir::EnsureFolder(CollectDir());
    return true;
}

QString ProjectFolders::EnsureCalendarDir() const
{
    // A name is one folder level under DocumentsDir, never a way out of it.
    if (!m_usable)
        throw TError(QStringLiteral("\"") + m_project +
                     QStringLiteral("\" cannot be used as a folder name."));
    TDir::EnsureFolder(ProjectDir());
    const QString calendar = CalendarDir();
    TDir::EnsureFolder(calendar);
    return calendar;
}

QString ProjectFolders::EnsureCollectDir() const
{
    if (!m_usable)
        return {};
    TDir::EnsureFolder(ProjectDir());
    const QString collect = CollectDir();
    TDir::EnsureFolder(collect);
    return collect;
}

DayPageFolder ProjectFolders::Pages() const
{
    if (!m_usable)
        return DayPageFolder(QString());
    // A calendar folder already found is used as it is; otherwise the exact path is built without
    // the disk, and the lambda, holding a copy of these folders, can resolve the real one later.
    if (!m_calendarDir.isEmpty())
        return DayPageFolder(m_calendarDir);
    static const QString calendar = QStringLiteral("/calendar/");
    QString folder;
    folder.reserve(m_dir->DocumentsDir.size() + m_project.size() + calendar.size());
    folder.append(m_dir->DocumentsDir).append(m_project).append(calendar);
    DayPageFolder pages(std::move(folder));
    pages.m_findFolder = [folders = *this] { return folders.CalendarDir(); };
    return pages;
}

DayPageFolder ProjectFolders::General(const TDir& dir)
{
    return DayPageFolder(dir.DBDir);
}

void ItemDetailsIndex::Read(const ProjectFolders& folders)
{
    // Read replaces what was indexed before; an unusable project or one without a calendar folder
    // leaves the set empty.
    m_folders = folders;
    m_paths.clear();
    const QString calendar = folders.CalendarDir();
    if (calendar.isEmpty())
        return;
    // The folder also holds every day page (years of them): walked unsorted, once.
    QDirIterator it(calendar, {QStringLiteral("*.txt")}, QDir::Files);
    while (it.hasNext()) {
        it.next();
        m_paths.insert(calendar + it.fileName());
    }
}

void ItemDetailsIndex::Clear()
{
    m_folders.reset();
    m_paths.clear();
}

const QString& ItemDetailsIndex::Project() const
{
    static const QString none;
    return m_folders ? m_folders->Project() : none;
}

bool ItemDetailsIndex::Has(const QString& line) const
{
    // False at once when nothing is indexed; otherwise the path is built as calendar folder plus
    // key and .txt, the same form Read stored.
    return m_folders && !m_paths.isEmpty() && m_paths.contains(m_folders->ItemDetailsPath(line));
}

} // namespace taldrin
