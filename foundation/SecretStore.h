#pragma once

#include <QString>
#include <optional>

// Where passwords are kept instead of the settings file (the desktop keyring).
class SecretStore
{
public:
    virtual ~SecretStore();
    // The stored secret (empty when none); nullopt when no store answers.
    virtual std::optional<QString> read(const QString& key) = 0;
    // False when no store answers.
    virtual bool write(const QString& key, const QString& value) = 0;
};
