/*
 * A plain-text editor tied to one NotePage of the selected project. ShowProject writes back the
 * page being shown, then loads the new project's lines. Save reports a failed write on the status
 * line and leaves the text in place. Leaving the box trims the text and writes it. A double-click
 * is passed on through the DoubleClicked signal.
 */
#include "planner/notes/widgets/TNoteBox.h"

#include "foundation/widgets/EditorText.h"
#include "planner/PlannerSession.h"
#include "planner/ProjectList.h"
#include "planner/ProjectPages.h"

#include <QFocusEvent>

namespace taldrin
{

TNoteBox::TNoteBox(NoteBox box, PlannerSession& session, QWidget* parent)
    : QPlainTextEdit(parent), m_session(session), m_page(box)
{
    setObjectName(NoteBaseName(box));
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Only the BuyItem box hides its scroll bar when the text fits; every other box always shows
    // one.
    setVerticalScrollBarPolicy(box == NoteBox::BuyItem ? Qt::ScrollBarAsNeeded
                                                       : Qt::ScrollBarAlwaysOn);
}

void TNoteBox::ShowProject(const QString& project)
{
    // The previous project's text is written before the box is filled with the next project's
    // text.
    Save();
    QString status;
    const QStringList entries =
        m_session.Projects() ? m_session.Projects()->entries : QStringList();
    const QStringList lines = m_session.Dir()
                                  ? m_page.Select(*m_session.Dir(), project, entries, &status)
                                  : QStringList();
    EditorText::setLines(this, lines);
    if (!status.isEmpty())
        m_session.Report(status);
}

void TNoteBox::Save()
{
    QString failed;
    if (!m_page.Save(EditorText::lines(this), &failed))
        m_session.Report(NotSavedMessage(failed));
}

void TNoteBox::Leave()
{
    // With no project-list entry selected, there is no page to write, so nothing is trimmed or
    // saved.
    if (m_session.SelectedIndex() < 0)
        return;
    const QStringList lines = EditorText::lines(this);
    const QStringList trimmed = TrimNoteLines(lines);
    // The editor's lines are replaced only when trimming changed them, so an unchanged box keeps
    // its cursor and undo history.
    if (trimmed != lines)
        EditorText::replaceLines(this, trimmed);
    Save();
}

void TNoteBox::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    // A context menu opening is no leaving.
    if (event->reason() != Qt::PopupFocusReason)
        Leave();
}

void TNoteBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event);
    // The base handling runs first, so the cursor is already on the clicked line when listeners
    // such as OpenLink read it.
    Q_EMIT DoubleClicked();
}

} // namespace taldrin
