// Sends through a real SMTP server on 127.0.0.1 and reads what it received.
#include "foundation/PlannerConfig.h"
#include "planner/tools/Email.h"
#include "tests/planner/tools/MailWait.h"
#include "tests/planner/tools/SmtpTestServer.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace taldrin;

namespace
{

// Each test gets a config in the test home, a ScriptedDesktop whose asked, texts, busyCalls and
// busyDepth record what a send showed, one SmtpTestServer, and an owner object for the sends.
class SmtpSend : public ::testing::Test
{
  protected:
    // False when the server did not start: a failure, or a skip for a fixed port that
    // something else holds at the moment.
    bool StartServer(const SmtpTestServer::Options& options = {})
    {
        // start fills this in when it fails, and the text goes into the skip or failure.
        QString why;
        if (!server.start(options, &why)) {
            // GTEST_SKIP expands to a plain return, which cannot stand in a function returning
            // bool, so it runs inside a lambda called at once. The caller still sees false and
            // ends the test with its own return.
            if (options.port)
                [&] { GTEST_SKIP() << why.toStdString(); }();
            else
                ADD_FAILURE() << why.toStdString();
            return false;
        }
        // Points the config at the server just started. The sender and the shoplist recipient set
        // here are what the message checks compare against.
        config.smtp_custom = true;
        config.smtp_host = QStringLiteral("127.0.0.1");
        config.smtp_port = QString::number(server.port());
        config.smtp_EmailAddress = QStringLiteral("me@example.org");
        config.shoplist = QStringLiteral("ann@example.org");
        return true;
    }

    // Sends the way the program does and waits for the end.
    MailResult Send(const QString& subject, const QString& text,
                    const MailTransport& transport = {})
    {
        // MailText returns the running TEmail or null when no send starts. WaitForMail gives
        // nullopt both for null and for a send that did not end in time, so one check covers both
        // cases.
        const std::optional<MailResult> r =
            WaitForMail(MailText(config, subject, text, &owner, MailCheck::Standard, transport));
        if (!r) {
            ADD_FAILURE() << "no send was started, or it did not end";
            // The failure is already recorded. A default result still lets the caller's checks
            // run.
            return {};
        }
        return *r;
    }

    // Reads a JSON array from a server record into a list. A value that is not an array gives an
    // empty list, and non-string entries become empty strings.
    QStringList Strings(const QJsonValue& v)
    {
        QStringList out;
        for (const QJsonValue& s : v.toArray())
            out << s.toString();
        return out;
    }

    // Members are built in declaration order, so dir exists before config takes it. They are
    // destroyed in reverse, so owner, and any send it holds, goes first, while the server still
    // runs.
    TDir dir{TestEnvironment::home() + QStringLiteral("/prog")};
    TConfig config{dir};
    ScriptedDesktop desk;
    SmtpTestServer server;
    QObject owner;
};

} // namespace

TEST_F(SmtpSend, OneHtmlMessageReachesTwoRecipients)
{
    if (!StartServer())
        return;
    // Two recipients in one setting must arrive as two envelope recipients of a single message,
    // not as two messages.
    config.shoplist = QStringLiteral("ann@example.org, bob@example.org");
    EXPECT_TRUE(
        Send(QStringLiteral("Your todo: Tue Jun 19,"), QStringLiteral("Buy milk\r\nCall Ann\r\n"))
            .sent());
    // Nothing was shown or asked. On failure, the shown texts are printed.
    EXPECT_TRUE(desk.asked.isEmpty()) << desk.texts().join(u'\n').toStdString();
    // The send marked itself busy at least once and undid every mark by the time it ended.
    EXPECT_GT(desk.busyCalls, 0);
    EXPECT_EQ(desk.busyDepth, 0);

    // The server keeps one JSON record per received message.
    const QList<QJsonObject> received = server.messages();
    ASSERT_EQ(received.size(), 1);
    const QJsonObject& m = received.first();
    EXPECT_EQ(Strings(m[QStringLiteral("rcpt_tos")]),
              (QStringList{QStringLiteral("ann@example.org"), QStringLiteral("bob@example.org")}));
    EXPECT_EQ(m[QStringLiteral("mail_from")].toString(), QStringLiteral("me@example.org"));
    EXPECT_EQ(m[QStringLiteral("from")].toString(), QStringLiteral("me@example.org"));
    EXPECT_EQ(m[QStringLiteral("to")].toString(),
              QStringLiteral("ann@example.org, bob@example.org"));
    EXPECT_EQ(m[QStringLiteral("subject")].toString(), QStringLiteral("Your todo: Tue Jun 19,"));
    EXPECT_EQ(m[QStringLiteral("content_type")].toString(), QStringLiteral("text/html"));
    // Each "<br>" is followed by the line break, sent as CR LF as SMTP requires.
    EXPECT_EQ(m[QStringLiteral("body")].toString(),
              QStringLiteral("Buy milk<br>\r\nCall Ann<br>\r\n"));
    // Only the header names are recorded, so presence is all that is checked here.
    const QStringList headers = Strings(m[QStringLiteral("headers")]);
    for (const char* h : {"Date", "Message-ID", "From", "To", "Subject", "MIME-Version"})
        EXPECT_TRUE(headers.contains(QLatin1String(h))) << h;
    // No login was asked for, so none was sent.
    EXPECT_TRUE(server.logins().isEmpty());
}

TEST_F(SmtpSend, SubjectWithLineBreakAndAccentsArrivesAsOneEncodedHeader)
{
    if (!StartServer())
        return;
    // The CR LF and the text after it must stay inside the subject. They must not start a Bcc
    // header or add a recipient. CR and LF each become one space, hence the two spaces in "Größe
    // Bcc:".
    EXPECT_TRUE(Send(QStringLiteral("Größe\r\nBcc: eve@example.test"), QStringLiteral("x")).sent());
    const QList<QJsonObject> received = server.messages();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first()[QStringLiteral("subject")].toString(),
              QStringLiteral("Größe  Bcc: eve@example.test"));
    EXPECT_FALSE(
        Strings(received.first()[QStringLiteral("headers")]).contains(QStringLiteral("Bcc")));
    EXPECT_EQ(Strings(received.first()[QStringLiteral("rcpt_tos")]),
              QStringList{QStringLiteral("ann@example.org")});
}

// No server is started. freePort gives a port nothing listens on, so the connection is refused at
// once.
TEST_F(SmtpSend, ServerDownGivesTheConnectionErrorAndNoSuccess)
{
    config.smtp_custom = true;
    config.smtp_host = QStringLiteral("127.0.0.1");
    config.smtp_port = QString::number(SmtpTestServer::freePort());
    config.shoplist = QStringLiteral("ann@example.org");
    const MailResult r = Send(QStringLiteral("s"), QStringLiteral("b"));
    EXPECT_EQ(r.status, MailResult::Status::ConnectionFailed);
    // The shown text names only the host.
    EXPECT_EQ(desk.texts(), QStringList{QStringLiteral("Error connecting to 127.0.0.1")});
    EXPECT_EQ(desk.busyDepth, 0);
}

// The server refuses the second recipient. The whole message must then be held back rather than
// delivered to the first address alone.
TEST_F(SmtpSend, RefusedRecipientIsReportedAndNothingIsDelivered)
{
    if (!StartServer())
        return;
    config.shoplist = QStringLiteral("ann@example.org,refuse-me@example.org");
    EXPECT_FALSE(Send(QStringLiteral("s"), QStringLiteral("b")).sent());
    ASSERT_EQ(desk.texts().size(), 1);
    EXPECT_TRUE(desk.texts().first().startsWith(
        QStringLiteral("The message was not sent: the mail server refused the recipient "
                       "refuse-me@example.org")))
        << desk.texts().first().toStdString();
    EXPECT_TRUE(server.messages().isEmpty());
}

// The server requires the login and offers STARTTLS. Passing the server's own certificate as
// caFile is what lets the client trust the self-signed certificate.
TEST_F(SmtpSend, StartTlsIsUsedAndTheLoginGoesOverIt)
{
    if (!StartServer({.startTls = true,
                      .user = QStringLiteral("ann"),
                      .password = QStringLiteral("s3cret")}))
        return;
    config.smtp_userid = QStringLiteral("ann");
    config.smtp_password = QStringLiteral("s3cret");
    const MailResult r =
        Send(QStringLiteral("s"), QStringLiteral("b"), MailTransport{.caFile = server.caFile()});
    EXPECT_TRUE(r.sent()) << r.detail.toStdString();
    EXPECT_TRUE(desk.asked.isEmpty()) << desk.texts().join(u'\n').toStdString();

    const QList<QJsonObject> logins = server.logins();
    ASSERT_EQ(logins.size(), 1);
    // The one login went over the encrypted connection using the LOGIN mechanism.
    EXPECT_TRUE(logins.first()[QStringLiteral("tls")].toBool());
    EXPECT_EQ(logins.first()[QStringLiteral("mechanism")].toString(), QStringLiteral("LOGIN"));
    const QList<QJsonObject> received = server.messages();
    ASSERT_EQ(received.size(), 1);
    EXPECT_TRUE(received.first()[QStringLiteral("tls")].toBool());
    EXPECT_TRUE(received.first()[QStringLiteral("authenticated")].toBool());
}

TEST_F(SmtpSend, NoStartTlsMeansNoPasswordWhileMailWithoutLoginStillGoes)
{
    // Even when a server offers AUTH in the clear, no password goes over it; mail that
    // needs no login still goes out.
    if (!StartServer({.plainAuth = true, .user = {}, .password = {}}))
        return;
    // Credentials are configured, yet with no STARTTLS on offer none may be sent.
    config.smtp_userid = QStringLiteral("ann");
    config.smtp_password = QStringLiteral("s3cret");
    EXPECT_TRUE(Send(QStringLiteral("s"), QStringLiteral("b")).sent());
    EXPECT_TRUE(server.logins().isEmpty());
    EXPECT_EQ(server.messages().size(), 1);
}

// This server insists on the login but offers it only in the clear. The send must stop with
// NotEncrypted before any password or message goes out.
TEST_F(SmtpSend, ServerWantingALoginWithoutEncryptionGetsNoPassword)
{
    if (!StartServer({.plainAuth = true,
                      .user = QStringLiteral("ann"),
                      .password = QStringLiteral("s3cret")}))
        return;
    config.smtp_userid = QStringLiteral("ann");
    config.smtp_password = QStringLiteral("s3cret");
    const MailResult r = Send(QStringLiteral("s"), QStringLiteral("b"));
    EXPECT_EQ(r.status, MailResult::Status::NotEncrypted);
    EXPECT_TRUE(server.logins().isEmpty());
    EXPECT_TRUE(server.messages().isEmpty());
    ASSERT_EQ(desk.texts().size(), 1);
    EXPECT_TRUE(desk.texts().first().contains(QStringLiteral("offers no encrypted connection")));
}

// A wrong password gives exactly two attempts, LOGIN first and a different mechanism second, both
// over TLS. After that, one message is shown and nothing is delivered.
TEST_F(SmtpSend, RefusedLoginIsTriedOnceMoreWithTheOtherModeThenReported)
{
    if (!StartServer({.startTls = true,
                      .user = QStringLiteral("ann"),
                      .password = QStringLiteral("s3cret")}))
        return;
    config.smtp_userid = QStringLiteral("ann");
    config.smtp_password = QStringLiteral("wrong");
    const MailResult r =
        Send(QStringLiteral("s"), QStringLiteral("b"), MailTransport{.caFile = server.caFile()});
    EXPECT_EQ(r.status, MailResult::Status::LoginFailed);
    const QList<QJsonObject> logins = server.logins();
    ASSERT_EQ(logins.size(), 2);
    EXPECT_EQ(logins[0][QStringLiteral("mechanism")].toString(), QStringLiteral("LOGIN"));
    EXPECT_NE(logins[1][QStringLiteral("mechanism")].toString(), QStringLiteral("LOGIN"));
    EXPECT_TRUE(logins[0][QStringLiteral("tls")].toBool());
    EXPECT_TRUE(logins[1][QStringLiteral("tls")].toBool());
    EXPECT_TRUE(server.messages().isEmpty());
    ASSERT_EQ(desk.texts().size(), 1);
    EXPECT_TRUE(desk.texts().first().contains(QStringLiteral("refused the login")));
}

// The server is the same as in the STARTTLS test, but no caFile is passed. The self-signed
// certificate is rejected before any login, and this is reported as a connection failure.
TEST_F(SmtpSend, UntrustedCertificateIsNotAcceptedAndNoPasswordLeaves)
{
    if (!StartServer({.startTls = true,
                      .user = QStringLiteral("ann"),
                      .password = QStringLiteral("s3cret")}))
        return;
    config.smtp_userid = QStringLiteral("ann");
    config.smtp_password = QStringLiteral("s3cret");
    const MailResult r = Send(QStringLiteral("s"),
                              QStringLiteral("b")); // the self-signed certificate is not trusted
    EXPECT_EQ(r.status, MailResult::Status::ConnectionFailed);
    EXPECT_EQ(desk.texts(), QStringList{QStringLiteral("Error connecting to 127.0.0.1")});
    EXPECT_TRUE(server.logins().isEmpty());
    EXPECT_TRUE(server.messages().isEmpty());
}

TEST_F(SmtpSend, ServerThatNeverAnswersLeavesTheEventLoopFreeAndEndsWithTheConnectionError)
{
    // Either timeout ends the wait: the one for reaching the server, or the whole send's.
    const MailTransport transports[] = {
        {.caFile = {}, .connectTimeoutMs = 600, .timeoutMs = 120000},
        {.caFile = {}, .connectTimeoutMs = 20000, .timeoutMs = 1200}};
    // Each round gets its own SilentServer: it accepts the connection at the system level and
    // never sends a greeting.
    for (const MailTransport& transport : transports) {
        SilentServer silent;
        ASSERT_NE(silent.port(), 0);
        config.smtp_custom = true;
        config.smtp_host = QStringLiteral("127.0.0.1");
        config.smtp_port = QString::number(silent.port());
        config.shoplist = QStringLiteral("ann@example.org");
        // The desk is shared by both rounds, so the previous round's entries are cleared.
        desk.asked.clear();

        QElapsedTimer clock;
        clock.start();
        // MailText must return almost at once (under 200 ms) and leave the work to the event loop.
        TEmail* mail = MailText(config, QStringLiteral("s"), QStringLiteral("b"), &owner,
                                MailCheck::Standard, transport);
        const qint64 returnedAfter = clock.elapsed();
        ASSERT_NE(mail, nullptr);
        bool ended = false;
        QObject::connect(mail, &TEmail::Finished, &owner, [&ended] { ended = true; });
        bool timerRanWhileSending = false;
        // A zero-delay timer runs only when the event loop runs. If it fires before Finished, the
        // send did not block the loop.
        QTimer::singleShot(0, &owner, [&] { timerRanWhileSending = !ended; });

        const std::optional<MailResult> r = WaitForMail(mail, 10000);
        const qint64 endedAfter = clock.elapsed();
        ASSERT_TRUE(r.has_value()) << "the timeout did not end the send";
        EXPECT_LT(returnedAfter, 200);
        EXPECT_TRUE(timerRanWhileSending);
        EXPECT_TRUE(silent.hasWaitingClient()) << "the connection was made";
        EXPECT_EQ(r->status, MailResult::Status::ConnectionFailed);
        EXPECT_TRUE(r->detail.contains(QStringLiteral("timed out"))) << r->detail.toStdString();
        EXPECT_EQ(desk.texts(), QStringList{QStringLiteral("Error connecting to 127.0.0.1")});
        // The 500 to 4000 ms window takes the short timeout of either round (600 ms to connect, or
        // 1200 ms for the whole send) and rules out the 20000 and 120000 ms ones.
        EXPECT_GE(endedAfter, 500);
        EXPECT_LT(endedAfter, 4000);
        EXPECT_EQ(desk.busyDepth, 0);
    }
}

TEST_F(SmtpSend, CancelEndsAWaitingSendAtOnceWithoutAMessage)
{
    SilentServer silent;
    ASSERT_NE(silent.port(), 0);
    config.smtp_custom = true;
    config.smtp_host = QStringLiteral("127.0.0.1");
    config.smtp_port = QString::number(silent.port());
    config.shoplist = QStringLiteral("ann@example.org");

    // The default transport is used here; nothing in this test relies on a timeout.
    TEmail* mail = MailText(config, QStringLiteral("s"), QStringLiteral("b"), &owner);
    ASSERT_NE(mail, nullptr);
    std::optional<MailResult> result;
    QObject::connect(mail, &TEmail::Finished, &owner,
                     [&result](const MailResult& r) { result = r; });
    // Connected and waiting for a greeting that never comes.
    ASSERT_TRUE(waitUntil([&] { return silent.hasWaitingClient(); }, 5000));
    // One busy mark is held while the send waits for the greeting.
    EXPECT_EQ(desk.busyDepth, 1);
    QElapsedTimer clock;
    clock.start();
    mail->Cancel();
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }, 5000));
    // Cancel must end the send within 500 ms, with the Cancelled status and without showing
    // anything.
    EXPECT_LT(clock.elapsed(), 500);
    EXPECT_EQ(result->status, MailResult::Status::Cancelled);
    EXPECT_TRUE(desk.asked.isEmpty()) << desk.texts().join(u'\n').toStdString();
    EXPECT_EQ(desk.busyDepth, 0);
}

// The send's owner is window. Destroying window deletes the TEmail, which the QPointer shows by
// becoming null, and undoes the busy mark without a prompt.
TEST_F(SmtpSend, DestroyingTheOwnerStopsARunningSend)
{
    SilentServer silent;
    ASSERT_NE(silent.port(), 0);
    config.smtp_custom = true;
    config.smtp_host = QStringLiteral("127.0.0.1");
    config.smtp_port = QString::number(silent.port());
    config.shoplist = QStringLiteral("ann@example.org");
    auto window = std::make_unique<QObject>();
    QPointer<TEmail> mail =
        MailText(config, QStringLiteral("s"), QStringLiteral("b"), window.get());
    ASSERT_TRUE(waitUntil([&] { return silent.hasWaitingClient(); }, 5000));
    QElapsedTimer clock;
    clock.start();
    window.reset();
    EXPECT_LT(clock.elapsed(), 500);
    EXPECT_TRUE(mail.isNull());
    EXPECT_TRUE(desk.asked.isEmpty());
    EXPECT_EQ(desk.busyDepth, 0);
}

// The two fixed ports need a process that may listen on them; elsewhere these skip.
TEST_F(SmtpSend, Port465IsImplicitTlsWithTheLoginInside)
{
    // Ports below 1024 usually need root. canListenOn tries a bind and skips the test when that
    // fails.
    if (!SmtpTestServer::canListenOn(465))
        GTEST_SKIP() << "cannot listen on 127.0.0.1:465 here";
    // implicitTls makes the server speak TLS from the first byte, with the login inside that
    // connection.
    if (!StartServer({.user = QStringLiteral("ann"),
                      .password = QStringLiteral("s3cret"),
                      .port = 465,
                      .implicitTls = true}))
        return;
    config.smtp_userid = QStringLiteral("ann");
    config.smtp_password = QStringLiteral("s3cret");
    const MailResult r =
        Send(QStringLiteral("s"), QStringLiteral("b"), MailTransport{.caFile = server.caFile()});
    EXPECT_TRUE(r.sent()) << r.detail.toStdString();
    const QList<QJsonObject> logins = server.logins();
    ASSERT_EQ(logins.size(), 1);
    EXPECT_TRUE(logins.first()[QStringLiteral("tls")].toBool());
    ASSERT_EQ(server.messages().size(), 1);
    EXPECT_TRUE(server.messages().first()[QStringLiteral("tls")].toBool());
}

TEST_F(SmtpSend, BuiltInRelayIsReachedOnPort587WithItsOwnAccountAndSender)
{
    if (!SmtpTestServer::canListenOn(587))
        GTEST_SKIP() << "cannot listen on 127.0.0.1:587 here";
    if (!StartServer({.startTls = true,
                      .user = QStringLiteral("relay@example.net"),
                      .password = QStringLiteral("relaypw"),
                      .port = 587}))
        return;
    // With smtp_custom false, the relay settings are used instead, and the relay's account becomes
    // the envelope sender.
    config.smtp_custom = false;
    config.smtp_host.clear();
    config.smtp_port = QStringLiteral("2525"); // the own server's port plays no part
    config.relay_host = QStringLiteral("127.0.0.1");
    config.relay_userid = QStringLiteral("relay@example.net");
    config.relay_password = QStringLiteral("relaypw");
    EXPECT_TRUE(Send(QStringLiteral("Your todo: Tue Jun 19,"), QStringLiteral("x"),
                     MailTransport{.caFile = server.caFile()})
                    .sent())
        << desk.texts().join(u'\n').toStdString();
    const QList<QJsonObject> received = server.messages();
    ASSERT_EQ(received.size(), 1);
    // The envelope sender is the relay account, not the configured own address.
    EXPECT_EQ(received.first()[QStringLiteral("mail_from")].toString(),
              QStringLiteral("relay@example.net"));
    EXPECT_TRUE(received.first()[QStringLiteral("authenticated")].toBool());
    EXPECT_TRUE(received.first()[QStringLiteral("tls")].toBool());
}
