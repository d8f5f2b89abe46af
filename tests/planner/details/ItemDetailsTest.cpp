/*
 * Tests saving and loading an item's details: its steps, its sheet and its grid layout, each in
 * its own file in the project's calendar folder under a key built from the item's text.
 * SaveDetails returns the paths it failed to write, and LoadDetails returns the steps, the sheet's
 * CSV lines, the layout and any errors. The Details fixture adds a "Home" project and lists the
 * files in its calendar folder. The layout's text form and the AddedLines and RenamedItem helpers
 * are tested as well.
 */
#include "planner/details/ItemDetails.h"

#include "foundation/TextFile.h"
#include "planner/ProjectFolders.h"
#include "planner/details/FormulaSheet.h"
#include "tests/planner/PagesFixture.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace taldrin;

namespace
{

struct Details : PagesFixture {
    ProjectFolders home{dir, QStringLiteral("Home")};
    QString calendar() const { return dir.DocumentsDir + QStringLiteral("Home/calendar/"); }
    QStringList files() const
    {
        // Hidden files are listed too, sorted by name, so a leftover temporary file would show up.
        return QDir(calendar()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

// The key built from this text keeps only its letters and digits: Buypaint2cansblue.
const QString kPaint = QStringLiteral("Buy paint: 2 cans / blue");

} // namespace

TEST_F(Details, AnItemKeepsItsStepsAndSheetUnderItsKey)
{
    FormulaSheet sheet(3, 3);
    sheet.SetBlock(1, 1, {{"Cans", "2"}, {"Brush", "=B1*3"}});
    GridLayout layout;
    layout.columnWidths = {20, 64, 80};
    layout.names = {{"Cans", "B1"}};
    // Saved under the item with a leading "//" and loaded at 350 without it, so the prefix does
    // not change the key.
    EXPECT_TRUE(SaveDetails(home, "//" + kPaint, {"Go to the shop", "//Pay"}, sheet, layout)
                    .isEmpty());
    // Steps go in .txt, the sheet in .csv and the layout in .cvf.
    EXPECT_EQ(files(), (QStringList{"Buypaint2cansblue.csv", "Buypaint2cansblue.cvf",
                                    "Buypaint2cansblue.txt"}));
    // Each line, the last one included, ends in CR LF.
    EXPECT_EQ(readBytes(calendar() + "Buypaint2cansblue.txt"), "Go to the shop\r\n//Pay\r\n");
    // A 3 × 3 sheet writes 3 lines of 2 fields, row 0 included as a lone comma, and the formula as
    // typed.
    EXPECT_EQ(readBytes(calendar() + "Buypaint2cansblue.csv"), ",\r\nCans,2\r\nBrush,=B1*3\r\n");

    const LoadedDetails loaded = LoadDetails(home, kPaint);
    EXPECT_TRUE(loaded.errors.isEmpty());
    EXPECT_EQ(loaded.steps, (QStringList{"Go to the shop", "//Pay"}));
    EXPECT_EQ(loaded.csvLines, sheet.CsvLines());
    EXPECT_EQ(loaded.layout, layout);
}

TEST_F(Details, BlankStepsAndCellsRemoveTheFiles)
{
    FormulaSheet sheet;
    sheet.SetText(4, 2, "7");
    ASSERT_TRUE(SaveDetails(home, kPaint, {"one"}, sheet, {}).isEmpty());
    ASSERT_EQ(files().size(), 3);
    // A cell of only spaces and blank steps count as empty, so this save removes all three files.
    sheet.SetText(4, 2, "   ");
    EXPECT_TRUE(SaveDetails(home, kPaint, {" ", ""}, sheet, {}).isEmpty());
    EXPECT_TRUE(files().isEmpty());
    // Nothing to keep makes no folder either.
    const ProjectFolders other(dir, QStringLiteral("Other"));
    // Nothing to save in a project without a folder leaves it uncreated.
    EXPECT_TRUE(SaveDetails(other, kPaint, {}, sheet, {}).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.DocumentsDir + "Other"));
}

TEST_F(Details, AFormulaIsSavedAsTyped)
{
    FormulaSheet sheet;
    sheet.SetBlock(1, 1, {{"=SUM(A2:A4)"}, {"1"}, {"2.5"}, {"3"}});
    ASSERT_EQ(sheet.Shown(1, 1), "6.5");
    ASSERT_TRUE(SaveDetails(home, kPaint, {}, sheet, {}).isEmpty());
    const QStringList lines = TextFile::readLines(calendar() + "Buypaint2cansblue.csv");
    // One line per row, each with kColumns - 1 fields, that is kColumns - 2 commas.
    ASSERT_EQ(lines.size(), FormulaSheet::kRows);
    EXPECT_EQ(lines.at(0), QString(FormulaSheet::kColumns - 2, u','));
    EXPECT_EQ(lines.at(1), "=SUM(A2:A4)" + QString(FormulaSheet::kColumns - 2, u','));
}

TEST_F(Details, AnUnchangedFileKeepsItsBytes)
{
    // Windows-1252 with a lone LF at the end: read as it is, saved as it was.
    const QByteArray old = "Caf\xe9 au lait\r\nPay\n";
    writeBytes(calendar() + "Coffee.txt", old);
    const LoadedDetails loaded = LoadDetails(home, "Coffee");
    ASSERT_EQ(loaded.steps, (QStringList{QString::fromUtf8("Café au lait"), "Pay"}));
    // Saving the steps just read gives back the old bytes, encoding and line endings included.
    ASSERT_TRUE(SaveDetails(home, "Coffee", *loaded.steps, FormulaSheet(), {}).isEmpty());
    EXPECT_EQ(readBytes(calendar() + "Coffee.txt"), old);
}

TEST_F(Details, ABlankItemHasNoFiles)
{
    // " / " has no letters or digits, so there is no key and so no files.
    EXPECT_FALSE(ItemDetailsFiles(home, " / ").HasFiles());
    // Saving a blank item succeeds without writing anything.
    EXPECT_TRUE(SaveDetails(home, "  ", {"a step"}, FormulaSheet(), {}).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(calendar()));
}

TEST_F(Details, AFailedWriteNamesTheFile)
{
    // Only .csv saves fail, at the Flush step, with a disk-full error.
    TextFile::setSaveFaultHook([](const QString& path) -> std::optional<TextFile::SaveFault> {
        if (path.endsWith(".csv"))
            return TextFile::SaveFault{TextFile::SaveStep::Flush, TextFile::diskFullError()};
        return std::nullopt;
    });
    FormulaSheet sheet;
    sheet.SetText(1, 1, "5");
    const QStringList failed = SaveDetails(home, kPaint, {"step"}, sheet, {});
    TextFile::setSaveFaultHook({});
    // Only the failed path comes back; the steps file is still written and no .csv is left behind.
    EXPECT_EQ(failed, QStringList{calendar() + "Buypaint2cansblue.csv"});
    EXPECT_EQ(files(), QStringList{"Buypaint2cansblue.txt"});
}

TEST(GridLayoutFile, ReadsBackWhatItWroteAndFitsOnlyItsSize)
{
    GridLayout layout;
    layout.columnWidths = {20, 64, 120};
    layout.rowHeights = {22, 30};
    layout.fontName = "DejaVu Sans";
    layout.fontSize = 11;
    layout.names = {{"Total", "C9"}, {"Cans", "B2"}};
    // A round trip gives the same layout; one bad number throws away the whole width list.
    EXPECT_EQ(ParseGridLayout(GridLayoutLines(layout)), layout);
    EXPECT_TRUE(ParseGridLayout({"[Grid]", "ColumnWidths=1,x,3"}).columnWidths.isEmpty());
    // A layout fits only when its count equals the size exactly, and an empty one never fits.
    EXPECT_TRUE(LayoutFits({1, 2, 3}, 3));
    EXPECT_FALSE(LayoutFits({1, 2, 3}, 4));
    EXPECT_FALSE(LayoutFits({}, 0));
}

TEST(AddToDo, OnlyTheLinesAddedInTheFormComeBack)
{
    struct Case {
        QStringList before, after, added;
    };
    for (const Case& c : {
             Case{{"Milk", "Eggs"}, {"Milk", "Eggs", "Bread"}, {"Bread"}},
             Case{{"Milk", "Eggs"}, {"Bread", "Eggs", "Milk"}, {"Bread"}},
             Case{{"Milk", "Milk"}, {"Milk", "Milk", "Milk"}, {"Milk"}},
             Case{{"Milk", "Eggs"}, {"Eggs"}, {}},
             Case{{}, {"Call Ann"}, {"Call Ann"}},
         })
        EXPECT_EQ(AddedLines(c.before, c.after), c.added) << c.after.join('|').toStdString();
}

// "B" becomes "C" on the given line if it still holds "B", otherwise on the first line that does;
// with none, the lines stay as they are, and a line number past the end falls back the same way.
TEST(RenamedItem, TheOpenedLineOrElseTheFirstThatStillHoldsTheItem)
{
    struct Case {
        QStringList lines;
        int line;
        QStringList renamed;
    };
    for (const Case& c : {
             Case{{"A", "B"}, 1, {"A", "C"}},
             Case{{"B", "A", "B"}, 2, {"B", "A", "C"}},
             Case{{"X", "B"}, 0, {"X", "C"}}, // the opened line changed meanwhile
             Case{{"X"}, 0, {"X"}},
             Case{{"B"}, 5, {"C"}},
         })
        EXPECT_EQ(RenamedItem(c.lines, c.line, "B", "C"), c.renamed) << c.lines.join('|').toStdString();
}
