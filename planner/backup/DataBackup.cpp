/*
 * Writes a zip backup of the planner's folders. WriteBackup first lists every folder and regular
 * file under each requested folder, then hands the list to libzip. libzip's output passes through
 * ArchiveOutput, which buffers it into a temporary file beside the target and renames that file
 * over the target only on commit. Cancellation is one atomic flag, checked while listing, while
 * adding entries and inside zip_close. Progress is reported through a callback. BackupJob runs
 * WriteBackup on its own thread, forwards throttled progress to its own thread and emits Finished
 * with the result once the run is waited for.
 */
#include "planner/backup/DataBackup.h"

#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace taldrin
{

BackupRequest PlannerBackupRequest(const TDir& dir, const QString& target)
{
    // DocumentsDir comes first, and that order decides which copy is kept when both folders hold
    // an item of the same archive name.
    return {target, {dir.DocumentsDir, dir.DataDir}};
}

namespace
{

QString SystemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// ---- listing the folders ------------------------------------------------------------------

struct Entry {
    std::string name; // in the archive; a folder's ends in "/"
    std::string path; // on disk
    bool folder = false;
    // Only folder entries are given the time and mode when they are added; file entries keep 0
    // here.
    time_t mtime = 0;
    mode_t mode = 0;
};

struct Listing {
    std::vector<Entry> entries;
    // Compared with each file's built path. Both come from resolved roots, so the archive is
    // matched wherever it lies under a listed folder. It stays empty when the target does not
    // exist yet, and then no file matches it.
    std::string skip; // the archive itself, when it lies in a listed folder
    // Both pointers refer to WriteBackup's arguments and must be set before List is called.
    const std::atomic<bool>* cancel = nullptr;
    const std::function<void(const BackupProgress&)>* progress = nullptr;

    bool Cancelled() const { return cancel->load(std::memory_order_relaxed); }
    void Found()
    {
        // The report fires after the 512th, 1024th and so on entry, and only when a callback was
        // given.
        if (*progress && entries.size() % 512 == 0)
            (*progress)(BackupProgress{false, qint64(entries.size()), 0});
    }

    // Every item under folder (a path ending in "/"), sorted by name, folders before their
    // contents. Folders reached through a link are not entered (a link may loop); files
    // reached through one are stored with their contents. Sockets, pipes and devices are
    // no data and are left out.
    bool List(const std::string& folder, const std::string& prefix)
    {
        DIR* d = ::opendir(folder.c_str());
        if (!d)
            return true; // an unreadable folder is stored empty
        // The names are collected and the directory is closed before any recursion, so no
        // directory handles pile up with depth.
        std::vector<std::pair<std::string, unsigned char>> items;
        while (const dirent* e = ::readdir(d)) {
            if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
                continue;
            items.emplace_back(e->d_name, e->d_type);
        }
        ::closedir(d);
        // The byte-wise sort makes the order repeatable, and because a folder is pushed before it
        // is entered, every folder precedes its contents.
        std::sort(items.begin(), items.end());
        for (auto& [name, type] : items) {
            // A cancel returns false, and every recursive caller passes that false straight up.
            if (Cancelled())
                return false;
            const std::string path = folder + name;
            bool isFolder = type == DT_DIR;
            bool isFile = type == DT_REG;
            struct stat st {
            };
            // Regular files skip stat because their time and mode are not stored here. Folders
            // need stat for those. Unknown types and links need it to learn what they lead to.
            if (type == DT_UNKNOWN || type == DT_LNK || isFolder) {
                // An item that vanished or a link that leads nowhere is left out.
                if (::stat(path.c_str(), &st) != 0)
                    continue;
                // lstat is only needed when readdir gave no type, to find out whether the item is
                // a link.
                const bool link = type == DT_LNK || (type == DT_UNKNOWN && [&] {
                                      struct stat l {
                                      };
                                      return ::lstat(path.c_str(), &l) == 0 && S_ISLNK(l.st_mode);
                                  }());
                // A link to a folder ends up neither folder nor file and is dropped. A link to a
                // file counts as a file and is stored with the target's contents.
                isFolder = S_ISDIR(st.st_mode) && !link;
                isFile = S_ISREG(st.st_mode);
            }
            if (isFolder) {
                // Example: under root "/u/Documents/", the folder "a" becomes entry "a/" with path
                // "/u/Documents/a", and its contents are listed with prefix "a/". Names are
                // relative to the root, so two roots can yield the same name.
                entries.push_back({prefix + name + '/', path, true, st.st_mtime, st.st_mode});
                Found();
                if (!List(path + '/', prefix + name + '/'))
                    return false;
            } else if (isFile && path != skip) {
                entries.push_back({prefix + name, path, false, 0, 0});
                Found();
            }
        }
        return true;
    }
};

// Resolves links and dot segments. The result is empty when the path does not exist or cannot be
// resolved.
std::string RealPath(const QString& path)
{
    char resolved[PATH_MAX];
    const QByteArray local = QFile::encodeName(path);
    if (::realpath(local.constData(), resolved))
        return resolved;
    return {};
}

// ---- the archive file ---------------------------------------------------------------------

// Where libzip writes the archive: a temporary file beside the target, written through a
// buffer (libzip goes back to fill in each entry's header, mostly inside the buffer),
// flushed, synced and renamed over the target on commit. Each step meets the fault a test
// installed for the target.
class ArchiveOutput
{
  public:
    explicit ArchiveOutput(const QString& target)
        : m_target(target), m_targetName(QFile::encodeName(target)),
          m_fault(TextFile::faultFor(target))
    {
        zip_error_init(&m_error);
    }
    ~ArchiveOutput()
    {
        // A temporary file that was never renamed is unlinked here, so a failed or abandoned write
        // leaves the target untouched.
        Discard();
        zip_error_fini(&m_error);
    }

    static zip_int64_t Callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t cmd)
    {
        // state is the ArchiveOutput pointer given to zip_source_function_create.
        return static_cast<ArchiveOutput*>(state)->Command(data, length, cmd);
    }

    // The reason of the first failure, naming the file.
    const QString& Failure() const { return m_failure; }
    bool Removed() const { return m_removed; }

    // An archive without entries: only the end record.
    bool WriteEmpty()
    {
        static const char kEnd[22] = {'P', 'K', 5, 6};
        // Uses the same temporary file, permission and rename path as a full archive, so injected
        // faults apply here too.
        return Begin() && Write(kEnd, sizeof kEnd) && Commit();
    }

  private:
    bool Injected(TextFile::SaveStep step) const { return m_fault && m_fault->step == step; }

    bool Fail(const QString& reason, int zipError, int systemError)
    {
        // Only the first reason is kept, so a later failure, such as one during rollback, cannot
        // hide the cause. m_error is what libzip receives for ZIP_SOURCE_ERROR.
        if (m_failure.isEmpty())
            m_failure = QStringLiteral("Cannot write %1: %2").arg(m_target, reason);
        zip_error_set(&m_error, zipError, systemError);
        return false;
    }

    bool Begin()
    {
        // A second BEGIN_WRITE starts from a clean state, dropping any earlier temporary file.
        Discard();
        if (Injected(TextFile::SaveStep::Open))
            return Fail(m_fault->error, ZIP_ER_TMPOPEN, 0);
        const QFileInfo info(m_target);
        // The temporary file sits in the target's folder, for example "/b/.x.zip.XXXXXX" for
        // "/b/x.zip", so the final rename stays on one filesystem.
        QByteArray pattern = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") +
                                               info.fileName() + QStringLiteral(".XXXXXX"));
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0)
            return Fail(SystemError(errno), ZIP_ER_TMPOPEN, errno);
        m_fd = fd;
        m_temp = pattern;
        // An archive holds the settings: a new one is the user's alone; one replaced keeps
        // the permissions it had.
        struct stat st {
        };
        // Example: an existing target with mode 0640 gives 0640 to its replacement, while a new
        // archive gets 0600.
        const mode_t mode =
            ::stat(m_targetName.constData(), &st) == 0 ? (st.st_mode & 07777) : mode_t(0600);
        ::fchmod(m_fd, mode);
        m_buffer.clear();
        m_bufferStart = m_position = m_size = 0;
        return true;
    }

    bool WriteAt(const char* data, size_t length, off_t at)
    {
        // The loop carries on after short writes and EINTR. A write of zero bytes is reported as
        // ENOSPC.
        while (length > 0) {
            const ssize_t n = ::pwrite(m_fd, data, length, at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return Fail(SystemError(n < 0 ? errno : ENOSPC), ZIP_ER_WRITE,
                            n < 0 ? errno : ENOSPC);
            data += n;
            length -= size_t(n);
            at += n;
        }
        return true;
    }

    bool FlushBuffer()
    {
        if (m_buffer.empty())
            return true;
        if (!WriteAt(m_buffer.data(), m_buffer.size(), off_t(m_bufferStart)))
            return false;
        m_bufferStart += qint64(m_buffer.size());
        m_buffer.clear();
        return true;
    }

    // The buffer covers file offsets m_bufferStart up to its end. A write that starts inside it or
    // exactly at its end is merged in memory. Example: with 100 bytes buffered from 0, a seek to
    // 30 and a 30-byte write overwrite bytes 30 to 59 without touching the disk. A write outside
    // that range flushes first.
    bool Write(const void* data, size_t length)
    {
        if (Injected(TextFile::SaveStep::Write))
            return Fail(m_fault->error, ZIP_ER_WRITE, 0);
        if (m_buffer.empty())
            m_bufferStart = m_position;
        const qint64 bufferEnd = m_bufferStart + qint64(m_buffer.size());
        if (m_position < m_bufferStart || m_position > bufferEnd) {
            if (!FlushBuffer())
                return false;
            m_bufferStart = m_position;
        }
        const size_t offset = size_t(m_position - m_bufferStart);
        if (offset + length > m_buffer.size())
            m_buffer.resize(offset + length);
        std::memcpy(m_buffer.data() + offset, data, length);
        m_position += qint64(length);
        // m_size is the furthest byte written, which SEEK_WRITE needs for offsets counted from the
        // end.
        m_size = std::max(m_size, m_position);
        // The buffer is flushed only once it reaches 1 MiB and the position sits at its end. A
        // write back inside a large buffer stays in memory until the next append.
        if (m_buffer.size() >= kBufferSize && m_position == m_bufferStart + qint64(m_buffer.size()))
            return FlushBuffer();
        return true;
    }

    // The order is flush, fsync, close, rename, then fsync of the folder. This puts the contents
    // on disk before the file takes the target's name. Each injected fault is checked just before
    // the step it names.
    bool Commit()
    {
        if (Injected(TextFile::SaveStep::Flush))
            return Fail(m_fault->error, ZIP_ER_WRITE, 0);
        if (!FlushBuffer())
            return false;
        if (Injected(TextFile::SaveStep::Sync))
            return Fail(m_fault->error, ZIP_ER_WRITE, 0);
        if (::fsync(m_fd) != 0)
            return Fail(SystemError(errno), ZIP_ER_WRITE, errno);
        if (Injected(TextFile::SaveStep::Rename))
            return Fail(m_fault->error, ZIP_ER_RENAME, 0);
        const int closed = ::close(m_fd);
        // m_fd is cleared before the result is checked, so Discard cannot close the descriptor a
        // second time.
        m_fd = -1;
        if (closed != 0)
            return Fail(SystemError(errno), ZIP_ER_WRITE, errno);
        if (::rename(m_temp.constData(), m_targetName.constData()) != 0)
            return Fail(SystemError(errno), ZIP_ER_RENAME, errno);
        // With m_temp cleared, Discard no longer unlinks the file that now carries the target's
        // name.
        m_temp.clear();
        // The new name is on disk too.
        const QByteArray folder = QFile::encodeName(QFileInfo(m_target).absolutePath());
        // A failure to open or sync the folder is not reported, because the archive is already in
        // place.
        const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
        return true;
    }

    void Discard()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        if (!m_temp.isEmpty())
            ::unlink(m_temp.constData());
        m_temp.clear();
        m_buffer.clear();
    }

    zip_int64_t Command(void* data, zip_uint64_t length, zip_source_cmd_t cmd)
    {
        switch (cmd) {
        case ZIP_SOURCE_SUPPORTS:
            // Tells libzip that this source accepts the write commands.
            return ZIP_SOURCE_SUPPORTS_WRITABLE;
        case ZIP_SOURCE_STAT:
            // There is no archive yet: libzip starts a new one.
            zip_error_set(&m_error, ZIP_ER_READ, ENOENT);
            return -1;
        case ZIP_SOURCE_OPEN:
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_READ:
            return 0;
        case ZIP_SOURCE_SEEK:
            return 0;
        case ZIP_SOURCE_TELL:
            return 0;
        case ZIP_SOURCE_ERROR:
            // Copies the recorded error into the buffer libzip supplies.
            return zip_error_to_data(&m_error, data, length);
        case ZIP_SOURCE_BEGIN_WRITE:
            return Begin() ? 0 : -1;
        case ZIP_SOURCE_WRITE:
            return Write(data, size_t(length)) ? zip_int64_t(length) : -1;
        case ZIP_SOURCE_SEEK_WRITE: {
            // data holds libzip's offset and whence. Example: whence SEEK_END with offset -10 on a
            // 100-byte archive gives position 90. Out-of-range results fail with m_error set.
            const zip_int64_t to = zip_source_seek_compute_offset(
                zip_uint64_t(m_position), zip_uint64_t(m_size), data, length, &m_error);
            if (to < 0)
                return -1;
            m_position = to;
            return 0;
        }
        case ZIP_SOURCE_TELL_WRITE:
            return m_position;
        case ZIP_SOURCE_COMMIT_WRITE:
            return Commit() ? 0 : -1;
        case ZIP_SOURCE_ROLLBACK_WRITE:
            // Rolling back removes the temporary file and leaves any earlier archive untouched.
            Discard();
            return 0;
        case ZIP_SOURCE_REMOVE:
            // libzip's way of writing an archive without entries.
            m_removed = true;
            return 0;
        default:
            // Any command not handled above is reported to libzip as unsupported.
            zip_error_set(&m_error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }

    static constexpr size_t kBufferSize = 1 << 20;

    QString m_target;
    QByteArray m_targetName;
    std::optional<TextFile::SaveFault> m_fault;
    zip_error_t m_error;
    QString m_failure;
    int m_fd = -1;
    QByteArray m_temp;
    std::vector<char> m_buffer;
    qint64 m_bufferStart = 0;
    qint64 m_position = 0;
    qint64 m_size = 0;
    bool m_removed = false;
};

// Handed to both libzip callbacks as their state. It lives on WriteBackup's stack until zip_close
// has returned.
struct CloseState {
    const std::atomic<bool>* cancel;
    const std::function<void(const BackupProgress&)>* progress;
    qint64 entries;
};

// A file that vanished or cannot be read makes libzip fail without its name: find it.
QString UnreadableEntry(const std::vector<Entry>& entries)
{
    // Runs only after zip_close failed without a reason from ArchiveOutput. It names the first
    // file the process cannot read at that moment.
    for (const Entry& e : entries) {
        if (!e.folder && ::access(e.path.c_str(), R_OK) != 0)
            return QStringLiteral("Cannot read %1: %2")
                .arg(QFile::decodeName(e.path.c_str()), SystemError(errno));
    }
    return {};
}

} // namespace

BackupResult WriteBackup(const BackupRequest& request,
                         const std::function<void(const BackupProgress&)>& progress,
                         const std::atomic<bool>& cancel)
{
    BackupResult result;
    if (request.target.isEmpty()) {
        result.error = QStringLiteral("No archive was chosen.");
        return result;
    }
    // The archive's folder must exist; an earlier archive in it is only ever replaced whole.
    const QFileInfo targetInfo(request.target);
    // A missing folder is reported with the ENOENT text before anything is listed.
    if (!targetInfo.absoluteDir().exists()) {
        result.error =
            QStringLiteral("Cannot write %1: %2").arg(request.target, SystemError(ENOENT));
        return result;
    }

    Listing listing;
    listing.cancel = &cancel;
    listing.progress = &progress;
    // The listing finishes before the temporary archive file exists, so only an archive already at
    // the target can be met, and skip leaves it out.
    listing.skip = RealPath(request.target);
    for (const QString& folder : request.folders) {
        // A folder that cannot be resolved is passed over without an error.
        std::string root = RealPath(folder);
        if (root.empty())
            continue;
        if (root.back() != '/')
            root += '/';
        // List returns false only on cancel, so the result carries Cancelled and no error text.
        if (!listing.List(root, std::string())) {
            result.outcome = BackupResult::Cancelled;
            return result;
        }
    }

    // output is declared before the archive is opened and ends with this function, so any
    // temporary file left behind is removed.
    ArchiveOutput output(request.target);
    zip_error_t error;
    zip_error_init(&error);
    // Because STAT fails with ENOENT, ZIP_CREATE | ZIP_TRUNCATE starts an empty archive instead of
    // reading one.
    zip_source_t* source = zip_source_function_create(&ArchiveOutput::Callback, &output, &error);
    zip_t* archive =
        source ? zip_open_from_source(source, ZIP_CREATE | ZIP_TRUNCATE, &error) : nullptr;
    if (!archive) {
        result.error = output.Failure().isEmpty()
                           ? QStringLiteral("Cannot write %1: %2")
                                 .arg(request.target, QString::fromUtf8(zip_error_strerror(&error)))
                           : output.Failure();
        // The source is freed here only because no archive took ownership of it.
        if (source)
            zip_source_free(source);
        zip_error_fini(&error);
        return result;
    }
    zip_error_fini(&error);

    // zip_discard writes nothing. At this point no temporary file has been made, since libzip
    // begins writing inside zip_close.
    auto fail = [&](const QString& text) {
        result.outcome = BackupResult::Failed;
        result.error = text;
        zip_discard(archive);
        return result;
    };

    qint64 added = 0;
    for (const Entry& e : listing.entries) {
        if (cancel.load(std::memory_order_relaxed)) {
            zip_discard(archive);
            result.outcome = BackupResult::Cancelled;
            return result;
        }
        // The first folder's entry of a name wins.
        if (zip_name_locate(archive, e.name.c_str(), ZIP_FL_ENC_RAW) >= 0)
            continue;
        zip_int64_t index = -1;
        if (e.folder) {
            index = zip_dir_add(archive, e.name.c_str(), ZIP_FL_ENC_GUESS);
            if (index >= 0) {
                // Folders have no data, so they are stored uncompressed. Their mode goes into the
                // upper 16 bits of the external attributes, where Unix archivers read it.
                zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
                zip_file_set_mtime(archive, zip_uint64_t(index), e.mtime, 0);
                zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                                 zip_uint32_t(e.mode) << 16);
            }
        } else {
            // The file's contents are read when zip_close writes the archive, so a file can still
            // vanish or become unreadable after this point.
            zip_source_t* file = zip_source_file(archive, e.path.c_str(), 0, -1);
            if (!file) {
                // Gone since it was listed, or no longer readable.
                return fail(QStringLiteral("Cannot read %1: %2")
                                .arg(QFile::decodeName(e.path.c_str()),
                                     QString::fromUtf8(zip_strerror(archive))));
            }
            index = zip_file_add(archive, e.name.c_str(), file, ZIP_FL_ENC_GUESS);
            if (index < 0) {
                // The archive did not take the source, so it is freed here.
                zip_source_free(file);
            } else {
                zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
            }
        }
        if (index < 0)
            return fail(QStringLiteral("Cannot add %1 to %2: %3")
                            .arg(QFile::decodeName(e.path.c_str()), request.target,
                                 QString::fromUtf8(zip_strerror(archive))));
        ++added;
    }

    CloseState state{&cancel, &progress, added};
    zip_register_progress_callback_with_state(
        archive, 0.001,
        [](zip_t*, double fraction, void* data) {
            auto* s = static_cast<CloseState*>(data);
            if (*s->progress)
                (*s->progress)(BackupProgress{true, s->entries, fraction});
        },
        nullptr, &state);
    zip_register_cancel_callback_with_state(
        archive,
        [](zip_t*, void* data) -> int {
            return static_cast<CloseState*>(data)->cancel->load(std::memory_order_relaxed) ? 1 : 0;
        },
        nullptr, &state);

    // zip_close drives ArchiveOutput through BEGIN_WRITE, WRITE, SEEK_WRITE and COMMIT_WRITE, and
    // it rolls back when any of them fails.
    if (zip_close(archive) != 0) {
        const int code = zip_error_code_zip(zip_get_error(archive));
        if (code == ZIP_ER_CANCELLED) {
            zip_discard(archive);
            result.outcome = BackupResult::Cancelled;
            return result;
        }
        // The reason is chosen in order: the output's own failure, which names the target, then
        // the first unreadable input file, then libzip's text.
        QString text = output.Failure();
        if (text.isEmpty())
            text = UnreadableEntry(listing.entries);
        if (text.isEmpty())
            text = QStringLiteral("Cannot write %1: %2")
                       .arg(request.target, QString::fromUtf8(zip_strerror(archive)));
        return fail(text);
    }
    // When there are no entries, libzip asks for the archive to be removed instead of written, and
    // WriteEmpty writes a minimal archive at the target in its place.
    if (output.Removed() && !output.WriteEmpty()) {
        result.error = output.Failure();
        return result;
    }
    result.outcome = BackupResult::Written;
    result.entries = added;
    return result;
}

// ---- the worker ---------------------------------------------------------------------------

BackupJob::BackupJob(QObject* parent) : QObject(parent) {}

BackupJob::~BackupJob()
{
    // The worker is cancelled and joined, and the thread is deleted directly. No Finished is
    // emitted when the job is destroyed.
    if (m_thread) {
        m_cancel = true;
        m_thread->wait();
        delete m_thread;
    }
}

void BackupJob::Start(const BackupRequest& request)
{
    // Start does nothing while a run is still going.
    if (m_thread)
        return;
    m_cancel = false;
    m_result = BackupResult();
    // The request is captured by value, so the caller's copy may go away once Start returns.
    m_thread = QThread::create([this, request] {
        // Passed on at most every 50 ms: a tree of 100,000 files would flood the window.
        QElapsedTimer sinceReport;
        auto progress = [this, &sinceReport](const BackupProgress& p) {
            // The first call always passes because the timer is not yet valid. Later calls inside
            // 50 ms of the last one passed are dropped. The emission is queued onto this object's
            // thread.
            if (sinceReport.isValid() && sinceReport.elapsed() < 50)
                return;
            sinceReport.start();
            QMetaObject::invokeMethod(
                this, [this, p] { Q_EMIT Progress(p); }, Qt::QueuedConnection);
        };
        // m_result is written on the worker and read by Wait only after thread->wait() has
        // returned.
        m_result = WriteBackup(request, progress, m_cancel);
    });
    connect(m_thread, &QThread::finished, this, [this, thread = m_thread] {
        // Finished from a thread that Wait already released no longer matches m_thread and is
        // ignored.
        if (m_thread == thread)
            Wait();
    });
    m_thread->start();
}

void BackupJob::Cancel()
{
    // Only the flag is set here. The worker stops at its next check, and Finished still follows
    // through Wait.
    m_cancel = true;
}

void BackupJob::Wait()
{
    QThread* thread = m_thread;
    if (!thread)
        return;
    // m_thread is cleared before the wait, so the finished handler and later calls return early.
    // deleteLater allows Wait to run from that thread's own finished signal.
    m_thread = nullptr;
    thread->wait();
    thread->deleteLater();
    Q_EMIT Finished(m_result);
}

} // namespace taldrin
