/*
 * Tests TFridge, the model behind the fridge dialog. It keeps a set of shelf tables, each a
 * GridTable saved to its own "Fridge-<shelf>.txt" file in the directory given at construction,
 * plus a search table at index TFridge::kSearch. Row 0 of every table is a header, and food lines
 * start at row 1. The tests cover shelf titles and file names, searching across shelves, choosing
 * a line scaled by an amount, the row buttons, and saving and loading, including a shelf file that
 * cannot be read.
 */
#include "fitness/food/Fridge.h"
#include "foundation/TextFile.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fitness;

namespace
{

// These are table indexes, not positions in ShelfList, which has 25 entries including empty ones;
// the entry "Vegetables" maps to table 8. Their file names show 9 is Dairy, 16 Other and 17
// Drinks.
constexpr int kDairy = 9;
constexpr int kOther = 16;
constexpr int kDrinks = 17;

// dir is declared before fridge, so the directory exists when fridge is built from its path.
struct Fridge {
    QTemporaryDir dir;
    TFridge fridge{dir.path() + "/"};
    QString path(const QString& name) const { return dir.path() + "/" + name; }
};

} // namespace

TEST(Fridge, ShelvesHaveTheirTitlesFilesAndListEntries)
{
    Fridge f;
    // File names follow the shelf title as spelled, "Vegtable" included.
    EXPECT_EQ(f.fridge.ShelfPath(8), f.path("Fridge-Vegtable.txt"));
    EXPECT_EQ(f.fridge.ShelfPath(4), f.path("Fridge-Bread.txt"));
    // A header row is "<title> foods" followed by the five column headings.
    EXPECT_EQ(f.fridge.table(12).row(0),
              (QStringList{"Nut foods", "Amount", "Calories", "Carbs g", "Prot g", "Fat g"}));
    EXPECT_EQ(f.fridge.table(TFridge::kSearch).cell(0, 0), "Search foods");
    EXPECT_EQ(TFridge::ShelfList().size(), 25);
    EXPECT_EQ(TFridge::ShelfOfEntry("Vegetables"), 8);
    EXPECT_EQ(TFridge::ShelfOfEntry("Drinks"), kDrinks);
    EXPECT_EQ(TFridge::ShelfOfEntry(""), -1);
}

// Matching ignores case and finds the keyword anywhere in the name.
TEST(Fridge, SearchCopiesMatchingLinesShelfByShelf)
{
    Fridge f;
    f.fridge.table(kDrinks).setRow(1, {"Milkshake", "1 glass", "350", "50", "9", "12"});
    f.fridge.table(kDairy).setRow(3, {"skim milk", "1 cup", "83", "12", "8", "0"});
    f.fridge.table(kOther).setRow(1, {"Bread", "1 slice", "80", "", "", ""});
    f.fridge.SearchFridge("MILK");
    const GridTable& found = f.fridge.table(TFridge::kSearch);
    // Results follow shelf order, so the dairy line (table 9) comes before the drinks line (table
    // 17) even though it was set later. The header plus two matches make 3 rows.
    ASSERT_EQ(found.rowCount(), 3);
    EXPECT_EQ(found.row(1), (QStringList{"skim milk", "1 cup", "83", "12", "8", "0"}));
    EXPECT_EQ(found.cell(2, 0), "Milkshake");

    // No match and an empty keyword both leave only the header and one blank row.
    for (const char* keyword : {"cheese", ""}) {
        f.fridge.SearchFridge(keyword);
        EXPECT_EQ(f.fridge.table(TFridge::kSearch).rowCount(), 2) << keyword;
        EXPECT_EQ(f.fridge.table(TFridge::kSearch).cell(0, 0), "Search foods");
        EXPECT_EQ(f.fridge.table(TFridge::kSearch).row(1), QStringList(6, QString()));
    }
}

// Only calories are scaled by the amount; carbs, protein and fat are copied as written, so "17.5"
// stays "17.5".
TEST(Fridge, ChosenCaloriesScaleByTheAmountOtherValuesStayAsWritten)
{
    Fridge f;
    GridTable& dairy = f.fridge.table(kDairy);
    dairy.setRow(1, {"Yogurt", "1 cup", "150", "17.5", "8", "4"});
    dairy.setRow(2, {"Yogurt", "1 pot", "75", "9", "4", "2"});
    dairy.setRow(3, {"Cream", "1 tbsp", "lots", "1", "0", "5"});

    // The amount must be set before the line is selected, since selecting works out the choice.
    f.fridge.SetAmount(2);
    f.fridge.SelectFridgeLine(kDairy, 1);
    EXPECT_EQ(f.fridge.Choice().name, "Yogurt");
    EXPECT_EQ(f.fridge.Choice().calories, "300");
    EXPECT_EQ(f.fridge.Choice().carbs, "17.5");
    EXPECT_EQ(f.fridge.Choice().protein, "8");
    EXPECT_EQ(f.fridge.Choice().fat, "4");

    // The second line of the same name gives its own values.
    f.fridge.SetAmount(1.5);
    f.fridge.SelectFridgeLine(kDairy, 2);
    EXPECT_EQ(f.fridge.Choice().calories, "112"); // 112.5
    EXPECT_EQ(f.fridge.Choice().carbs, "9");

    // Calories that are not a number count as zero.
    f.fridge.SelectFridgeLine(kDairy, 3);
    EXPECT_EQ(f.fridge.Choice().calories, "0");
    f.fridge.ClearChoice();
    EXPECT_EQ(f.fridge.Choice().name, QString());
}

TEST(Fridge, RowButtonsAddDeleteAndMoveLines)
{
    Fridge f;
    GridTable& t = f.fridge.table(0);
    for (int r = 1; r < t.rowCount(); ++r)
        t.setRow(r, {QStringLiteral("food %1").arg(r), "", "", "", "", ""});
    const int rows = t.rowCount();

    // AddRow puts a blank line below the given row and returns the new row's index; the table
    // grows by one.
    EXPECT_EQ(f.fridge.AddRow(0, 1), 2);
    EXPECT_EQ(t.rowCount(), rows + 1);
    EXPECT_EQ(t.cell(1, 0), "food 1");
    EXPECT_EQ(t.row(2), QStringList(6, QString()));
    EXPECT_EQ(t.cell(3, 0), "food 2");

    // DeleteRow shifts the lines below up and appends a blank line, so the row count stays the
    // same.
    f.fridge.DeleteRow(0, 2);
    EXPECT_EQ(t.rowCount(), rows + 1);
    EXPECT_EQ(t.cell(2, 0), "food 2");
    EXPECT_EQ(t.row(rows), QStringList(6, QString()));

    const int last = t.rowCount() - 1;
    t.setRow(last, {"last", "", "", "", "", ""});
    // Deleting the last row only blanks it.
    f.fridge.DeleteRow(0, last);
    EXPECT_EQ(t.row(last), QStringList(6, QString()));
    EXPECT_EQ(t.rowCount(), rows + 1);

    // Row 1 cannot move above the header, so MoveUp returns 1 unchanged. MoveDown swaps rows 1 and
    // 2 and returns 2.
    EXPECT_EQ(f.fridge.MoveUp(0, 1), 1);
    EXPECT_EQ(f.fridge.MoveDown(0, 1), 2);
    EXPECT_EQ(t.cell(2, 0), "food 1");
}

TEST(Fridge, LinesSurviveAReopenAndUnreadableShelvesAreKept)
{
    Fridge f;
    f.fridge.LoadShelves();
    f.fridge.table(kOther).setRow(1, {"Protein bar", "1 bar", "200", "20", "20", "8"});
    f.fridge.table(kDrinks).setRow(2, {"Orange juice", "1 glass", "110", "26", "2", "0"});
    // SaveShelves and LoadShelves return the paths or messages that failed; an empty list means
    // every file succeeded.
    EXPECT_TRUE(f.fridge.SaveShelves().isEmpty());
    EXPECT_TRUE(QFile::exists(f.path("Fridge-Other.txt")));

    TFridge again(f.dir.path() + "/");
    EXPECT_TRUE(again.LoadShelves().isEmpty());
    EXPECT_EQ(again.table(kOther).cell(1, 0), "Protein bar");
    EXPECT_EQ(again.table(kDrinks).row(2),
              (QStringList{"Orange juice", "1 glass", "110", "26", "2", "0"}));
    // The header comes back as "<title> foods" after a reload.
    EXPECT_EQ(again.table(kDrinks).cell(0, 0), "Drinks foods");

    // A shelf that cannot be read is shown empty and never written over.
    QFile::remove(f.path("Fridge-Fish.txt"));
    // A directory in place of the shelf file makes it unreadable; LoadShelves lists that path.
    QDir().mkpath(f.path("Fridge-Fish.txt"));
    EXPECT_EQ(again.LoadShelves(), QStringList{f.path("Fridge-Fish.txt")});
    QStringList attempted;
    // The hook sees every path SaveShelves tries and makes the Nut shelf fail at the write step.
    // It is global, so it is cleared right after.
    TextFile::setSaveFaultHook([&](const QString& path) -> std::optional<TextFile::SaveFault> {
        attempted << path;
        if (path.endsWith("Fridge-Nut.txt"))
            return TextFile::SaveFault{TextFile::SaveStep::Write, "No space left on device"};
        return std::nullopt;
    });
    const QStringList errors = again.SaveShelves();
    TextFile::setSaveFaultHook({});
    // 17 save attempts, with the unreadable Fish shelf skipped. The single error names the failed
    // Nut file.
    EXPECT_EQ(attempted.size(), 17);
    EXPECT_FALSE(attempted.contains(f.path("Fridge-Fish.txt")));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(f.path("Fridge-Nut.txt")));
}
