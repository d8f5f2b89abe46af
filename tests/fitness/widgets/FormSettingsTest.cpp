/*
 * Tests the settings dialog: which radio buttons it opens on for the stored unit letters, its
 * texts and size, and when each choice takes effect. Unit choices stay in the in-memory config
 * until the main form's Exit writes them to the ini file, while the auto-start buttons act at
 * once. runSettings queues a zero-delay timer before triggering the menu action, so the presses
 * run inside the dialog's modal loop.
 */
#include "tests/fitness/widgets/FitnessFixture.h"

#include "fitness/widgets/FormSettings.h"
#include "foundation/AutoStart.h"
#include "foundation/IniFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace fitness;

namespace
{

QString stored(const FitnessWindow& w, const char* key)
{
    return IniFile(w.iniPath()).readString("Application", QString::fromLatin1(key), "<none>");
}

// Runs "User Settings" and, inside its modal loop, presses the named buttons in order.
void runSettings(TForm1& form, const QStringList& presses, int temperature = -1)
{
    // The timer fires only once the modal loop is running, so activeModalWidget returns the dialog
    // that the trigger below opened.
    QTimer::singleShot(0, &form, [presses, temperature] {
        auto* dialog = qobject_cast<TForm_Settings*>(QApplication::activeModalWidget());
        // A failed ASSERT here returns only from the lambda, not from the test.
        ASSERT_NE(dialog, nullptr);
        if (temperature >= 0)
            dialog->SetTemperatureIndex(temperature);
        for (const QString& name : presses)
            dialog->findChild<QAbstractButton*>(name)->click();
        // If no press closed the dialog, reject ends the modal loop as a title-bar close would, so
        // trigger returns.
        if (dialog->isVisible())
            dialog->reject();
    });
    form.findChild<QAction*>("SpTBXItem1")->trigger();
}

} // namespace

TEST(FormSettings, OpensOnTheStoredUnitsAndCloseKeepsThemInMemory)
{
    struct Case {
        const char* temperature;
        const char* measure;
        int temperatureIndex;
        int measureIndex;
    };
    // The third case shows that a lower-case "c" and an unknown "X" both open on index 0, so Close
    // then writes "F" and "I".
    const Case cases[] = {{"C", "M", 1, 1}, {"F", "I", 0, 0}, {"c", "X", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.temperature);
        FitnessWindow w;
        TConfig& config = *w.start().Config();
        config.Temperature_Units = c.temperature;
        config.Measure_Units = c.measure;
        TForm_Settings dialog(config);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Application Settings"));
        EXPECT_EQ(dialog.TemperatureIndex(), c.temperatureIndex);
        EXPECT_EQ(dialog.MeasureIndex(), c.measureIndex);
        // Close copies the selected indexes back into config as unit letters.
        dialog.Button1Click();
        EXPECT_EQ(config.Temperature_Units, c.temperatureIndex ? "C" : "F");
        EXPECT_EQ(config.Measure_Units, c.measureIndex ? "M" : "I");
    }
}

TEST(FormSettings, RadioTextsAreTheProgramsOwn)
{
    FitnessWindow w;
    TForm_Settings dialog(*w.start().Config());
    EXPECT_EQ(dialog.findChild<QRadioButton*>("rgTemperature_0")->text(),
              QString::fromUtf8("Fahrenheit \u00B0F "));
    EXPECT_EQ(dialog.findChild<QRadioButton*>("rgTemperature_1")->text(),
              QString::fromUtf8("Celsius \u00B0C  "));
    EXPECT_EQ(dialog.findChild<QRadioButton*>("rgMesure_0")->text(),
              QStringLiteral("US      ( Punds/ Feet)"));
    EXPECT_EQ(dialog.findChild<QRadioButton*>("rgMesure_1")->text(),
              QStringLiteral("Metric  ( Kg / Meeters)"));
    EXPECT_EQ(dialog.size(), QSize(458, 434));
    // The start-up of the desktop is the user's log-in here.
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains("Starts program when I log in")) << labels.join('|').toStdString();
    // No label text may contain "windows", in any letter case.
    EXPECT_FALSE(labels.join(' ').contains("windows", Qt::CaseInsensitive));
}

TEST(FormSettings, UnitsReachTheFileOnlyAtExit)
{
    FitnessWindow w;
    TForm1& form = w.start();
    form.Config()->Temperature_Units = "C";
    // Index 0 then Close turns the in-memory "C" into "F", while the file still holds the start-up
    // value.
    runSettings(form, {"Button1"}, 0);
    EXPECT_EQ(form.Config()->Temperature_Units, QStringLiteral("F"));
    EXPECT_EQ(stored(w, "Temperature_Units"), QStringLiteral("F")); // the start-up default
    form.Config()->Measure_Units = "M";
    // The measure index is set but the dialog is only rejected, so nothing is written back.
    runSettings(form, {}, 1); // closed by the title bar: changes dropped
    EXPECT_EQ(form.Config()->Temperature_Units, QStringLiteral("F"));
    form.Config()->Temperature_Units = "C";
    // The dialog opens on "C" and Close keeps it; only memory changes.
    runSettings(form, {"Button1"});
    EXPECT_EQ(stored(w, "Temperature_Units"), QStringLiteral("F"));
    // Exit writes both in-memory units, "C" and "M", to the file.
    ASSERT_TRUE(form.Exit());
    EXPECT_EQ(stored(w, "Temperature_Units"), QStringLiteral("C"));
    EXPECT_EQ(stored(w, "Measure_Units"), QStringLiteral("M"));
}

TEST(FormSettings, AddAndRemoveTheEntryAndTheMenuCheckShowsIt)
{
    FitnessWindow w;
    TForm1& form = w.start();
    const QString entry = AutoStart::entryPath(AutoStart::userFolder(), "Fitness Tracker");
    auto* check = form.findChild<QAction*>("chkAutoStart");
    w.scripted.answers = {Desktop::Answer::Ok};
    // The Add button writes the entry and shows one message, answered by the scripted Ok, before
    // the dialog is rejected.
    runSettings(form, {"BitBtn2"}); // closed without "Close": Add has taken effect anyway
    EXPECT_EQ(w.scripted.texts(), QStringList{"auto startup added"});
    EXPECT_TRUE(readBytes(entry).contains("Exec="));
    EXPECT_TRUE(form.Config()->AutoStart);
    EXPECT_TRUE(check->isChecked());

    w.scripted.answers = {Desktop::Answer::Ok};
    // Remove acts and reports, then Close ends the dialog; the menu check follows the config flag.
    runSettings(form, {"BitBtn1", "Button1"});
    EXPECT_EQ(w.scripted.texts().last(), QStringLiteral("auto startup removed"));
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_FALSE(form.Config()->AutoStart);
    EXPECT_FALSE(check->isChecked());
    ASSERT_TRUE(form.Exit());
    EXPECT_EQ(stored(w, "AutoStart"), QStringLiteral("0"));
}
