#pragma once

#include "planner/backup/DataBackup.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace taldrin
{

class PlannerSession;

// The progress of a backup, with a Cancel button that stops it; the window behind it keeps
// drawing while the archive is written on a worker thread.
class TBackupProgress final : public QDialog
{
    Q_OBJECT
  public:
    TBackupProgress(BackupJob& job, QWidget* parent);

    QPushButton* CancelButton() const { return m_cancel; }

  private:
    void ShowProgress(const BackupProgress& progress);

    BackupJob& m_job;
    QLabel* m_label;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
};

// File > "Backup Database": asks where, writes the documents tree and the data folder into
// that archive with the progress shown, and tells a failure (success is not told).
void BackupDatabase(PlannerSession& session, QWidget* parent);

} // namespace taldrin
