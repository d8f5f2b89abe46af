#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGHUP and SIGINT (a desktop logout, a kill, Ctrl+C) into a signal on the
// event loop, so the program can run its normal closing sequence and save what is open
// instead of dying mid-edit. One instance per process.
class TerminationWatcher : public QObject
{
    Q_OBJECT
  public:
    explicit TerminationWatcher(QObject* parent = nullptr);
    ~TerminationWatcher() override;

  Q_SIGNALS:
    void TerminationRequested();

  private:
    QSocketNotifier* m_notifier = nullptr;
};
