/*
 * Checks the weight arithmetic and the weight log's files. ComputeBMI, PlanText, PlanTarget and
 * GoalAfterWeight are run over tables of cases with known results. TWeightLog is driven through
 * OpenMonthFile, OpenDate, SaveDay and ClearDay in a fresh temporary directory per test, and the
 * tests read the year text file and the month ini file back exactly. TextFile's save-fault hook
 * simulates disk failures, and the fixture resets it after each test so a hook never carries over.
 */
#include "fitness/body/WeightLog.h"
#include "foundation/TextFile.h"
#include "tests/support/LocaleGuard.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fitness;

TEST(WeightBmi, IndexCategoryAndArrowFromTheBoxes)
{
    // One row per case: the units letter, height and weight in that system, then the expected
    // whole index and category text.
    struct Case {
        const char* units;
        double height;
        double weight;
        int bmi;
        const char* text;
    };
    // The metric rows use 170 cm, which is 2.89 m². 73.7 kg gives 25.5 yet expects 25, so the
    // index is cut, not rounded. 72.3 kg (25.02) is still Ideal while 75.2 kg (26.02) is Over. 100
    // cm with 120 kg gives 120, with no category word after the marker.
    const Case cases[] = {
        {"I", 72, 180, 24, "> Ideal weight"},    {"M", 170, 70, 24, "> Ideal weight"},
        {"M", 170, 72.3, 25, "> Ideal weight"},  {"M", 170, 73.7, 25, "> Ideal weight"},
        {"M", 170, 75.2, 26, "> Over weight"},   {"M", 170, 40, 13, "> Starving"},
        {"M", 170, 50, 17, "> Anorexic"},        {"M", 170, 90, 31, "> Obese"},
        {"M", 170, 120, 41, "> Morbidly Obese"}, {"M", 100, 120, 120, "> "},
    };
    for (const Case& c : cases) {
        // Labels a failing row with its units and numbers, since every row otherwise reports
        // alike.
        SCOPED_TRACE(QString("%1 %2/%3").arg(c.units).arg(c.height).arg(c.weight).toStdString());
        const BmiResult r = ComputeBMI(c.height, c.weight, QString::fromLatin1(c.units));
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.bmi, c.bmi);
        EXPECT_EQ(r.categoryText, QString::fromLatin1(c.text));
    }
    // 182.88 cm and 81.6466 kg place the arrow at top 256 - 48, left 77 + 8.
    const BmiResult imperial = ComputeBMI(72, 180, "I");
    EXPECT_EQ(imperial.arrowTop, 208);
    EXPECT_EQ(imperial.arrowLeft, 85);
    // A height of 0 gives no index: the step ends without showing anything.
    EXPECT_FALSE(ComputeBMI(0, 70, "M").ok);
}

TEST(WeightPlan, SentencesKeepTheirTrailingSpacesAndCountPoundsOfCalories)
{
    struct Case {
        const char* units;
        double weight;
        double goal;
        const char* first; // nullptr: the first line keeps its text
        const char* calories;
    };
    // 200 to 190 over 30 days is 10/30 = 0.33, shown as 0.3 a day. The pound deficit is 10 × 3500
    // / 30 = 1166.7, cut to 1166. The metric row matches 10 × 2.2 × 3500 / 30 = 2566.7. Gaining 30
    // lbs in 30 days is 1.0 a day and 3500 Calories.
    const Case cases[] = {
        {"I", 200, 190, "You need to loose 0.3 lbs/day ",
         "... you need a deficit of 1166 Calories/day"},
        {"M", 200, 190, "You need to loose 0.3 kg/day ",
         "... you need a deficit of 2566 Calories/day"},
        {"I", 150, 180, "You need to gain 1.0 lbs/day ", " ..eat at an extra 3500 Calories/day"},
        {"I", 150, 150, nullptr, " Congratulations, you have achieved your weight goal!!!!"},
        // Any letter but "M" keeps pounds for the calories, while the unit name is kg.
        {"X", 200, 190, "You need to loose 0.3 kg/day ",
         "... you need a deficit of 1166 Calories/day"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        // 30 is the number of days to the goal in every row.
        const PlanLines lines = PlanText(c.weight, c.goal, 30, QString::fromLatin1(c.units));
        // An equal weight and goal leaves the optional first line empty, so only the
        // congratulation line is compared.
        if (c.first)
            EXPECT_EQ(lines.first, QString::fromLatin1(c.first));
        else
            EXPECT_FALSE(lines.first.has_value());
        EXPECT_EQ(lines.calories, QString::fromLatin1(c.calories));
    }
}

TEST(WeightPlan, TargetRunsOneDayAPointFromNowAndGoalRises)
{
    // A fixed now keeps the expected dates exact.
    const QDateTime now(QDate(2012, 6, 19), QTime(10, 30));
    // 10 lbs over 10 days is one pound a day, with one point per day from day 0 to day 10, hence
    // 11 level and 11 projection points.
    const TargetSeries s = PlanTarget(200, 190, 10, now);
    ASSERT_EQ(s.level.size(), 11);
    ASSERT_EQ(s.projection.size(), 11);
    EXPECT_EQ(s.level.first(), (DatePoint{now, 200}));
    EXPECT_EQ(s.level.last().x, now.addDays(10));
    // The projection's first point is already one day's loss below 200, and index 9 reaches the
    // goal of 190.
    EXPECT_DOUBLE_EQ(s.projection.first().y, 199);
    EXPECT_DOUBLE_EQ(s.projection.at(9).y, 190);
    // Points below -1 are left out.
    EXPECT_EQ(PlanTarget(2, 0, 2, now).projection.size(), 2);

    // A goal more than 5 below the weight is raised to weight − 5. Goals within 5 (196, 195) stay
    // as given.
    EXPECT_DOUBLE_EQ(GoalAfterWeight(200, 150), 195);
    EXPECT_DOUBLE_EQ(GoalAfterWeight(200, 196), 196);
    EXPECT_DOUBLE_EQ(GoalAfterWeight(200, 195), 195);
}

namespace
{

// Each test gets its own temporary directory, removed with the fixture.
class WeightLogTest : public ::testing::Test
{
  protected:
    // Clears any save-fault hook a test installed, so later tests write normally even when an
    // assertion ends a test before its own reset.
    void TearDown() override { TextFile::setSaveFaultHook({}); }
    // Has a trailing slash so file names can be appended directly.
    QString dir() const { return tmp.path() + "/"; }
    QTemporaryDir tmp;
};

} // namespace

TEST_F(WeightLogTest, AYearWithoutFileShowsNoWeightAndAnEmptyHistory)
{
    // The zero row and the unreadable "abc" row must both be left out of the history.
    writeBytes(dir() + "2011.txt",
               "Weight,Hours,Minutes\r\n\"January 1\",180.5\r\n"
               "\"January 2\",0.0\r\n\"January 3\",abc\r\n\"January 4\",179\r\n");
    TWeightLog log(dir());
    log.OpenDate(QDate(2011, 1, 1));
    EXPECT_DOUBLE_EQ(log.Weight(), 180.5);
    // History points sit at midnight of their day.
    EXPECT_EQ(log.History(), (QList<DatePoint>{{QDateTime(QDate(2011, 1, 1), QTime(0, 0)), 180.5},
                                               {QDateTime(QDate(2011, 1, 4), QTime(0, 0)), 179}}));

    // 2013 has no file, so the defaults are shown without creating one.
    log.OpenDate(QDate(2013, 1, 1));
    EXPECT_DOUBLE_EQ(log.Weight(), 0);
    EXPECT_TRUE(log.History().isEmpty());
    EXPECT_DOUBLE_EQ(log.Goal(), 150);
    // The table has a header row plus 365 days: row 0 is the header and row 365 is the last day.
    EXPECT_EQ(log.YearTable().rowCount(), 366);
    EXPECT_EQ(log.YearTable().cell(0, 0), "Weight");
    EXPECT_EQ(log.YearTable().cell(365, 0), "December 31");
    EXPECT_FALSE(QFile::exists(dir() + "2013.txt")); // opening writes nothing
}

TEST_F(WeightLogTest, GoalAndWeightRoundTripThroughTheMonthAndYearFiles)
{
    {
        TWeightLog log(dir());
        log.OpenMonthFile(QDate(2012, 6, 1));
        log.OpenDate(QDate(2012, 6, 19));
        // One save writes both the month ini (the day's weight and the goal) and the year file.
        EXPECT_TRUE(log.SaveDay(180.5, 145.5).ok());
    }
    EXPECT_EQ(readBytes(dir() + "Y2012M6.ini"), "[M6]\r\nD19=180.5\r\nGoal=145.5\r\n");
    EXPECT_EQ(TextFile::readLines(dir() + "2012.txt").at(171), "\"June 19\",180.5,,,,,,,,");

    TWeightLog again(dir());
    // Any day of June opens the same month file, Y2012M6.ini.
    again.OpenMonthFile(QDate(2012, 6, 3));
    again.OpenDate(QDate(2012, 6, 19));
    EXPECT_DOUBLE_EQ(again.Goal(), 145.5);
    EXPECT_DOUBLE_EQ(again.Weight(), 180.5);
    // Changed compares against the saved weight and goal, so a goal differing by 0.1 counts.
    EXPECT_FALSE(again.Changed(180.5, 145.5));
    EXPECT_TRUE(again.Changed(180.5, 145.4));
    // ClearDay zeroes the cell in memory, so the saved values no longer match.
    again.ClearDay();
    EXPECT_EQ(again.YearTable().cell(171, 1), "0");
    EXPECT_TRUE(again.Changed(180.5, 145.5));
    // Another month of the same run reads its own section of the start-up month file.
    again.OpenDate(QDate(2012, 7, 2));
    // July has no section in that file, so the default goal of 150 comes back.
    EXPECT_DOUBLE_EQ(again.Goal(), 150);
}

TEST_F(WeightLogTest, CommaLocaleWritesCommasAndReadsPointFiles)
{
    // Restores the previous locale when the test ends.
    LocaleGuard de(QLocale(QLocale::German, QLocale::Germany));
    // Made under a point locale.
    writeBytes(dir() + "Y2012M6.ini", "[M1]\r\nGoal=145.5\r\n");
    writeBytes(dir() + "2012.txt", "Weight,Hours,Minutes\r\n\"Januar 1\",80.5\r\n");
    TWeightLog log(dir());
    log.OpenMonthFile(QDate(2012, 6, 1));
    log.OpenDate(QDate(2012, 1, 1));
    // Point-decimal text still parses under the comma locale.
    EXPECT_DOUBLE_EQ(log.Goal(), 145.5);
    EXPECT_DOUBLE_EQ(log.Weight(), 80.5);
    EXPECT_EQ(log.History().size(), 1);
    log.OpenDate(QDate(2012, 6, 19));
    EXPECT_TRUE(log.SaveDay(80.5, 75.5).ok());
    // New values are written with the locale's comma.
    EXPECT_EQ(IniFile(dir() + "Y2012M6.ini").readString("M6", "Goal", ""), "75,5");
    EXPECT_EQ(log.YearTable().cell(171, 1), "80,5");
}

TEST_F(WeightLogTest, DecemberThirtyFirstOfALeapYearGetsItsRow)
{
    // An older file of 366 lines: December 30 is its last row.
    QByteArray old = "Weight,Hours,Minutes\r\n";
    // Only the last of the 365 rows carries a value.
    for (int r = 1; r <= 365; ++r)
        old += r == 365 ? "\"December 30\",171.0,,,,,,,,\r\n" : ",,,,,,,,,\r\n";
    writeBytes(dir() + "2012.txt", old);
    TWeightLog log(dir());
    log.OpenDate(QDate(2012, 12, 31));
    // The missing row reads as no weight rather than failing.
    EXPECT_DOUBLE_EQ(log.Weight(), 0);
    EXPECT_TRUE(log.SaveDay(170, 150).ok());
    const QStringList lines = TextFile::readLines(dir() + "2012.txt");
    // The save adds a 367th line instead of overwriting December 30.
    ASSERT_EQ(lines.size(), 367);
    EXPECT_EQ(lines.at(365), "\"December 30\",171.0,,,,,,,,");
    EXPECT_EQ(lines.at(366), "\"December 31\",170.0,,,,,,,,");
    log.OpenDate(QDate(2012, 12, 31));
    EXPECT_DOUBLE_EQ(log.Weight(), 170);
}

TEST_F(WeightLogTest, FailedWritesAreReportedByFileAndUnreadableYearsAreNeverWritten)
{
    TWeightLog log(dir());
    log.OpenMonthFile(QDate(2012, 6, 1));
    log.OpenDate(QDate(2012, 6, 19));
    // Fails only the year file, and only at the flush step.
    TextFile::setSaveFaultHook([&](const QString& path) -> std::optional<TextFile::SaveFault> {
        if (path.endsWith("2012.txt"))
            return TextFile::SaveFault{TextFile::SaveStep::Flush, "No space left on device"};
        return std::nullopt;
    });
    const SaveReport report = log.SaveDay(180, 150);
    EXPECT_EQ(report.errors,
              QStringList{"Could not save " + dir() + "2012.txt: No space left on device"});
    // A failed save leaves no file behind.
    EXPECT_FALSE(QFile::exists(dir() + "2012.txt"));
    EXPECT_TRUE(log.Changed(180, 150)); // still to be saved
    TextFile::setSaveFaultHook({});

    // A year file that is there but cannot be read is left alone.
    QDir().mkpath(dir() + "2014.txt");
    QStringList attempted;
    // Records every path handed to a save, to show the refused year is never attempted.
    TextFile::setSaveFaultHook([&](const QString& path) -> std::optional<TextFile::SaveFault> {
        attempted << path;
        return std::nullopt;
    });
    log.OpenDate(QDate(2014, 3, 1));
    const SaveReport refused = log.SaveDay(175, 150);
    EXPECT_EQ(refused.errors, QStringList{UnreadableText(dir() + "2014.txt")});
    EXPECT_FALSE(attempted.contains(dir() + "2014.txt"));
    // The directory is left untouched.
    EXPECT_TRUE(QFileInfo(dir() + "2014.txt").isDir());
}
