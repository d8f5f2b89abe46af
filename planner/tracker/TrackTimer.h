#pragma once

#include <QObject>

namespace taldrin
{

class StopWatch;

// The tracker's stop-watch: a clock-based StopWatch with a keep-count toggle. Pause stops
// it and flips the toggle; Start goes on from the count when the toggle is set and from 0
// otherwise, so Pause, Start, Pause, Start starts afresh. Every 300 seconds of running
// time it asks for the current slot to be marked (MarkDue); a tick that finds several such
// moments passed at once asks once.
class TrackTimer : public QObject
{
    Q_OBJECT
  public:
    explicit TrackTimer(QObject* parent = nullptr);

    void StartTracking();
    void PauseTracking();
    void StopTracking();

    bool Running() const { return m_running; }
    bool KeepCount() const { return m_keepCount; }
    // Seconds counted.
    qint64 Count() const;
    // The once-a-second tick (tests call it after moving the clock on).
    void Tick();

    static constexpr qint64 kMarkEvery = 300;

  Q_SIGNALS:
    void Counted(qint64 seconds);
    void MarkDue();

  private:
    void Ticked();

    StopWatch* m_watch;
    bool m_running = false;
    bool m_keepCount = false;
    qint64 m_base = 0;      // seconds counted before the current run
    qint64 m_lastSeen = 0;  // the count at the last tick
};

} // namespace taldrin
