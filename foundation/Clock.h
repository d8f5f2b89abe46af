#pragma once

#include <QDate>
#include <QDateTime>

// "Now" for the whole program. Tests set it; otherwise it is the system clock.
namespace Clock {

QDateTime now();
QDate today();

// Fixes now at the given moment (an invalid date-time returns to the system clock).
void set(const QDateTime& fixed);
// Moves a fixed clock on by the given seconds.
void advance(qint64 seconds);

} // namespace Clock
