#pragma once

#include "planner/tools/Email.h"
#include "tests/support/Wait.h"

#include <QObject>
#include <optional>

// Waits, processing events, for a send to end; nullopt when none was started or it did not
// end in time. Any failure message has been shown by then.
inline std::optional<taldrin::MailResult> WaitForMail(taldrin::TEmail* mail, int ms = 60000)
{
    if (!mail)
        return std::nullopt;
    std::optional<taldrin::MailResult> result;
    QObject context;
    QObject::connect(mail, &taldrin::TEmail::Finished, &context,
                     [&result](const taldrin::MailResult& r) { result = r; });
    waitUntil([&result] { return result.has_value(); }, ms);
    return result;
}
