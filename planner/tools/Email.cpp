/*
 * Sends the planner's HTML mail over SMTP with libcurl on a worker thread. Settings become a
 * MailRequest holding the endpoint, the recipients and the message. DeliverMail composes the
 * message text and runs up to two attempts through RunAttempt, which follows the conversation
 * through libcurl's debug callback to learn how far it got. Classify then turns that stage and the
 * last server reply into a MailResult. TEmail runs one worker per send, receives the result on its
 * own thread, shows any failure and deletes itself, while MailText checks the settings first and
 * calls the settings hook when they are incomplete.
 */
#include "planner/tools/Email.h"

#include "foundation/Clock.h"
#include "foundation/Desktop.h"
#include "foundation/PlannerConfig.h"
#include "planner/tools/CarrierTable.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <cstring>
#include <curl/curl.h>
#include <exception>
#include <mutex>
#include <sys/socket.h>

namespace taldrin {

namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");

// A function-local static lets SetOpenMailSettingsHook and MailText share one hook. It is empty
// until set, and MailText then only warns.
std::function<void()>& OpenMailSettingsHook()
{
    static std::function<void()> hook;
    return hook;
}

// Besides C0 controls and DEL, this also treats the Unicode line and paragraph separators as
// controls, since all of them can break a header value across lines.
bool IsControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

QString WithoutControls(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        out += IsControl(c) ? QChar(u' ') : c;
    return out;
}

// Only printable ASCII passes, so a tab or any UTF-8 byte sends the subject to encoded words.
bool IsPlainHeaderText(const QByteArray& bytes)
{
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u > 0x7e)
            return false;
    }
    return true;
}

// Quoted-printable for a body whose lines end with CR LF.
QByteArray QuotedPrintable(const QByteArray& body)
{
    QByteArray out;
    // The body is split on LF, and each line's CR is chopped below, so every line is encoded
    // without its ending.
    const QList<QByteArray> lines = body.split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QByteArray line = lines[n];
        if (line.endsWith('\r'))
            line.chop(1);
        int column = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const auto u = static_cast<unsigned char>(line[i]);
            const bool last = i + 1 == line.size();
            QByteArray piece;
            // For example, "=" becomes "=3D" and the byte 0xC3 becomes "=C3". A space or tab stays
            // literal unless it is last on the line, where it is encoded so trailing whitespace
            // survives transport.
            if ((u >= 33 && u <= 126 && u != '=') || ((u == ' ' || u == '\t') && !last))
                piece = QByteArray(1, char(u));
            else
                piece = '=' + QByteArray::number(u, 16).toUpper().rightJustified(2, '0');
            // A soft break keeps every encoded line at most 76 characters, 75 of content plus the
            // "=". Pieces are never split, so an =XX escape stays whole.
            if (column + piece.size() > 75) {
                out += "=\r\n";
                column = 0;
            }
            out += piece;
            column += int(piece.size());
        }
        // No CRLF follows the last piece of the split. A body ending in CRLF yields an empty last
        // piece, so the output also ends in CRLF.
        if (n + 1 < lines.size())
            out += kCrLf;
    }
    return out;
}

// Every line end of the body as CR LF, which SMTP requires.
QByteArray WithCrLf(const QString& text)
{
    QString t = text;
    // The order matters. CRLF goes to LF first so it is not doubled, then a lone CR becomes LF,
    // then every LF becomes CRLF: "a\r\nb\rc" ends as "a\r\nb\r\nc".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return t.toUtf8();
}

bool NeedsEncoding(const QByteArray& body)
{
    for (const QByteArray& line : body.split('\n')) {
        // 990 stays under SMTP's limit of 998 characters per line. Bytes above 0x7e need encoding
        // for the 7bit label; control bytes below 0x20 do not trigger it.
        if (line.size() > 990)
            return true;
    }
    for (char c : body) {
        if (static_cast<unsigned char>(c) > 0x7e)
            return true;
    }
    return false;
}

QString MessageIdDomain(const QString& sender)
{
    const QString address = EnvelopeAddress(sender);
    const qsizetype at = address.lastIndexOf(u'@');
    const QString domain = at >= 0 ? address.mid(at + 1) : QString();
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9.-]+$"));
    return valid.match(domain).hasMatch() ? domain : QStringLiteral("taldrin.invalid");
}

void InitCurlOnce()
{
    static std::once_flag once;
    // curl_global_init is not thread-safe, and call_once lets concurrent sends share one
    // initialisation.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Where the conversation was when it ended.
enum class Stage { None, Hello, StartTls, Auth, MailFrom, Recipient, Data, Body };

// One attempt's three callbacks share this through their user pointers. It lives in the
// AttemptResult, so Classify can still read it after the transfer ends.
struct Session {
    curl_socket_t socket = CURL_SOCKET_BAD;
    Stage stage = Stage::None;
    QString lastReply;
    QString lastRecipient;
    bool quitting = false; // the goodbye's answer says nothing about the failure
    QByteArray payload;
    // The number of payload bytes already handed to libcurl.
    qsizetype sent = 0;
};

// libcurl calls this only because CURLOPT_VERBOSE is on. It records the last command sent as the
// stage and keeps the server's last meaningful reply.
int OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    auto* s = static_cast<Session*>(user);
    const QByteArray text(data, qsizetype(size));
    if (type == CURLINFO_HEADER_OUT) {
        // Only the verb is looked at: login lines carry credentials.
        const QByteArray upper = text.left(12).toUpper();
        if (upper.startsWith("EHLO") || upper.startsWith("HELO"))
            s->stage = Stage::Hello;
        else if (upper.startsWith("STARTTLS"))
            s->stage = Stage::StartTls;
        else if (upper.startsWith("AUTH "))
            s->stage = Stage::Auth;
        else if (upper.startsWith("MAIL FROM:"))
            s->stage = Stage::MailFrom;
        else if (upper.startsWith("RCPT TO:")) {
            s->stage = Stage::Recipient;
            // "RCPT TO:" is eight characters long. With several recipients, the one sent last is
            // kept, which is the one a refusal at this stage concerns.
            s->lastRecipient = QString::fromUtf8(text.mid(8)).trimmed();
            s->lastRecipient.remove(u'<').remove(u'>');
        } else if (upper.startsWith("DATA"))
            s->stage = Stage::Data;
        else if (upper.startsWith("QUIT"))
            s->quitting = true;
    } else if (type == CURLINFO_DATA_OUT) {
        s->stage = Stage::Body;
    } else if (type == CURLINFO_HEADER_IN && !s->quitting) {
        const QString reply = QString::fromUtf8(text).trimmed();
        // 334 lines are authentication challenges, not results, so skipping them keeps lastReply
        // on a line worth showing. Replies after QUIT are ignored for the reason given on
        // quitting.
        if (!reply.isEmpty() && !reply.startsWith(QStringLiteral("334")))
            s->lastReply = reply;
    }
    return 0;
}

size_t OnRead(char* buffer, size_t size, size_t count, void* user)
{
    auto* s = static_cast<Session*>(user);
    const qsizetype room = qsizetype(size * count);
    // For example, a 10000-byte payload with 16384 bytes of room goes over in one call. The next
    // call returns 0, which tells libcurl the upload is complete.
    const qsizetype n = std::min(room, s->payload.size() - s->sent);
    if (n > 0)
        memcpy(buffer, s->payload.constData() + s->sent, size_t(n));
    s->sent += n;
    return size_t(n);
}

struct Attempt {
    bool login = false;      // send the user name and password
    bool requireTls = false; // refuse to go on without STARTTLS
    const char* authMode = "AUTH=LOGIN";
};

struct AttemptResult {
    CURLcode code = CURLE_OK;
    Session session;
    QString error;
    bool cancelled = false;
};

int OnSocket(void* user, curl_socket_t socket, curlsocktype)
{
    // The socket is recorded so Perform can shut it down when the user cancels.
    static_cast<Session*>(user)->socket = socket;
    return CURL_SOCKOPT_OK;
}

// How often a waiting transfer looks at the cancel flag.
constexpr int kCancelPollMs = 50;

// Drives the transfer in small steps so that a cancel is seen while the server is silent,
// which no libcurl callback reports.
CURLcode Perform(CURL* curl, const std::atomic<bool>& cancel, Session& session, bool* cancelled)
{
    CURLM* multi = curl_multi_init();
    if (!multi)
        return CURLE_OUT_OF_MEMORY;
    curl_multi_add_handle(multi, curl);
    CURLcode code = CURLE_OK;
    for (;;) {
        // The flag is checked before every step, so a cancel takes effect within about one poll
        // interval.
        if (cancel.load()) {
            *cancelled = true;
            code = CURLE_ABORTED_BY_CALLBACK;
            // Otherwise the goodbye waits for an answer from a server that may never give one.
            if (session.socket != CURL_SOCKET_BAD)
                ::shutdown(session.socket, SHUT_RDWR);
            break;
        }
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        // Once nothing is running, the result comes from the finished message. If no DONE message
        // is there, the transfer is reported as CURLE_FAILED_INIT.
        if (running == 0) {
            int queued = 0;
            const CURLMsg* msg = curl_multi_info_read(multi, &queued);
            code = (msg && msg->msg == CURLMSG_DONE) ? msg->data.result : CURLE_FAILED_INIT;
            break;
        }
        // Waits up to 50 ms or until the socket has activity, whichever comes first.
        curl_multi_poll(multi, nullptr, 0, kCancelPollMs, nullptr);
    }
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    return code;
}

// These characters would change the meaning of the URL that url() builds. For example,
// "mail.example.org/x" is refused before libcurl sees it.
bool UsableHost(const QString& host)
{
    if (host.isEmpty())
        return false;
    for (QChar c : host) {
        if (IsControl(c) || c == u' ' || c == u'/' || c == u'@' || c == u'?' || c == u'#' ||
            c == u'\\')
            return false;
    }
    return true;
}

AttemptResult RunAttempt(const SmtpEndpoint& endpoint, const QStringList& recipients,
                         const QByteArray& payload, const Attempt& attempt,
                         const MailTransport& transport, const QDeadlineTimer& deadline,
                         const std::atomic<bool>& cancel)
{
    AttemptResult r;
    r.session.payload = payload;
    // The deadline is shared by both attempts of one delivery, and every libcurl timeout below is
    // clipped to what is left of it.
    const qint64 left = deadline.remainingTime();
    if (left <= 0) {
        r.code = CURLE_OPERATION_TIMEDOUT;
        r.error = QStringLiteral("no time left for another attempt");
        return r;
    }
    if (!UsableHost(endpoint.host)) {
        r.code = CURLE_URL_MALFORMAT;
        r.error = QStringLiteral("no usable server name");
        return r;
    }
    InitCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.code = CURLE_FAILED_INIT;
        return r;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray url = endpoint.url().toUtf8();
    const QByteArray from = '<' + EnvelopeAddress(endpoint.sender).toUtf8() + '>';
    curl_slist* rcpt = nullptr;
    for (const QString& to : recipients)
        rcpt = curl_slist_append(rcpt, ('<' + EnvelopeAddress(to).toUtf8() + '>').constData());
    const QByteArray user = endpoint.user.toUtf8();
    const QByteArray password = endpoint.password.toUtf8();
    const QByteArray caFile = transport.caFile.toLocal8Bit();

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // Only smtp and smtps are allowed, so a setting can never make libcurl speak another protocol.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Needed because the transfer runs on a worker thread. Without it, libcurl may use signals for
    // resolver timeouts.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     long(std::min<qint64>(transport.connectTimeoutMs, left)));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(left));
    // A cancel during a slow name look-up does not wait for the resolver.
    curl_easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, OnRead);
    curl_easy_setopt(curl, CURLOPT_READDATA, &r.session);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(payload.size()));
    // Verbose mode is what makes libcurl call OnDebug, and the stage tracking depends on that.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, OnDebug);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &r.session);
    curl_easy_setopt(curl, CURLOPT_SOCKOPTFUNCTION, OnSocket);
    curl_easy_setopt(curl, CURLOPT_SOCKOPTDATA, &r.session);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    // Only a plain smtp URL upgrades with STARTTLS. CURLUSESSL_TRY goes on in clear when STARTTLS
    // is missing, while CURLUSESSL_ALL fails with CURLE_USE_SSL_FAILED, which DeliverMail handles.
    if (!endpoint.implicitTls())
        curl_easy_setopt(curl, CURLOPT_USE_SSL,
                         attempt.requireTls ? long(CURLUSESSL_ALL) : long(CURLUSESSL_TRY));
    if (attempt.login) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
        curl_easy_setopt(curl, CURLOPT_LOGIN_OPTIONS, attempt.authMode);
    }

    r.code = Perform(curl, cancel, r.session, &r.cancelled);
    // libcurl's own message is preferred, and the generic text for the code fills in only when the
    // buffer is empty.
    r.error = QString::fromUtf8(errorBuffer).trimmed();
    if (r.error.isEmpty() && r.code != CURLE_OK)
        r.error = QString::fromUtf8(curl_easy_strerror(r.code));

    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    return r;
}

MailResult Classify(const AttemptResult& a)
{
    MailResult m;
    const Session& s = a.session;
    // The server's last reply says more than libcurl's error, so it is the default detail for the
    // failure cases below.
    m.detail = s.lastReply.isEmpty() ? a.error : s.lastReply;
    if (a.cancelled) {
        m.status = MailResult::Status::Cancelled;
        m.detail.clear();
        return m;
    }
    if (a.code == CURLE_OK) {
        m.status = MailResult::Status::Sent;
        m.detail.clear();
        return m;
    }
    // Any failure during authentication counts as a refused login, whatever code libcurl gave.
    if (a.code == CURLE_LOGIN_DENIED || s.stage == Stage::Auth) {
        m.status = MailResult::Status::LoginFailed;
        return m;
    }
    switch (s.stage) {
    case Stage::None:
    case Stage::Hello:
    case Stage::StartTls:
        m.status = MailResult::Status::ConnectionFailed;
        // Before a command is accepted, the server's greeting says little, so libcurl's error is
        // shown instead.
        m.detail = a.error;
        break;
    case Stage::Recipient:
        m.status = MailResult::Status::RecipientRefused;
        m.detail = s.lastRecipient + QStringLiteral(": ") + m.detail;
        break;
    default:
        m.status = MailResult::Status::SendFailed;
        break;
    }
    return m;
}

} // namespace

QString SmtpEndpoint::url() const
{
    QString h = host;
    if (h.contains(u':'))
        h = u'[' + h + u']';
    return (implicitTls() ? QStringLiteral("smtps://") : QStringLiteral("smtp://")) + h + u':' +
           QString::number(port);
}

int SmtpPortFromSetting(const QString& text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok, 10);
    // " 0587 " gives 587, and empty or non-numeric text gives 25. Any number that parses is
    // returned as it stands.
    return ok ? port : 25;
}

SmtpEndpoint EndpointFromConfig(const TConfig& config)
{
    SmtpEndpoint e;
    if (config.smtp_custom) {
        e.host = config.smtp_host.trimmed();
        e.port = SmtpPortFromSetting(config.smtp_port);
        e.user = config.smtp_userid;
        e.password = config.smtp_password;
        e.sender = config.smtp_EmailAddress;
    } else {
        e.host = config.relay_host.trimmed();
        e.port = kRelayPort;
        e.user = config.relay_userid;
        e.password = config.relay_password;
        // The relay account's user name is also its address.
        e.sender = config.relay_sender.isEmpty() ? config.relay_userid : config.relay_sender;
    }
    // The sender is cleaned in both branches, because it goes into the From header and the
    // envelope.
    e.sender = WithoutControls(e.sender).trimmed();
    return e;
}

QStringList ParseRecipients(const QString& text)
{
    QStringList out;
    for (const QString& part : text.split(u',')) {
        const QString address = WithoutControls(part).trimmed();
        if (!address.isEmpty())
            out << address;
    }
    return out;
}

QString EnvelopeAddress(const QString& entry)
{
    const qsizetype open = entry.lastIndexOf(u'<');
    const qsizetype close = entry.lastIndexOf(u'>');
    // The last bracket pair wins. Without a pair, the whole entry is the address, and any stray
    // brackets are removed below.
    QString address = (open >= 0 && close > open) ? entry.mid(open + 1, close - open - 1) : entry;
    address = WithoutControls(address).trimmed();
    address.remove(u'<').remove(u'>');
    return address;
}

QString MailBodyFromText(const QString& text)
{
    QString body = text;
    // Only CR is replaced, and an LF stays as it was: "a\r\nb" becomes "a<br>\nb".
    body.replace(u'\r', QStringLiteral("<br>"));
    return body;
}

QString CleanHeaderValue(const QString& value)
{
    return WithoutControls(value);
}

QByteArray EncodeSubject(const QString& subject)
{
    const QString clean = CleanHeaderValue(subject);
    const QByteArray utf8 = clean.toUtf8();
    // Printable ASCII of up to 900 bytes goes out as it stands. Anything else becomes base64
    // encoded words.
    if (IsPlainHeaderText(utf8) && utf8.size() <= 900)
        return utf8;
    // Encoded words of at most 75 characters, cut between characters, folded onto lines.
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < clean.size(); ++i) {
        QString ch = clean[i];
        // A surrogate pair is taken as one character, so a four-byte UTF-8 sequence is never split
        // between words.
        if (clean[i].isHighSurrogate() && i + 1 < clean.size())
            ch += clean[++i];
        const QByteArray bytes = ch.toUtf8();
        // 45 bytes encode to 60 base64 characters, and the 12 characters of the frame bring each
        // word to 72, within the limit of 75.
        if (chunk.size() + bytes.size() > 45) {
            words << chunk;
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        words << chunk;
    QByteArray out;
    for (const QByteArray& w : words) {
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + w.toBase64() + "?=";
    }
    return out;
}

QByteArray ComposeMessage(const MailMessage& m)
{
    QStringList to;
    // Header recipients keep the display form the user entered. The envelope uses EnvelopeAddress
    // instead.
    for (const QString& address : m.to)
        to << CleanHeaderValue(address);
    QByteArray body = WithCrLf(m.htmlBody);
    const bool encode = NeedsEncoding(body);
    if (encode)
        body = QuotedPrintable(body);

    QByteArray out;
    out += "Date: " + m.date.toString(Qt::RFC2822Date).toLatin1() + kCrLf;
    out += "Message-ID: <" + CleanHeaderValue(m.messageId).toUtf8() + '>' + kCrLf;
    out += "From: " + CleanHeaderValue(m.from).toUtf8() + kCrLf;
    out += "To: " + to.join(QStringLiteral(", ")).toUtf8() + kCrLf;
    out += "Subject: " + EncodeSubject(m.subject) + kCrLf;
    out += "MIME-Version: 1.0" + kCrLf;
    out += "Content-Type: text/html; charset=UTF-8" + kCrLf;
    out += "Content-Transfer-Encoding: " +
           QByteArray(encode ? "quoted-printable" : "7bit") + kCrLf;
    // The empty line ends the header. Everything after it is body.
    out += kCrLf;
    out += body;
    // The message always ends in CRLF, so its last body line is complete.
    if (!out.endsWith(kCrLf))
        out += kCrLf;
    return out;
}

MailRequest MailRequestFromConfig(const TConfig& config, const QString& recipients,
                                  const QString& subject, const QString& body,
                                  const MailTransport& transport)
{
    MailRequest r;
    r.endpoint = EndpointFromConfig(config);
    // The raw setting is kept for the connection-failure text, while the endpoint holds the
    // trimmed host.
    r.hostSetting = config.smtp_host;
    r.transport = transport;
    r.message.from = r.endpoint.sender;
    r.message.to = ParseRecipients(recipients);
    r.message.subject = subject;
    r.message.htmlBody = body;
    r.message.date = Clock::now();
    // A random UUID before the sender's domain gives each message its own ID.
    r.message.messageId = QUuid::createUuid().toString(QUuid::WithoutBraces) + u'@' +
                          MessageIdDomain(r.endpoint.sender);
    return r;
}

QString MailFailureText(const MailRequest& request, const MailResult& r)
{
    const QString& host = request.endpoint.host;
    switch (r.status) {
    case MailResult::Status::Sent:
    case MailResult::Status::Cancelled:
        // An empty text tells WorkerEnded to show nothing.
        return QString();
    case MailResult::Status::NoRecipient:
        return QStringLiteral("The message was not sent: no recipient address is set.");
    case MailResult::Status::ConnectionFailed:
        return QStringLiteral("Error connecting to ") + request.hostSetting;
    case MailResult::Status::NotEncrypted:
        return QStringLiteral("The message was not sent: the mail server ") + host +
               QStringLiteral(" offers no encrypted connection, so the password was not sent.");
    case MailResult::Status::LoginFailed:
        return QStringLiteral("The message was not sent: the mail server ") + host +
               QStringLiteral(" refused the login (") + r.detail + QStringLiteral(").");
    case MailResult::Status::RecipientRefused:
        return QStringLiteral("The message was not sent: the mail server refused the recipient ") +
               r.detail;
    case MailResult::Status::SendFailed:
        break;
    }
    return QStringLiteral("The message was not sent: ") + r.detail;
}

MailResult DeliverMail(const MailRequest& request, const std::atomic<bool>& cancel)
{
    const SmtpEndpoint& endpoint = request.endpoint;
    const QStringList& to = request.message.to;
    MailResult result;
    if (to.isEmpty()) {
        result.status = MailResult::Status::NoRecipient;
        return result;
    }
    const QByteArray payload = ComposeMessage(request.message);
    const QDeadlineTimer deadline(request.transport.timeoutMs);
    // Logging in happens only when a user name is set. Requiring TLS for a login on plain SMTP
    // keeps the password from going out unencrypted.
    const bool login = !endpoint.user.isEmpty();
    // The second attempt uses the other way of logging in.
    for (const char* mode : {"AUTH=LOGIN", "AUTH=*"}) {
        Attempt attempt;
        attempt.login = login;
        attempt.requireTls = login && !endpoint.implicitTls();
        attempt.authMode = mode;
        AttemptResult a =
            RunAttempt(endpoint, to, payload, attempt, request.transport, deadline, cancel);
        // Only the first try of the loop can get here, and the retry replaces the result outright.
        if (a.code == CURLE_USE_SSL_FAILED) {
            // No STARTTLS on offer: go on without a login, never sending the password.
            attempt.login = false;
            attempt.requireTls = false;
            a = RunAttempt(endpoint, to, payload, attempt, request.transport, deadline, cancel);
            result = Classify(a);
            // If a 5xx reply to MAIL FROM comes after the login was dropped, the server is taken
            // to want the login it was not given, and the result is reported as NotEncrypted.
            if (result.status == MailResult::Status::SendFailed &&
                a.session.stage == Stage::MailFrom && a.session.lastReply.startsWith(u'5'))
                result.status = MailResult::Status::NotEncrypted;
            break;
        }
        result = Classify(a);
        // Only two cases try again with the other login mode: a connection failure, or a refused
        // login when a login was made. Everything else is final.
        if (result.status != MailResult::Status::ConnectionFailed &&
            (result.status != MailResult::Status::LoginFailed || !login))
            break;
        // Time spent on the first attempt is not given again.
        if (deadline.hasExpired())
            break;
    }
    return result;
}

TEmail::TEmail(QObject* owner) : QObject(owner) {}

// The worker writes into this object, so it is cancelled and waited for before members go away.
TEmail::~TEmail()
{
    if (m_worker) {
        m_cancel = true;
        m_worker->wait();
        delete m_worker;
    }
}

void TEmail::SendMail(MailRequest request)
{
    // One send per object, and a call while a worker runs is ignored.
    if (m_worker)
        return;
    m_request = std::move(request);
    m_busy.emplace();
    // The lambda reads m_request and m_cancel and writes m_result. An exception from DeliverMail
    // becomes a SendFailed result instead of leaving the thread.
    m_worker = QThread::create([this] {
        try {
            m_result = DeliverMail(m_request, m_cancel);
        } catch (const std::exception& e) {
            m_result = MailResult{MailResult::Status::SendFailed, QString::fromLocal8Bit(e.what())};
        }
    });
    // Queued onto this object's thread: the worker only writes m_result.
    connect(m_worker, &QThread::finished, this, &TEmail::WorkerEnded, Qt::QueuedConnection);
    m_worker->start();
}

void TEmail::Cancel()
{
    m_cancel = true;
}

void TEmail::WorkerEnded()
{
    // The thread has already finished when this runs, so wait returns promptly and the thread
    // object can be deleted.
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    m_busy.reset();
    // deleteLater runs on a later turn of the event loop, so the object outlives the Finished
    // handlers and the error dialog below.
    deleteLater();
    emit Finished(m_result);
    // A cancelled send maps to empty text, so a cancel shows nothing.
    if (!m_result.sent())
        if (const QString text = MailFailureText(m_request, m_result); !text.isEmpty())
            desktop().error(text);
}

bool MailSettingsComplete(const TConfig& config, MailCheck check)
{
    const QString recipient = config.shoplist.trimmed();
    if (recipient.isEmpty())
        return false;
    for (const char* placeholder : kPlaceholderRecipients) {
        // Placeholder recipients are refused whatever their letter case.
        if (recipient.compare(QLatin1String(placeholder), Qt::CaseInsensitive) == 0)
            return false;
    }
    const QString host = config.smtp_host.trimmed();
    if (check == MailCheck::AlsoPlaceholderHost &&
        host.compare(QLatin1String(kPlaceholderSmtpHost), Qt::CaseInsensitive) == 0)
        return false;
    // A custom server needs a host. The relay path needs no setting checked here.
    return !(config.smtp_custom && host.isEmpty());
}

QString MailSettingsMissingText()
{
    return QStringLiteral("Email address or Text Message recipients phone number is not set. "
                          "Set it under the \"Email && SMS\" tab.");
}

void SetOpenMailSettingsHook(std::function<void()> hook)
{
    OpenMailSettingsHook() = std::move(hook);
}

TEmail* MailText(const TConfig& config, const QString& subject, const QString& text, QObject* owner,
                 MailCheck check, const MailTransport& transport)
{
    // The result is null when the settings are incomplete. Otherwise the TEmail is already
    // sending, and it deletes itself once it has reported.
    if (!MailSettingsComplete(config, check)) {
        desktop().warn(MailSettingsMissingText());
        if (OpenMailSettingsHook())
            OpenMailSettingsHook()();
        return nullptr;
    }
    auto* mail = new TEmail(owner);
    mail->SendMail(
        MailRequestFromConfig(config, config.shoplist, subject, MailBodyFromText(text), transport));
    return mail;
}

QString BuildTextAddress(int carrierRow)
{
    const QString initial = QStringLiteral("1234567890");
    QString digits = desktop()
                         .input(QStringLiteral("Enter Phone number"),
                                QStringLiteral("[10-digit phone number]"), initial)
                         .value_or(initial);
    digits.remove(u'-');
    return CarrierAddress(carrierRow, digits);
}

} // namespace taldrin
