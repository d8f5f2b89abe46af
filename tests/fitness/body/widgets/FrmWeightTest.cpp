#include "tests/fitness/body/widgets/BodyWindow.h"

#include "fitness/MonthGrid.h"
#include "fitness/body/widgets/BmiPicture.h"
#include "fitness/body/widgets/FrmWeight.h"
#include "fitness/widgets/LinkLabel.h"
#include "fitness/widgets/MyCalendar.h"
#include "foundation/IniFile.h"
#include "foundation/TextFile.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace fitness;

namespace
{

// Counts the points of the chart's first series.
int historyPoints(const BodyWindow& w)
{
    auto* view = w.child<QChartView>("History_Chart");
    return static_cast<int>(static_cast<QLineSeries*>(view->chart()->series().first())->count());
}

// Uses the calendar's shown year and month, so it answers only for the month on screen.
bool marked(TMyCalendar* grid, int day)
{
    int c = 0;
    int r = 0;
    MonthGrid::CellOfDay(grid->Year(), grid->Month(), day, &c, &r);
    return grid->CellMarked(c, r);
}

// Focus and select-all come first so the typed text replaces the value instead of adding to it.
void typeInto(QAbstractSpinBox* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

} // namespace

TEST(FrmWeight, OpensTheDayWithItsUnitsAndMarksDaysWithAWeight)
{
    BodyWindow w;
    QDir().mkpath(w.weightDir());
    QByteArray year = "Weight,Hours,Minutes\r\n";
    for (int row = 1; row <= 366; ++row)
        year += row == 170 ? "\"June 18\",72.5\r\n" : row == 172 ? "\"June 20\",0.0\r\n" : ",\r\n";
    writeBytes(w.weightDir() + "2012.txt", year);
    TForm1& form = w.start();
    w.select("Weight_Icon");
    EXPECT_EQ((w.in<TfrmWeight, QLabel>("lblDate")->text()), "Tuesday, June 19, 2012");
    auto* weight = w.child<QDoubleSpinBox>("ui_weight");
    // June 19 has no value in its row, so the box shows 0.
    EXPECT_EQ(weight->value(), 0);
    EXPECT_EQ(w.child<QDoubleSpinBox>("ui_goal")->value(), 150);
    EXPECT_EQ(w.child<QSpinBox>("ui_days")->value(), 30);
    // With no saved settings the page starts in inches and pounds, with a goal of 150 over 30
    // days.
    EXPECT_EQ(w.child<QSpinBox>("ui_height")->value(), 72);
    EXPECT_EQ(w.child<QLabel>("lblWeightUnit")->text(), "lbs");
    EXPECT_EQ(w.child<QLabel>("lblHeightUnit")->text(), "inches");
    EXPECT_TRUE(w.child<QLabel>("lblPlan1")->isHidden());
    // Only June 18 is a history point; the zero of June 20 is dropped.
    EXPECT_EQ(historyPoints(w), 1);
    EXPECT_TRUE(marked(form.Calendar(), 18));
    EXPECT_FALSE(marked(form.Calendar(), 20));
    EXPECT_FALSE(marked(form.Calendar(), 19));

    QTest::mouseClick(w.child<TLinkLabel>("ArrowLeft"), Qt::LeftButton);
    EXPECT_EQ(weight->value(), 72.5);
    EXPECT_EQ((w.in<TfrmWeight, QLabel>("lblDate")->text()), "Monday, June 18, 2012");
    // Only looking writes nothing.
    EXPECT_FALSE(QFile::exists(w.weightDir() + "Y2012M6.ini"));
    EXPECT_TRUE(w.scripted.asked.isEmpty());
}

TEST(FrmWeight, TypingAWeightSavesItRaisesTheGoalAndMarksTheDay)
{
    BodyWindow w;
    TForm1& form = w.start();
    w.select("Weight_Icon");
    // The final 200 leaves a goal 5 below it, as GoalAfterWeight does.
    typeInto(w.child<QDoubleSpinBox>("ui_weight"), "200");
    EXPECT_EQ(w.child<QDoubleSpinBox>("ui_goal")->value(), 195);
    // The ini keeps one decimal, as in "195.0".
    EXPECT_EQ(IniFile(w.weightDir() + "Y2012M6.ini").readString("M6", "Goal", ""), "195.0");
    EXPECT_EQ(IniFile(w.weightDir() + "Y2012M6.ini").readString("M6", "D19", ""), "200.0");
    EXPECT_EQ(TextFile::readLines(w.weightDir() + "2012.txt").at(171), "\"June 19\",200.0,,,,,,,,");
    EXPECT_TRUE(marked(form.Calendar(), 19));

    // The plan follows once asked for.
    QTest::mouseClick(w.child<QPushButton>("btnCalculate"), Qt::LeftButton);
    EXPECT_FALSE(w.child<QLabel>("lblPlan1")->isHidden());
    // 5 lbs over 30 days is 0.17, shown as 0.2, and 5 × 3500 / 30 = 583.3 gives 583.
    EXPECT_EQ(w.child<QLabel>("lblPlan1")->text(), "You need to loose 0.2 lbs/day ");
    EXPECT_EQ(w.child<QLabel>("lblPlan2")->text(), "... you need a deficit of 583 Calories/day");
    auto* target = w.child<QChartView>("Target_Chart");
    EXPECT_FALSE(target->isHidden());
    EXPECT_EQ(target->chart()->series().size(), 2);

    // "clear" empties the day; the next day's hand-over writes it.
    QTest::mouseClick((w.in<TfrmWeight, TLinkLabel>("lblClear")), Qt::LeftButton);
    EXPECT_EQ(w.child<QDoubleSpinBox>("ui_weight")->value(), 0);
    EXPECT_FALSE(marked(form.Calendar(), 19));
    // Leaving the day writes the cleared value as 0.0.
    QTest::mouseClick(w.child<TLinkLabel>("ArrowRight"), Qt::LeftButton);
    EXPECT_EQ(TextFile::readLines(w.weightDir() + "2012.txt").at(171), "\"June 19\",0.0,,,,,,,,");
    EXPECT_TRUE(w.scripted.asked.isEmpty());
}

TEST(FrmWeight, BmiPlacesTheArrowAndTheHeightIsKeptAtExit)
{
    BodyWindow w;
    TForm1& form = w.start();
    w.select("Weight_Icon");
    w.child<QTabWidget>("pgWeight")->setCurrentIndex(2);
    typeInto(w.child<QDoubleSpinBox>("ui_weight"), "180");
    QTest::mouseClick(w.child<QPushButton>("btnBMI"), Qt::LeftButton);
    EXPECT_EQ(w.child<QLabel>("lblBMI")->text(), "24");
    EXPECT_EQ(w.child<QLabel>("lblCategory")->text(), "> Ideal weight");
    // 72 in and 180 lbs give index 24 and the same arrow as ComputeBMI(72, 180, "I").
    EXPECT_EQ(w.page<TfrmWeight>()->BmiPicture()->Arrow(), QPoint(85, 208));

    // The new height reaches the BMI section of the program ini at Exit.
    typeInto(w.child<QSpinBox>("ui_height"), "70");
    ASSERT_TRUE(form.Exit());
    EXPECT_EQ(IniFile(w.iniPath()).readString("BMI", "Height", ""), "70");
}

TEST(FrmWeight, AFailedSaveIsReportedAndTheDayStaysOnScreen)
{
    BodyWindow w;
    TForm1& form = w.start();
    w.select("Weight_Icon");
    // Fails every write of the weight year file.
    TextFile::setSaveFaultHook([](const QString& path) -> std::optional<TextFile::SaveFault> {
        if (path.endsWith("2012.txt"))
            return TextFile::SaveFault{TextFile::SaveStep::Write, "Input/output error"};
        return std::nullopt;
    });
    typeInto(w.child<QDoubleSpinBox>("ui_weight"), "18");
    // Every keystroke's save fails with the same message.
    typeInto(w.child<QDoubleSpinBox>("ui_weight"), "180");
    // Shown once while it keeps failing the same way.
    EXPECT_EQ(w.scripted.texts(),
              QStringList{"Could not save " + w.weightDir() + "2012.txt: Input/output error"});

    QTest::mouseClick(w.child<TLinkLabel>("ArrowRight"), Qt::LeftButton);
    // The move is refused, so the unsaved 180 stays on June 19.
    EXPECT_EQ(w.child<QDoubleSpinBox>("ui_weight")->value(), 180);
    EXPECT_EQ(w.page<TfrmWeight>()->Log().OpenDay(), QDate(2012, 6, 19));
    // Exit is refused while the day cannot be saved.
    EXPECT_FALSE(form.Exit());
    EXPECT_EQ(w.scripted.asked.size(), 2);

    TextFile::setSaveFaultHook({});
    EXPECT_TRUE(form.Exit());
    // With the hook cleared, Exit saves the pending 180.
    EXPECT_EQ(TextFile::readLines(w.weightDir() + "2012.txt").at(171), "\"June 19\",180.0,,,,,,,,");
}
