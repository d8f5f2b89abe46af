#pragma once

#include "planner/PlannerSession.h"

#include <QFont>

class QWidget;

namespace taldrin
{

// The session's print font as the printer takes it.
QFont PrintFontOf(const PrintFontSetting& setting);
QFont PrintFontOf(const PlannerSession& session);

// The desktop's side of the session's day lists: a list the user asked for is sent with a
// progress dialog and, once the server took it, its message; the new day's goes out without
// either. Printing goes to the current printer on index cards in the session's print font.
class TDayListOutput final : public DayListOutput
{
  public:
    // window: the parent of the progress and printer dialogs, and the owner of the sends.
    TDayListOutput(PlannerSession& session, QWidget* window);

    void Mail(const QString& subject, const QString& text, const QString& sentMessage) override;
    void MailUnattended(const QString& subject, const QString& text) override;
    void Print(const QString& title, const QStringList& lines, bool numbered,
               bool allowDialogs) override;

  private:
    PlannerSession& m_session;
    QWidget* m_window;
};

} // namespace taldrin
