/*
 * Reads, writes and deletes secrets in the system keyring without blocking forever. Each job runs
 * on one shared keyring thread, started on first use and stopped when the application ends. The
 * calling thread waits for the answer up to a timeout. read and write turn the answer into a
 * result. Once the keyring has not answered, or reports it cannot be used, m_unavailable is set
 * and every later call returns at once.
 */
#include "planner/tools/KeychainSecretStore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <qt6keychain/keychain.h>

namespace {

// Created together by KeyringContext and cleared only when StopKeyringThread sees the thread end
// in time.
QThread* s_keyringThread = nullptr;
QObject* s_keyringContext = nullptr;

void StopKeyringThread()
{
    if (!s_keyringThread)
        return;
    s_keyringThread->quit();
    // A keyring stuck in a call does not hold up the program's end; the thread then goes
    // with the process.
    if (!s_keyringThread->wait(QDeadlineTimer(3000)))
        return;
    // Deleted only after wait succeeded, so the object is never destroyed while its thread still
    // runs.
    delete s_keyringThread;
    s_keyringThread = nullptr;
    s_keyringContext = nullptr;
}

// QtKeychain queues every job on one object that stays on the thread that ran the first job,
// so all jobs of the program run on this one thread, with its own event loop, until the
// application ends.
QObject* KeyringContext()
{
    if (!s_keyringThread) {
        s_keyringThread = new QThread;
        s_keyringThread->setObjectName(QStringLiteral("keyring"));
        s_keyringContext = new QObject;
        s_keyringContext->moveToThread(s_keyringThread);
        QObject::connect(s_keyringThread, &QThread::finished, s_keyringContext,
                         &QObject::deleteLater);
        s_keyringThread->start();
        // Runs when the application object is destroyed, ending the thread's event loop.
        qAddPostRoutine(StopKeyringThread);
    }
    return s_keyringContext;
}

// Errors meaning the keyring cannot be used. Callers mark the store unavailable for all of them
// except AccessDeniedByUser, so a user's refusal fails only that one call.
bool NoKeyring(QKeychain::Error error)
{
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented ||
           error == QKeychain::AccessDeniedByUser || error == QKeychain::AccessDenied ||
           error == QKeychain::OtherError;
}

} // namespace

struct KeychainSecretStore::Answer {
    QKeychain::Error error = QKeychain::NoError;
    QString text;
};

KeychainSecretStore::KeychainSecretStore(QString service, int timeoutMs)
    : m_service(std::move(service)), m_timeoutMs(timeoutMs)
{
}

std::optional<KeychainSecretStore::Answer>
KeychainSecretStore::run(std::function<QKeychain::Job*(QObject* parent)> makeJob)
{
    // Without an application there is no event loop to run the job; nullopt makes the caller mark
    // the store unavailable.
    if (!QCoreApplication::instance())
        return std::nullopt;
    // Shared with the keyring thread, which may answer after this call gave up.
    struct Outcome {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<Answer> answer;
    };
    // Shared ownership keeps the outcome alive if the answer arrives after the wait below timed
    // out.
    auto outcome = std::make_shared<Outcome>();
    QObject* context = KeyringContext();
    // The queued call builds and starts the job on the keyring thread, with the context as parent,
    // so the job lives there.
    QMetaObject::invokeMethod(
        context,
        [context, makeJob = std::move(makeJob), outcome] {
            QKeychain::Job* job = makeJob(context); // deletes itself once finished
            // Secrets stay in the keyring only, never in a fallback store.
            job->setInsecureFallback(false);
            QObject::connect(
                job, &QKeychain::Job::finished, context, [outcome](QKeychain::Job* finished) {
                    Answer a;
                    a.error = finished->error();
                    if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(finished))
                        a.text = read->textData();
                    const std::lock_guard lock(outcome->mutex);
                    outcome->answer = std::move(a);
                    outcome->done.notify_all();
                });
            job->start();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(outcome->mutex);
    // The predicate covers spurious wakeups. On timeout the answer is still empty, so nullopt is
    // returned.
    outcome->done.wait_for(lock, std::chrono::milliseconds(m_timeoutMs),
                           [&] { return outcome->answer.has_value(); });
    return outcome->answer;
}

std::optional<QString> KeychainSecretStore::read(const QString& key)
{
    if (m_unavailable)
        return std::nullopt;
    const std::optional<Answer> answer = run([service = m_service, key](QObject* parent) {
        auto* job = new QKeychain::ReadPasswordJob(service, parent);
        job->setKey(key);
        return job;
    });
    // No answer in time: the store gives up for good, and later calls do not wait again.
    if (!answer) {
        m_unavailable = true;
        return std::nullopt;
    }
    // A missing entry reads as an empty string, unlike nullopt, which means the keyring could not
    // be asked.
    if (answer->error == QKeychain::EntryNotFound)
        return QString();
    if (answer->error != QKeychain::NoError) {
        if (NoKeyring(answer->error))
            m_unavailable = answer->error != QKeychain::AccessDeniedByUser;
        return std::nullopt;
    }
    return answer->text;
}

bool KeychainSecretStore::write(const QString& key, const QString& value)
{
    if (m_unavailable)
        return false;
    const std::optional<Answer> answer =
        run([service = m_service, key, value](QObject* parent) -> QKeychain::Job* {
            // Writing an empty value deletes the entry.
            if (value.isEmpty()) {
                auto* job = new QKeychain::DeletePasswordJob(service, parent);
                job->setKey(key);
                return job;
            }
            auto* job = new QKeychain::WritePasswordJob(service, parent);
            job->setKey(key);
            job->setTextData(value);
            return job;
        });
    if (!answer) {
        m_unavailable = true;
        return false;
    }
    // Deleting an entry that does not exist counts as success.
    if (answer->error == QKeychain::NoError ||
        (value.isEmpty() && answer->error == QKeychain::EntryNotFound))
        return true;
    if (NoKeyring(answer->error))
        m_unavailable = answer->error != QKeychain::AccessDeniedByUser;
    return false;
}
