// The day editor's item details: TfrmAdd opened on the caret line's item, a new item, the
// page's lines ("Add ToDo") or an item of the other-projects pane.
#include "planner/widgets/TMyEdit.h"

#include "planner/DayPage.h"
#include "planner/PlannerSession.h"
#include "planner/ProjectFolders.h"
#include "planner/WeekPages.h"
#include "planner/details/ItemDetails.h"
#include "planner/details/widgets/TfrmAdd.h"
#include "planner/widgets/TEditorGroup.h"
#include "planner/widgets/TLineGutter.h"
#include "planner/widgets/TOtherProjectsPane.h"

#include <QTextBlock>

namespace taldrin
{

namespace
{

// Sets the form's caption, item name and heading (the item upper-cased, followed by "..."), and
// sends the form's reports to the session. The session is captured by reference, so the report
// callback is only valid while the session lives; every caller here runs the form modally within
// its own scope.
void Prepare(TfrmAdd& form, const QString& caption, const QString& item, PlannerSession& session)
{
    form.setWindowTitle(caption);
    form.SetItemName(item);
    form.SetHeading(item.toUpper() + QStringLiteral("..."));
    form.SetReport([&session](const QString& text) { session.Report(text); });
}

// Builds the caption from the short date, five spaces, the item's first 64 characters lower-cased,
// and " - steps"; for short date "S" and item "Call Bank" it gives "S     call bank - steps".
QString StepsCaption(const QString& shortDate, const QString& item)
{
    return shortDate + QStringLiteral("     ") + item.left(64).toLower() +
           QStringLiteral(" - steps");
}

} // namespace

// Opens no form without a group, since the session comes from it, or when the page's read failed.
void TMyEdit::AddReminderClick()
{
    if (!m_group || ReadFailed())
        return;
    PlannerSession& session = m_group->Session();
    TfrmAdd form(session.Folders(CommandProject()), window());
    const QString name = QStringLiteral("New Task");
    Prepare(form, name, name, session);
    form.LoadDetails();
    form.Run();
    const QString added = form.ItemName();
    // Only a non-blank name from the form is added, as the new last line, through ReplaceLines so
    // the user can undo it; a blank or cleared name adds nothing.
    if (!IsBlankLine(added))
        ReplaceLines(Lines() << added);
    DetailsClosed();
}

void TMyEdit::EditReminderClick()
{
    if (!m_group || ReadFailed())
        return;
    // The caret's line number and text are read before the modal form runs, so the rename below
    // targets the line the form was opened on.
    const int line = m_itemArea->textCursor().blockNumber();
    const QString item = m_itemArea->textCursor().block().text();
    if (IsBlankLine(item))
        return;
    PlannerSession& session = m_group->Session();
    TfrmAdd form(session.Folders(CommandProject()), window());
    Prepare(form, StepsCaption(ShortDate(), item), item, session);
    form.LoadDetails();
    form.Run();
    // The result of RenamedItem for the old and new names is always passed to ReplaceLines,
    // whether or not the name changed.
    ReplaceLines(RenamedItem(Lines(), line, item, form.ItemName()));
    DetailsClosed();
}

void TMyEdit::btnDetailsClick()
{
    if (!m_group)
        return;
    // While the pane has the focus, a non-blank caret line opens its details through
    // OtherProjectsDblClick and a blank one does nothing; neither case falls through to the item
    // area.
    if (m_otherProjects->hasFocus()) {
        const QString caretLine = m_otherProjects->textCursor().block().text();
        if (!IsBlankLine(caretLine))
            OtherProjectsDblClick();
        return;
    }
    if (IsBlankLine(m_itemArea->textCursor().block().text()))
        AddToDo();
    else
        EditReminderClick();
}

// Uses m_group without checking it; its only caller, btnDetailsClick, has already returned when
// there is no group.
void TMyEdit::AddToDo()
{
    if (ReadFailed())
        return;
    PlannerSession& session = m_group->Session();
    TfrmAdd form(session.Folders(CommandProject()), window());
    const QString caretLine = m_itemArea->textCursor().block().text();
    Prepare(form, ShortDate() + QStringLiteral("  ") + CommandProject() + QStringLiteral(" Add ToDo"),
            caretLine, session);
    form.SetDateLabel(ShortDate());
    // The form gets the page's lines as its steps; AddedLines compares that snapshot with the
    // steps the form returns, and only the difference is appended to the page.
    const QStringList before = Lines();
    form.SetSteps(before);
    form.LoadDetails();
    form.Run();
    const QStringList added = AddedLines(before, form.Steps());
    if (!added.isEmpty())
        ReplaceLines(Lines() + added);
    DetailsClosed();
}

void TMyEdit::OpenPaneDetails(const QString& project, const QString& item)
{
    if (!m_group)
        return;
    PlannerSession& session = m_group->Session();
    TfrmAdd form(session.Folders(project), window());
    Prepare(form, StepsCaption(ShortDate(), item), item, session);
    form.LoadDetails();
    form.Run();
    // Only a changed name is written back, into the item's own project page through the week.
    if (form.ItemName() != item)
        m_group->Week().RenamePaneItem(*m_page, project, item, form.ItemName());
    DetailsClosed();
}

// Dereferences m_group; every caller has already checked it.
void TMyEdit::DetailsClosed()
{
    // A details file may have come or gone: the steps marks are looked up again.
    m_group->Week().ReadItemDetails();
    m_itemArea->Gutter()->update();
}

} // namespace taldrin
