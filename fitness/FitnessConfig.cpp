/*
 * Reads and writes the tracker's settings in an INI file and builds the branding values.
 * Branding::Load starts from BuiltIn and overwrites each field whose key appears in section BRAND,
 * using a table that pairs key names with field pointers. TConfig's constructor runs Load and then
 * Save, so a first start writes every key with its default, and construction can raise TError when
 * the file cannot be written. The auto-start calls pass the fixed application title, and the unit
 * getters pass Measure_Units on to Units.
 */
#include "fitness/FitnessConfig.h"

#include "fitness/Units.h"
#include "foundation/AutoStart.h"
#include "foundation/Clock.h"
#include "foundation/Error.h"

#include <QCoreApplication>
#include <QLocale>

namespace fitness {

namespace {

// Load and Save share these section names, so each key is read from the same section it was
// written to.
const QString kApp = QStringLiteral("Application");
const QString kCalendar = QStringLiteral("Calendar");
const QString kSound = QStringLiteral("Sound");
const QString kBmi = QStringLiteral("BMI");
const QString kToDo = QStringLiteral("ToDo");

// The locale's short date form, always with a four-digit year so a date reads back.
QString shortDateFormat()
{
    // Example: "M/d/yy" becomes "M/d/yyyy"; a format that already holds "yyyy" is kept as it is.
    QString f = QLocale().dateFormat(QLocale::ShortFormat);
    if (!f.contains(QStringLiteral("yyyy")))
        f.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return f;
}

} // namespace

Branding Branding::BuiltIn()
{
    Branding b;
    b.APP_VERSION = QStringLiteral("1.0");
    b.APP_NAME = QStringLiteral("Sorrelin");
    b.APP_FNAME = QStringLiteral("Sorrelin Fitness Tracker");
    b.APP_CAPTION = QStringLiteral("Fitness Tracker");
    b.APP_URL = QStringLiteral("https://sorrelin.invalid/");
    b.APP_URL_TITLE = QStringLiteral("Sorrelin home page");
    b.APP_URL_FORUM = QStringLiteral("https://sorrelin.invalid/forum");
    b.APP_URL_CAPTION = QStringLiteral("sorrelin.invalid");
    b.APP_MAKER = QStringLiteral("Quorvane");
    b.APP_URL_HELP = QStringLiteral("https://sorrelin.invalid/help");
    b.APP_EMAIL = QStringLiteral("support@sorrelin.invalid");
    b.APP_URL_SHORT = QStringLiteral("sorrelin.invalid");
    return b;
}

Branding Branding::Load(const QString& brandIniPath)
{
    // Starting from the built-in values means a missing file or a missing key leaves that field at
    // its built-in value.
    Branding b = BuiltIn();
    const IniFile ini(brandIniPath);
    const QString s = QStringLiteral("BRAND");
    // Each pair gives an INI key and the field it fills; a field without a pair here is never read
    // from the file.
    const std::pair<const char*, QString*> keys[] = {
        {"APP_VERSION", &b.APP_VERSION},         {"APP_NAME", &b.APP_NAME},
        {"APP_FNAME", &b.APP_FNAME},             {"APP_CAPTION", &b.APP_CAPTION},
        {"APP_URL", &b.APP_URL},                 {"APP_URL_TITLE", &b.APP_URL_TITLE},
        {"APP_URL_FORUM", &b.APP_URL_FORUM},     {"APP_URL_CAPTION", &b.APP_URL_CAPTION},
        {"APP_MAKER", &b.APP_MAKER},             {"APP_URL_HELP", &b.APP_URL_HELP},
        {"APP_EMAIL", &b.APP_EMAIL},             {"APP_URL_SHORT", &b.APP_URL_SHORT}};
    for (const auto& [key, field] : keys) {
        if (const auto v = ini.value(s, QString::fromLatin1(key)))
            *field = *v;
    }
    return b;
}

// Calling Save right after Load writes back any key the file lacked, with its default value.
TConfig::TConfig(TDir& dir) : m_dir(dir), m_ini(dir.ConfigDir + QStringLiteral("application.ini"))
{
    Load();
    Save();
}

void TConfig::Load()
{
    // The defaults passed here match the member initialisers, so a missing key gives the same
    // value a new object starts with.
    Country = m_ini.readString(kApp, QStringLiteral("Country"), QStringLiteral("US"));
    AutoStart = m_ini.readBool(kApp, QStringLiteral("AutoStart"), true);
    AutoSizeGrid = m_ini.readBool(kApp, QStringLiteral("AutoSizeGrid"), true);
    Temperature_Units = m_ini.readString(kApp, QStringLiteral("Temperature_Units"), QStringLiteral("F"));
    Measure_Units = m_ini.readString(kApp, QStringLiteral("Measure_Units"), QStringLiteral("I"));
    Left = m_ini.readInteger(kApp, QStringLiteral("Left"), 2);
    Top = m_ini.readInteger(kApp, QStringLiteral("Top"), 2);
    Heigth = m_ini.readInteger(kApp, QStringLiteral("Heigth"), 600);
    Width = m_ini.readInteger(kApp, QStringLiteral("Width"), 800);
    Bed = m_ini.readString(kSound, QStringLiteral("Bed"), QStringLiteral("Waves"));
    WakeUp = m_ini.readString(kSound, QStringLiteral("WakeUp"), QStringLiteral("Buzz"));
    Feed = m_ini.readString(kSound, QStringLiteral("Feed"), QStringLiteral("DrinkGulp"));
    Height = m_ini.readInteger(kBmi, QStringLiteral("Height"), 72);
    ui_Goal = m_ini.readInteger(kCalendar, QStringLiteral("ui_Goal"), 0);
    // The date is stored in the locale's short form with a four-digit year; text that is empty or
    // unreadable gives an invalid QDate.
    const QDate period = QLocale().toDate(
        m_ini.readString(kCalendar, QStringLiteral("ui_LastPeriod"), QString()), shortDateFormat());
    // An invalid stored date becomes today's date instead of staying invalid.
    ui_LastPeriod = period.isValid() ? period : Clock::today();
    ui_CycleLength = m_ini.readInteger(kCalendar, QStringLiteral("ui_CycleLength"), 28);
    ui_luteal = m_ini.readInteger(kCalendar, QStringLiteral("ui_luteal"), 14);
    Categories = m_ini.readString(kToDo, QStringLiteral("Categories"),
                                  QString::fromLatin1(kDefaultCategories));
}

// Writes each field under the same section and key Load reads it from, then flushes; the flush
// result decides whether the call succeeds.
void TConfig::Save()
{
    m_ini.writeString(kApp, QStringLiteral("Country"), Country);
    m_ini.writeBool(kApp, QStringLiteral("AutoStart"), AutoStart);
    m_ini.writeBool(kApp, QStringLiteral("AutoSizeGrid"), AutoSizeGrid);
    m_ini.writeInteger(kApp, QStringLiteral("Left"), Left);
    m_ini.writeInteger(kApp, QStringLiteral("Top"), Top);
    m_ini.writeInteger(kApp, QStringLiteral("Heigth"), Heigth);
    m_ini.writeInteger(kApp, QStringLiteral("Width"), Width);
    m_ini.writeInteger(kCalendar, QStringLiteral("ui_Goal"), ui_Goal);
    // The date is written in the same four-digit form that Load parses, so it reads back unchanged
    // under the same locale.
    m_ini.writeString(kCalendar, QStringLiteral("ui_LastPeriod"),
                      QLocale().toString(ui_LastPeriod, shortDateFormat()));
    m_ini.writeInteger(kCalendar, QStringLiteral("ui_CycleLength"), ui_CycleLength);
    m_ini.writeInteger(kCalendar, QStringLiteral("ui_luteal"), ui_luteal);
    m_ini.writeString(kSound, QStringLiteral("Bed"), Bed);
    m_ini.writeString(kSound, QStringLiteral("WakeUp"), WakeUp);
    m_ini.writeString(kSound, QStringLiteral("Feed"), Feed);
    m_ini.writeString(kToDo, QStringLiteral("Categories"), Categories);
    m_ini.writeString(kApp, QStringLiteral("Temperature_Units"), Temperature_Units);
    m_ini.writeString(kApp, QStringLiteral("Measure_Units"), Measure_Units);
    m_ini.writeInteger(kBmi, QStringLiteral("Height"), Height);
    QString error;
    // A failed flush raises TError naming the file path and the error text.
    if (!m_ini.flush(&error))
        throw TError(QStringLiteral("Could not save ") + m_ini.path() + QStringLiteral(": ") + error);
}

bool TConfig::EnableAutoStart()
{
    // Registers the fixed title with the path of the running executable, so the entry starts this
    // same program.
    return AutoStart::enable(QString::fromLatin1(kApplicationTitle),
                             QCoreApplication::applicationFilePath());
}

void TConfig::DisableAutoStart()
{
    AutoStart::disable(QString::fromLatin1(kApplicationTitle), true);
}

bool TConfig::AutoStartRegistered() const
{
    return AutoStart::exists(QString::fromLatin1(kApplicationTitle));
}

QString TConfig::WeightUnit() const
{
    // The unit follows Measure_Units alone; the default "I" is set in Load and in the member
    // initialiser.
    return Units::WeightUnit(Measure_Units);
}

QString TConfig::LengthUnit() const
{
    return Units::LengthUnit(Measure_Units);
}

} // namespace fitness
