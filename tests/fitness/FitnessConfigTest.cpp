/*
 * Checks the settings object built over a program folder. On a fresh profile it writes the whole
 * ini file in a fixed key order with CRLF line ends. It reads section and key names without regard
 * to case, replaces unreadable values with defaults, derives unit labels from Measure_Units, and
 * writes or removes an autostart desktop entry only when asked. A fake clock pins today, so date
 * defaults are fixed. Branding is checked too: brand.ini is loaded key by key over the built-in
 * values.
 */
#include "fitness/FitnessConfig.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QString home()
{
    return TestEnvironment::home();
}

// Path of the settings file under the user's data folder. The first test shows TConfig writes this
// file for the program folder used in these tests.
QString iniPath()
{
    return home() + "/.local/share/Quorvane/Sorrelin/Config/application.ini";
}

} // namespace

TEST(FitnessConfig, FreshProfileWritesEveryKeyInSaveOrder)
{
    // The fake clock fixes today, which is the value written for ui_LastPeriod when no file
    // supplies one.
    FakeClock clock(QDateTime(QDate(2012, 6, 19), QTime(8, 0)));
    fitness::TDir dir(home() + "/prog/Fitness");
    fitness::TConfig config(dir);
    // The expected bytes pin both the order and the exact spelling of every saved key. Renaming or
    // reordering a key in the save code breaks this comparison.
    EXPECT_EQ(readBytes(iniPath()),
              QByteArray("[Application]\r\n"
                         "Country=US\r\n"
                         "AutoStart=1\r\n"
                         "AutoSizeGrid=1\r\n"
                         "Left=2\r\n"
                         "Top=2\r\n"
                         "Heigth=600\r\n"
                         "Width=800\r\n"
                         "Temperature_Units=F\r\n"
                         "Measure_Units=I\r\n"
                         "[Calendar]\r\n"
                         "ui_Goal=0\r\n"
                         "ui_LastPeriod=6/19/2012\r\n"
                         "ui_CycleLength=28\r\n"
                         "ui_luteal=14\r\n"
                         "[Sound]\r\n"
                         "Bed=Waves\r\n"
                         "WakeUp=Buzz\r\n"
                         "Feed=DrinkGulp\r\n"
                         "[ToDo]\r\n"
                         "Categories=Today,Tomorrow,Yesterday,, "
                         "@Home,@Work,@Play,@Family,@School,@Other\r\n"
                         "[BMI]\r\n"
                         "Height=72\r\n"));
}

TEST(FitnessConfig, CalendarKeysRoundTripAndBadValuesTakeDefaults)
{
    FakeClock clock(QDateTime(QDate(2024, 1, 5), QTime(8, 0)));
    // The calendar and bmi sections and the height key are written in lower case, so matching must
    // ignore case. ui_Goal holds a non-number.
    writeBytes(iniPath(), "[calendar]\r\nui_LastPeriod=3/4/2023\r\nui_Goal=x\r\n"
                          "[bmi]\r\nheight=180\r\n[Application]\r\nMeasure_Units=M\r\n");
    {
        fitness::TDir dir(home() + "/prog/Fitness");
        fitness::TConfig config(dir);
        EXPECT_EQ(config.ui_LastPeriod, QDate(2023, 3, 4));
        // The unparseable x reads as the default 0.
        EXPECT_EQ(config.ui_Goal, 0);
        EXPECT_EQ(config.Height, 180);
    }
    const QByteArray saved = readBytes(iniPath());
    // The saved file keeps the section name spelled as it was found. It writes the corrected
    // ui_Goal=0 after the date that was already there.
    EXPECT_TRUE(saved.startsWith("[calendar]\r\nui_LastPeriod=3/4/2023\r\nui_Goal=0\r\n"));

    // A date that does not parse falls back to today as given by the fake clock.
    writeBytes(iniPath(), "[Calendar]\r\nui_LastPeriod=not a date\r\n");
    fitness::TDir dir(home() + "/prog/Fitness");
    fitness::TConfig config(dir);
    EXPECT_EQ(config.ui_LastPeriod, QDate(2024, 1, 5));
}

TEST(FitnessConfig, UnitsFollowMeasureUnits)
{
    // Each stored Measure_Units letter is paired with the weight and length labels it must
    // produce.
    const struct {
        const char* measure;
        const char* weight;
        const char* length;
    } cases[] = {{"I", "lbs", "inches"}, {"M", "kg", "cm"}};
    for (const auto& c : cases) {
        writeBytes(iniPath(), QByteArray("[Application]\r\nMeasure_Units=") + c.measure + "\r\n");
        fitness::TDir dir(home() + "/prog/Fitness");
        fitness::TConfig config(dir);
        EXPECT_EQ(config.WeightUnit(), c.weight);
        EXPECT_EQ(config.LengthUnit(), c.length);
    }
}

TEST(FitnessBranding, BrandIniOverridesKeyByKey)
{
    const QString brand = home() + "/prog/Fitness/Brand/brand.ini";
    // The built-in values are the reference for every key the file leaves out.
    const fitness::Branding builtIn = fitness::Branding::BuiltIn();

    // Missing file: every value stays built in.
    fitness::Branding b = fitness::Branding::Load(brand);
    EXPECT_EQ(b.APP_CAPTION, builtIn.APP_CAPTION);
    EXPECT_EQ(b.APP_URL, builtIn.APP_URL);
    EXPECT_EQ(b.APP_EMAIL, builtIn.APP_EMAIL);

    // Only APP_CAPTION is present, so every other key keeps its built-in value.
    writeBytes(brand, "[BRAND]\r\nAPP_CAPTION=My Tracker\r\n");
    b = fitness::Branding::Load(brand);
    EXPECT_EQ(b.APP_CAPTION, "My Tracker");
    EXPECT_EQ(b.APP_NAME, builtIn.APP_NAME);
    EXPECT_EQ(b.APP_URL_SHORT, builtIn.APP_URL_SHORT);

    // An empty value replaces too; names match without regard to case; other sections
    // do not count.
    writeBytes(brand, "[brand]\r\napp_url=\r\nAPP_MAKER=Acme\r\n[Other]\r\nAPP_NAME=No\r\n");
    b = fitness::Branding::Load(brand);
    EXPECT_TRUE(b.APP_URL.isEmpty());
    EXPECT_EQ(b.APP_MAKER, "Acme");
    EXPECT_EQ(b.APP_NAME, builtIn.APP_NAME);
    EXPECT_EQ(b.APP_CAPTION, builtIn.APP_CAPTION);
}

TEST(FitnessConfig, AutoStartEntryIsWrittenOnRequestAndRemoved)
{
    // Registration is checked against two desktop-entry paths under the test home: the user's
    // autostart folder and a system one.
    fitness::TDir dir(home() + "/prog/Fitness");
    fitness::TConfig config(dir);
    const QString user = home() + "/.config/autostart/Fitness Tracker.desktop";
    const QString system = home() + "/etc-xdg/autostart/Fitness Tracker.desktop";
    EXPECT_FALSE(QFileInfo::exists(user)); // never written without being asked
    EXPECT_FALSE(config.AutoStartRegistered());
    // EnableAutoStart writes a desktop entry whose Exec line is this executable's own path.
    EXPECT_TRUE(config.EnableAutoStart());
    const QString text = QString::fromUtf8(readBytes(user));
    EXPECT_TRUE(text.contains("Name=Fitness Tracker\n"));
    EXPECT_TRUE(text.contains("Exec=" + QCoreApplication::applicationFilePath() + "\n"));
    EXPECT_TRUE(config.AutoStartRegistered());
    // A system-wide entry is planted here to show that DisableAutoStart removes it along with the
    // user entry.
    writeBytes(system, "[Desktop Entry]\n");
    config.DisableAutoStart();
    EXPECT_FALSE(QFileInfo::exists(user));
    EXPECT_FALSE(QFileInfo::exists(system));
    EXPECT_FALSE(config.AutoStartRegistered());
}
