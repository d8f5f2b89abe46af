/*
 * Owns the week's day editors, one DayPageDocument per editor group tag, and points them at the
 * general week in DBDir or at the selected project's calendar folder. Redate dates a page and
 * refills its other-projects pane from the project-list source; when that source is unset, it
 * counts as an empty list. The calls that rewrite pages on disk (moving unchecked items, toggling
 * or renaming pane lines) first run SaveAll so the editors' text is on disk, then reload the pages
 * written. m_project and the item details index m_details are changed together.
 */
#include "planner/WeekPages.h"

#include "foundation/Clock.h"
#include "foundation/Desktop.h"
#include "foundation/PlannerConfig.h"
#include "foundation/PlannerDir.h"
#include "planner/DayPageDocument.h"
#include "planner/WeekView.h"

#include <QFileInfo>

namespace taldrin
{

WeekPages::WeekPages(const TDir& dir, const TConfig& config, ProjectListSource projectList,
                     QObject* parent)
    : QObject(parent), m_dir(dir), m_config(config), m_projectList(std::move(projectList))
{
}

void WeekPages::Create()
{
    const QDate today = Clock::today();
    for (int tag : EditorGroupTags()) {
        auto* page = new DayPageDocument(tag, this);
        page->SetFolder(m_dir.DBDir);
        // Every page starts in DBDir at the current week (offset 0), without saving.
        Redate(*page, EditorDate(today, 0, tag), false);
        m_pages.append(page);
    }
}

const QString& WeekPages::CommandProject(const DayPageDocument& page) const
{
    // A page with no project of its own answers for the selected project.
    return page.Project().isEmpty() ? m_project : page.Project();
}

void WeekPages::FillOtherProjects(DayPageDocument& page) const
{
    const ProjectListState list = m_projectList ? m_projectList() : ProjectListState{};
    page.SetOtherProjects(
        OtherProjectsPane(m_dir, list.entries, list.selected, page.Date(), page.PagePath()));
}

void WeekPages::Redate(DayPageDocument& page, const QDate& day, bool save)
{
    page.Redate(day, save, m_config.CrossOut, m_config.Enumerate);
    FillOtherProjects(page);
}

void WeekPages::RedateAll(bool save)
{
    ReadItemDetails();
    const QDate today = Clock::today();
    for (DayPageDocument* page : m_pages)
        Redate(*page, EditorDate(today, m_offset, page->Tag()), save);
}

void WeekPages::ReadItemDetails()
{
    if (m_project.isEmpty())
        m_details.Clear();
    else
        m_details.Read(ProjectFolders(m_dir, m_project));
}

void WeekPages::SetProjectFolder(const QString& project)
{
    const ProjectFolders folders(m_dir, project);
    // A name that cannot be a folder never becomes one.
    if (!folders.Usable())
        return;
    // m_project is set only after the usability check, so EnsureCalendarDir, which raises TError
    // for a refused name, does not raise here.
    m_project = project;
    const QString folder = folders.EnsureCalendarDir();
    m_details.Read(folders);
    const QDate today = Clock::today();
    // Pages before kProjectWeekStart stay on the general week.
    for (int i = kProjectWeekStart; i < m_pages.size(); ++i) {
        DayPageDocument* page = m_pages.at(i);
        // The page shown so far is written back to the folder it came from.
        if (page->Loaded())
            page->Save();
        page->SetFolder(folder);
        page->SetProject(project);
        Redate(*page, EditorDate(today, m_offset, page->Tag()), false);
    }
}

void WeekPages::ForgetProject()
{
    m_project.clear();
    m_details.Clear();
    const QDate today = Clock::today();
    for (int i = kProjectWeekStart; i < m_pages.size(); ++i) {
        DayPageDocument* page = m_pages.at(i);
        page->Forget();
        page->SetFolder(m_dir.DBDir);
        page->SetProject(QString());
        Redate(*page, EditorDate(today, m_offset, page->Tag()), false);
    }
}

void WeekPages::SaveAll()
{
    // Pages without lines are passed over and not saved here.
    for (int i = int(m_pages.size()) - 1; i >= 0; --i) {
        const DayPageDocument* page = m_pages.at(i);
        if (!page->HasLines())
            continue;
        if (!page->Save())
            desktop().warn(QStringLiteral("Could not save: ") + page->PagePath());
    }
}

void WeekPages::ReloadAll()
{
    for (int i = int(m_pages.size()) - 1; i >= 0; --i) {
        DayPageDocument* page = m_pages.at(i);
        // A page with no file is not reloaded, so its editor keeps what it shows.
        if (!QFileInfo::exists(page->PagePath()))
            continue;
        if (!page->Reload())
            desktop().warn(QStringLiteral("Could not load: ") + page->PagePath());
    }
}

MoveUncheckedResult WeekPages::MoveUncheckedInto(DayPageDocument& page,
                                                 const QList<QDate>& sourceDays)
{
    // A page that could not be read, or that has no path, gets the default result and is not
    // written.
    if (page.ReadFailed() || page.PagePath().isEmpty())
        return {};
    // MoveUnchecked reads the source pages from disk, so the editors' edits are saved first.
    SaveAll();
    // The page's own folder: a general-week day takes from the general days, a project day
    // from the project's.
    const MoveUncheckedResult result =
        MoveUnchecked(page.Folder(), sourceDays, page.Lines(), page.PagePath());
    for (const QString& message : result.statusMessages)
        Q_EMIT StatusMessage(message);
    if (!result.moved)
        return result;
    // The target editor takes the lines written; ReloadAll then shows the source pages as they
    // were rewritten.
    page.TakeWritten(result.editorLines);
    ReloadAll();
    return result;
}

PaneToggle WeekPages::ToggleOtherProjectsLine(DayPageDocument& page, int line)
{
    // Pages showing the page the pane rewrites write theirs first and read it back after,
    // so neither change is lost.
    SaveAll();
    const ProjectListState list = m_projectList ? m_projectList() : ProjectListState{};
    const PaneToggle toggle = taldrin::ToggleOtherProjectsLine(
        m_dir, list.entries, page.OtherProjects(), line, page.Date());
    if (!toggle.toggled)
        return toggle;
    page.SetOtherProjects(toggle.paneLines);
    // Only editors showing the very page the pane wrote are reloaded.
    if (toggle.pageWritten && IsUsableProjectName(toggle.project)) {
        for (DayPageDocument* other : m_pages) {
            if (other->PagePath() == toggle.pagePath)
                other->Reload();
        }
    }
    return toggle;
}

bool WeekPages::RenamePaneItem(DayPageDocument& page, const QString& project,
                               const QString& oldText, const QString& newText)
{
    // Unchanged text needs no rewrite and counts as done.
    if (oldText == newText)
        return true;
    SaveAll();
    const PaneRename rename = RenameInProjectPage(m_dir, project, page.Date(), oldText, newText);
    // When the item is found but not written, the panes are left as they were and the failure goes
    // to the status line.
    if (rename.found && !rename.written) {
        Q_EMIT StatusMessage(QStringLiteral("not saved: ") + rename.pagePath);
        return false;
    }
    for (DayPageDocument* other : m_pages) {
        if (rename.written && other->PagePath() == rename.pagePath)
            other->Reload();
        // Every pane is refilled, not only those of reloaded pages.
        FillOtherProjects(*other);
    }
    return rename.written;
}

int WeekPages::PaneEntry(const QString& caretLine) const
{
    const ProjectListState list = m_projectList ? m_projectList() : ProjectListState{};
    return FindProjectEntry(list.entries, caretLine);
}

QString WeekPages::PaneProject(const DayPageDocument& page, const QString& caretLine) const
{
    const ProjectListState list = m_projectList ? m_projectList() : ProjectListState{};
    return PaneProjectOfLine(list.entries, page.OtherProjects(), caretLine);
}

} // namespace taldrin
