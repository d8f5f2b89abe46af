#pragma once

#include "fitness/FitnessDir.h"
#include "foundation/IniFile.h"

#include <QDate>

namespace fitness {

// The health tracker's branding values: built in, then replaced key by key from brand.ini.
struct Branding {
    QString APP_VERSION;
    QString APP_NAME;
    QString APP_FNAME;
    QString APP_CAPTION;
    QString APP_URL;
    QString APP_URL_TITLE;
    QString APP_URL_FORUM;
    QString APP_URL_CAPTION;
    QString APP_MAKER;
    QString APP_URL_HELP;
    QString APP_EMAIL;
    QString APP_URL_SHORT;

    static Branding BuiltIn();
    // Built-in values, then every key present in section BRAND of the file (empty included).
    static Branding Load(const QString& brandIniPath);
};

// The health tracker's settings, backed by ConfigDir + "application.ini". Construction
// loads and saves at once.
class TConfig
{
public:
    explicit TConfig(TDir& dir);

    void Load();
    // Raises TError when the file cannot be written.
    void Save();

    // The start-at-log-in entry of the running program. Enable answers whether the entry
    // was written.
    bool EnableAutoStart();
    void DisableAutoStart();
    bool AutoStartRegistered() const;

    QString WeightUnit() const;  // "lbs" or "kg"
    QString LengthUnit() const;  // "inches" or "cm"

    QString FilePath() const { return m_ini.path(); }

    // Section Application
    QString Country = QStringLiteral("US");
    bool AutoStart = true;
    bool AutoSizeGrid = true;
    QString Temperature_Units = QStringLiteral("F");
    QString Measure_Units = QStringLiteral("I");
    int Left = 2;
    int Top = 2;
    int Heigth = 600;
    int Width = 800;
    // Section Sound
    QString Bed = QStringLiteral("Waves");
    QString WakeUp = QStringLiteral("Buzz");
    QString Feed = QStringLiteral("DrinkGulp");
    // Section BMI
    int Height = 72;
    // Section Calendar
    int ui_Goal = 0;
    QDate ui_LastPeriod;
    int ui_CycleLength = 28;
    int ui_luteal = 14;
    // Section ToDo
    QString Categories = QString::fromLatin1(kDefaultCategories);

    static constexpr const char* kDefaultCategories =
        "Today,Tomorrow,Yesterday,, @Home,@Work,@Play,@Family,@School,@Other";
    static constexpr const char* kApplicationTitle = "Fitness Tracker";

private:
    TDir& m_dir;
    IniFile m_ini;
};

} // namespace fitness
