/*
 * Moves values between the stored settings and the settings dialog. It reads the dialog's starting
 * values and stores them back in two separate groups: the Close group and the four automation
 * boxes. It also trims the port field, handles autostart registration, and sorts a picked
 * documents folder into a kind that the caller acts on. None of these functions shows a dialog.
 */
#include "planner/settings/ConfigureSettings.h"

#include "foundation/AutoStart.h"
#include "foundation/PlannerConfig.h"
#include "foundation/PlannerDir.h"

#include <QDir>
#include <QFileInfo>

namespace taldrin
{

ConfigureValues ReadConfigureValues(const TConfig& config, const TDir& dir, bool withAutomation)
{
    ConfigureValues v;
    // Without automation, the four boxes keep the struct's default of false.
    if (withAutomation) {
        v.CrossOut = config.CrossOut;
        v.AutoSchedule = config.AutoSchedule;
        v.AutoEmail = config.AutoEmail;
        v.AutoPrint = config.AutoPrint;
    }
    v.Enumerate = config.Enumerate;
    v.RescheduleAtStart = config.RescheduleAtStart;
    // documentsDir comes from the directory object, not the config, and neither store function
    // writes it back.
    v.documentsDir = dir.DocumentsDir;
    v.shoplist = config.shoplist;
    v.smtp_custom = config.smtp_custom;
    v.smtp_host = config.smtp_host;
    v.smtp_port = config.smtp_port;
    v.smtp_EmailAddress = config.smtp_EmailAddress;
    v.smtp_YourName = config.smtp_YourName;
    v.smtp_userid = config.smtp_userid;
    v.smtp_password = config.smtp_password;
    return v;
}

// The automation boxes and documentsDir are not written here; StoreAutomation and the folder
// choice handle those.
void StoreOnClose(const ConfigureValues& v, TConfig& config)
{
    config.shoplist = v.shoplist;
    config.smtp_custom = v.smtp_custom;
    config.smtp_host = v.smtp_host;
    config.smtp_port = v.smtp_port;
    config.smtp_EmailAddress = v.smtp_EmailAddress;
    config.smtp_YourName = v.smtp_YourName;
    config.smtp_userid = v.smtp_userid;
    config.smtp_password = v.smtp_password;
    config.Enumerate = v.Enumerate;
    config.RescheduleAtStart = v.RescheduleAtStart;
}

void StoreAutomation(const ConfigureValues& v, TConfig& config)
{
    config.CrossOut = v.CrossOut;
    config.AutoSchedule = v.AutoSchedule;
    config.AutoEmail = v.AutoEmail;
    config.AutoPrint = v.AutoPrint;
}

QString PortFieldText(const QString& typed)
{
    QString digits;
    for (const QChar c : typed) {
        // Collection stops after five digits; for example, "25a25x99" becomes "25259".
        if (digits.size() == 5)
            break;
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

bool StartupRegistered()
{
    // The autostart entry is looked up under the application title.
    return AutoStart::exists(QString::fromLatin1(TConfig::kApplicationTitle));
}

void SetStartupRegistration(TConfig& config, bool on)
{
    if (on)
        config.EnableAutoStart();
    else
        config.DisableAutoStart();
}

DocumentsChoice ChooseDocumentsFolder(const QString& picked, const QString& current,
                                      const QString& defaultDir)
{
    using Kind = DocumentsChoice::Kind;
    // An empty pick means the dialog was cancelled, and the current folder is returned unchanged.
    if (picked.isEmpty())
        return {Kind::Cancelled, current};
    // Doubled separators collapse; a folder that is missing, the root or a system folder
    // falls back to the default.
    QString folder = TDir::SafeFolderSetting(QDir::cleanPath(picked));
    // A result that is empty or not an existing folder is replaced by the default, which then
    // matches the Default case.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = defaultDir;
    const auto same = [](const QString& a, const QString& b) {
        return QDir::cleanPath(a) == QDir::cleanPath(b);
    };
    // The order matters: a pick equal to both the default and the current folder counts as
    // Default, and a pick equal to the current folder is Same before the inside test runs.
    if (same(folder, defaultDir))
        return {Kind::Default, defaultDir};
    if (same(folder, current))
        return {Kind::Same, folder};
    // The current folder is cleaned and passed through WithTrailingBackslash before the prefix
    // test, so a sibling that only shares the start of the name is meant to stay a Move.
    if (folder.startsWith(TDir::WithTrailingBackslash(QDir::cleanPath(current))))
        return {Kind::InsideCurrent, folder};
    return {Kind::Move, folder};
}

QString CopyDocumentsQuestion()
{
    return QStringLiteral("Copy data/files from current data directory? \n"
                          "If you answer no the program will need to restart. ");
}

QString InsideCurrentText(const QString& folder, const QString& current)
{
    return QStringLiteral("%1 is inside the documents folder in use (%2); the data cannot be "
                          "copied into itself.")
        .arg(folder, current);
}

} // namespace taldrin
