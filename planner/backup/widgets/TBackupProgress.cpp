/*
 * Runs one backup from the menu and shows its progress in a modal dialog. BackupDatabase picks the
 * target, saves the open pages, starts the BackupJob and runs the dialog's event loop, which the
 * job's Finished signal ends by accepting it. The dialog turns Progress signals into its label and
 * bar. Its Cancel button asks the job to stop. If the dialog closes any other way while the job
 * still runs, the job is cancelled and waited for before the result is told.
 */
#include "planner/backup/widgets/TBackupProgress.h"

#include "foundation/Desktop.h"
#include "planner/PlannerSession.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace taldrin
{

TBackupProgress::TBackupProgress(BackupJob& job, QWidget* parent)
    : QDialog(parent), m_job(job),
      m_label(new QLabel(QStringLiteral("Listing the files..."), this)),
      m_bar(new QProgressBar(this)), m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("dlgBackupProgress"));
    setWindowTitle(QStringLiteral("Backup Database"));
    setWindowModality(Qt::WindowModal);
    m_label->setMinimumWidth(320);
    m_bar->setRange(0, 0); // until the files are listed
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    layout->addWidget(m_cancel, 0, Qt::AlignRight);
    // The button stays disabled from here on, and ShowProgress reads that as the mark that a
    // cancel is under way.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_cancel->setEnabled(false);
        m_label->setText(QStringLiteral("Cancelling..."));
        m_job.Cancel();
    });
    connect(&job, &BackupJob::Progress, this, &TBackupProgress::ShowProgress);
    // Accepting ends dialog.exec() in BackupDatabase with Accepted, so there the job is not
    // cancelled again.
    connect(&job, &BackupJob::Finished, this, [this] { accept(); });
}

void TBackupProgress::ShowProgress(const BackupProgress& progress)
{
    // Once Cancel was pressed, late progress signals must not overwrite "Cancelling...".
    if (!m_cancel->isEnabled())
        return;
    if (!progress.writing) {
        m_label->setText(QStringLiteral("Listing the files... %1").arg(progress.entries));
        return;
    }
    m_label->setText(QStringLiteral("Writing %1 files and folders...").arg(progress.entries));
    m_bar->setRange(0, 1000);
    // The bar runs 0..1000 once writing starts, so a fraction of 0.4273 shows as 427.
    m_bar->setValue(int(progress.fraction * 1000));
}

void BackupDatabase(PlannerSession& session, QWidget* parent)
{
    if (!session.Dir())
        return;
    const QString target = desktop().pickSaveFile(
        QStringLiteral("Backup Database"), QStringLiteral("Zip Files (*.zip);;All Files (*)"),
        QStringLiteral("zip"));
    if (target.isEmpty()) {
        desktop().inform(QStringLiteral("Database not saved"));
        return;
    }
    // What the pages hold goes into the archive too.
    session.SaveEverything();
    // The job is declared before the dialog, so the dialog, which holds a reference to the job, is
    // destroyed first.
    BackupJob job;
    TBackupProgress dialog(job, parent);
    job.Start(PlannerBackupRequest(*session.Dir(), target));
    // Escape, the close button or the program ending stop the backup like Cancel; the
    // worker leaves the archive as it was before anything is said.
    if (dialog.exec() != QDialog::Accepted && job.IsRunning()) {
        job.Cancel();
        job.Wait();
    }
    // Written is not told; only a failure or a cancel reaches the user.
    const BackupResult& result = job.Result();
    if (result.outcome == BackupResult::Failed)
        desktop().error(result.error);
    else if (result.outcome == BackupResult::Cancelled)
        desktop().inform(QStringLiteral("Database not saved"));
}

} // namespace taldrin
