/*
 * Tests the sheet model: A1-style names, formula results and their error markers, recomputing
 * dependents, references shifted by inserted and deleted rows and columns, named cells, CSV lines,
 * copy and paste text, and the locale's decimal separator. Each test compares Text, the text as
 * typed, with Shown, the computed result. Cells are counted from 1, and row 0 and column 0 are
 * headers that are never deleted and never hold data.
 */
#include "planner/details/FormulaSheet.h"
#include "planner/details/FormulaText.h"

#include "tests/support/LocaleGuard.h"

#include <gtest/gtest.h>

using namespace taldrin;

namespace
{

// A sheet with A2..A4 = 2, 3, "abc" and A5 empty.
FormulaSheet Numbers()
{
    FormulaSheet sheet;
    sheet.SetBlock(2, 1, {{"2"}, {"3"}, {"abc"}});
    return sheet;
}

} // namespace

TEST(CellNames, ColumnsAndCellsReadAndPrintInA1Style)
{
    // Columns count from 1 with no zero digit: 26 is Z, 27 rolls over to AA, and 29 is 26 + 3,
    // giving AC.
    EXPECT_EQ(ColumnName(1), "A");
    EXPECT_EQ(ColumnName(26), "Z");
    EXPECT_EQ(ColumnName(27), "AA");
    EXPECT_EQ(ColumnName(29), "AC");
    EXPECT_EQ(CellName(10, 2), "B10");
    int row = 0;
    int column = 0;
    // The $ markers and letter case are ignored: AB is 1 × 26 + 2 = 28.
    ASSERT_TRUE(ParseCellName("$ab$12", &row, &column));
    EXPECT_EQ(row, 12);
    EXPECT_EQ(column, 28);
    // Rejected in turn: no letters, row 0, no digits, letters after the digits, a plain word, and
    // empty text.
    for (const char* bad : {"12", "A0", "A", "A1B", "Total", ""})
        EXPECT_FALSE(ParseCellName(bad, &row, &column)) << bad;
}

TEST(FormulaSheet, FormulasShowTheirResultsAndKeepTheirText)
{
    struct Case {
        const char* formula;
        const char* shown;
    };
    // Each formula goes into B1 of the Numbers() sheet: SUM of 2, 3 and "abc" is 5, function and
    // cell names work in lower case, and MAX over empty cells B2:B9 is 0.
    for (const Case& c : {Case{"=SUM(A2:A4)", "5"},
                          Case{"=sum(a2:a5)", "5"},
                          Case{"=AVERAGE(A2:A5)", "2.5"}, // text and empty cells left out
                          Case{"=MIN(A2:A5)", "2"},
                          Case{"=MAX(A2:A4,10)", "10"},
                          Case{"=MAX(B2:B9)", "0"},
                          Case{"=ROUND(2.675,2)", "2.68"},
                          Case{"=ROUND(-2.5,0)", "-3"},
                          Case{"=ROUND(A2/A3,1)", "0.7"},
                          Case{"=IF(A2>1,\"big\",\"small\")", "big"},
                          Case{"=IF(A2>5,1)", "0"},
                          Case{"=(A2+A3)*4-A2^2", "16"},
                          Case{"=A2/0", "#DIV/0!"},
                          Case{"=NOSUCH(1)", "#NAME?"},
                          Case{"=ABS(-1)", "#NAME?"}, // known to the engine, not computed
                          Case{"=SUM(A2:", "#ERR!"},
                          Case{"=B1", "#REF!"}}) { // itself
        // ROUND(2.675,2) comes out 2.68 and ROUND(-2.5,0) comes out -3, so halves go away from
        // zero; A2/A3 = 0.666… rounds to 0.7.
        FormulaSheet sheet = Numbers();
        sheet.SetText(1, 2, QString::fromUtf8(c.formula));
        // IF with no else part shows 0 when false; (2+3)*4-2^2 = 20 - 4 = 16, so ^ binds tighter
        // than * and -; each kind of failure shows its own marker.
        EXPECT_EQ(sheet.Shown(1, 2), QString::fromUtf8(c.shown)) << c.formula;
        // Whatever is shown, Text gives back the formula exactly as typed.
        EXPECT_EQ(sheet.Text(1, 2), QString::fromUtf8(c.formula));
    }
}

TEST(FormulaSheet, EveryChangeComputesTheFormulasThatDependOnIt)
{
    // A1 sums A2..A4 to 5 and B1 doubles it to 10; setting A2 to 7.5 makes A1 7.5 + 3 = 10.5 and
    // B1 21, so a change reaches a formula two steps away, and clearing A3 brings B1 down to 15.
    FormulaSheet sheet = Numbers();
    sheet.SetText(1, 1, "=SUM(A2:A4)");
    sheet.SetText(1, 2, "=A1*2");
    EXPECT_EQ(sheet.Shown(1, 2), "10");
    sheet.SetText(2, 1, "7.5");
    EXPECT_EQ(sheet.Shown(1, 1), "10.5");
    EXPECT_EQ(sheet.Shown(1, 2), "21");
    sheet.SetText(3, 1, "");
    EXPECT_EQ(sheet.Shown(1, 2), "15");
    // Two cells that use each other cannot be computed; nothing hangs.
    sheet.SetText(5, 1, "=A6");
    sheet.SetText(6, 1, "=A5");
    // The cycle shows the same marker as a formula that refers to itself.
    EXPECT_EQ(sheet.Shown(5, 1), "#REF!");
}

TEST(FormulaSheet, InsertedAndDeletedRowsAndColumnsMoveTheReferences)
{
    struct Case {
        const char* what;
        // A pointer to the FormulaSheet member that is called with at.
        void (FormulaSheet::*change)(int);
        int at;
        const char* formula;  // in B1 before
        int row, column;      // where it is after
        const char* after;
    };
    // Inserting row 3 stretches A2:A4 to A2:A5 while $A$2, above it, stays; inserting row 1 moves
    // the formula itself from B1 to B2. Deleting row 4 shrinks the range to A2:A3, but a single
    // reference to that row becomes #REF!, as does a range with no rows left. Quoted text such as
    // "A2" never moves; deleting column A moves the formula from B1 to A1 and C2 to B2.
    const Case cases[] = {
        {"row inside the range", &FormulaSheet::InsertRow, 3, "=SUM(A2:A4)*$A$2", 1, 2,
         "=SUM(A2:A5)*$A$2"},
        {"row above the formula", &FormulaSheet::InsertRow, 1, "=SUM(A2:A4)", 2, 2,
         "=SUM(A3:A5)"},
        {"row at the range's end", &FormulaSheet::DeleteRow, 4, "=SUM(A2:A4)+A4", 1, 2,
         "=SUM(A2:A3)+#REF!"},
        {"row at the range's start", &FormulaSheet::DeleteRow, 2, "=SUM(A2:A4)", 1, 2,
         "=SUM(A2:A3)"},
        {"the range's only row", &FormulaSheet::DeleteRow, 2, "=SUM(A2:A2)", 1, 2,
         "=SUM(#REF!)"},
        {"column before", &FormulaSheet::InsertColumn, 1, "=A2+\"A2\"", 1, 3, "=B2+\"A2\""},
        {"column of the reference", &FormulaSheet::DeleteColumn, 1, "=A2+C2", 1, 1,
         "=#REF!+B2"},
    };
    for (const Case& c : cases) {
        FormulaSheet sheet = Numbers();
        sheet.SetText(1, 2, QString::fromUtf8(c.formula));
        (sheet.*c.change)(c.at);
        EXPECT_EQ(sheet.Text(c.row, c.column), QString::fromUtf8(c.after)) << c.what;
    }
    // Inserting a row grows the sheet past kRows rather than dropping its last row; "abc" moves
    // from A4 to A5 and the sum still shows 5.
    FormulaSheet sheet = Numbers();
    sheet.SetText(1, 2, "=SUM(A2:A4)");
    sheet.InsertRow(3);
    EXPECT_EQ(sheet.RowCount(), FormulaSheet::kRows + 1);
    EXPECT_EQ(sheet.Shown(1, 2), "5");
    EXPECT_EQ(sheet.Text(5, 1), "abc");
    // Deleting column A removes every summed cell, so the formula, now in A1, reads =SUM(#REF!).
    sheet.DeleteColumn(1);
    EXPECT_EQ(sheet.ColumnCount(), FormulaSheet::kColumns - 1);
    EXPECT_EQ(sheet.Text(1, 1), "=SUM(#REF!)");
    // The headers are never deleted.
    sheet.DeleteRow(0);
    sheet.DeleteColumn(0);
    EXPECT_EQ(sheet.RowCount(), FormulaSheet::kRows + 1);
    EXPECT_EQ(sheet.ColumnCount(), FormulaSheet::kColumns - 1);
}

TEST(FormulaSheet, NamedCellsStandForTheirCellsAndFollowThem)
{
    // An empty return means the name was taken; anything else is the error text.
    FormulaSheet sheet = Numbers();
    EXPECT_EQ(sheet.SetCellName(3, 1, "Paint"), QString());
    // Both paint and Paint mean A3 = 3: 3 × 2 + MAX(3,1) = 9.
    sheet.SetText(1, 2, "=paint*2+MAX(Paint,1)");
    EXPECT_EQ(sheet.Shown(1, 2), "9");
    // Names clash whatever their case; a cell address, a leading digit, a function name and a
    // space are refused too.
    EXPECT_FALSE(sheet.SetCellName(2, 1, "PAINT").isEmpty()); // another cell's name
    for (const char* bad : {"B2", "2x", "SUM", "a b"})
        EXPECT_FALSE(sheet.SetCellName(2, 1, bad).isEmpty()) << bad;
    // Inserting row 2 moves A3 to A4, the name follows, and the formula still shows 9.
    sheet.InsertRow(2);
    EXPECT_EQ(sheet.CellNames(), (QMap<QString, QString>{{"Paint", "A4"}}));
    EXPECT_EQ(sheet.Shown(1, 2), "9");
    // Giving the cell an empty name removes it; the formula then uses an unknown name and shows
    // #NAME?.
    EXPECT_EQ(sheet.SetCellName(4, 1, ""), QString());
    EXPECT_TRUE(sheet.CellNames().isEmpty());
    EXPECT_EQ(sheet.Shown(1, 2), "#NAME?");
}

TEST(FormulaSheet, CsvLinesLeaveColumnZeroOutAndComeBackAsTheSameCells)
{
    // The size counts the header row and column, so cells are rows 1–2 and columns 1–3.
    FormulaSheet sheet(3, 4);
    sheet.SetBlock(1, 1, {{"=SUM(A2:A3)", "two words", "a,b"}, {"1", "say \"hi\"", ""}});
    sheet.SetText(2, 0, "never"); // the row-header column holds nothing
    // One line per row, row 0 included as empty fields, with column 0 left out, so 4 columns give
    // 3 fields; fields with a space, comma or quote are quoted with inner quotes doubled, and the
    // formula is written as typed.
    const QStringList lines = sheet.CsvLines();
    EXPECT_EQ(lines, (QStringList{",,", "=SUM(A2:A3),\"two words\",\"a,b\"",
                                  "1,\"say \"\"hi\"\"\","}));
    // The size comes from the lines, 3 lines of 3 fields giving 3 rows and 4 columns, and A1
    // computes 1 because only A2 holds a number.
    FormulaSheet back;
    back.LoadCsvLines(lines);
    EXPECT_EQ(back.RowCount(), 3);
    EXPECT_EQ(back.ColumnCount(), 4);
    EXPECT_EQ(back.CsvLines(), lines);
    EXPECT_EQ(back.Shown(1, 1), "1");
    // A longer line later in a file made by hand loses nothing.
    back.LoadCsvLines({"a", "b,c,d"});
    EXPECT_EQ(back.Text(1, 3), "d");
}

TEST(FormulaSheet, CopiedCellsPasteAsTheSameBlock)
{
    FormulaSheet sheet = Numbers();
    sheet.SetText(2, 2, "=A2+1");
    // Rows 2–3 and columns 1–2: cells are split by tabs and rows by a newline, with none at the
    // end, and the empty B3 stays as an empty field.
    const QString copied = sheet.CopyText(2, 1, 3, 2);
    EXPECT_EQ(copied, "2\t=A2+1\n3\t");
    FormulaSheet other;
    // The pasted formula keeps its text and is not shifted to its new place.
    other.SetBlock(5, 3, FormulaSheet::PastedBlock(copied));
    EXPECT_EQ(other.Text(5, 3), "2");
    EXPECT_EQ(other.Text(5, 4), "=A2+1");
    EXPECT_EQ(other.Text(6, 3), "3");
    // A pasted line break never splits a cell over two lines of the file.
    other.SetText(1, 1, "one\r\ntwo");
    EXPECT_EQ(other.Text(1, 1), "one  two");
}

TEST(FormulaSheet, NumbersInCellsAndResultsUseTheLocalesDecimalSeparator)
{
    // The German locale holds for the rest of this test.
    LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    FormulaSheet sheet;
    // "2,5" reads as 2.5, so A1/4 = 0.625 and 1000 + 2.5 = 1002.5, both shown with a comma.
    sheet.SetBlock(1, 1, {{"2,5", "=A1/4"}, {"1000", "=A1+A2"}});
    EXPECT_EQ(sheet.Shown(1, 2), "0,625");
    EXPECT_EQ(sheet.Shown(2, 2), "1002,5"); // no group separator: the result reads back
}
