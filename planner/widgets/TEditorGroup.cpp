#include "planner/widgets/TEditorGroup.h"

#include "foundation/Clock.h"
#include "foundation/Desktop.h"
#include "foundation/PlannerConfig.h"
#include "foundation/PlannerDir.h"
#include "planner/ProjectList.h"
#include "planner/WeekView.h"
#include "planner/widgets/TMyEdit.h"

#include <QFileInfo>
#include <QWidget>

namespace taldrin
{

TEditorGroup::TEditorGroup(TDir& dir, TConfig& config, QObject* owner)
    : QObject(owner), m_dir(dir), m_config(config)
{
    setObjectName(QStringLiteral("editorGroup"));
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
    m_editors.append(editor);
    connect(editor, &TMyEdit::Entered, this, [this](TMyEdit* e) {
        m_current = e;
        Q_EMIT CurrentChanged(e);
    });
    editor->show();
    m_current = editor;
    return editor;
}

void TEditorGroup::Redate(TMyEdit& editor, const QDate& day, bool save)
{
    editor.Redate(day, save, m_config.CrossOut, m_config.Enumerate);
    if (m_otherProjects)
        editor.SetOtherProjectsLines(m_otherProjects(editor));
}

void TEditorGroup::RedateAll(bool save)
{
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
    const QString folder = m_dir.ProjectCalendarDir(project);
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
