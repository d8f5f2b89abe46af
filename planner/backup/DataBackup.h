#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

class QThread;

namespace taldrin
{

class TDir;

// What goes into a backup archive: every file and folder under each folder, with paths
// relative to it, all at the archive's root; a path that two folders share keeps the first
// one's.
struct BackupRequest {
    QString target;
    QStringList folders;
};
// The planner's data: the documents tree, then the per-user data folder.
BackupRequest PlannerBackupRequest(const TDir& dir, const QString& target);

struct BackupProgress {
    bool writing = false; // false while the folders are listed
    qint64 entries = 0;   // entries found so far
    double fraction = 0;  // of the writing, 0..1
};

struct BackupResult {
    enum Outcome { Written, Cancelled, Failed };
    Outcome outcome = Failed;
    QString error; // names the file that failed
    qint64 entries = 0;
};

// Writes the archive: deflate at level 9, folder entries stored, each entry with its file's
// time and permissions. The archive is built in a temporary file beside the target and
// renamed over it only when complete, so an error or a cancel leaves an earlier archive as
// it was and no temporary file behind. Runs on any thread; `cancel` may be set from another.
BackupResult WriteBackup(const BackupRequest& request,
                         const std::function<void(const BackupProgress&)>& progress,
                         const std::atomic<bool>& cancel);

// One backup on a worker thread, so the window keeps answering while it runs. Progress and
// Finished arrive on the job's own thread.
class BackupJob : public QObject
{
    Q_OBJECT
  public:
    explicit BackupJob(QObject* parent = nullptr);
    // Cancels a running backup and waits for it.
    ~BackupJob() override;

    void Start(const BackupRequest& request);
    void Cancel();
    // Blocks until the worker has stopped (after Cancel, a moment), then Finished.
    void Wait();
    bool IsRunning() const { return m_thread != nullptr; }
    const BackupResult& Result() const { return m_result; }

  Q_SIGNALS:
    void Progress(const taldrin::BackupProgress& progress);
    void Finished(const taldrin::BackupResult& result);

  private:
    QThread* m_thread = nullptr;
    std::atomic<bool> m_cancel{false};
    BackupResult m_result;
};

} // namespace taldrin
