#pragma once

#include "foundation/Clock.h"

// Fixes the program clock for the lifetime of the object.
class FakeClock
{
public:
    explicit FakeClock(const QDateTime& at) { Clock::set(at); }
    ~FakeClock() { Clock::set(QDateTime()); }
    void set(const QDateTime& at) { Clock::set(at); }
    void advance(qint64 seconds) { Clock::advance(seconds); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;
};
