#pragma once

#include <QString>

namespace taldrin
{

class TConfig;
class TDir;

// What the settings dialog shows: one value per control, each bound to one setting.
struct ConfigureValues {
    // General
    bool CrossOut = false;
    bool Enumerate = false;
    bool AutoSchedule = false;
    bool AutoEmail = false;
    bool AutoPrint = false;
    bool RescheduleAtStart = false;
    // Database
    QString documentsDir;
    // Email && SMS
    QString shoplist;
    bool smtp_custom = true;
    QString smtp_host;
    QString smtp_port;
    QString smtp_EmailAddress;
    QString smtp_YourName;
    QString smtp_userid;
    QString smtp_password;
};

// The dialog's pages by the numbers its callers open it on.
enum class ConfigurePage { General = 0, Database = 2, EmailSms = 5 };

// The values the dialog opens with. The four automation boxes (CrossOut, AutoSchedule,
// AutoEmail, AutoPrint) are set from the settings only when it opens from "Application
// Settings"; opened on a page they start unticked.
ConfigureValues ReadConfigureValues(const TConfig& config, const TDir& dir, bool withAutomation);
// "Close": the Email && SMS fields, smtp_custom, Enumerate and RescheduleAtStart.
void StoreOnClose(const ConfigureValues& values, TConfig& config);
// After "Application Settings", however it closed: CrossOut, AutoSchedule, AutoEmail and
// AutoPrint.
void StoreAutomation(const ConfigureValues& values, TConfig& config);
// The port field keeps at most five digits (anything else typed is dropped): a port such
// as 2525 must survive the dialog's Close.
QString PortFieldText(const QString& typed);

// Whether the planner starts at log in: its autostart entry exists. Only the user's own
// clicks change it (never the dialog opening).
bool StartupRegistered();
void SetStartupRegistration(TConfig& config, bool on);

// What "Browse .." does with the folder the user picked.
struct DocumentsChoice {
    enum class Kind {
        Cancelled,     // nothing picked: nothing changes
        Default,       // the default folder (also what a missing folder falls back to): stop
        Same,          // the folder in use: nothing to move
        InsideCurrent, // inside the folder in use: a copy would copy into itself
        Move,          // a new folder: ask whether to copy, then move
    };
    Kind kind = Kind::Cancelled;
    QString folder; // the cleaned folder with its trailing "/" (the field shows it)
};
DocumentsChoice ChooseDocumentsFolder(const QString& picked, const QString& current,
                                      const QString& defaultDir);

inline constexpr const char* kSelectFolderTitle = "Select a folder";
// Asked before the move: Yes copies the data over, No ends the planner.
QString CopyDocumentsQuestion();
QString InsideCurrentText(const QString& folder, const QString& current);

} // namespace taldrin
