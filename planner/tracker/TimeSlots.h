#pragma once

#include <QString>
#include <QStringList>
#include <QTime>

namespace taldrin
{

// A tracker day is 48 half-hour slots, numbered from 1, starting at 8 pm: slots 1 to 8 are the
// evening of the day (20:00 to 23:59), slot 9 is 00:00 to 00:29 and slot 48 is 19:30 to 19:59.
constexpr int kSlotsPerDay = 48;

// 2 × ((hour − 20) mod 24) + 1, plus 1 past minute 30 (minute 30 stays in the first half).
int SlotOfTime(const QTime& time);
// "8 pm", "8:30 pm", ... "12 am", "12:30 am", then "1:00 am" ... "7:30 pm".
QString SlotLabel(int slot);
// The grid's hint for a slot: its start and the next slot's start (slot 1 follows slot 48).
QString SlotHint(int slot);
// The 24 hour labels beside the grid, one per two slots: " 8 pm" ... "12 am", " 1 am" ... " 7 pm".
QStringList HourLabels();

} // namespace taldrin
