/*
 * Converts between clock times and the tracker's half-hour slots, and gives the labels the grid
 * shows for them.
 */
#include "planner/tracker/TimeSlots.h"

namespace taldrin
{

int SlotOfTime(const QTime& time)
{
    // 21:45 gives 2 × 1 + 1 + 1 = 4. 20:30 stays in slot 1, since only minutes past 30 move a time
    // on.
    return 2 * ((time.hour() - 20 + 24) % 24) + 1 + (time.minute() > 30 ? 1 : 0);
}

QString SlotLabel(int slot)
{
    static const char* const evening[10] = {"8 pm",     "8:30 pm", "9 pm",  "9:30 pm",
                                            "10 pm",    "10:30 pm", "11 pm", "11:30 pm",
                                            "12 am",    "12:30 am"};
    // Wraps any number into 1..48: 0 becomes 48 and 49 becomes 1.
    slot = (slot - 1 + kSlotsPerDay) % kSlotsPerDay + 1;
    if (slot <= 10)
        return QLatin1String(evening[slot - 1]);
    // Slots 11 and 12 give hour 1, and slot 48 gives hour 19, shown as 7:30 pm.
    const int hour = 1 + (slot - 11) / 2; // 1 .. 19
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(twelve)
        .arg((slot - 11) % 2 ? QStringLiteral("30") : QStringLiteral("00"))
        .arg(hour < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

QString SlotHint(int slot)
{
    // For slot 48 the second label is slot 1's, since 48 % 48 + 1 is 1.
    return SlotLabel(slot) + QStringLiteral(" - ") + SlotLabel(slot % kSlotsPerDay + 1);
}

QStringList HourLabels()
{
    QStringList labels;
    for (int i = 0; i < kSlotsPerDay / 2; ++i) {
        const int hour = (20 + i) % 24;
        const int twelve = hour % 12 == 0 ? 12 : hour % 12;
        labels << QStringLiteral("%1 %2").arg(twelve, 2).arg(hour < 12 ? QStringLiteral("am")
                                                                        : QStringLiteral("pm"));
    }
    return labels;
}

} // namespace taldrin
