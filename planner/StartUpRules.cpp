#include "planner/StartUpRules.h"

#include "foundation/DateFormat.h"

namespace taldrin
{

std::optional<QDate> CommandLineDay(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 serial = arguments.first().trimmed().toLongLong(&ok);
    if (!ok || serial < 0 || !IsValidDateSerial(serial))
        return std::nullopt;
    const QDate day = DateFromSerial(serial);
    // The whole week from that day must be a date the picker can show.
    if (!day.isValid() || day.addDays(6) > QDate(9999, 12, 31))
        return std::nullopt;
    return day;
}

} // namespace taldrin
