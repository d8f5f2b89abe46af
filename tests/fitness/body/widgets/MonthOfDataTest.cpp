// A month of planted data in every body view. With BODY_SHOTS_DIR set, each view is also
// saved there as a PNG (run under Xvfb to look at the pages).
#include "tests/fitness/body/widgets/BodyWindow.h"

#include "fitness/body/widgets/FrmExercise.h"
#include "fitness/body/widgets/FrmWeight.h"
#include "fitness/widgets/MyCalendar.h"

#include <QAbstractBarSeries>
#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace fitness;

namespace
{

// Does nothing unless BODY_SHOTS_DIR is set, so normal runs take no screenshots.
void shoot(const BodyWindow& w, const QString& name)
{
    const QString dir = qEnvironmentVariable("BODY_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    // Lets pending paints and chart updates settle before the window is grabbed.
    QApplication::processEvents();
    QTest::qWait(150);
    w.form->grab().save(dir + "/" + name + ".png");
}

// Returns the point count of one XY series of a chart, series 0 unless another is given.
qsizetype lineCount(const BodyWindow& w, const char* chart, int series = 0)
{
    QChart* c = w.child<QChartView>(chart)->chart();
    return static_cast<QXYSeries*>(c->series().at(series))->count();
}

// Counts marked cells in calendar rows 1 to 6 across all seven columns; row 0 is left out.
int markedDays(TMyCalendar* grid)
{
    int n = 0;
    for (int r = 1; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            n += grid->CellMarked(c, r) ? 1 : 0;
    return n;
}

} // namespace

TEST(MonthOfData, EveryChartAndTheGridShowThePlantedMonth)
{
    BodyWindow w;
    // The data must be on disk before start() so the pages load it.
    w.plantMonth();
    TForm1& form = w.start();

    w.select("Weight_Icon");
    // 31 days up to June 19, Sundays without a weight: 26 weights, 16 of them in June.
    EXPECT_EQ(lineCount(w, "History_Chart"), 26);
    EXPECT_EQ(markedDays(form.Calendar()), 16);
    QTest::mouseClick(w.child<QPushButton>("btnCalculate"), Qt::LeftButton);
    // Series 1 of the target chart has 31 points, days 0 to 30 at the default of 30 days.
    EXPECT_EQ(lineCount(w, "Target_Chart", 1), 31);
    shoot(w, "weight-target");
    auto* pages = w.child<QTabWidget>("pgWeight");
    pages->setCurrentIndex(1);
    shoot(w, "weight-history");
    pages->setCurrentIndex(2);
    QTest::mouseClick(w.child<QPushButton>("btnBMI"), Qt::LeftButton);
    shoot(w, "weight-bmi");

    w.select("Exercise_Icon");
    // Wednesdays and Saturdays carry no calories, so only part of June is marked.
    EXPECT_GT(markedDays(form.Calendar()), 10);
    shoot(w, "exercise-log");
    auto* exercise = w.child<QTabWidget>("pgExercise");
    exercise->setCurrentIndex(1);
    shoot(w, "exercise-activities");
    exercise->setCurrentIndex(2);
    const QBarSet* bars = static_cast<QAbstractBarSeries*>(
                              w.child<QChartView>("Week_Chart")->chart()->series().first())
                              ->barSets()
                              .first();
    int filled = 0;
    for (int i = 0; i < bars->count(); ++i)
        filled += bars->at(i) > 0 ? 1 : 0;
    // At least four of the week's bars must have calories.
    EXPECT_GE(filled, 4);
    shoot(w, "exercise-calories");
    exercise->setCurrentIndex(3);
    // Row 1, column 3 of the distance table must show a distance from the planted runs and rides.
    EXPECT_NE(w.child<QTableWidget>("grdDistance")->item(1, 3)->text(), "0 miles");
    shoot(w, "exercise-cardio");

    w.select("Heart_Icon");
    // The heart page marks no calendar days even with readings in June.
    EXPECT_EQ(markedDays(form.Calendar()), 0);
    shoot(w, "heart-table");
    auto* heart = w.child<QTabWidget>("pgHeart");
    heart->setCurrentIndex(1);
    shoot(w, "heart-score");
    heart->setCurrentIndex(2);
    // All 24 readings appear as systolic and heart-rate points.
    EXPECT_EQ(lineCount(w, "Pressure_Chart", 0), 24);
    EXPECT_EQ(lineCount(w, "Pressure_Chart", 2), 24);
    shoot(w, "heart-graph");
}

TEST(MonthOfData, EmptyDataShowsEmptyPlots)
{
    BodyWindow w;
    w.start();
    w.select("Weight_Icon");
    // With no file the history chart has no points rather than failing.
    EXPECT_EQ(lineCount(w, "History_Chart"), 0);
    w.child<QTabWidget>("pgWeight")->setCurrentIndex(1);
    shoot(w, "empty-weight-history");
    w.select("Exercise_Icon");
    w.child<QTabWidget>("pgExercise")->setCurrentIndex(2);
    shoot(w, "empty-exercise-calories");
    w.select("Heart_Icon");
    w.child<QTabWidget>("pgHeart")->setCurrentIndex(2);
    EXPECT_EQ(lineCount(w, "Pressure_Chart", 0), 0);
    shoot(w, "empty-heart-graph");
    EXPECT_TRUE(w.scripted.asked.isEmpty());
}
