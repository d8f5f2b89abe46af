#include "planner/widgets/TEditorGroup.h"

#include "foundation/Clock.h"
#include "foundation/Desktop.h"
#include "foundation/PlannerConfig.h"
#include "foundation/PlannerDir.h"
#include "planner/MoveJournal.h"
#include "planner/OtherProjects.h"
#include "planner/ProjectFolders.h"
#include "planner/ProjectList.h"
#include "planner/WeekView.h"
#include "planner/widgets/TMyEdit.h"

#include <QFileInfo>
#include <QMetaMethod>
#include <QScrollBar>
#include <QWidget>

namespace taldrin
{

TEditorGroup::TEditorGroup(TDir& dir, TConfig& config, QObject* owner)
    : QObject(owner), m_dir(dir), m_config(config), m_printFont(QStringLiteral("Arial"), 10)
{
    setObjectName(QStringLiteral("editorGroup"));
    // A move of items cut short by a crash is finished before any editor shows a page.
    QString error;
    if (!MoveJournal::Of(m_dir).FinishPending(&error))
        desktop().warn(error);
}

TMyEdit* TEditorGroup::CreateDayEditor(QWidget* panel)
{
    const int tag = panel->property("tag").toInt();
    auto* editor = new TMyEdit(tag, panel);
    editor->move(0, 0);
    editor->SetFolder(m_dir.DBDir);
    Redate(*editor, EditorDate(Clock::today(), 0, tag), false);
    editor->resize(panel->width(), panel->height());
    editor->SetEditorHeight(panel->height());
    editor->SetGroup(this);
    m_editors.append(editor);
    connect(editor, &TMyEdit::Entered, this, [this](TMyEdit* e) { ShowToolbarOf(e); });
    connect(editor, &TMyEdit::ProjectRequested, this, &TEditorGroup::ProjectRequested);
    connect(editor, &TMyEdit::RescheduleAllRequested, this, &TEditorGroup::RescheduleAllRequested);
    connect(editor, &TMyEdit::StatusMessage, this, &TEditorGroup::StatusMessage);
    connect(editor, &TMyEdit::TimingStarted, this, &TEditorGroup::TimingStarted);
    connect(editor, &TMyEdit::TimingPaused, this, &TEditorGroup::TimingPaused);
    connect(editor, &TMyEdit::TimingStopped, this, &TEditorGroup::TimingStopped);
    editor->show();
    m_current = editor;
    return editor;
}

void TEditorGroup::Redate(TMyEdit& editor, const QDate& day, bool save)
{
    editor.Redate(day, save, m_config.CrossOut, m_config.Enumerate);
    editor.SetOtherProjectsLines(OtherProjectsFor(editor));
}

TEditorGroup::ProjectListState TEditorGroup::ProjectListNow() const
{
    return m_projectList ? m_projectList() : ProjectListState{};
}

QStringList TEditorGroup::OtherProjectsFor(const TMyEdit& editor) const
{
    if (m_otherProjects)
        return m_otherProjects(editor);
    if (!m_projectList)
        return {};
    const ProjectListState list = m_projectList();
    return OtherProjectsPane(m_dir, list.entries, list.selected, editor.Date(), editor.PagePath());
}

QString TEditorGroup::SelectedProject() const
{
    return m_project;
}

bool TEditorGroup::CanRescheduleAll() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&TEditorGroup::RescheduleAllRequested));
}

void TEditorGroup::UseEditor(TMyEdit* editor)
{
    m_current = editor;
    SaveAll();
    for (TMyEdit* e : m_editors) {
        e->Toolbar()->hide();
        e->OtherProjectsPane()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->CollapseOtherProjects();
    }
    editor->Toolbar()->show();
    Q_EMIT CurrentChanged(editor);
}

void TEditorGroup::ShowToolbarOf(TMyEdit* editor)
{
    for (TMyEdit* e : m_editors) {
        if (e != editor)
            e->Toolbar()->hide();
    }
    editor->Toolbar()->show();
    if (m_current != editor) {
        m_current = editor;
        Q_EMIT CurrentChanged(editor);
    }
}

bool TEditorGroup::HasItemDetails(const QString& line) const
{
    return m_details.Has(line);
}

void TEditorGroup::RedateAll(bool save)
{
    if (!m_project.isEmpty())
        m_details.Read(ProjectFolders(m_dir, m_project));
    const QDate today = Clock::today();
    for (TMyEdit* editor : m_editors)
        Redate(*editor, EditorDate(today, m_offset, editor->Tag()), save);
}

void TEditorGroup::SetProjectFolder(const QString& project)
{
    // A name that cannot be a folder never becomes one.
    if (!FolderNameProblem(project).isEmpty())
        return;
    m_project = project;
    m_details.Read(ProjectFolders(m_dir, project));
    const QString folder = ProjectFolders(m_dir, project).EnsureCalendarDir();
    const QDate today = Clock::today();
    for (int i = kProjectWeekStart; i < m_editors.size(); ++i) {
        TMyEdit* editor = m_editors.at(i);
        // The page shown so far is written back to the folder it came from.
        if (editor->Loaded())
            editor->SavePage();
        editor->SetFolder(folder);
        editor->SetProject(project);
        Redate(*editor, EditorDate(today, m_offset, editor->Tag()), false);
        editor->CollapseOtherProjects();
    }
}

void TEditorGroup::ForgetProject()
{
    m_project.clear();
    m_details.Clear();
    const QDate today = Clock::today();
    for (int i = kProjectWeekStart; i < m_editors.size(); ++i) {
        TMyEdit* editor = m_editors.at(i);
        editor->ForgetPage();
        editor->SetFolder(m_dir.DBDir);
        editor->SetProject(QString());
        Redate(*editor, EditorDate(today, m_offset, editor->Tag()), false);
    }
}

void TEditorGroup::SaveAll()
{
    for (int i = int(m_editors.size()) - 1; i >= 0; --i) {
        TMyEdit* editor = m_editors.at(i);
        if (!editor->HasLines())
            continue;
        if (!editor->SavePage())
            desktop().warn(QStringLiteral("Could not save: ") + editor->PagePath());
    }
}

void TEditorGroup::ReloadAll()
{
    for (int i = int(m_editors.size()) - 1; i >= 0; --i) {
        TMyEdit* editor = m_editors.at(i);
        if (!QFileInfo::exists(editor->PagePath()))
            continue;
        if (!editor->ReloadPage())
            desktop().warn(QStringLiteral("Could not load: ") + editor->PagePath());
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
            const int w = qMax(1, s.width);
            const int h = qMax(1, s.height);
            panel->setGeometry((editor->Tag() - 1) * w, 0, w, h);
            editor->ApplySize(w, h);
            m_editorHeight = h;
        }
    }
}

} // namespace taldrin
