/*
 * Counts run time from Clock readings, not from timer ticks. m_counted banks finished stretches in
 * milliseconds, m_since marks the start of the live stretch, and msecsSinceStart adds that
 * stretch. The one-second QTimer only drives Tick, which emits the reading.
 */
#include "planner/StopWatch.h"

#include "foundation/Clock.h"

#include <QTimer>

namespace taldrin
{

StopWatch::StopWatch(QObject* parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("stopWatchTimer"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, [this] { Tick(); });
}

qint64 StopWatch::msecsSinceStart() const
{
    if (!m_running || m_paused)
        return 0;
    const QDateTime now = Clock::now();
    // A clock set back takes no time away: the run counts on from where it stood.
    if (now < m_lastSeen)
        m_since = m_since.addMSecs(m_lastSeen.msecsTo(now));
    // An example of the shift above: last seen at 10:00:05 and now reading 10:00:02, m_since moves
    // 3 s earlier and the reading stays where it stood.
    m_lastSeen = now;
    return m_since.msecsTo(now);
}

qint64 StopWatch::Seconds() const
{
    return (m_counted + msecsSinceStart()) / 1000;
}

void StopWatch::Start()
{
    if (!m_paused)
        m_counted = 0;
    m_paused = false;
    m_running = true;
    m_since = m_lastSeen = Clock::now();
    m_timer->start();
    Q_EMIT Ticked(Seconds());
}

void StopWatch::Pause()
{
    if (m_paused) {
        m_paused = false;
        m_since = m_lastSeen = Clock::now();
    } else {
        // The stretch is banked before m_paused is set, since msecsSinceStart gives 0 once the
        // watch is paused.
        m_counted += msecsSinceStart();
        m_paused = true;
    }
}

qint64 StopWatch::Stop()
{
    m_counted += msecsSinceStart();
    m_running = false;
    m_paused = false;
    m_timer->stop();
    return m_counted / 1000;
}

void StopWatch::Tick()
{
    if (m_running)
        Q_EMIT Ticked(Seconds());
}

} // namespace taldrin
