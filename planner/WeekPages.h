#pragma once

#include "planner/EditorCommands.h"
#include "planner/OtherProjects.h"
#include "planner/ProjectFolders.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

namespace taldrin
{

class DayPageDocument;
class TConfig;
class TDir;

// The day pages of the week view, in the editor group's order: the general week (positions
// 0..6, pages in DBDir) and the project week (7..13, pages of the shown project), all showing
// the same seven dates, today + offset + (tag - 1). The day editors are views of these pages;
// the group-wide save, reload and re-dating, and the commands that reach other pages, are here.
class WeekPages : public QObject
{
    Q_OBJECT
  public:
    // The project list as the session holds it, and the selected entry (-1: none).
    struct ProjectListState {
        QStringList entries;
        int selected = -1;
    };
    using ProjectListSource = std::function<ProjectListState()>;

    WeekPages(const TDir& dir, const TConfig& config, ProjectListSource projectList,
              QObject* parent = nullptr);

    // Makes the fourteen pages in group order (tags from EditorGroupTags), in DBDir, dated
    // today + tag - 1, nothing saved.
    void Create();
    const QList<DayPageDocument*>& Pages() const { return m_pages; }
    DayPageDocument* Page(int position) const { return m_pages.value(position); }

    int Offset() const { return m_offset; }
    void SetOffset(int offset) { m_offset = offset; }
    // The project the project week shows (empty until the first selection).
    const QString& Project() const { return m_project; }
    // The project a page's commands work for: its own, else (a general-week page) the shown one.
    const QString& CommandProject(const DayPageDocument& page) const;

    // Re-dates every page in group order to today + offset + tag - 1.
    void RedateAll(bool save = true);
    // Re-dates one page with the settings of the moment.
    void Redate(DayPageDocument& page, const QDate& day, bool save);
    // The project week moves to the project's calendar folder (made if missing), writing back
    // the pages it showed; a name that cannot be a folder changes nothing.
    void SetProjectFolder(const QString& project);
    // The project week lets go of a deleted project: back to DBDir, nothing written.
    void ForgetProject();
    // Writes every page that has lines, last to first; "Could not save: " + path per failure.
    void SaveAll();
    // Reads every page whose file exists again, last to first; "Could not load: " + path.
    void ReloadAll();

    // Whether the line's item has a details file in the shown project (read at the project
    // selection and each re-dating, never while an editor paints). ReadItemDetails reads the
    // folder again after a details file was written.
    bool HasItemDetails(const QString& line) const { return m_details.Has(line); }
    void ReadItemDetails();

    // "Move Unchecked" into a page: the group is saved, the open items of the source days'
    // pages (the page's own folder) come in, and every page whose file exists is read again.
    MoveUncheckedResult MoveUncheckedInto(DayPageDocument& page, const QList<QDate>& sourceDays);
    // A click in a page's other-projects pane on line `line`: the group is saved, the item is
    // toggled in its project's page, and the pages showing that page read it again.
    PaneToggle ToggleOtherProjectsLine(DayPageDocument& page, int line);
    // The project-list entry a pane line names (-1: none), and otherwise the project whose
    // block holds it (empty: none).
    int PaneEntry(const QString& caretLine) const;
    // An item of a page's pane renamed in its details: the group is saved, the item renamed
    // in its project's page of the day, and the pages and panes showing it read it again.
    // False when it was not renamed; a page that could not be written is said on the status
    // line.
    bool RenamePaneItem(DayPageDocument& page, const QString& project, const QString& oldText,
                        const QString& newText);
    QString PaneProject(const DayPageDocument& page, const QString& caretLine) const;

  Q_SIGNALS:
    // "not saved: " + path, for the status line.
    void StatusMessage(const QString& text);

  private:
    void FillOtherProjects(DayPageDocument& page) const;

    const TDir& m_dir;
    const TConfig& m_config;
    ProjectListSource m_projectList;
    QList<DayPageDocument*> m_pages;
    int m_offset = 0;
    QString m_project;
    ItemDetailsIndex m_details;
};

} // namespace taldrin
