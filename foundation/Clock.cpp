/*
 * An invalid g_fixed means the system clock; once set, now() stays fixed until set() or advance()
 * moves it.
 */
#include "foundation/Clock.h"

namespace Clock {

namespace {
QDateTime g_fixed;
}

QDateTime now()
{
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

void set(const QDateTime& fixed)
{
    g_fixed = fixed;
}

void advance(qint64 seconds)
{
    if (g_fixed.isValid())
        g_fixed = g_fixed.addSecs(seconds);
}

} // namespace Clock
