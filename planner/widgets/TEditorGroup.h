#pragma once

#include "planner/ProjectFolders.h"

#include <QDate>
#include <QFont>
#include <QList>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <functional>

class QWidget;

namespace taldrin
{

class TConfig;
class TDir;
class TMyEdit;

// The owner of the fourteen day editors: the general week (positions 0..6, pages in DBDir)
// and the project week (positions 7..13, pages of the selected project), both showing the
// same seven dates: today + offset + (tag - 1).
class TEditorGroup : public QObject
{
    Q_OBJECT
  public:
    TEditorGroup(TDir& dir, TConfig& config, QObject* owner);

    // Creates an editor in the panel (its "tag" property, 1..7), dated today + tag - 1 in
    // DBDir, appends it to the group and makes it the current editor.
    TMyEdit* CreateDayEditor(QWidget* panel);

    // Re-dates every editor in group order to today + offset + tag - 1.
    void RedateAll(bool save = true);
    // The project week moves to the project's calendar folder, writing back what it showed.
    void SetProjectFolder(const QString& project);
    // The project week lets go of a deleted project: back to DBDir, nothing written.
    void ForgetProject();
    // Writes every editor that has lines, last to first; "Could not save: " + path per failure.
    void SaveAll();
    // Reloads every editor whose page exists, last to first; "Could not load: " + path.
    void ReloadAll();
    // Sizes the editors: the general week from the main window, the project week from the
    // project area.
    void Layout(const QSize& window, const QSize& projectArea);

    // Re-dates one editor with the group's settings.
    void Redate(TMyEdit& editor, const QDate& day, bool save);

    int Offset() const { return m_offset; }
    void SetOffset(int offset) { m_offset = offset; }
    const QList<TMyEdit*>& Editors() const { return m_editors; }
    TMyEdit* Editor(int position) const { return m_editors.value(position); }
    TMyEdit* Current() const { return m_current; }
    void SetCurrent(TMyEdit* editor) { m_current = editor; }
    QString ProjectName() const { return m_project; }
    int EditorHeight() const { return m_editorHeight; }

    // The project list as the main window holds it, and the selected entry (-1: none).
    struct ProjectListState {
        QStringList entries;
        int selected = -1;
    };
    using ProjectListSource = std::function<ProjectListState()>;
    // Set by the main window; until then the editors know no project list (empty panes, no
    // "Print Day" list, no project look-up from the pane).
    void SetProjectListSource(ProjectListSource source) { m_projectList = std::move(source); }
    ProjectListState ProjectListNow() const;

    // Fills an editor's other-projects pane at each re-dating. Without a source of its own the
    // pane shows the day's pages of the projects from the selected entry to the next category.
    using OtherProjectsSource = std::function<QStringList(const TMyEdit& editor)>;
    void SetOtherProjectsSource(OtherProjectsSource source) { m_otherProjects = std::move(source); }
    QStringList OtherProjectsFor(const TMyEdit& editor) const;

    // The project a command works for when the editor has none of its own: the selected one.
    QString SelectedProject() const;
    // Whether the line's item has a details file in the selected project (read at the
    // project selection and each re-dating of the week, never while painting).
    bool HasItemDetails(const QString& line) const;

    // The font of the editors' print menu (10-point Arial until the user chooses one).
    QFont PrintFont() const { return m_printFont; }
    void SetPrintFont(const QFont& font) { m_printFont = font; }

    // An editor comes into use (its item area clicked): it becomes current, the group is
    // saved, every toolbar, pane scroll bar and pane is put away and its toolbar shown.
    void UseEditor(TMyEdit* editor);
    // Focus came into an editor: only its toolbar is shown.
    void ShowToolbarOf(TMyEdit* editor);

    // Whether the main window runs the all-projects rescheduling for the editors' menus.
    bool CanRescheduleAll() const;

    TDir& Dir() const { return m_dir; }
    TConfig& Config() const { return m_config; }

  Q_SIGNALS:
    // The editors' own requests, passed on for the main window to connect.
    void CurrentChanged(TMyEdit* editor);
    // Double click in an other-projects pane: the main window shows main page 1 and, when
    // entryIndex >= 0, selects that project-list entry and runs the project selection.
    void ProjectRequested(int entryIndex);
    // "from last 30 days ... all projects": the main window asks its confirmation and
    // reschedules (its "Move uncompleted items to today").
    void RescheduleAllRequested();
    // A text for the main window's status line ("not saved: " + path).
    void StatusMessage(const QString& text);
    // An editor's stop-watch, for the time tracker.
    void TimingStarted();
    void TimingPaused(bool paused);
    void TimingStopped();

  private:
    TDir& m_dir;
    TConfig& m_config;
    QList<TMyEdit*> m_editors;
    TMyEdit* m_current = nullptr;
    int m_offset = 0;
    int m_editorHeight = 0;
    QString m_project;
    ItemDetailsIndex m_details;
    ProjectListSource m_projectList;
    OtherProjectsSource m_otherProjects;
    QFont m_printFont;
};

} // namespace taldrin
