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

} // namespace taldrin
