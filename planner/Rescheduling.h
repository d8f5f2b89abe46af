#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace taldrin
{

class TDir;

// Days looked back by each caller of the rescheduling.
enum RescheduleDays : int {
    RescheduleAtStartDays = 7,
    RescheduleNewDayDays = 1,
    RescheduleMenuDays = 30,
};

// The warning the menu commands ask before rescheduling 30 days.
QString RescheduleQuestion();

struct RescheduleResult {
    int movedItems = 0;
    QStringList statusMessages; // "not saved: " + path of a source page that could not be
                                // written (its project's items stayed where they were)
    QString error;              // today's page of a project could not be written, or a move
                                // could not be finished: the run stopped there (projects
                                // already done stay done)
};

// Moves the open items of the last `days` days before `today` to today's page, for every
// project-list entry in list order (blank names and entries without a folder are skipped).
// Today's page becomes its trimmed text, then the gathered items (just the items when it was
// empty); the source pages keep only their completed lines, trimmed. Each project's move goes
// through the MoveJournal (DataDir), so a run cut short never leaves an item on two pages:
// a move an earlier run left is finished first. The caller saves the editor group before and
// reloads the editors whose pages exist after.
RescheduleResult Reschedule(const TDir& dir, const QStringList& entries, int days,
                            const QDate& today);

// The new-day rule: the stored current day of the session's day timer, and what a new day
// sets off.
class TNewDay
{
  public:
    enum class Action { Schedule, Email, Print };

    explicit TNewDay(const QDate& currentDay) : m_currentDay(currentDay) {}

    QDate currentDay() const { return m_currentDay; }
    // On a tick: when now's date differs from the stored day, stores it and returns the
    // actions that are switched on, in the order they run (schedule, e-mail, print); else
    // nothing. The first tick after midnight thus fires them once.
    QList<Action> tick(const QDateTime& now, bool autoSchedule, bool autoEmail, bool autoPrint);

  private:
    QDate m_currentDay;
};

} // namespace taldrin
