#pragma once

#include "foundation/SecretStore.h"

// Passwords in the desktop keyring (the freedesktop secret service). The keyring answers
// asynchronously; each call waits for it in a local event loop, at most the timeout. Once no
// keyring has answered, later calls give up at once instead of waiting again.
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
    QString m_service;
    int m_timeoutMs;
    bool m_unavailable = false;
};
