#pragma once

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

class QWidget;

namespace taldrin
{

class PlannerSession;
class TMyEdit;
class WeekPages;

// The fourteen day editors, the views of the session's week pages in the same order: the
// general week (positions 0..6) and the project week (7..13). The group lays them out, keeps
// track of the editor in use and passes the editors' requests on to the session.
class TEditorGroup : public QObject
{
    Q_OBJECT
  public:
    TEditorGroup(PlannerSession& session, QObject* owner);

    // Creates the editor of the week's page at `position` in the panel.
    TMyEdit* CreateDayEditor(QWidget* panel, int position);

    PlannerSession& Session() const { return m_session; }
    WeekPages& Week() const;

    // Sizes the editors: the general week from the main window, the project week from the
    // project area.
    void Layout(const QSize& window, const QSize& projectArea);

    const QList<TMyEdit*>& Editors() const { return m_editors; }
    TMyEdit* Editor(int position) const { return m_editors.value(position); }
    // The editor `step` columns away in the same week; none past either end.
    TMyEdit* Neighbour(const TMyEdit* editor, int step) const;
    TMyEdit* Current() const { return m_current; }
    int EditorHeight() const { return m_editorHeight; }

    // An editor comes into use (its item area clicked): it becomes current, the group is
    // saved, every toolbar, pane scroll bar and pane is put away and its toolbar shown.
    void UseEditor(TMyEdit* editor);
    // Focus came into an editor: only its toolbar is shown.
    void ShowToolbarOf(TMyEdit* editor);

  Q_SIGNALS:
    void CurrentChanged(taldrin::TMyEdit* editor);
    // Double click in an other-projects pane: the main window shows the project area and,
    // when entryIndex >= 0, selects that entry.
    void ProjectRequested(int entryIndex);
    // ... on an item of the pane: its project and text, for the item details.
    void ItemDetailsRequested(const QString& project, const QString& item);

  private:
    void CollapseProjectWeekPanes();

    PlannerSession& m_session;
    QList<TMyEdit*> m_editors;
    TMyEdit* m_current = nullptr;
    int m_editorHeight = 0;
};

} // namespace taldrin
