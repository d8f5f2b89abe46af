/*
 * Exercises the mail helpers one by one: how a body and subject are converted and encoded, how the
 * port and endpoint are taken from the settings, how recipients are cleaned, how the message text
 * is composed, how settings are judged complete, and how carrier rows build SMS gateway addresses.
 * The fixture gives each test a config rooted under the test home directory and a ScriptedDesktop
 * that records shown messages and busy calls and answers input prompts in order. Tests that go
 * through MailText depend on both the desk and the settings-page hook.
 */
#include "planner/tools/Email.h"
#include "foundation/PlannerConfig.h"
#include "planner/tools/CarrierTable.h"
#include "tests/planner/tools/MailWait.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/support/TestEnvironment.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace taldrin;

namespace
{

// Members are initialised in declaration order, so dir must stay above config, which is built from
// it.
class MailSettings : public ::testing::Test
{
  protected:
    TDir dir{TestEnvironment::home() + QStringLiteral("/prog")};
    TConfig config{dir};
    ScriptedDesktop desk;
};

} // namespace

TEST(MailBody, EveryCarriageReturnBecomesABreakTag)
{
    // A CR LF pair becomes "<br>\n" and a lone CR becomes "<br>", while a lone LF is left alone,
    // so "a\rb\nc" gives "a<br>b\nc".
    EXPECT_EQ(MailBodyFromText(QStringLiteral("Buy milk\r\nCall Ann\r\n")),
              QStringLiteral("Buy milk<br>\nCall Ann<br>\n"));
    EXPECT_EQ(MailBodyFromText(QStringLiteral("a\rb\nc")), QStringLiteral("a<br>b\nc"));
}

TEST(MailSettingsRules, PortIsReadAsADecimalIntegerWith25OtherwiseAndRelayUses587)
{
    // Surrounding spaces are trimmed, but an empty value, non-digits or a hex prefix such as
    // "0x1a" all fall back to 25.
    EXPECT_EQ(SmtpPortFromSetting(QStringLiteral("587")), 587);
    EXPECT_EQ(SmtpPortFromSetting(QStringLiteral(" 465 ")), 465);
    EXPECT_EQ(SmtpPortFromSetting(QString()), 25);
    EXPECT_EQ(SmtpPortFromSetting(QStringLiteral("abc")), 25);
    EXPECT_EQ(SmtpPortFromSetting(QStringLiteral("0x1a")), 25);

    SmtpEndpoint e;
    e.host = QStringLiteral("mail.example.org");
    e.port = 587;
    // The scheme follows the port: 465 switches to smtps, and an IPv6 literal host is wrapped in
    // brackets.
    EXPECT_EQ(e.url(), QStringLiteral("smtp://mail.example.org:587"));
    e.port = 465;
    EXPECT_EQ(e.url(), QStringLiteral("smtps://mail.example.org:465"));
    e.host = QStringLiteral("::1");
    e.port = 25;
    EXPECT_EQ(e.url(), QStringLiteral("smtp://[::1]:25"));
}

TEST_F(MailSettings, EndpointComesFromTheOwnServerOrTheRelaySettings)
{
    // With smtp_custom set, the own-server fields are used, with the host trimmed and the port
    // parsed, so "2525" gives 2525.
    config.smtp_custom = true;
    config.smtp_host = QStringLiteral(" mail.example.org ");
    config.smtp_port = QStringLiteral("2525");
    config.smtp_userid = QStringLiteral("ann");
    config.smtp_password = QStringLiteral("pw");
    config.smtp_EmailAddress = QStringLiteral("ann@example.org");
    config.relay_host = QStringLiteral("relay.example.net");
    config.relay_userid = QStringLiteral("planner@example.net");
    config.relay_password = QStringLiteral("relaypw");

    SmtpEndpoint own = EndpointFromConfig(config);
    EXPECT_EQ(own.host, QStringLiteral("mail.example.org"));
    EXPECT_EQ(own.port, 2525);
    EXPECT_EQ(own.user, QStringLiteral("ann"));
    EXPECT_EQ(own.password, QStringLiteral("pw"));
    EXPECT_EQ(own.sender, QStringLiteral("ann@example.org"));

    // In relay mode the port is always 587 and the sender is the relay user unless relay_sender is
    // set.
    config.smtp_custom = false;
    SmtpEndpoint relay = EndpointFromConfig(config);
    EXPECT_EQ(relay.host, QStringLiteral("relay.example.net"));
    EXPECT_EQ(relay.port, 587);
    EXPECT_EQ(relay.user, QStringLiteral("planner@example.net"));
    EXPECT_EQ(relay.password, QStringLiteral("relaypw"));
    EXPECT_EQ(relay.sender, QStringLiteral("planner@example.net"));
    config.relay_sender = QStringLiteral("noreply@example.net");
    EXPECT_EQ(EndpointFromConfig(config).sender, QStringLiteral("noreply@example.net"));
}

TEST(MailRecipients, CommaSeparatedListWithBlanksAndControlCharactersDropped)
{
    EXPECT_EQ(ParseRecipients(QStringLiteral("ann@example.org, bob@example.org")),
              (QStringList{QStringLiteral("ann@example.org"), QStringLiteral("bob@example.org")}));
    EXPECT_EQ(ParseRecipients(QStringLiteral(" , ann@example.org,,")),
              QStringList{QStringLiteral("ann@example.org")});
    EXPECT_TRUE(ParseRecipients(QStringLiteral(" , ")).isEmpty());
    // A line break smuggled into the setting cannot start a new SMTP command or header.
    EXPECT_EQ(ParseRecipients(QStringLiteral("ann@example.org\r\nRCPT TO:<x@evil.test>")),
              QStringList{QStringLiteral("ann@example.org  RCPT TO:<x@evil.test>")});
    // Only the text inside the angle brackets is kept for the envelope, and control characters are
    // blanked there too.
    EXPECT_EQ(EnvelopeAddress(QStringLiteral("Ann Lee <ann@example.org>")),
              QStringLiteral("ann@example.org"));
    EXPECT_EQ(EnvelopeAddress(QStringLiteral("ann@example.org\r\nDATA")),
              QStringLiteral("ann@example.org  DATA"));
}

TEST(MailMessageText, CarriesTheHeadersAServerExpectsAndNoLineBreakFromData)
{
    MailMessage m;
    m.from = QStringLiteral("me@example.org");
    m.to = {QStringLiteral("ann@example.org"), QStringLiteral("bob@example.org")};
    m.subject = QStringLiteral("Your todo\r\nBcc: evil@example.test");
    m.htmlBody = QStringLiteral("Buy milk<br>\nCall Ann<br>\n");
    m.date = QDateTime(QDate(2026, 6, 19), QTime(8, 30), Qt::UTC);
    m.messageId = QStringLiteral("abc@example.org");
    const QByteArray text = ComposeMessage(m);
    const qsizetype split = text.indexOf("\r\n\r\n");
    ASSERT_GT(split, 0);
    // Cutting at split + 2 keeps the last header's CR LF, so splitting on LF leaves one empty
    // trailing element, which takes removes and checks.
    QList<QByteArray> headers = text.left(split + 2).split('\n');
    ASSERT_TRUE(headers.takeLast().isEmpty());
    QList<QByteArray> names;
    for (QByteArray h : headers) {
        ASSERT_TRUE(h.endsWith('\r')) << h.constData(); // every line ends CR LF
        names << h.left(h.indexOf(':'));
    }
    // The headers must appear in exactly this order and no others are allowed.
    EXPECT_EQ(names,
              (QList<QByteArray>{"Date", "Message-ID", "From", "To", "Subject", "MIME-Version",
                                 "Content-Type", "Content-Transfer-Encoding"}));
    // Either form of the date is accepted, with or without a weekday.
    EXPECT_TRUE(text.contains("Date: 19 Jun 2026 08:30:00 +0000\r\n") ||
                text.contains("Date: Fri, 19 Jun 2026 08:30:00 +0000\r\n"))
        << text.constData();
    EXPECT_TRUE(text.contains("Message-ID: <abc@example.org>\r\n"));
    EXPECT_TRUE(text.contains("To: ann@example.org, bob@example.org\r\n"));
    // The CR LF in the subject turns into two spaces, so "Bcc:" never starts a header line of its
    // own.
    EXPECT_TRUE(text.contains("Subject: Your todo  Bcc: evil@example.test\r\n"));
    EXPECT_TRUE(text.contains("Content-Type: text/html; charset=UTF-8\r\n"));
    // Each bare LF in the body is sent as CR LF.
    EXPECT_TRUE(text.endsWith("\r\n\r\nBuy milk<br>\r\nCall Ann<br>\r\n"));
}

TEST(MailMessageText, NonAsciiSubjectAndBodyAreEncoded)
{
    // ASCII subjects pass through unchanged. Non-ASCII subjects become folded UTF-8 base64
    // encoded-words of at most 75 characters each.
    EXPECT_EQ(EncodeSubject(QStringLiteral("Plain subject")), QByteArray("Plain subject"));
    const QString subject = QStringLiteral("Einkäufe für Größe – ") + QString(40, u'ü');
    const QByteArray encoded = EncodeSubject(subject);
    QString decoded;
    for (QByteArray line : encoded.split('\n')) {
        line = line.trimmed();
        ASSERT_LE(line.size(), 75);
        ASSERT_TRUE(line.startsWith("=?UTF-8?B?") && line.endsWith("?="));
        // The 10-character "=?UTF-8?B?" prefix and the 2-character "?=" suffix are stripped before
        // decoding. Because each chunk is decoded on its own, the result only matches if no chunk
        // splits a UTF-8 sequence.
        decoded += QString::fromUtf8(QByteArray::fromBase64(line.mid(10, line.size() - 12)));
    }
    EXPECT_EQ(decoded, subject);

    MailMessage m;
    m.from = QStringLiteral("me@example.org");
    m.to = {QStringLiteral("ann@example.org")};
    m.htmlBody = QStringLiteral("Café crème = 3€");
    const QByteArray text = ComposeMessage(m);
    EXPECT_TRUE(text.contains("Content-Transfer-Encoding: quoted-printable\r\n"));
    // Under quoted-printable, é becomes =C3=A9, the equals sign becomes =3D, and € becomes
    // =E2=82=AC.
    EXPECT_TRUE(text.endsWith("\r\n\r\nCaf=C3=A9 cr=C3=A8me =3D 3=E2=82=AC\r\n"));
}

TEST_F(MailSettings, IncompleteSettingsShowTheMessageAndOpenTheSettingsPage)
{
    struct Case {
        const char* shoplist;
        bool custom;
        const char* host;
        MailCheck check;
        bool complete;
    };
    // A blank or empty recipient and the two placeholder addresses count as incomplete. An own
    // server needs a host, while the relay needs none. AlsoPlaceholderHost also rejects the host
    // smtp.example.com, even in relay mode.
    const Case cases[] = {
        {"ann@example.org", true, "mail.example.org", MailCheck::Standard, true},
        {"", true, "mail.example.org", MailCheck::Standard, false},
        {"  ", false, "", MailCheck::Standard, false},
        {"you@example.com", true, "mail.example.org", MailCheck::Standard, false},
        {"5551234567@Example.com", false, "", MailCheck::Standard, false},
        {"ann@example.org", true, "", MailCheck::Standard, false},
        {"ann@example.org", false, "", MailCheck::Standard, true}, // the built-in relay
        {"ann@example.org", true, "smtp.example.com", MailCheck::Standard, true},
        {"ann@example.org", true, "smtp.example.com", MailCheck::AlsoPlaceholderHost, false},
        {"ann@example.org", false, "smtp.example.com", MailCheck::AlsoPlaceholderHost, false},
        {"ann@example.org", false, "", MailCheck::AlsoPlaceholderHost, true},
    };
    for (const Case& c : cases) {
        config.shoplist = QString::fromLatin1(c.shoplist);
        config.smtp_custom = c.custom;
        config.smtp_host = QString::fromLatin1(c.host);
        EXPECT_EQ(MailSettingsComplete(config, c.check), c.complete)
            << c.shoplist << " custom=" << c.custom << " host=" << c.host;
    }

    int opened = 0;
    // The hook captures the local counter by reference, so it is cleared again at the end, before
    // that counter goes out of scope.
    SetOpenMailSettingsHook([&] { ++opened; });
    config.shoplist.clear();
    config.smtp_custom = false;
    QObject owner;
    // With incomplete settings, MailText returns nullptr, shows one message, opens the settings
    // page once and never goes busy.
    EXPECT_EQ(MailText(config, QStringLiteral("Your todo: Tue Jun 19,"), QStringLiteral("Buy milk"),
                       &owner),
              nullptr);
    EXPECT_EQ(desk.texts(),
              QStringList{QStringLiteral("Email address or Text Message recipients phone number "
                                         "is not set. Set it under the \"Email && SMS\" tab.")});
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(desk.busyCalls, 0); // nothing was sent
    SetOpenMailSettingsHook({});
}

TEST_F(MailSettings, RelayWithoutAHostReportsTheConnectionErrorWithTheEmptyServerSetting)
{
    config.shoplist = QStringLiteral("ann@example.org");
    config.smtp_custom = false;
    config.smtp_host.clear();
    QObject owner;
    // With no own-server host, the relay case passes the completeness check. WaitForMail must
    // still yield a finished result, and the error text ends with the empty server setting.
    const std::optional<MailResult> r =
        WaitForMail(MailText(config, QStringLiteral("s"), QStringLiteral("t"), &owner));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->status, MailResult::Status::ConnectionFailed);
    EXPECT_EQ(desk.texts(), QStringList{QStringLiteral("Error connecting to ")});
}

TEST(CarrierTable, RowsKeepTheirListedNamesAndGatewayPatterns)
{
    // Names are compared character for character, trailing spaces included. Local parts show that
    // a pattern may prefix the digits, add a suffix, or replace them entirely, as in row 48.
    ASSERT_EQ(kCarrierCount, 70);
    struct Row {
        int row;
        const char* name;
        const char* local; // for the digits 5551234567
    };
    const Row rows[] = {
        {0, "Alltel", "5551234567"},
        {1, "AT&T", "5551234567"},
        {9, "7-11 Speakout (USA GSM) ", "5551234567"},
        {16, "Bell Mobility & Solo Mobile (Canada) ", "5551234567"},
        {27, "Emtel (Mauritius", "5551234567"},
        {35, "i wireless ", "5551234567.iws"},
        {39, "Mero Mobile (Nepal) ", "9775551234567"},
        {47, "Nextel (Argentina) ", "TwoWay.115551234567"},
        {48, "Orange Polska (Poland) ", "9digit"},
        {50, "Plus GSM (Poland) ", "+485551234567"},
        {51, "President\u2019s Choice (Canada)", "5551234567"},
        {56, "Setar Mobile email (Aruba) ", "297+5551234567"},
        {63, "Tracfone (prepaid)", "5551234567"},
        {69, "MobiPCS (Hawaii only) ", "5551234567"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(CarrierName(r.row), QString::fromUtf8(r.name)) << r.row;
        const QString address = CarrierAddress(r.row, QStringLiteral("5551234567"));
        EXPECT_EQ(address.section(u'@', 0, 0), QString::fromUtf8(r.local)) << r.row;
        EXPECT_FALSE(address.section(u'@', 1).isEmpty()) << r.row;
    }
    EXPECT_TRUE(CarrierName(64).startsWith(QStringLiteral("Unicel ")));
    EXPECT_TRUE(CarrierName(64).contains(QStringLiteral("number@")));

    // These rows share a gateway in groups: 9, 19 and 21; 3 and 46; 4 and 31; 16 and 51. The loop
    // below skips the later member of each group, so every remaining domain must be unique.
    const auto domain = [](int row) { return QString::fromUtf8(CarrierAt(row).domain); };
    EXPECT_EQ(domain(9), domain(19));
    EXPECT_EQ(domain(9), domain(21));
    EXPECT_EQ(domain(3), domain(46));
    EXPECT_EQ(domain(4), domain(31));
    EXPECT_EQ(domain(16), domain(51));
    // Apart from those groups every carrier has its own gateway.
    QStringList seen;
    for (int row = 0; row < kCarrierCount; ++row) {
        if (row == 19 || row == 21 || row == 46 || row == 31 || row == 51)
            continue;
        EXPECT_FALSE(seen.contains(domain(row))) << row;
        seen << domain(row);
    }
    // A row outside 0 to 69 gives an empty address.
    EXPECT_TRUE(CarrierAddress(-1, QStringLiteral("1")).isEmpty());
    EXPECT_TRUE(CarrierAddress(70, QStringLiteral("1")).isEmpty());
}

TEST(CarrierTable, BuildTextAddressAsksForThePhoneNumberAndDropsDashes)
{
    ScriptedDesktop desk;
    // Answers are consumed in order. The first shows dashes being dropped, the second is ignored
    // by row 48's fixed local part, and the empty third stands for a cancel.
    desk.inputs = {QStringLiteral("555-123-4567"), QStringLiteral("anything"), QString(),
                   QStringLiteral("555-1234")};
    EXPECT_EQ(BuildTextAddress(0), QStringLiteral("5551234567@") + CarrierAt(0).domain);
    // The last field of the prompt, 1234567890, is the initial text that a cancel returns below.
    EXPECT_EQ(desk.inputPrompts.first(),
              QStringLiteral("Enter Phone number|[10-digit phone number]|1234567890"));
    EXPECT_EQ(BuildTextAddress(48), QStringLiteral("9digit@") + CarrierAt(48).domain);
    // Cancelling gives the initial text.
    EXPECT_EQ(BuildTextAddress(9), QStringLiteral("1234567890@") + CarrierAt(9).domain);
    // No carrier chosen from the list: the recipient stays empty.
    EXPECT_TRUE(BuildTextAddress(-1).isEmpty());
}
