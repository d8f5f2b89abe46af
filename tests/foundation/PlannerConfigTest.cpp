/*
 * Tests taldrin::TConfig, which reads application.ini from the Config folder of a TDir, repairs
 * each value it reads, and writes the file back at construction. It also moves mail passwords into
 * a SecretStore when one answers. TDir must exist first, because TConfig sets its UserDBDir and
 * DocumentsDir. Tests therefore plant a file with writeBytes, construct the pair, and then compare
 * the fields and the rewritten bytes. The AutoStart tests check the desktop autostart entry and
 * how its Exec line quotes the program path.
 */
#include "foundation/AutoStart.h"
#include "foundation/Error.h"
#include "foundation/PlannerConfig.h"
#include "foundation/SecretStore.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

QString home()
{
    return TestEnvironment::home();
}

QString iniPath()
{
    return home() + "/.local/share/Quorvane/Taldrin/Config/application.ini";
}

QByteArray crlf(QByteArray text)
{
    // The expectations are written with "\n" and turned into the CRLF endings that the file uses.
    return text.replace("\n", "\r\n");
}

// When answers is false, the store reads as absent and every write fails. Otherwise values stay in
// the map, and a missing key reads as an empty string.
class FakeSecretStore final : public SecretStore
{
public:
    bool answers = true;
    QMap<QString, QString> values;

    std::optional<QString> read(const QString& key) override
    {
        if (!answers)
            return std::nullopt;
        return values.value(key);
    }
    bool write(const QString& key, const QString& value) override
    {
        if (!answers)
            return false;
        values[key] = value;
        return true;
    }
};

} // namespace

TEST(PlannerConfig, FreshProfileWritesEveryKeyWithItsDefaultInSaveOrder)
{
    taldrin::TDir dir(home() + "/prog");
    taldrin::TConfig config(dir);
    // Every key is written in save order with its default. User_DB takes DBDir, and DocumentsDir
    // takes the default projects folder.
    const QByteArray expected = crlf("[Application]\n"
                                     "Country=US\n"
                                     "AutoStart=0\n"
                                     "AutoSizeGrid=1\n"
                                     "CrossOut=1\n"
                                     "Left=2\n"
                                     "Top=2\n"
                                     "Heigth=600\n"
                                     "Width=800\n"
                                     "User_DB=" + dir.DBDir.toUtf8() + "\n"
                                     "ResetPhrase=Marble\n"
                                     "AutoSchedule=0\n"
                                     "AutoEmail=0\n"
                                     "AutoPrint=0\n"
                                     "Enumerate=0\n"
                                     "RescheduleAtStart=1\n"
                                     "dbcleared=0\n"
                                     "DocumentsDir=" + home().toUtf8() + "/Documents/@Planner/\n"
                                     "ForceLogin=0\n"
                                     "[Store]\n"
                                     "name=Store #1\n"
                                     "ID=1\n"
                                     "[Email]\n"
                                     "smtp_host=\n"
                                     "smtp_port=25\n"
                                     "smtp_password=\n"
                                     "smtp_userid=\n"
                                     "smtp_YourName=\n"
                                     "smtp_EmailAddress=planner@taldrin.invalid\n"
                                     "smtp_custom=1\n"
                                     "shoplist=\n"
                                     "relay_host=\n"
                                     "relay_userid=\n"
                                     "relay_sender=\n"
                                     "relay_password=\n");
    EXPECT_EQ(readBytes(iniPath()), expected);
    EXPECT_EQ(config.FilePath(), iniPath());
    EXPECT_EQ(dir.UserDBDir, dir.DBDir);
    EXPECT_TRUE(config.RescheduleAtStart && config.CrossOut && config.smtp_custom);
    EXPECT_FALSE(config.AutoSchedule || config.AutoEmail || config.AutoPrint || config.Enumerate);
}

TEST(PlannerConfig, HandEditedFileKeepsItsLinesAndTakesNewKeysIntoItsSections)
{
    writeBytes(iniPath(), "; written by hand\r\n"
                          "[application]\r\n"
                          "crossout = 0\r\n"
                          "MyOwnKey=keep me\r\n"
                          "Left=abc\r\n"
                          "Left=7\r\n"
                          "TOP=15\r\n"
                          "Width=12x\r\n"
                          "AutoEmail=2\r\n"
                          "Enumerate=yes\r\n"
                          "ForceLogin=1\r\n"
                          "this line is garbage\r\n"
                          "[Store\r\n"
                          "\r\n"
                          "[EMAIL]\r\n"
                          "SMTP_HOST=mail.example.org\r\n"
                          "smtp_port = 587 \r\n"
                          "smtp_custom=0");
    taldrin::TDir dir(home() + "/prog");
    taldrin::TConfig config(dir);

    EXPECT_FALSE(config.CrossOut);
    // "Left=abc" is the first Left and is no number, so the default 2 is used and written over
    // that line. The later "Left=7" is left as it is.
    EXPECT_EQ(config.Left, 2);      // the first of duplicated keys wins, and "abc" is no number
    EXPECT_EQ(config.Top, 15);
    EXPECT_EQ(config.Width, 800);
    // A nonzero number such as 2 reads as true and is written back as 1. "yes" is not a number, so
    // Enumerate keeps its default of 0.
    EXPECT_TRUE(config.AutoEmail);
    EXPECT_FALSE(config.Enumerate);
    // ForceLogin reads as set here, but the rewritten file below holds 0 for it.
    EXPECT_TRUE(config.ForceLogin);
    EXPECT_EQ(config.smtp_host, "mail.example.org");
    EXPECT_EQ(config.smtp_port, "587");
    EXPECT_FALSE(config.smtp_custom);

    const QByteArray docs = dir.DocumentsDir.toUtf8();
    const QByteArray db = dir.DBDir.toUtf8();
    // "[Store" lacks its closing bracket, so it is a stray line inside [application], and the
    // missing Application keys land after it, before the blank line. Missing Email keys follow
    // smtp_custom in the existing "[EMAIL]" section. "[Store]" is appended at the end. "crossout =
    // 0" keeps its spelling but loses its blanks.
    EXPECT_EQ(readBytes(iniPath()), crlf("; written by hand\n"
                                         "[application]\n"
                                         "crossout=0\n"
                                         "MyOwnKey=keep me\n"
                                         "Left=2\n"
                                         "Left=7\n"
                                         "TOP=15\n"
                                         "Width=800\n"
                                         "AutoEmail=1\n"
                                         "Enumerate=0\n"
                                         "ForceLogin=0\n"
                                         "this line is garbage\n"
                                         "[Store\n"
                                         "Country=US\n"
                                         "AutoStart=0\n"
                                         "AutoSizeGrid=1\n"
                                         "Heigth=600\n"
                                         "User_DB=" + db + "\n"
                                         "ResetPhrase=Marble\n"
                                         "AutoSchedule=0\n"
                                         "AutoPrint=0\n"
                                         "RescheduleAtStart=1\n"
                                         "dbcleared=0\n"
                                         "DocumentsDir=" + docs + "\n"
                                         "\n"
                                         "[EMAIL]\n"
                                         "SMTP_HOST=mail.example.org\n"
                                         "smtp_port=587\n"
                                         "smtp_custom=0\n"
                                         "smtp_password=\n"
                                         "smtp_userid=\n"
                                         "smtp_YourName=\n"
                                         "smtp_EmailAddress=planner@taldrin.invalid\n"
                                         "shoplist=\n"
                                         "relay_host=\n"
                                         "relay_userid=\n"
                                         "relay_sender=\n"
                                         "relay_password=\n"
                                         "[Store]\n"
                                         "name=Store #1\n"
                                         "ID=1\n"));
}

TEST(PlannerConfig, DocumentsDirFallsBackToTheDefault)
{
    const QString other = home() + "/Elsewhere";
    QDir().mkpath(other);
    const QString def = home() + "/Documents/@Planner/";
    const struct {
        QString value;
        QString expected;
    } cases[] = {
        {other, other + "/"},
        {other + "/", other + "/"},
        {home() + "/does-not-exist", def},
        {"\\", def},
        {"/", def},
        {"", def},
        // Cleaned and made absolute before the check: the root and system folders never hold
        // projects, however they are spelt.
        {"/.", def},
        {"//", def},
        {"/usr/../", def},
        {"/etc", def},
        {"/usr/share", def},
        {other + "/./sub/..", other + "/"},
        {"Elsewhere", other + "/"},
    };
    // The value is cleaned and must name an existing folder other than the root or a system
    // folder, or the default is used. The result always ends with "/" and is written back to the
    // file. The relative "Elsewhere" resolves to the folder under this test home.
    for (const auto& c : cases) {
        writeBytes(iniPath(), "[Application]\r\nDocumentsDir=" + c.value.toUtf8() + "\r\n");
        taldrin::TDir dir(home() + "/prog");
        taldrin::TConfig config(dir);
        EXPECT_EQ(dir.DocumentsDir, c.expected) << c.value.toStdString();
        // Journal and decisions never move with the documents tree.
        EXPECT_EQ(dir.JournalDir, def + "Journal/");
        EXPECT_EQ(dir.DecisionDir, def + "Decision/");
        EXPECT_TRUE(readBytes(iniPath()).contains("DocumentsDir=" + c.expected.toUtf8() + "\r\n"));
    }
}

TEST(PlannerConfig, SenderAddressIsKeptOnlyAnEmptyOneTakesTheBuiltIn)
{
    const struct {
        const char* line;
        const char* sender;
    } cases[] = {
        {"smtp_EmailAddress=me@example.org", "me@example.org"},
        {"smtp_EmailAddress=", "planner@taldrin.invalid"},
        {"shoplist=x@example.org", "planner@taldrin.invalid"},
    };
    for (const auto& c : cases) {
        writeBytes(iniPath(), QByteArray("[Email]\r\n") + c.line + "\r\n");
        taldrin::TDir dir(home() + "/prog");
        taldrin::TConfig config(dir);
        // An empty sender takes the built-in address. A value in shoplist does not fill it.
        EXPECT_EQ(config.smtp_EmailAddress, c.sender) << c.line;
        EXPECT_TRUE(readBytes(iniPath()).contains(QByteArray("smtp_EmailAddress=") + c.sender));
    }
}

TEST(PlannerConfig, UserDbKeepsAnExistingFolderAndFallsBackToDbDir)
{
    taldrin::TDir dir(home() + "/prog");
    taldrin::TConfig config(dir);
    const QString mine = home() + "/MyDB";
    QDir().mkpath(mine);
    dir.UserDBDir = mine;
    // Save keeps an existing UserDBDir with "/" added. A folder that no longer exists falls back
    // to DBDir, and the file records DBDir.
    config.Save();
    EXPECT_EQ(dir.UserDBDir, mine + "/");
    dir.UserDBDir = home() + "/gone";
    config.Save();
    EXPECT_EQ(dir.UserDBDir, dir.DBDir);
    EXPECT_TRUE(readBytes(iniPath()).contains("User_DB=" + dir.DBDir.toUtf8() + "\r\n"));
}

TEST(PlannerConfig, PasswordsMoveToTheSecretStore)
{
    writeBytes(iniPath(), "[Email]\r\nsmtp_password=hunter2\r\nrelay_password=relay-pw\r\n");
    FakeSecretStore store;
    {
        taldrin::TDir dir(home() + "/prog");
        taldrin::TConfig config(dir, &store);
        EXPECT_EQ(config.smtp_password, "hunter2");
        EXPECT_EQ(config.relay_password, "relay-pw");
    }
    // Once the first config is gone, both passwords are in the store and their file lines are
    // empty.
    EXPECT_EQ(store.values.value("smtp_password"), "hunter2");
    EXPECT_EQ(store.values.value("relay_password"), "relay-pw");
    const QByteArray file = readBytes(iniPath());
    EXPECT_TRUE(file.contains("smtp_password=\r\n"));
    EXPECT_TRUE(file.contains("relay_password=\r\n"));
    EXPECT_FALSE(file.contains("hunter2"));

    // The next start reads it back from the store; a change goes there too.
    taldrin::TDir dir(home() + "/prog");
    taldrin::TConfig config(dir, &store);
    // The next start reads the password from the store. Save sends a changed password to the store
    // and not to the file.
    EXPECT_EQ(config.smtp_password, "hunter2");
    config.smtp_password = "changed";
    config.Save();
    EXPECT_EQ(store.values.value("smtp_password"), "changed");
    EXPECT_FALSE(readBytes(iniPath()).contains("changed"));
}

TEST(PlannerConfig, WithoutAnAnsweringStoreThePasswordStaysInAnOwnerOnlyFile)
{
    FakeSecretStore silent;
    silent.answers = false;
    // A store that refuses and no store at all are treated the same.
    for (SecretStore* store :
         {static_cast<SecretStore*>(&silent), static_cast<SecretStore*>(nullptr)}) {
        writeBytes(iniPath(), "[Email]\r\nsmtp_password=hunter2\r\n");
        // Group and other read rights are added first, so the check below shows that loading takes
        // them away again.
        QFile::setPermissions(iniPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ReadOther | QFileDevice::ReadGroup);
        taldrin::TDir dir(home() + "/prog");
        taldrin::TConfig config(dir, store);
        EXPECT_EQ(config.smtp_password, "hunter2");
        EXPECT_TRUE(readBytes(iniPath()).contains("smtp_password=hunter2\r\n"));
        const QFileDevice::Permissions p = QFileInfo(iniPath()).permissions();
        EXPECT_TRUE(p.testFlag(QFileDevice::ReadOwner) && p.testFlag(QFileDevice::WriteOwner));
        // In QFileDevice permissions, 0x0077 covers every group and other bit.
        EXPECT_EQ(p & 0x0077, 0) << "group or others may read the password";
    }
}

TEST(PlannerConfig, AFileThatCannotBeWrittenRaisesAndKeepsNothingHalfWritten)
{
    // A plain file where the Config folder should be.
    writeBytes(home() + "/.local/share/Quorvane/Taldrin/Config", "in the way");
    // A plain file blocks the Config folder. Construction raises a TError whose text names
    // application.ini, and the blocking file keeps its bytes.
    taldrin::TDir dir(home() + "/prog");
    try {
        taldrin::TConfig config(dir);
        FAIL() << "no error raised";
    } catch (const TError& e) {
        EXPECT_TRUE(e.text().contains("application.ini"));
    }
    EXPECT_EQ(readBytes(home() + "/.local/share/Quorvane/Taldrin/Config"), "in the way");
}

TEST(PlannerConfig, VersionTextComesFromTheProjectVersion)
{
    const QString cache = QString::fromUtf8(readBytes(TEST_BINARY_DIR "/CMakeCache.txt"));
    const QRegularExpression version(
        "CMAKE_PROJECT_VERSION:STATIC=(\\d+)\\.(\\d+)\\.(\\d+)\\.(\\d+)");
    const QRegularExpressionMatch m = version.match(cache);
    ASSERT_TRUE(m.hasMatch());
    // The expected text is built from the four-part CMAKE_PROJECT_VERSION in the build's CMake
    // cache, as "a.b.c Build d".
    EXPECT_EQ(taldrin::TConfig::VersionText(), m.captured(1) + "." + m.captured(2) + "." +
                                                   m.captured(3) + " Build " + m.captured(4));
}

TEST(PlannerConfig, AutoStartEntryIsWrittenAndRemoved)
{
    taldrin::TDir dir(home() + "/prog");
    taldrin::TConfig config(dir);
    const QString entry = home() + "/.config/autostart/Taldrin.desktop";
    // EnableAutoStart writes Taldrin.desktop under the home's .config/autostart, with Exec set to
    // the running test binary. DisableAutoStart deletes it and stays silent when the entry is
    // already gone.
    config.EnableAutoStart();
    const QString text = QString::fromUtf8(readBytes(entry));
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains("Name=Taldrin\n"));
    EXPECT_TRUE(text.contains("Exec=" + QCoreApplication::applicationFilePath() + "\n"));
    config.DisableAutoStart();
    EXPECT_FALSE(QFileInfo::exists(entry));
    config.DisableAutoStart();  // nothing left to remove: still quiet
}

TEST(AutoStart, ExecLineQuotesAwkwardProgramPaths)
{
    // A path with a blank, "$" or a double quote is wrapped in double quotes. Inside the quotes,
    // "$" and a double quote get a backslash that is itself written doubled. A "%" is doubled
    // whether or not the path is quoted.
    const struct {
        const char* program;
        const char* exec;
    } cases[] = {
        {"/opt/taldrin/taldrin", "/opt/taldrin/taldrin"},
        {"/opt/my apps/taldrin", "\"/opt/my apps/taldrin\""},
        {"/opt/a$b/taldrin", "\"/opt/a\\\\$b/taldrin\""},
        {"/opt/50%/taldrin", "/opt/50%%/taldrin"},
        {"/opt/q\"t/taldrin", "\"/opt/q\\\\\"t/taldrin\""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(AutoStart::enable("Probe", QString::fromUtf8(c.program)));
        const QString text =
            QString::fromUtf8(readBytes(home() + "/.config/autostart/Probe.desktop"));
        EXPECT_TRUE(text.contains("\nExec=" + QString::fromUtf8(c.exec) + "\n"))
            << c.program << "\n" << text.toStdString();
    }
}

TEST(AutoStart, TheEntryIsTheProgramsMenuEntryStartingThisCopy)
{
    const QByteArray menu = readBytes(TEST_BINARY_DIR "/desktop/" TALDRIN_DESKTOP_ID ".desktop");
    ASSERT_TRUE(menu.startsWith("[Desktop Entry]\n"));
    ASSERT_TRUE(AutoStart::enable("Taldrin", "/opt/my apps/taldrin"));
    const QString path = home() + "/.config/autostart/Taldrin.desktop";
    const QByteArray written = readBytes(path);
    // Every key of the menu entry but the two that start the program.
    for (const QByteArray& line : menu.split('\n')) {
        // Every line of the built menu entry except Exec and TryExec must reappear in the
        // autostart entry.
        if (!line.isEmpty() && !line.startsWith("Exec=") && !line.startsWith("TryExec=")) {
            EXPECT_TRUE(written.contains(line + '\n')) << line.toStdString();
        }
    }
    EXPECT_TRUE(written.contains("\nExec=\"/opt/my apps/taldrin\"\n")) << written.toStdString();
    EXPECT_FALSE(written.contains("TryExec"));
    EXPECT_TRUE(written.endsWith("\nX-GNOME-Autostart-enabled=true\n"));
    // desktop-file-validate is run only when it is installed; otherwise the test ends here.
    if (QStandardPaths::findExecutable("desktop-file-validate").isEmpty())
        return;
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start("desktop-file-validate", {path});
    ASSERT_TRUE(validate.waitForFinished(30000));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();
}

TEST(AutoStart, OnlyTheMainGroupOfAnEntryStartsThisCopy)
{
    const QByteArray entry = "# menu entry\r\n[Desktop Entry]\r\nName=Taldrin\r\nExec=taldrin\r\n"
                             "TryExec=taldrin\r\nIcon=taldrin\r\n\r\n[Desktop Action Today]\r\n"
                             "Name=Today\r\nExec=taldrin --today\r\n\r\n";
    // CRLF becomes LF and TryExec is dropped. The main group's Exec moves after its other keys,
    // followed by the autostart key. Later groups keep their own Exec, and trailing blank lines
    // are dropped. Empty menu text gives a minimal entry with Type=Application.
    EXPECT_EQ(AutoStart::entryText("Taldrin", "/usr/bin/taldrin", entry),
              QByteArray("# menu entry\n[Desktop Entry]\nName=Taldrin\nIcon=taldrin\n"
                         "Exec=/usr/bin/taldrin\nX-GNOME-Autostart-enabled=true\n\n"
                         "[Desktop Action Today]\nName=Today\nExec=taldrin --today\n"));
    EXPECT_EQ(AutoStart::entryText("Probe", "/p", QByteArray()),
              QByteArray("[Desktop Entry]\nType=Application\nName=Probe\nExec=/p\n"
                         "X-GNOME-Autostart-enabled=true\n"));
}
