#pragma once

#include "planner/notes/NotePages.h"

#include <QPlainTextEdit>

namespace taldrin
{

class PlannerSession;

// A note box bound to its page of the selected project: it shows the page, trims and writes
// it back when the user leaves it, and reports a failed write on the status line (the text
// stays).
class TNoteBox : public QPlainTextEdit
{
    Q_OBJECT
  public:
    TNoteBox(NoteBox box, PlannerSession& session, QWidget* parent);

    NoteBox Box() const { return m_page.Box(); }
    const NotePage& Page() const { return m_page; }

    // Writes back the page shown, then shows the project's (none for an empty name).
    void ShowProject(const QString& project);
    // Writes the box to its page.
    void Save();
    // Leaving the box: with a project-list entry selected, blanks and line breaks at both
    // ends of the text go, and the page is written.
    void Leave();

  Q_SIGNALS:
    void DoubleClicked();

  protected:
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    PlannerSession& m_session;
    NotePage m_page;
};

} // namespace taldrin
