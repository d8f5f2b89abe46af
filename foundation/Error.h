#pragma once

#include <QString>
#include <stdexcept>

// A failure raised to the caller with a text meant for the user.
class TError : public std::runtime_error
{
public:
    explicit TError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};
