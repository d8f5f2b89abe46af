#pragma once

#include "foundation/Desktop.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>

class QThread;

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
        Cancelled, // the user stopped it; nothing to tell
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

// Options of the transport that users never set: tests trust their own certificate and
// shorten the waits here.
struct MailTransport {
    QString caFile;
    int connectTimeoutMs = 20000; // reaching the server, its greeting and the login
    int timeoutMs = 120000;       // the whole send, the second attempt included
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

// Everything one send needs, copied from the settings on the GUI thread: the thread that
// talks to the server reads no settings object.
struct MailRequest {
    SmtpEndpoint endpoint;
    QString hostSetting; // smtp_host as the user wrote it, named by the connection error
    MailMessage message;
    MailTransport transport;
};

// The send of the body to the recipients text through the relay or the user's own server
// (smtp_custom); the message gets its date and Message-ID here.
MailRequest MailRequestFromConfig(const TConfig& config, const QString& recipients,
                                  const QString& subject, const QString& body,
                                  const MailTransport& transport = {});

// Talks to the server on the calling thread and shows nothing. STARTTLS is used whenever
// offered and required before a login; port 465 is implicit TLS. Gives up within a
// moment of `cancel` turning true, and when the transport's timeouts pass.
MailResult DeliverMail(const MailRequest& request, const std::atomic<bool>& cancel);

// The text shown for a failed send (empty for Sent and Cancelled).
QString MailFailureText(const MailRequest& request, const MailResult& result);

// One send, run on a worker thread so the window goes on answering. The busy cursor shows
// while it runs; a failure is told to the user when it ends.
class TEmail final : public QObject
{
    Q_OBJECT
  public:
    // Destroying the owner cancels a send that is still running.
    explicit TEmail(QObject* owner);
    ~TEmail() override;

    // Starts the send and returns at once.
    void SendMail(MailRequest request);
    // Stops a running send; it then ends as Cancelled, with no message.
    void Cancel();

  signals:
    // Emitted once on the starting thread, before a failure is told; the object then deletes
    // itself.
    void Finished(const taldrin::MailResult& result);

  private:
    void WorkerEnded();

    MailRequest m_request;
    MailResult m_result;
    std::atomic<bool> m_cancel{false};
    QThread* m_worker = nullptr;
    std::optional<BusyCursor> m_busy;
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
// incomplete), turns the text into the HTML body and starts the send, owned by `owner`.
// Null when the settings stopped it; otherwise the send's Finished tells how it ended.
TEmail* MailText(const TConfig& config, const QString& subject, const QString& text, QObject* owner,
                 MailCheck check = MailCheck::Standard, const MailTransport& transport = {});

// Asks for the phone number and returns the gateway address of the carrier row; empty when
// the row is not in the table (the user typed a carrier instead of choosing one).
QString BuildTextAddress(int carrierRow);

} // namespace taldrin
