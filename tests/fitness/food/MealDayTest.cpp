/*
 * Tests TMealDay, which holds one day's meal tables (Breakfast, Lunch, Dinner, Snack), the derived
 * Total and Sum tables, and a History table with one row per day of the year, all as GridTables.
 * LoadMealDay reads the files for a date and returns those it could not read. RecalcMealDay fills
 * Total and Sum and returns MealFigures (meal labels, bar percentages and fact texts). SaveMealDay
 * writes one file per meal named "Y<year>M<month>D<day>-<meal>.txt", a Treat file and
 * "<year>History.txt", then returns error texts. The Unsaved flag records pending changes and is
 * cleared only by a fully successful save.
 */
#include "fitness/food/MealDay.h"
#include "foundation/TextFile.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fitness;

namespace
{

struct Diary {
    QTemporaryDir dir;
    TMealDay day{dir.path() + "/"};
    // Every diary loads a day of a leap year unless given another date.
    explicit Diary(const QDate& date = QDate(2012, 6, 19)) { day.LoadMealDay(date); }
    QString path(const QString& name) const { return dir.path() + "/" + name; }
    void line(int meal, int row, const QStringList& cells)
    {
        day.table(meal).setRow(row, cells);
    }
};

} // namespace

// Blank rows between lines are skipped. Lines whose calories are empty, non-numeric ("abc") or
// negative add nothing. The day total is 300 + 700 = 1000, so the shares are 30%, 70% and 0%.
TEST(MealDay, MealLabelsGiveEachMealsShareOfTheDay)
{
    Diary d;
    d.line(TMealDay::Breakfast, 1, {"Oats", "200", "", "", ""});
    d.line(TMealDay::Breakfast, 3, {"Milk", "100", "", "", ""}); // an empty line between
    d.line(TMealDay::Lunch, 1, {"Pasta", "700", "", "", ""});
    d.line(TMealDay::Lunch, 2, {"Water", "", "", "", ""});       // a name alone adds nothing
    d.line(TMealDay::Dinner, 1, {"Soup", "abc", "-5", "", ""});  // not values either
    const MealFigures f = d.day.RecalcMealDay();
    EXPECT_EQ(f.mealLabels[TMealDay::Breakfast],
              QStringLiteral("Breakfast: 300 Calories or 30% of Day Total 1000 Calories"));
    EXPECT_EQ(f.mealLabels[TMealDay::Lunch],
              QStringLiteral("Lunch: 700 Calories or 70% of Day Total 1000 Calories"));
    EXPECT_EQ(f.mealLabels[TMealDay::Dinner],
              QStringLiteral("Dinner: 0 Calories or 0% of Day Total 1000 Calories"));
    // One bar per meal, Snack included.
    EXPECT_EQ(f.energyBars, (std::array<int, 4>{30, 70, 0, 0}));
    EXPECT_EQ(d.day.table(TMealDay::Total).row(1), (QStringList{"Breakfast", "300", "0", "0", "0"}));
    // Row 6 of Total holds the day total, with gram values followed by "g". The table has 8 rows.
    EXPECT_EQ(d.day.table(TMealDay::Total).row(6), (QStringList{"TOTAL", "1000", "0g", "0g", "0g"}));
    EXPECT_EQ(d.day.table(TMealDay::Total).rowCount(), 8);
}

// In the Sum row each nutrient's share comes from its energy: 4 kcal per gram of carbs and
// protein, 9 per gram of fat. Shares are truncated: 400/780 = 51.3% gives 51%, and 200/780 = 25.6%
// gives 25%.
TEST(MealDay, EnergySharesCountFatAtNineKilocaloriesAGram)
{
    const struct {
        const char *carbs, *protein, *fat;
        QStringList shares;
        const char *fatCalories, *fatPercent, *carbsPercent, *proteinPercent;
    } cases[] = {
        // 400 + 200 + 180 = 780 kcal
        {"100", "50", "20", {"TOTAL", "1200", "51%", "25%", "23%"}, "180", "30%", "33%", "100%"},
        {"0", "0", "65", {"TOTAL", "1200", "0%", "0%", "100%"}, "585", "100%", "0%", "0%"},
        {"", "", "0", {"TOTAL", "1200", "0%", "0%", "0%"}, "0", "0%", "0%", "0%"},
    };
    for (const auto& c : cases) {
        Diary d;
        d.line(TMealDay::Snack, 1, {"Bar", "1200", c.carbs, c.protein, c.fat});
        const MealFigures f = d.day.RecalcMealDay();
        EXPECT_EQ(d.day.table(TMealDay::Sum).row(1), c.shares) << c.fat;
        EXPECT_EQ(f.factFatCalories, QString::fromLatin1(c.fatCalories));
        EXPECT_EQ(f.factFatPercent, QString::fromLatin1(c.fatPercent));
        EXPECT_EQ(f.factCarbsPercent, QString::fromLatin1(c.carbsPercent));
        EXPECT_EQ(f.factProteinPercent, QString::fromLatin1(c.proteinPercent));
    }
    EXPECT_EQ(TMealDay::PercentText(29, 100), QStringLiteral("29%"));
    EXPECT_EQ(TMealDay::PercentText(5, 0), QStringLiteral("0%"));
}

TEST(MealDay, RowButtonsEmptyInPlaceAndMoveWithinTheTable)
{
    Diary d;
    GridTable& t = d.day.table(TMealDay::Lunch);
    for (int r = 1; r < t.rowCount(); ++r)
        t.setRow(r, {QStringLiteral("food %1").arg(r), QString::number(r), "", "", ""});
    // A copy is kept to prove the moves below at the table edges change nothing.
    const GridTable before = t;
    const int last = t.rowCount() - 1;

    // Row 1 cannot move up and the last row cannot move down; each call returns the row it was
    // given.
    EXPECT_EQ(d.day.MoveLineUp(TMealDay::Lunch, 1), 1);
    EXPECT_EQ(d.day.MoveLineDown(TMealDay::Lunch, last), last);
    EXPECT_EQ(t, before);

    // DeleteLine empties the line in place and does not shift the lines below.
    d.day.DeleteLine(TMealDay::Lunch, 3);
    EXPECT_EQ(t.row(3), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(t.cell(4, 0), QStringLiteral("food 4")); // the lines below stay
    EXPECT_EQ(t.rowCount(), before.rowCount());
    d.day.DeleteLine(TMealDay::Lunch, 0); // the header row stands for row 1
    EXPECT_EQ(t.cell(0, 0), QStringLiteral("Food"));
    EXPECT_EQ(t.cell(1, 0), QString());

    // Moving down swaps with the next row and returns its index.
    EXPECT_EQ(d.day.MoveLineDown(TMealDay::Lunch, 4), 5);
    EXPECT_EQ(t.cell(5, 0), QStringLiteral("food 4"));
    EXPECT_EQ(t.cell(4, 0), QStringLiteral("food 5"));
}

TEST(MealDay, PicksInsertAtRowOneOrReplaceTheirRow)
{
    Diary d;
    GridTable& t = d.day.table(TMealDay::Dinner);
    for (int r = 1; r <= 6; ++r)
        t.setRow(r, {QStringLiteral("food %1").arg(r), "10", "", "", ""});
    const MealLine apple{"Apples, raw, with skin", "52", "14", "0", "0"};

    // Inserting ignores the row argument and puts the pick at row 1, shifting the rest down. The
    // row count stays kMealRows + 1.
    d.day.PutPick(TMealDay::Dinner, apple, true, 5);
    EXPECT_EQ(t.rowCount(), TMealDay::kMealRows + 1);
    EXPECT_EQ(t.row(1), apple.cells());
    EXPECT_EQ(t.cell(2, 0), QStringLiteral("food 1"));
    EXPECT_EQ(t.cell(7, 0), QStringLiteral("food 6"));

    // Replacing overwrites only the given row (row 5) and marks the day unsaved.
    d.day.PutPick(TMealDay::Dinner, apple, false, 5);
    EXPECT_EQ(t.rowCount(), TMealDay::kMealRows + 1);
    EXPECT_EQ(t.row(5), apple.cells());
    EXPECT_EQ(t.cell(4, 0), QStringLiteral("food 3"));
    EXPECT_EQ(t.cell(6, 0), QStringLiteral("food 5"));
    EXPECT_TRUE(d.day.Unsaved());
}

// History row n is day n of the year. The graph runs from the shown day backwards, with x = 1 at
// the shown day, so day 3 gives (1, 1500).
TEST(MealDay, HistoryGraphRunsFromTheShownDayBack)
{
    Diary d(QDate(2012, 1, 3));
    GridTable& h = d.day.table(TMealDay::History);
    h.setCell(1, 1, "1000");
    h.setCell(2, 1, "2000");
    h.setCell(3, 1, "1500");
    h.setCell(200, 1, "1100");
    const HistoryGraph g = d.day.DrawHistoryGraph(7);
    // The average covers every filled History row, not just the graphed days: (1000 + 2000 + 1500
    // + 1100) / 4 = 1400. The point for row 200 is still left out of dayPoints.
    EXPECT_EQ(g.average, 1400);
    EXPECT_EQ(g.dayPoints, (QList<QPointF>{{1, 1500}, {2, 2000}, {3, 1000}}));
    EXPECT_EQ(g.averagePoints, (QList<QPointF>{{1, 1400}, {2, 1400}, {3, 1400}}));

    // Seven days back from March 1 (day 61 of 2012) is rows 61 .. 54: eight rows; a day
    // without a value gives no point but still counts.
    Diary march(QDate(2012, 3, 1));
    GridTable& m = march.day.table(TMealDay::History);
    // Rows 50 to 53 also hold values but lie outside the window.
    for (int r = 50; r <= 61; ++r)
        m.setCell(r, 1, r == 60 ? "" : "100");
    const HistoryGraph week = march.day.DrawHistoryGraph(7);
    ASSERT_EQ(week.dayPoints.size(), 7);
    EXPECT_EQ(week.dayPoints.first(), QPointF(1, 100));
    EXPECT_EQ(week.dayPoints[1], QPointF(3, 100));
    EXPECT_EQ(week.dayPoints.last(), QPointF(8, 100));
}

TEST(MealDay, SavingWritesTheDayFilesTheTreatFileAndTheHistory)
{
    Diary d;
    d.line(TMealDay::Breakfast, 1, {"Toast, white", "100", "20", "5", "2"});
    d.day.SetUnsaved(true);
    d.day.RecalcMealDay();
    // Saving clears Unsaved. Files use CRLF line endings and quote fields that contain spaces or
    // commas.
    EXPECT_TRUE(d.day.SaveMealDay().isEmpty());
    EXPECT_FALSE(d.day.Unsaved());
    // The Treat file holds the header and the Sum TOTAL row. Energy from 20 g carbs, 5 g protein
    // and 2 g fat is 80 + 20 + 18 = 118 kcal, so the truncated shares are 67%, 16% and 15%.
    EXPECT_EQ(readBytes(d.path("Y2012M6D19-Treat.txt")),
              QByteArray("Food,Calories,\"Carbs g\",\"Prot g\",\"Fat g\"\r\n"
                         "TOTAL,100,67%,16%,15%\r\n"));
    const QByteArray breakfast = readBytes(d.path("Y2012M6D19-Breakfast.txt"));
    EXPECT_TRUE(breakfast.startsWith("Food,Calories,\"Carbs g\",\"Prot g\",\"Fat g\"\r\n"
                                     "\"Toast, white\",100,20,5,2\r\n,,,,\r\n"));
    // Every meal row is written, blank ones as four commas, giving 25 line endings including the
    // header.
    EXPECT_EQ(breakfast.count("\r\n"), 25);
    for (const char* meal : {"Lunch", "Dinner", "Snack"})
        EXPECT_TRUE(QFile::exists(d.path(QStringLiteral("Y2012M6D19-%1.txt").arg(meal))));

    const QStringList history = TextFile::readLines(d.path("2012History.txt"));
    // The header plus 366 day rows. This day's row is day 171 of the leap year.
    ASSERT_EQ(history.size(), 367); // a leap year: December 31 has its row
    EXPECT_EQ(history[0], QStringLiteral("Date,Calories,\"Carbs g\",\"Prot g\",\"Fat g\""));
    EXPECT_EQ(history[1], QStringLiteral("\"January 1\",,,,"));
    EXPECT_EQ(history[171], QStringLiteral("\"June 19\",100,20,5,2"));

    // Another day of the year loads what was written.
    TMealDay other(d.dir.path() + "/");
    other.LoadMealDay(QDate(2012, 6, 20));
    EXPECT_EQ(other.table(TMealDay::History).cell(171, 1), QStringLiteral("100"));
    EXPECT_EQ(other.table(TMealDay::Breakfast).cell(1, 0), QString());
    other.LoadMealDay(QDate(2012, 6, 19));
    EXPECT_EQ(other.table(TMealDay::Breakfast).cell(1, 0), QStringLiteral("Toast, white"));
    // The first empty breakfast row after Toast in row 1.
    EXPECT_EQ(other.FirstFreeBreakfastRow(), 2);
}

TEST(MealDay, UnreadableFilesAreNeverWrittenOverAndFailuresNameTheFile)
{
    Diary d;
    // A folder where a file should be cannot be read, even by root.
    QDir().mkpath(d.path("Y2012M6D20-Lunch.txt"));
    const QStringList unreadable = d.day.LoadMealDay(QDate(2012, 6, 20));
    EXPECT_EQ(unreadable, QStringList{d.path("Y2012M6D20-Lunch.txt")});

    QStringList attempted;
    // Records each save attempt and makes the Snack file fail at the flush step.
    TextFile::setSaveFaultHook([&](const QString& path) -> std::optional<TextFile::SaveFault> {
        attempted << path;
        if (path.endsWith("Snack.txt"))
            return TextFile::SaveFault{TextFile::SaveStep::Flush, TextFile::diskFullError()};
        return std::nullopt;
    });
    d.day.SetUnsaved(true);
    const QStringList errors = d.day.SaveMealDay();
    TextFile::setSaveFaultHook({});
    // The unreadable Lunch file is never attempted, while the other meals still are.
    EXPECT_FALSE(attempted.contains(d.path("Y2012M6D20-Lunch.txt")));
    EXPECT_TRUE(attempted.contains(d.path("Y2012M6D20-Breakfast.txt")));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(d.path("Y2012M6D20-Snack.txt"))) << errors[0].toStdString();
    EXPECT_TRUE(d.day.Unsaved()); // still to be saved
}
