#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

namespace fitness
{

// One running instance per executable. The first instance holds a lock file and listens on
// a local socket beside it; a later one finds the lock taken and asks the first, through the
// socket, to come to the front. A lock left by a killed instance is recognised as stale
// (its process is gone) and taken over.
class TInstanceGuard : public QObject
{
    Q_OBJECT
  public:
    // key names the instance, e.g. KeyFor(the executable's path), which also tells users
    // apart; folder holds the lock and
    // socket (the user's runtime folder when empty).
    explicit TInstanceGuard(QString key, QString folder = QString(), QObject* parent = nullptr);
    ~TInstanceGuard() override;

    static QString KeyFor(const QString& executablePath);
    static QString DefaultFolder();
    QString LockPath() const;
    QString ServerPath() const;

    // True when this is the only instance; it then listens for later ones.
    bool TryAcquire();
    bool IsPrimary() const { return m_lock != nullptr && m_server != nullptr; }

    // From a later instance: asks the running one to come to the front. False when it
    // could not be reached.
    bool NotifyRunning(int timeoutMs = 2000) const;

  Q_SIGNALS:
    // A later instance asked this one to come to the front.
    void activationRequested();

  private:
    void onNewConnection();

    QString m_key;
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};

} // namespace fitness
