/*
 * Counts seconds as a base carried from earlier runs plus the StopWatch's current run, and turns
 * each StopWatch tick into a Counted signal and, when a 300-second boundary is crossed, one
 * MarkDue.
 */
#include "planner/tracker/TrackTimer.h"

#include "planner/StopWatch.h"

namespace taldrin
{

TrackTimer::TrackTimer(QObject* parent) : QObject(parent), m_watch(new StopWatch(this))
{
    connect(m_watch, &StopWatch::Ticked, this, [this] { Ticked(); });
}

qint64 TrackTimer::Count() const
{
    return m_base + (m_running ? m_watch->Seconds() : 0);
}

void TrackTimer::StartTracking()
{
    if (m_running)
        m_base += m_watch->Stop();
    if (!m_keepCount)
        m_base = 0;
    m_lastSeen = m_base;
    m_running = true;
    m_watch->Start();
}

void TrackTimer::PauseTracking()
{
    if (m_running) {
        m_base += m_watch->Stop();
        m_running = false;
    }
    m_keepCount = !m_keepCount;
}

void TrackTimer::StopTracking()
{
    if (!m_running)
        return;
    m_base += m_watch->Stop();
    m_running = false;
}

void TrackTimer::Tick()
{
    m_watch->Tick();
}

void TrackTimer::Ticked()
{
    if (!m_running)
        return;
    const qint64 count = Count();
    // Compares 300-second buckets, not exact multiples: a tick that goes from 298 to 605 crosses
    // both 300 and 600 but gives one MarkDue.
    const bool due = count / kMarkEvery > m_lastSeen / kMarkEvery;
    m_lastSeen = count;
    Q_EMIT Counted(count);
    if (due)
        Q_EMIT MarkDue();
}

} // namespace taldrin
