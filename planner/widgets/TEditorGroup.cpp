/*
 * Holds the day editors in creation order; positions from kProjectWeekStart on belong to the
 * project week. CreateDayEditor builds each editor over a week page, wires its signals to the
 * group and the session, and makes it current. UseEditor and ShowToolbarOf switch which toolbar
 * shows and report the current editor through CurrentChanged. Layout sizes every editor's panel
 * from the window and project-area sizes. Week() asserts that the session has a week, so editors
 * can be created only after one exists.
 */
#include "planner/widgets/TEditorGroup.h"

#include "planner/DayPageDocument.h"
#include "planner/PlannerSession.h"
#include "planner/WeekPages.h"
#include "planner/WeekView.h"
#include "planner/widgets/TMyEdit.h"

#include <QWidget>

namespace taldrin
{

TEditorGroup::TEditorGroup(PlannerSession& session, QObject* owner)
    : QObject(owner), m_session(session)
{
    setObjectName(QStringLiteral("editorGroup"));
    // A project selection collapses the project week's panes.
    connect(&m_session, &PlannerSession::ProjectSelected, this,
            [this] { CollapseProjectWeekPanes(); });
}

WeekPages& TEditorGroup::Week() const
{
    Q_ASSERT(m_session.Week());
    return *m_session.Week();
}

TMyEdit* TEditorGroup::CreateDayEditor(QWidget* panel, int position)
{
    // The week must hold a page at position because the pointer is dereferenced. The editor first
    // fills its panel at the panel's present size; Layout gives the final size.
    auto* editor = new TMyEdit(*Week().Page(position), panel);
    editor->move(0, 0);
    editor->resize(panel->width(), panel->height());
    editor->SetEditorHeight(panel->height());
    editor->SetGroup(this);
    editor->UpdateMenus();
    // A list index equals a page position only if editors are created in position order 0, 1, 2 …;
    // Editor(position), CollapseProjectWeekPanes and Layout index the list that way.
    m_editors.append(editor);
    connect(editor, &TMyEdit::Entered, this, [this](TMyEdit* e) { ShowToolbarOf(e); });
    connect(editor, &TMyEdit::ProjectRequested, this, &TEditorGroup::ProjectRequested);
    connect(editor, &TMyEdit::ItemDetailsRequested, this, &TEditorGroup::ItemDetailsRequested);
    connect(editor, &TMyEdit::TimingStarted, &m_session, &PlannerSession::TimingStarted);
    connect(editor, &TMyEdit::TimingPaused, &m_session, &PlannerSession::TimingPaused);
    connect(editor, &TMyEdit::TimingStopped, &m_session, &PlannerSession::TimingStopped);
    editor->show();
    m_current = editor;
    return editor;
}

void TEditorGroup::CollapseProjectWeekPanes()
{
    // Starting at kProjectWeekStart limits the collapse to project-week editors.
    for (int i = kProjectWeekStart; i < m_editors.size(); ++i)
        m_editors.at(i)->CollapseOtherProjects();
}

TMyEdit* TEditorGroup::Neighbour(const TMyEdit* editor, int step) const
{
    // An editor that is not in the group gives -1 here, and so no neighbour.
    const int position = int(m_editors.indexOf(const_cast<TMyEdit*>(editor)));
    if (position < 0)
        return nullptr;
    const bool projectWeek = IsProjectWeekPosition(position);
    // The match is by Tag within the same week, not by list index. An editor tagged 3 with step -1
    // finds the editor tagged 2 in its own week. Tag 1 with step -1 matches nothing, so the result
    // is null.
    for (int i = 0; i < m_editors.size(); ++i) {
        if (IsProjectWeekPosition(i) == projectWeek &&
            m_editors.at(i)->Tag() == editor->Tag() + step)
            return m_editors.at(i);
    }
    return nullptr;
}

void TEditorGroup::UseEditor(TMyEdit* editor)
{
    m_current = editor;
    // All pages are saved before the panes are collapsed and the toolbars switched.
    Week().SaveAll();
    for (TMyEdit* e : m_editors) {
        e->HideToolbar();
        e->OtherProjectsPane()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->CollapseOtherProjects();
    }
    editor->Toolbar()->show();
    // Unlike ShowToolbarOf, this emits CurrentChanged even when the editor was already current.
    Q_EMIT CurrentChanged(editor);
}

void TEditorGroup::ShowToolbarOf(TMyEdit* editor)
{
    for (TMyEdit* e : m_editors) {
        if (e != editor)
            e->HideToolbar();
    }
    editor->Toolbar()->show();
    // CurrentChanged is emitted only when the current editor really changes.
    if (m_current != editor) {
        m_current = editor;
        Q_EMIT CurrentChanged(editor);
    }
}

void TEditorGroup::Layout(const QSize& window, const QSize& projectArea)
{
    const EditorSize general = GeneralWeekEditorSize(window.width(), window.height());
    const EditorSize project = ProjectWeekEditorSize(projectArea.width(), projectArea.height());
    for (int i = 0; i < m_editors.size(); ++i) {
        // Position 7 is sized with the general week first, then with the project week.
        QList<EditorSize> sizes;
        if (i <= kProjectWeekStart)
            sizes << general;
        if (i >= kProjectWeekStart)
            sizes << project;
        TMyEdit* editor = m_editors.at(i);
        QWidget* panel = editor->parentWidget();
        for (const EditorSize& s : sizes) {
            // qMax keeps each side at least 1, so a zero or negative computed size never gives a
            // panel no area.
            const int w = qMax(1, s.width);
            const int h = qMax(1, s.height);
            // Panels sit side by side by tag: tag 3 with w=120 is placed at x=240.
            panel->setGeometry((editor->Tag() - 1) * w, 0, w, h);
            editor->ApplySize(w, h);
            // The value is overwritten on every pass, so it ends as the height applied last. That
            // is the project-week height whenever project-week editors exist.
            m_editorHeight = h;
        }
    }
}

} // namespace taldrin
