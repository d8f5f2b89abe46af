/*
 * Drives the exercise page of the main window with clicks, key presses and value changes, then
 * checks the widgets, the calendar marks and the exercise year file. Helpers tick a list item and
 * read a year-file line. Some tests seed the data directory before start() so the page opens on
 * existing notes or rows. June 19, 2012 is row 171 of the year file and June 18 is row 170; an
 * empty scripted.asked shows no dialog was raised.
 */
#include "tests/fitness/body/widgets/BodyWindow.h"

#include "fitness/MonthGrid.h"
#include "fitness/body/widgets/FrmExercise.h"
#include "fitness/widgets/LinkLabel.h"
#include "fitness/widgets/MyCalendar.h"
#include "foundation/TextFile.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace fitness;

namespace
{

// Requires exactly one exact match. On failure the ASSERT only leaves this helper, and the test
// goes on.
void check(QListWidget* list, const QString& name)
{
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    found.first()->setCheckState(Qt::Checked);
}

// value() returns an empty string for a row past the end, so a short or missing file compares as
// empty.
QString yearLine(const BodyWindow& w, int row)
{
    return TextFile::readLines(w.exerciseDir() + "2012.txt").value(row);
}

} // namespace

TEST(FrmExercise, CheckedActivitiesBecomeTheWorkoutAndAreWrittenAtOnce)
{
    BodyWindow w;
    TForm1& form = w.start();
    // The heading shows a fixed title until the page is selected.
    auto* heading = w.in<TfrmExercise, QLabel>("lblDate");
    EXPECT_EQ(heading->text(), "My Workout");
    w.select("Exercise_Icon");
    EXPECT_EQ(heading->text(), "Tuesday, June 19, 2012");
    auto* list = w.child<QListWidget>("clbActivities");
    // The built-in list holds 63 activities.
    ASSERT_EQ(list->count(), 63);
    check(list, "Walking");
    check(list, "Yoga");
    // Checked items are joined into the workout text.
    EXPECT_EQ(w.child<QLineEdit>("ui_workout")->text(), "Walking and Yoga");
    // The ticks alone are written at once, with zero hours, minutes and intensity.
    EXPECT_EQ(yearLine(w, 171),
              "\"June 19\",0,0,0,\"Walking,Yoga\",0,\"Walking and Yoga\",0,0,0,0");
    check(list, "Child Care");
    // The activities cell is sorted, and the name with a space is quoted.
    EXPECT_EQ(w.page<TfrmExercise>()->Log().YearTable().cell(171, 4),
              "\"Child Care\",Walking,Yoga");

    // Calories mark the day, activities alone do not; a distance waits for the next save.
    int c = 0;
    int r = 0;
    // Maps June 19 to its calendar column and row.
    MonthGrid::CellOfDay(2012, 6, 19, &c, &r);
    EXPECT_FALSE(form.Calendar()->CellMarked(c, r));
    w.child<QSpinBox>("ui_calories")->setValue(300);
    EXPECT_TRUE(form.Calendar()->CellMarked(c, r));
    w.child<QDoubleSpinBox>("ui_run")->setValue(2.5);
    // Moving to June 20 shows that day's empty values.
    QTest::mouseClick(w.child<TLinkLabel>("ArrowRight"), Qt::LeftButton);
    EXPECT_EQ(w.child<QDoubleSpinBox>("ui_run")->value(), 0);
    EXPECT_EQ(list->findItems("Yoga", Qt::MatchExactly).first()->checkState(), Qt::Unchecked);
    QTest::mouseClick(w.child<TLinkLabel>("ArrowLeft"), Qt::LeftButton);
    // Coming back shows the distance again, so the day change saved it.
    EXPECT_EQ(w.child<QDoubleSpinBox>("ui_run")->value(), 2.5);
    EXPECT_EQ(w.child<QSpinBox>("ui_calories")->value(), 300);
    EXPECT_EQ(list->findItems("Child Care", Qt::MatchExactly).first()->checkState(), Qt::Checked);
    EXPECT_TRUE(w.scripted.asked.isEmpty());
}

TEST(FrmExercise, EstimatePanelFillsTheCaloriesUpToTheBoxLimit)
{
    BodyWindow w;
    w.start();
    w.select("Exercise_Icon");
    auto* panel = w.child<QWidget>("pnlEstimate");
    auto* notes = w.child<QPlainTextEdit>("ui_notes");
    auto* hours = w.child<QSpinBox>("ui_hours");
    auto* calories = w.child<QSpinBox>("ui_calories");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(notes->isVisible());
    // Opening the estimate panel hides the notes in its place.
    QTest::mouseClick(w.child<TLinkLabel>("lblEstimate"), Qt::LeftButton);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(notes->isVisible());
    EXPECT_EQ(hours->value(), 1); // an empty workout time starts at an hour
    // One hour at the starting intensity gives 120, which is 2 calories a minute.
    EXPECT_EQ(calories->value(), 120);

    w.child<QSlider>("tbIntensity")->setValue(3);
    hours->setValue(0);
    w.child<QSpinBox>("ui_minutes")->setValue(45);
    // Intensity 3 for 45 minutes is 8 a minute × 45 = 360.
    EXPECT_EQ(calories->value(), 360);
    EXPECT_EQ(w.child<QLabel>("lblStep")->text(), "8 calories/minute. Like walking 4 miles/hour");
    w.child<QSlider>("tbIntensity")->setValue(10);
    hours->setValue(10);
    w.child<QSpinBox>("ui_minutes")->setValue(0);
    // Intensity 10 for 10 hours would exceed the calories box, so the value stops at 10000.
    EXPECT_EQ(calories->value(), 10000);
    // The estimate is saved at once: hours 10, minutes 0, intensity 10, no activities and 10000
    // calories.
    EXPECT_EQ(yearLine(w, 171), "\"June 19\",10,0,10,,10000,,0,0,0,0");

    QTest::mouseClick(w.child<TLinkLabel>("lblDone"), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(notes->isVisible());
    hours->setValue(2); // no estimate while the panel is closed
    EXPECT_EQ(calories->value(), 10000);
}

TEST(FrmExercise, ActivitiesAddedOrMissingFromTheListAndAnEmptiedNote)
{
    BodyWindow w;
    QDir().mkpath(w.exerciseDir());
    // Seeds a note file for June 19 and a year row for June 18 that includes Zumba, which the list
    // lacks.
    writeBytes(w.exerciseDir() + "Y2012M6D19.txt", "Sore knee\r\n");
    QByteArray year = "Date\r\n";
    for (int row = 1; row <= 366; ++row)
        year += row == 170 ? "\"June 18\",1,0,0,\"Zumba,Yoga\",300\r\n" : "\r\n";
    writeBytes(w.exerciseDir() + "2012.txt", year);
    w.start();
    w.select("Exercise_Icon");
    auto* notes = w.child<QPlainTextEdit>("ui_notes");
    EXPECT_EQ(notes->toPlainText(), "Sore knee");

    // These are the answers given to the three Add prompts, in order.
    w.scripted.inputs = {"Activity", " activity ", "YOGA"};
    auto* add = w.child<TLinkLabel>("lblAdd");
    QTest::mouseClick(add, Qt::LeftButton);
    // The first answer, the prompt's own default text, writes no activity file.
    EXPECT_FALSE(QFile::exists(w.dataDir() + "Config/activity.txt"));
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(w.scripted.inputPrompts.first(), "New Activity Type|Enter Activity Name|Activity");
    const QStringList saved = TextFile::readLines(w.dataDir() + "Config/activity.txt");
    // " activity " is trimmed and appended as the 64th entry. "YOGA" adds nothing, matching Yoga
    // regardless of case.
    EXPECT_EQ(saved.size(), 64);
    EXPECT_EQ(saved.last(), "activity");
    EXPECT_EQ(w.child<QListWidget>("clbActivities")->count(), 64);

    // The note emptied and left goes, so it does not come back.
    notes->clear();
    // Sending FocusOut directly runs the leave handling without moving focus.
    QFocusEvent left(QEvent::FocusOut);
    QApplication::sendEvent(notes, &left);
    EXPECT_FALSE(QFile::exists(w.exerciseDir() + "Y2012M6D19.txt"));
    QTest::mouseClick(w.child<TLinkLabel>("ArrowRight"), Qt::LeftButton);
    QTest::mouseClick(w.child<TLinkLabel>("ArrowLeft"), Qt::LeftButton);
    EXPECT_EQ(notes->toPlainText(), "");

    // An activity the list does not have stays with its day.
    QTest::mouseClick(w.child<TLinkLabel>("ArrowLeft"), Qt::LeftButton);
    auto* list = w.child<QListWidget>("clbActivities");
    QListWidgetItem* yoga = list->findItems("Yoga", Qt::MatchExactly).first();
    EXPECT_EQ(yoga->checkState(), Qt::Checked);
    yoga->setCheckState(Qt::Unchecked);
    // Unticking Yoga rewrites the row keeping only Zumba, which has no list item to untick.
    EXPECT_EQ(SplitGridLine(yearLine(w, 170)).at(4), "Zumba");
}

TEST(FrmExercise, CaloriesPageShowsTheWeekAndTheTotals)
{
    BodyWindow w;
    QDir().mkpath(w.exerciseDir());
    QByteArray bytes =
        "Date,Hours,Minutes,Intensity,Activities,Calories,Workout,Run,Bike,Swim,Climb\r\n";
    for (int row = 1; row <= 366; ++row)
        bytes += row >= 162 && row <= 171 ? ",,,,,300,,,,,\r\n" : ",,,,,,,,,,\r\n";
    writeBytes(w.exerciseDir() + "2012.txt", bytes);
    w.start();
    w.select("Exercise_Icon");
    // Index 2 is the calories tab.
    w.child<QTabWidget>("pgExercise")->setCurrentIndex(2);
    auto* grid = w.child<QTableWidget>("grdCalories");
    // The total is 2400 (eight days of 300), and 2400 / 3500 = 0.69 shows as 0.7 lbs.
    EXPECT_EQ(grid->item(1, 1)->text(), "2400 KCal");
    EXPECT_EQ(grid->item(2, 1)->text(), "0.7 lbs");
    auto* chart = w.child<QChartView>("Week_Chart")->chart();
    auto* bars = static_cast<QBarSeries*>(chart->series().first())->barSets().first();
    // There are eight bars despite the "7 days" title.
    ASSERT_EQ(bars->count(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(bars->at(i), 300);
    EXPECT_EQ(chart->title(), "Calories burned (7 days)");
}
