#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace taldrin {

class TConfig;

// Example addresses that older defaults could leave in the recipient setting; they count as
// unset. The placeholder host counts as an unset server for the day editor's send.
inline constexpr const char* kPlaceholderRecipients[] = {"you@example.com",
                                                         "5551234567@example.com"};
inline constexpr const char* kPlaceholderSmtpHost = "smtp.example.com";
inline constexpr int kRelayPort = 587;

// How one send ended. Only Sent means the server accepted the message.
struct MailResult {
    enum class Status {
        Sent,
        NoRecipient,      // no address left after reading the recipients text
        ConnectionFailed, // both connection attempts failed
        NotEncrypted,     // the server wanted a login but offers no encryption
        LoginFailed,
        RecipientRefused,
        SendFailed,
    };
    Status status = Status::SendFailed;
    QString detail; // the server's or the library's words, for the message
    bool sent() const { return status == Status::Sent; }
};

// Where a send goes, resolved from the settings.
struct SmtpEndpoint {
    QString host;
    int port = 25;
    QString user;
    QString password;
    QString sender;
    bool implicitTls() const { return port == 465; }
    QString url() const;
};

// Options of the transport that users never set: tests trust their own certificate here.
struct MailTransport {
    QString caFile;
    int connectTimeoutSeconds = 20;
    int timeoutSeconds = 120;
};

// One outgoing message, before it is written out.
struct MailMessage {
    QString from;
    QStringList to;
    QString subject;
    QString htmlBody;
    QDateTime date;
    QString messageId; // without the angle brackets
};

// smtp_port as a decimal integer; 25 when it is not one.
int SmtpPortFromSetting(const QString& text);
SmtpEndpoint EndpointFromConfig(const TConfig& config);

// The recipients text read as a comma-separated list of addresses.
QStringList ParseRecipients(const QString& text);
// The address a server is given for an entry ("Ann <ann@x.org>" gives ann@x.org).
QString EnvelopeAddress(const QString& entry);

// Every CR of the text becomes "<br>" (a CR LF break becomes "<br>" and LF).
QString MailBodyFromText(const QString& text);

// A header value: CR, LF and other control characters from data become spaces.
QString CleanHeaderValue(const QString& value);
// The Subject value as sent: plain ASCII as it is, anything else RFC 2047 encoded.
QByteArray EncodeSubject(const QString& subject);
// The message as it goes over the wire: headers, blank line, body; CR LF line ends.
QByteArray ComposeMessage(const MailMessage& message);

// One send through the relay or the user's own server (smtp_custom). STARTTLS is used
// whenever offered and required before a login; port 465 is implicit TLS. Failures are
// shown to the user and returned.
class TEmail
{
public:
    explicit TEmail(const TConfig& config, MailTransport transport = {});

    MailResult SendMail(const QString& recipients, const QString& subject, const QString& body);

    // The text shown for a failed send (empty for Sent).
    QString FailureText(const MailResult& result) const;

private:
    const TConfig& m_config;
    MailTransport m_transport;
};

// Which settings count as unset before sending.
enum class MailCheck {
    Standard,            // recipient missing or a placeholder; own server without a host
    AlsoPlaceholderHost, // the day editor's send: the placeholder host is unset as well
};

bool MailSettingsComplete(const TConfig& config, MailCheck check = MailCheck::Standard);
QString MailSettingsMissingText();

// Opens the settings dialog on its "Email && SMS" page; set by the main window.
void SetOpenMailSettingsHook(std::function<void()> hook);

// The planner's send step: checks the settings (message and settings dialog when
// incomplete), turns the text into the HTML body and sends it with the busy cursor shown.
// True only when the server accepted the message.
bool MailText(const TConfig& config, const QString& subject, const QString& text,
              MailCheck check = MailCheck::Standard, const MailTransport& transport = {});

// Asks for the phone number and returns the gateway address of the carrier row; empty when
// the row is not in the table (the user typed a carrier instead of choosing one).
QString BuildTextAddress(int carrierRow);

} // namespace taldrin
