#pragma once

#include "foundation/SecretStore.h"

#include <functional>
#include <optional>

class QObject;
namespace QKeychain
{
class Job;
}

// Passwords in the desktop keyring (the freedesktop secret service). The keyring answers
// asynchronously: its jobs run on a thread of their own, and each call waits for the answer
// there, at most the timeout, without running the caller's events, so no click or timer
// runs in the middle of a step. Once no keyring has answered, later calls give up at once
// instead of waiting again.
class KeychainSecretStore final : public SecretStore
{
  public:
    explicit KeychainSecretStore(QString service = QStringLiteral("Taldrin"),
                                 int timeoutMs = 30000);

    std::optional<QString> read(const QString& key) override;
    bool write(const QString& key, const QString& value) override;

    // False after a call found no keyring.
    bool available() const { return !m_unavailable; }

  private:
    struct Answer;
    // Runs the job made on the keyring thread; nullopt when it did not finish in time.
    std::optional<Answer> run(std::function<QKeychain::Job*(QObject* parent)> makeJob);

    QString m_service;
    int m_timeoutMs;
    bool m_unavailable = false;
};
