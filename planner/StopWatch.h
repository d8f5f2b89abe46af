#pragma once

#include <QDateTime>
#include <QObject>

class QTimer;

namespace taldrin
{

// A stop-watch that reads the clock seam: the time it shows is the time that passed while it
// ran (now minus its start, less its pauses), whatever the event loop did meanwhile. A timer
// only asks it once a second to tell the new reading (Ticked). The day editors have one each;
// the time tracker's is another.
class StopWatch : public QObject
{
    Q_OBJECT
  public:
    explicit StopWatch(QObject* parent = nullptr);

    // Starts from 0, or, when it stands paused, goes on from where it stood.
    void Start();
    // Flips the pause: paused time does not count. A pause set while the watch stands makes
    // the next Start go on from the last reading.
    void Pause();
    // Stops it; returns the whole seconds it ran.
    qint64 Stop();

    bool Running() const { return m_running; }
    bool Paused() const { return m_paused; }
    // Whole seconds counted so far.
    qint64 Seconds() const;

    // The timer's tick: tells the reading (tests call it after moving the clock on).
    void Tick();

  Q_SIGNALS:
    void Ticked(qint64 seconds);

  private:
    qint64 msecsSinceStart() const;

    QTimer* m_timer;
    bool m_running = false;
    bool m_paused = false;
    qint64 m_counted = 0;          // milliseconds before the current run
    mutable QDateTime m_since;    // when the current run began (running and not paused)
    mutable QDateTime m_lastSeen; // the clock at the last reading
};

} // namespace taldrin
