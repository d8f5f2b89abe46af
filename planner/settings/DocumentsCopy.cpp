/*
 * Copies a folder's whole tree into another folder, either on the caller's thread or on a worker
 * thread. CopyFolderContents lists every entry first and creates the folders. It then copies files
 * one at a time through a temporary name, checking the cancel flag before each file and reporting
 * progress after each. CopyFailureText turns the outcome into a message. DocumentsCopyJob runs the
 * copy on a QThread, and its destructor cancels and waits for it.
 */
#include "planner/settings/DocumentsCopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace taldrin
{

namespace
{

QString FolderPath(const QString& path)
{
    // For example, "/a/docs" and "/a/docs/" both become "/a/docs/", so prefix tests cannot match a
    // sibling such as "/a/docs2/".
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath()) + u'/';
}

// The copy goes to a temporary name first, so a file that cannot be copied whole leaves
// the one it would have replaced.
bool CopyFile(const QString& source, const QString& target)
{
    const QString temporary = target + QStringLiteral(".copying");
    // A leftover temporary file from an earlier attempt is removed first, because QFile::copy will
    // not overwrite.
    QFile::remove(temporary);
    if (!QFile::copy(source, temporary))
        return false;
    // The target must be removed before the rename, since QFile::rename does not replace an
    // existing file.
    QFile::remove(target);
    if (!QFile::rename(temporary, target)) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

} // namespace

CopyOutcome CopyFolderContents(const QString& fromPath, const QString& toPath,
                               const std::atomic<bool>& cancel,
                               const std::function<void(int, int)>& progress)
{
    CopyOutcome outcome;
    const QString from = FolderPath(fromPath);
    const QString to = FolderPath(toPath);
    // A target inside the source, or equal to it, would copy into itself. For example, from
    // "/a/docs/" to "/a/docs/new/" is refused, and the source itself is listed as failed.
    if (!QFileInfo(from).isDir() || to.startsWith(from)) {
        outcome.failed << from;
        return outcome;
    }
    QStringList folders;
    QStringList files;
    for (QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        (it.fileInfo().isDir() ? folders : files) << path.mid(from.size());
    }
    // Only files are counted in the total; folders are created before any file is copied.
    outcome.total = int(files.size());
    if (!QDir().mkpath(to))
        outcome.failed << from;
    for (const QString& folder : folders)
        if (!QDir().mkpath(to + folder))
            outcome.failed << from + folder;
    for (const QString& file : files) {
        // Cancelling returns at once, before ok is set below.
        if (cancel) {
            outcome.cancelled = true;
            return outcome;
        }
        if (CopyFile(from + file, to + file))
            ++outcome.copied;
        else
            outcome.failed << from + file;
        if (progress)
            progress(outcome.copied + int(outcome.failed.size()), outcome.total);
    }
    outcome.ok = outcome.failed.isEmpty();
    return outcome;
}

QString CopyFailureText(const CopyOutcome& outcome, const QString& to, const QString& keptFolder)
{
    if (outcome.ok)
        return {};
    const QString kept = QStringLiteral("The documents folder stays ") + keptFolder;
    if (outcome.cancelled)
        return QStringLiteral("The copy to %1 was stopped after %2 of %3 files.\n")
                   .arg(to)
                   .arg(outcome.copied)
                   .arg(outcome.total) +
               kept;
    QString text = QStringLiteral("Could not copy to %1:\n").arg(to);
    // At most five failures are listed; with eight, five lines are shown, followed by "and 3
    // more".
    const int shown = qMin(5, int(outcome.failed.size()));
    for (int i = 0; i < shown; ++i)
        text += outcome.failed.at(i) + u'\n';
    if (outcome.failed.size() > shown)
        text += QStringLiteral("and %1 more\n").arg(outcome.failed.size() - shown);
    return text + kept;
}

DocumentsCopyJob::DocumentsCopyJob(QString from, QString to, QObject* parent)
    : QObject(parent), m_from(std::move(from)), m_to(std::move(to))
{
}

DocumentsCopyJob::~DocumentsCopyJob()
{
    // Setting the cancel flag makes the copy stop before its next file; waiting ensures the thread
    // has ended before it is deleted.
    if (m_worker) {
        m_cancel = true;
        m_worker->wait();
        delete m_worker;
    }
}

bool DocumentsCopyJob::Running() const
{
    return m_worker && !m_worker->isFinished();
}

void DocumentsCopyJob::Start()
{
    // A second Start is ignored, so each job runs at most once.
    if (m_worker)
        return;
    m_worker = QThread::create([this] {
        m_outcome = CopyFolderContents(m_from, m_to, m_cancel, [this](int done, int total) {
            // Progress is emitted from the worker thread; receivers on other threads get it
            // through a queued connection.
            Q_EMIT Progress(done, total);
        });
    });
    // The outcome is read on this thread only after the worker has ended.
    connect(m_worker, &QThread::finished, this, [this] { Q_EMIT Finished(); });
    m_worker->start();
}

} // namespace taldrin
