#pragma once

#include <QDate>
#include <QStringList>
#include <optional>

namespace taldrin
{

// The planner's optional first argument: a whole day number (days since 30 December 1899).
// Anything that is not such a number, a negative number or one outside the date range
// gives nullopt, and the week opens at today.
std::optional<QDate> CommandLineDay(const QStringList& arguments);

// Remembers the day on which the last day change was seen; the day timer asks it every
// minute whether a new day has begun.
class DayChangeWatch
{
  public:
    void Store(const QDate& day) { m_current = day; }
    QDate Current() const { return m_current; }
    // True once for each new day: stores the new day when it differs from the stored one.
    // Nothing is reported before a day has been stored.
    bool Check(const QDate& today);

  private:
    QDate m_current;
};

} // namespace taldrin
