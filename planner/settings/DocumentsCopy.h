#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

class QThread;

namespace taldrin
{

// How a copy of the documents folder ended. Only ok means every file arrived.
struct CopyOutcome {
    bool ok = false;
    bool cancelled = false;
    int copied = 0;
    int total = 0;
    QStringList failed; // source paths that could not be copied
};

// Copies everything inside `from` into `to` (a project folder from/P/ arrives as to/P/),
// replacing files of the same name, each through a temporary file so that a failed copy
// leaves the old one. Refuses (nothing copied) when `to` is `from` or inside it. Stops
// between two files once cancel turns true; progress(done, total) follows each file.
CopyOutcome CopyFolderContents(const QString& from, const QString& to,
                               const std::atomic<bool>& cancel,
                               const std::function<void(int done, int total)>& progress = {});

// The text told when a copy did not finish; empty for a finished one.
QString CopyFailureText(const CopyOutcome& outcome, const QString& to, const QString& keptFolder);

// One copy on a worker thread, so the window goes on answering while the files go over.
class DocumentsCopyJob final : public QObject
{
    Q_OBJECT
  public:
    DocumentsCopyJob(QString from, QString to, QObject* parent = nullptr);
    ~DocumentsCopyJob() override;

    void Start();
    void Cancel() { m_cancel = true; }
    bool Running() const;
    const CopyOutcome& Outcome() const { return m_outcome; }

  Q_SIGNALS:
    // From the worker, delivered on the starting thread.
    void Progress(int done, int total);
    void Finished();

  private:
    QString m_from;
    QString m_to;
    std::atomic<bool> m_cancel{false};
    CopyOutcome m_outcome;
    QThread* m_worker = nullptr;
};

} // namespace taldrin
