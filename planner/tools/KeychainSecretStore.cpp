#include "planner/tools/KeychainSecretStore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>

namespace {

// Runs the job and waits for it; false when it did not finish in time.
bool RunAndWait(QKeychain::Job& job, int timeoutMs)
{
    if (!QCoreApplication::instance())
        return false;
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job.start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished;
}

bool NoKeyring(QKeychain::Error error)
{
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented ||
           error == QKeychain::AccessDeniedByUser || error == QKeychain::AccessDenied ||
           error == QKeychain::OtherError;
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service, int timeoutMs)
    : m_service(std::move(service)), m_timeoutMs(timeoutMs)
{
}

std::optional<QString> KeychainSecretStore::read(const QString& key)
{
    if (m_unavailable)
        return std::nullopt;
    // A job that times out may still finish later; it then deletes itself.
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    if (!RunAndWait(*job, m_timeoutMs)) {
        m_unavailable = true;
        job->setAutoDelete(true);
        return std::nullopt;
    }
    std::unique_ptr<QKeychain::ReadPasswordJob> done(job);
    if (done->error() == QKeychain::EntryNotFound)
        return QString();
    if (done->error() != QKeychain::NoError) {
        if (NoKeyring(done->error()))
            m_unavailable = done->error() != QKeychain::AccessDeniedByUser;
        return std::nullopt;
    }
    return done->textData();
}

bool KeychainSecretStore::write(const QString& key, const QString& value)
{
    if (m_unavailable)
        return false;
    std::unique_ptr<QKeychain::Job> owned;
    if (value.isEmpty()) {
        auto* job = new QKeychain::DeletePasswordJob(m_service);
        job->setKey(key);
        owned.reset(job);
    } else {
        auto* job = new QKeychain::WritePasswordJob(m_service);
        job->setKey(key);
        job->setTextData(value);
        owned.reset(job);
    }
    owned->setAutoDelete(false);
    owned->setInsecureFallback(false);
    if (!RunAndWait(*owned, m_timeoutMs)) {
        m_unavailable = true;
        owned->setAutoDelete(true);
        owned.release();
        return false;
    }
    if (owned->error() == QKeychain::NoError ||
        (value.isEmpty() && owned->error() == QKeychain::EntryNotFound))
        return true;
    if (NoKeyring(owned->error()))
        m_unavailable = owned->error() != QKeychain::AccessDeniedByUser;
    return false;
}
