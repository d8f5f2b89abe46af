/*
 * Loads the planner's settings from application.ini in its Config folder into public fields and
 * writes them back. Construction reads, sets the fixed addresses and saves at once, so afterwards
 * the file holds every key Load reads, a plain password found in it moves to the secret store when
 * the store accepts it, and a save failure throws TError out of the constructor. When there is no
 * store or it refuses a password, the password stays in the file and the file is written readable
 * by its owner only. The documents folder is checked on load and the user database folder on save.
 */
#include "foundation/PlannerConfig.h"

#include "foundation/AutoStart.h"
#include "foundation/Error.h"
#include "foundation/SecretStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace taldrin {

namespace {
const QString kEmail = QStringLiteral("Email");
const QString kApp = QStringLiteral("Application");
const QString kStore = QStringLiteral("Store");
} // namespace

TConfig::TConfig(TDir& dir, SecretStore* secrets)
    : m_dir(dir), m_secrets(secrets), m_ini(dir.ConfigDir + QStringLiteral("application.ini"))
{
    // Load must come first, since Save writes back the fields it fills.
    Load();
    SetBranding();
    Save();
}

QString TConfig::ReadSecret(const QString& key)
{
    // With a store, a non-empty value in the file wins over the store; an empty one means look in
    // the store, and a store without the key gives empty text.
    const QString inFile = m_ini.readString(kEmail, key, QString());
    if (!m_secrets)
        return inFile;
    if (!inFile.isEmpty()) {
        // A plain value found in the file moves to the keyring (the file is blanked at Save).
        return inFile;
    }
    return m_secrets->read(key).value_or(QString());
}

void TConfig::WriteSecret(const QString& key, const QString& value, bool* inFile)
{
    // When the store takes the password, the file entry is blanked so no copy stays in the file;
    // an empty password is sent to the store as well.
    if (m_secrets && m_secrets->write(key, value)) {
        m_ini.writeString(kEmail, key, QString());
        return;
    }
    // Without a store, or when it refuses, the password stays in the file as written, and *inFile
    // marks that the file must become owner-only; inFile must point somewhere whenever value is
    // non-empty.
    m_ini.writeString(kEmail, key, value);
    if (!value.isEmpty())
        *inFile = true;
}

void TConfig::Load()
{
    smtp_host = m_ini.readString(kEmail, QStringLiteral("smtp_host"), QString());
    // The port is kept as text and is 25 when the key is missing.
    smtp_port = m_ini.readString(kEmail, QStringLiteral("smtp_port"), QStringLiteral("25"));
    smtp_userid = m_ini.readString(kEmail, QStringLiteral("smtp_userid"), QString());
    smtp_YourName = m_ini.readString(kEmail, QStringLiteral("smtp_YourName"), QString());
    smtp_EmailAddress = m_ini.readString(kEmail, QStringLiteral("smtp_EmailAddress"), QString());
    // Only an empty sender takes the built-in address; the user's own value is kept.
    if (smtp_EmailAddress.isEmpty())
        smtp_EmailAddress = QString::fromLatin1(kBuiltInSender);
    smtp_password = ReadSecret(QStringLiteral("smtp_password"));
    smtp_custom = m_ini.readBool(kEmail, QStringLiteral("smtp_custom"), true);
    shoplist = m_ini.readString(kEmail, QStringLiteral("shoplist"), QString());
    relay_host = m_ini.readString(kEmail, QStringLiteral("relay_host"), QString());
    relay_userid = m_ini.readString(kEmail, QStringLiteral("relay_userid"), QString());
    relay_sender = m_ini.readString(kEmail, QStringLiteral("relay_sender"), QString());
    relay_password = ReadSecret(QStringLiteral("relay_password"));

    Country = m_ini.readString(kApp, QStringLiteral("Country"), QStringLiteral("US"));
    AutoStart = m_ini.readBool(kApp, QStringLiteral("AutoStart"), false);
    AutoSizeGrid = m_ini.readBool(kApp, QStringLiteral("AutoSizeGrid"), true);
    CrossOut = m_ini.readBool(kApp, QStringLiteral("CrossOut"), true);
    AutoSchedule = m_ini.readBool(kApp, QStringLiteral("AutoSchedule"), false);
    Enumerate = m_ini.readBool(kApp, QStringLiteral("Enumerate"), false);
    RescheduleAtStart = m_ini.readBool(kApp, QStringLiteral("RescheduleAtStart"), true);
    AutoEmail = m_ini.readBool(kApp, QStringLiteral("AutoEmail"), false);
    AutoPrint = m_ini.readBool(kApp, QStringLiteral("AutoPrint"), false);
    // A missing or non-numeric entry gives the defaults: position 2,2 and a size of 800 by 600.
    Left = m_ini.readInteger(kApp, QStringLiteral("Left"), 2);
    Top = m_ini.readInteger(kApp, QStringLiteral("Top"), 2);
    Heigth = m_ini.readInteger(kApp, QStringLiteral("Heigth"), 600);
    Width = m_ini.readInteger(kApp, QStringLiteral("Width"), 800);
    // ForceLogin is read here, but Save always writes false, and the constructor saves right after
    // loading, so a 1 in the file holds for only one load.
    ForceLogin = m_ini.readBool(kApp, QStringLiteral("ForceLogin"), false);
    ResetPhrase = m_ini.readString(kApp, QStringLiteral("ResetPhrase"),
                                   QString::fromLatin1(kDefaultResetPhrase));
    dbcleared = m_ini.readBool(kApp, QStringLiteral("dbcleared"), false);

    const QString defaultDocs = TDir::DefaultDocumentsDir();
    // A setting naming the file-system root or a system folder comes back empty from
    // SafeFolderSetting; that, or a folder that does not exist, falls back to the default
    // documents folder.
    QString docs = TDir::SafeFolderSetting(
        m_ini.readString(kApp, QStringLiteral("DocumentsDir"), defaultDocs));
    if (docs.isEmpty() || !QFileInfo(docs).isDir())
        docs = defaultDocs;
    m_dir.DocumentsDir = TDir::WithTrailingBackslash(docs);

    name = m_ini.readString(kStore, QStringLiteral("name"), QStringLiteral("Store #1"));
    ID = m_ini.readString(kStore, QStringLiteral("ID"), QStringLiteral("1"));
}

void TConfig::SetBranding()
{
    // These addresses are set on every construction and are never read from or written to the
    // file.
    HomePageUrl = QStringLiteral("https://taldrin.invalid/");
    // The tutorial ships with the program; there is no forum or download page to send anyone
    // to yet, so those stay empty and their menu items hidden.
    TutorialUrl = QUrl::fromLocalFile(m_dir.HelpDir + QStringLiteral("index.html")).toString();
    ForumUrl.clear();
    UpdateUrl.clear();
    ShortUrl = QStringLiteral("taldrin.invalid");
}

void TConfig::Save()
{
    m_ini.writeString(kApp, QStringLiteral("Country"), Country);
    m_ini.writeBool(kApp, QStringLiteral("AutoStart"), AutoStart);
    m_ini.writeBool(kApp, QStringLiteral("AutoSizeGrid"), AutoSizeGrid);
    m_ini.writeBool(kApp, QStringLiteral("CrossOut"), CrossOut);
    m_ini.writeInteger(kApp, QStringLiteral("Left"), Left);
    m_ini.writeInteger(kApp, QStringLiteral("Top"), Top);
    m_ini.writeInteger(kApp, QStringLiteral("Heigth"), Heigth);
    m_ini.writeInteger(kApp, QStringLiteral("Width"), Width);
    // An empty or missing user database folder falls back to the program's DB folder before it is
    // written as User_DB.
    if (m_dir.UserDBDir.isEmpty() || !QFileInfo(m_dir.UserDBDir).isDir())
        m_dir.UserDBDir = m_dir.DBDir;
    m_dir.UserDBDir = TDir::WithTrailingBackslash(m_dir.UserDBDir);
    m_ini.writeString(kApp, QStringLiteral("User_DB"), m_dir.UserDBDir);
    m_ini.writeString(kApp, QStringLiteral("ResetPhrase"), ResetPhrase);
    m_ini.writeString(kStore, QStringLiteral("name"), name);
    m_ini.writeString(kStore, QStringLiteral("ID"), ID);
    m_ini.writeBool(kApp, QStringLiteral("AutoSchedule"), AutoSchedule);
    m_ini.writeBool(kApp, QStringLiteral("AutoEmail"), AutoEmail);
    m_ini.writeBool(kApp, QStringLiteral("AutoPrint"), AutoPrint);
    m_ini.writeBool(kApp, QStringLiteral("Enumerate"), Enumerate);
    m_ini.writeBool(kApp, QStringLiteral("RescheduleAtStart"), RescheduleAtStart);
    // Set by either WriteSecret call that left a password in the file; flush then makes the file
    // owner-only.
    bool secretInFile = false;
    m_ini.writeString(kEmail, QStringLiteral("smtp_host"), smtp_host);
    m_ini.writeString(kEmail, QStringLiteral("smtp_port"), smtp_port);
    WriteSecret(QStringLiteral("smtp_password"), smtp_password, &secretInFile);
    m_ini.writeString(kEmail, QStringLiteral("smtp_userid"), smtp_userid);
    m_ini.writeString(kEmail, QStringLiteral("smtp_YourName"), smtp_YourName);
    m_ini.writeString(kEmail, QStringLiteral("smtp_EmailAddress"), smtp_EmailAddress);
    m_ini.writeBool(kEmail, QStringLiteral("smtp_custom"), smtp_custom);
    m_ini.writeString(kEmail, QStringLiteral("shoplist"), shoplist);
    m_ini.writeString(kEmail, QStringLiteral("relay_host"), relay_host);
    m_ini.writeString(kEmail, QStringLiteral("relay_userid"), relay_userid);
    m_ini.writeString(kEmail, QStringLiteral("relay_sender"), relay_sender);
    WriteSecret(QStringLiteral("relay_password"), relay_password, &secretInFile);
    m_ini.writeBool(kApp, QStringLiteral("dbcleared"), dbcleared);
    m_ini.writeString(kApp, QStringLiteral("DocumentsDir"), m_dir.DocumentsDir);
    m_ini.writeBool(kApp, QStringLiteral("ForceLogin"), false);
    QString error;
    // Nothing reaches the disk before this flush; any failure, including a file that could not be
    // read, becomes a TError carrying the reason.
    if (!m_ini.flush(&error, secretInFile))
        throw TError(QStringLiteral("Could not save ") + m_ini.path() + QStringLiteral(": ") + error);
}

void TConfig::EnableAutoStart()
{
    // Registers the path of the running executable under the application title.
    AutoStart::enable(QString::fromLatin1(kApplicationTitle),
                      QCoreApplication::applicationFilePath());
}

void TConfig::DisableAutoStart()
{
    AutoStart::disable(QString::fromLatin1(kApplicationTitle), false);
    AutoStart::disable(QString::fromLatin1(kApplicationTitle), false);
}

QString TConfig::VersionText()
{
    // Joins the four version macros as major.minor.patch followed by "Build" and the tweak number.
    return QStringLiteral("%1.%2.%3 Build %4")
        .arg(TALDRIN_VERSION_MAJOR)
        .arg(TALDRIN_VERSION_MINOR)
        .arg(TALDRIN_VERSION_PATCH)
        .arg(TALDRIN_VERSION_TWEAK);
}

} // namespace taldrin
