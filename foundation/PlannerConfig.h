#pragma once

#include "foundation/IniFile.h"
#include "foundation/PlannerDir.h"

class SecretStore;

namespace taldrin {

// The planner's settings, backed by ConfigDir + "application.ini". Fields carry the keys'
// own names. Construction loads, sets the branding values and saves at once, so every start
// rewrites the file with all keys present.
class TConfig
{
public:
    // secrets may be null: passwords then stay in the file, readable by its owner only.
    TConfig(TDir& dir, SecretStore* secrets = nullptr);

    void Load();
    // Writes every field back; raises TError when the file cannot be written.
    void Save();

    void EnableAutoStart();
    void DisableAutoStart();
    static QString VersionText();

    QString FilePath() const { return m_ini.path(); }

    // Section Email
    QString smtp_host;
    QString smtp_port = QStringLiteral("25");
    QString smtp_userid;
    QString smtp_YourName;
    QString smtp_EmailAddress;
    QString smtp_password;
    bool smtp_custom = true;
    QString shoplist;
    // The built-in relay: settings, empty by default.
    QString relay_host;
    QString relay_userid;
    QString relay_sender;
    QString relay_password;

    // Section Application
    QString Country = QStringLiteral("US");
    bool AutoStart = false;
    bool AutoSizeGrid = true;
    bool CrossOut = true;
    bool AutoSchedule = false;
    bool Enumerate = false;
    bool RescheduleAtStart = true;
    bool AutoEmail = false;
    bool AutoPrint = false;
    int Left = 2;
    int Top = 2;
    int Heigth = 600;
    int Width = 800;
    bool ForceLogin = false;
    QString ResetPhrase = QString::fromLatin1(kDefaultResetPhrase);
    bool dbcleared = false;

    // Section Store
    QString name = QStringLiteral("Store #1");
    QString ID = QStringLiteral("1");

    // Branding (built in). The tutorial is the local help page; an empty address hides its
    // Help menu item.
    QString HomePageUrl;
    QString TutorialUrl;
    QString ForumUrl;
    QString UpdateUrl;
    QString ShortUrl;

    static constexpr const char* kDefaultResetPhrase = "Marble";
    static constexpr const char* kBuiltInSender = "planner@taldrin.invalid";
    static constexpr const char* kApplicationTitle = "Taldrin";

    TDir& dir() { return m_dir; }

private:
    void SetBranding();
    QString ReadSecret(const QString& key);
    void WriteSecret(const QString& key, const QString& value, bool* inFile);

    TDir& m_dir;
    SecretStore* m_secrets;
    IniFile m_ini;
};

} // namespace taldrin
