/*
 * Allows one running instance per key, using a lock file and a local socket in the same folder.
 * TryAcquire takes the lock without waiting, clears any leftover socket and listens. A later
 * instance whose TryAcquire fails calls NotifyRunning, which connects, writes one activate line
 * and disconnects. The primary's onNewConnection reads that line from each connection and emits
 * activationRequested when it matches exactly.
 */
#include "fitness/InstanceGuard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace fitness
{

namespace
{
// The newline is needed because the reader waits for a complete line and compares the whole line,
// newline included.
const QByteArray kActivate = QByteArrayLiteral("activate\n");
}

TInstanceGuard::TInstanceGuard(QString key, QString folder, QObject* parent)
    : QObject(parent), m_key(std::move(key)),
      m_folder(folder.isEmpty() ? DefaultFolder() : std::move(folder))
{
    // The trailing slash lets LockPath and ServerPath append the key directly.
    if (!m_folder.endsWith(u'/'))
        m_folder += u'/';
}

TInstanceGuard::~TInstanceGuard()
{
    if (m_server)
        m_server->close();
}

QString TInstanceGuard::KeyFor(const QString& executablePath)
{
    // Per user as well: the fallback folder for the lock may be shared by everyone.
    const QByteArray hash =
        QCryptographicHash::hash((executablePath + u'\n' + QDir::homePath()).toUtf8(),
                                 QCryptographicHash::Sha1)
            .toHex();
    // Only the first 16 hex digits of the SHA-1 are kept; the same executable path and home folder
    // always give the same key.
    return QStringLiteral("sorrelin-") + QString::fromLatin1(hash.left(16));
}

QString TInstanceGuard::DefaultFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

QString TInstanceGuard::LockPath() const
{
    return m_folder + m_key + QStringLiteral(".lock");
}

QString TInstanceGuard::ServerPath() const
{
    return m_folder + m_key + QStringLiteral(".socket");
}

bool TInstanceGuard::TryAcquire()
{
    // A repeat call on the primary answers true without taking the lock again.
    if (IsPrimary())
        return true;
    QDir().mkpath(m_folder);
    auto lock = std::make_unique<QLockFile>(LockPath());
    // Only a dead owner makes the lock stale, never its age: a long-running first instance
    // keeps it.
    lock->setStaleLockTime(0);
    // With a zero timeout tryLock returns at once; false means a live process holds the lock.
    if (!lock->tryLock(0))
        return false;
    // The lock is stored only after it is won; on failure the local pointer releases it.
    m_lock = std::move(lock);
    // A socket left by a killed instance would make listen() fail.
    QLocalServer::removeServer(ServerPath());
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->listen(ServerPath());
    connect(m_server, &QLocalServer::newConnection, this, &TInstanceGuard::onNewConnection);
    return true;
}

bool TInstanceGuard::NotifyRunning(int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(ServerPath());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kActivate);
    // The result tells only whether the bytes were written, not whether the primary acted on them.
    const bool written = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    // The wait runs only when the disconnect did not finish at once.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return written;
}

void TInstanceGuard::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // Each socket deletes itself when its client disconnects, so finished connections do not
        // pile up.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto readRequest = [this, socket] {
            if (!socket->canReadLine())
                return;
            const QByteArray line = socket->readLine();
            if (line == kActivate)
                Q_EMIT activationRequested();
        };
        connect(socket, &QLocalSocket::readyRead, this, readRequest);
        // Read once at once, in case the line arrived before the readyRead connection was made.
        readRequest();
    }
}

} // namespace fitness
