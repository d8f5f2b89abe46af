/*
 * Tests GridTable, a table of string cells, together with its comma-separated file format, the
 * rule that turns a cell into a number for sums and averages, and the row-editing helpers that
 * treat row 0 as a header. File tests work in their own QTemporaryDir, and readBytes and
 * writeBytes plant and compare raw bytes.
 */
#include "foundation/GridTable.h"
#include "tests/support/TestFiles.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Builds a one-column table with one row per string, so the first string becomes row 0.
GridTable column(const QStringList& cells)
{
    GridTable t(static_cast<int>(cells.size()), 1);
    for (int r = 0; r < cells.size(); ++r)
        t.setCell(r, 0, cells.at(r));
    return t;
}

// Switches the default locale for one test and back.
class LocaleGuard
{
public:
    // Saves the current default locale before replacing it, so the destructor restores it even
    // after a failed expectation. The value rules read the default locale's decimal separator.
    explicit LocaleGuard(const QLocale& l) : m_old(QLocale()) { QLocale::setDefault(l); }
    ~LocaleGuard() { QLocale::setDefault(m_old); }

private:
    QLocale m_old;
};

} // namespace

// Cells are quoted only when they hold a blank, tab, comma or quote, and inner quotes are doubled.
// Empty cells are written bare. Every line ends with CRLF, the last one included.
TEST(GridTableFile, QuotesOnlyWhatNeedsItAndReadsBackByteExact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("fridge.txt");
    GridTable t(3, 4);
    t.setRow(0, {"Name", "Amount", "Note", "Shelf"});
    t.setRow(1, {"Milk", "2 cups", "", "a,b"});
    t.setRow(2, {"say \"hi\"", "tab\there", "", ""});
    ASSERT_TRUE(SaveGridTable(t, path));
    EXPECT_EQ(readBytes(path), QByteArray("Name,Amount,Note,Shelf\r\n"
                                          "Milk,\"2 cups\",,\"a,b\"\r\n"
                                          "\"say \"\"hi\"\"\",\"tab\there\",,\r\n"));
    GridTable back;
    ASSERT_TRUE(LoadGridTable(back, path));
    EXPECT_EQ(back, t);
    EXPECT_EQ(back.row(1), (QStringList{"Milk", "2 cups", "", "a,b"}));
}

TEST(GridTableFile, RaggedLinesGiveTheLongestWidthAndEmptyCells)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ragged.txt");
    // The file mixes CRLF and LF endings, has a blank line, and ends without a line ending. The
    // width comes from the longest line (5), shorter rows are padded with empty cells, and the
    // blank line becomes a row of empty cells.
    writeBytes(path, "a,b,c\r\n1,2,3,4,5\n\r\nw,x,y,z");
    GridTable t;
    ASSERT_TRUE(LoadGridTable(t, path));
    ASSERT_EQ(t.rowCount(), 4);
    ASSERT_EQ(t.columnCount(), 5);
    EXPECT_EQ(t.row(0), (QStringList{"a", "b", "c", "", ""}));
    EXPECT_EQ(t.row(2), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(t.cell(3, 3), "z");
    EXPECT_EQ(t.cell(3, 4), "");
    // The next save writes a well-formed rectangle.
    ASSERT_TRUE(SaveGridTable(t, path));
    // The save pads every row to the full width and adds the missing final CRLF.
    EXPECT_EQ(readBytes(path), QByteArray("a,b,c,,\r\n1,2,3,4,5\r\n,,,,\r\nw,x,y,z,\r\n"));
}

TEST(GridTableFile, SplitsLinesLikeTheFileFormatSays)
{
    // Leading blanks are skipped. A blank or tab ends an unquoted field. A closing quote ends a
    // field even when no comma follows, so "x"y splits into x and y.
    const struct {
        const char* line;
        QStringList cells;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"  a,b", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}},
        {"a,", {"a", ""}},
        {"a, ", {"a"}},                      // only a comma at the very end adds a field
        {"a, b ,c", {"a", "b", "c"}},
        {"a b,c", {"a", "b", "c"}},          // a blank ends an unquoted field
        {"a\tb", {"a", "b"}},
        {"\"x\"y,z", {"x", "y", "z"}},
        {"\"\",\"\"", {"", ""}},
        {"\"a \"\"q\"\" b\",c", {"a \"q\" b", "c"}},
        {"a,\"bc,d", {"a", "bc,d"}},         // an unclosed quote keeps the rest of the line
        {"\"open \"\"end", {"open \"end"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitGridLine(QString::fromUtf8(c.line)), c.cells) << c.line;
}

TEST(GridTableFile, LineTextRoundTripsAwkwardCells)
{
    const QStringList cells{"", " lead", "trail ", "\"", ",", "plain", QString(QChar(0)) + "x",
                            QString::fromUtf8("Crème brûlée")};
    // GridLineText quotes enough that splitting returns the exact cells, including leading and
    // trailing blanks, a NUL character and non-ASCII text. Trailing empty cells survive as bare
    // commas.
    EXPECT_EQ(SplitGridLine(GridLineText(cells)), cells);
    EXPECT_EQ(GridLineText({"a", "", ""}), "a,,");
}

TEST(GridTableFile, LoadsALineOfOneHundredThousandFields)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("wide.txt");
    QByteArray line;
    for (int i = 0; i < 100000; ++i)
        line += QByteArray::number(i) + ',';
    line.chop(1);
    // The 100000-field middle line sets the width. The one-word first and last lines are padded to
    // it, and a save and reload gives an equal table.
    writeBytes(path, "header\r\n" + line + "\r\nlast");
    GridTable t;
    ASSERT_TRUE(LoadGridTable(t, path));
    EXPECT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.columnCount(), 100000);
    EXPECT_EQ(t.cell(1, 99999), "99999");
    EXPECT_EQ(t.cell(2, 99999), "");
    ASSERT_TRUE(SaveGridTable(t, path));
    GridTable back;
    ASSERT_TRUE(LoadGridTable(back, path));
    EXPECT_EQ(back, t);
}

TEST(GridTableFile, MissingFileOrFailedWriteChangesNothing)
{
    QTemporaryDir dir;
    GridTable t(2, 2);
    t.setCell(1, 1, "keep");
    // A failed load leaves the table as it was.
    EXPECT_FALSE(LoadGridTable(t, dir.filePath("none.txt")));
    EXPECT_EQ(t.cell(1, 1), "keep");
    EXPECT_EQ(t.rowCount(), 2);

    const QString blocker = dir.filePath("blocker");
    writeBytes(blocker, "old");
    QString error;
    // Saving under a path whose parent is a plain file fails, fills the error text, and leaves
    // that file untouched.
    EXPECT_FALSE(SaveGridTable(t, blocker + "/table.txt", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readBytes(blocker), QByteArray("old"));
}

TEST(GridTableValues, ValueRule)
{
    const struct {
        const char* cell;
        double value;
    } cases[] = {
        {"1.5", 1.5}, {" 2 ", 2}, {"0.0", 0}, {"0", 0}, {"1e2", 100},
        {"", -1}, {"   ", -1}, {"abc", -1}, {"-2", -1}, {"1,000", -1}, {"$5", -1},
        {"inf", -1}, {"nan", -1}, {"12abc", -1},
    };
    // A cell counts as a value only when, after trimming blanks, it is a finite, non-negative
    // plain number; an exponent is allowed. Anything else, including thousands separators,
    // currency signs and trailing text, gives -1, while "0" and "0.0" are real zeros.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(GridCellValue(QString::fromLatin1(c.cell)), c.value) << c.cell;
}

TEST(GridTableValues, ColumnSumSkipsNonValuesAndClampsTheRange)
{
    const GridTable t = column({"Hours", "1.5", "", "abc", "-2", "2"});
    // The range is inclusive. Rows 1 to 4 hold 1.5, "", "abc" and "-2", so only 1.5 counts. The
    // range -7..99 is clamped to the table, giving 1.5 + 2 = 3.5. A reversed range, or a column
    // outside the table, gives 0.
    EXPECT_DOUBLE_EQ(ColumnSum(t, 0, 1, 4), 1.5);
    EXPECT_DOUBLE_EQ(ColumnSum(t, 0, -7, 99), 3.5);
    EXPECT_DOUBLE_EQ(ColumnSum(t, 0, 4, 1), 0);
    EXPECT_DOUBLE_EQ(ColumnSum(t, 5, 0, 5), 0);
}

TEST(GridTableValues, WeekdayAverageTakesTheRowsOfThatWeekday)
{
    // 1 January 2012 was a Sunday: row 1 is a Sunday, row 2 a Monday.
    GridTable t(367, 2);
    t.setCell(1, 1, "3");    // Sun 1 Jan
    t.setCell(8, 1, "5");    // Sun 8 Jan
    t.setCell(2, 1, "0.0");  // Mon 2 Jan: a value of 0
    t.setCell(16, 1, "4");   // Mon 16 Jan; Mon 9 Jan is empty and does not count
    t.setCell(3, 1, "7");    // Tuesday
    // Weekdays are numbered 1 (Monday) to 7 (Sunday), and only rows holding a value are averaged.
    // Sunday gives (3 + 5) / 2 = 4. Monday gives (0 + 4) / 2 = 2, because 9 January is empty. A
    // first row of -3 still finds Tuesday's 7, and Wednesday, with no values, gives 0.
    EXPECT_DOUBLE_EQ(WeekdayAverage(t, 2012, 7, 366, 1, 1), 4);
    EXPECT_DOUBLE_EQ(WeekdayAverage(t, 2012, 1, 366, 1, 1), 2);
    EXPECT_DOUBLE_EQ(WeekdayAverage(t, 2012, 2, 366, -3, 1), 7);
    EXPECT_DOUBLE_EQ(WeekdayAverage(t, 2012, 3, 366, 1, 1), 0);
    // Only rows up to the last row given count.
    EXPECT_DOUBLE_EQ(WeekdayAverage(t, 2012, 7, 7, 1, 1), 3);
}

TEST(GridTableValues, ColumnWholeSumStripsDollarsOnlyWhenAsked)
{
    const GridTable money = column({"100", "$12.50", "$7.75", "x"});
    // The cells are summed first and the total cut to a whole number: $12.50 + $7.75 = 20.25,
    // which gives 20. The "100" in row 0 adds nothing even though the range starts at 0. Without
    // dollar stripping, no cell here is a value.
    EXPECT_EQ(taldrin::ColumnWholeSum(money, 0, 0), 20);
    EXPECT_EQ(ColumnWholeSum(money, 0, 0, false), 0);
    const GridTable food = column({"Cal", "3.9", "2.2", "$12.50", "-1"});
    // The sum 3.9 + 2.2 = 6.1 gives 6, whereas cutting each cell first would give 5. Starting at
    // row 2 leaves only 2.2, which gives 2.
    EXPECT_EQ(ColumnWholeSum(food, 0, 0, false), 6);
    EXPECT_EQ(ColumnWholeSum(food, 0, 2, false), 2);
}

TEST(GridTableValues, ColumnWholeSumBeyondWholeNumbersIsTheLargestOne)
{
    // A cost typed as "$3e50", and two sums that overflow to infinity.
    const qint64 largest = std::numeric_limits<qint64>::max();
    // A sum too large for qint64, or one that overflows to infinity, gives the largest qint64.
    // Because the sum is taken in doubles, 2^53 + 1 cannot be held and comes back as 2^53.
    EXPECT_EQ(taldrin::ColumnWholeSum(column({"Cost", "$3e50", "2"}), 0, 1), largest);
    EXPECT_EQ(ColumnWholeSum(column({"Cal", "1e308", "1e308"}), 0, 1, false), largest);
    EXPECT_EQ(ColumnWholeSum(column({"Cal", "9223372036854775807"}), 0, 1, false), largest);
    EXPECT_EQ(ColumnWholeSum(column({"Cal", "9007199254740993"}), 0, 1, false),
              qint64(9007199254740992));
}

TEST(GridTableValues, CommaDecimalLocaleReadsItsOwnSeparator)
{
    LocaleGuard de(QLocale(QLocale::German, QLocale::Germany));
    const GridTable t = column({"Std", "1,5", "2", "1.5", "$0,75"});
    // Under German rules the comma is the decimal separator. Rows 1 to 4 give 1.5 + 2 = 3.5, since
    // "1.5" and "$0,75" are not values. With dollars stripped the whole sum is 1.5 + 2 + 0.75 =
    // 4.25, which gives 4.
    EXPECT_DOUBLE_EQ(ColumnSum(t, 0, 1, 4), 3.5);
    EXPECT_EQ(taldrin::ColumnWholeSum(t, 0, 1), 4);
    EXPECT_DOUBLE_EQ(GridCellValue("1.000"), -1);
}

TEST(GridTableRows, InsertMovesRowsDownAndEmptiesTheNewRow)
{
    GridTable t = column({"h", "a", "b"});
    // Inserts an empty row at the index and shifts later rows down. An index past the end appends
    // the row instead.
    InsertGridRow(t, 1);
    EXPECT_EQ(t.rowCount(), 4);
    EXPECT_EQ(t.cell(1, 0), "");
    EXPECT_EQ(t.cell(2, 0), "a");
    EXPECT_EQ(t.cell(3, 0), "b");
    InsertGridRow(t, 99);
    EXPECT_EQ(t.rowCount(), 5);
    EXPECT_EQ(t.cell(4, 0), "");
}

TEST(GridTableRows, DeleteNeverTakesTheHeaderAndMovesTheCurrentRowUp)
{
    GridTable t = column({"h", "a", "b", "c"});
    t.setCurrentRow(1);
    // Row 0 is never deleted, and an index outside the table is ignored.
    DeleteGridRow(t, 0);
    EXPECT_EQ(t, column({"h", "a", "b", "c"}));
    EXPECT_EQ(t.currentRow(), 1);

    DeleteGridRow(t, 1);
    EXPECT_EQ(t, column({"h", "b", "c"}));
    EXPECT_EQ(t.currentRow(), 1);

    t.setCurrentRow(2);
    // When the deleted row was the last one, the current row moves up to stay inside the table.
    DeleteGridRow(t, 2);
    EXPECT_EQ(t, column({"h", "b"}));
    EXPECT_EQ(t.currentRow(), 1);

    // The last row under the header is emptied, not removed.
    DeleteGridRow(t, 1);
    EXPECT_EQ(t, column({"h", ""}));
    DeleteGridRow(t, 5);
    EXPECT_EQ(t.rowCount(), 2);
}

TEST(GridTableRows, MovesExchangeTheFirstSixCells)
{
    GridTable t(4, 7);
    t.setRow(0, {"h0", "h1", "h2", "h3", "h4", "h5", "h6"});
    t.setRow(1, {"a0", "a1", "a2", "a3", "a4", "a5", "a6"});
    t.setRow(2, {"b0", "", "b2"});
    t.setRow(3, {"c0"});
    const GridTable before = t;
    t.setCurrentRow(3);

    // Moving row 1 up, row 0 in either direction, or the last row down changes nothing.
    MoveGridRowUp(t, 1);
    MoveGridRowUp(t, 0);
    MoveGridRowDown(t, 3);
    MoveGridRowDown(t, 0);
    EXPECT_EQ(t, before);
    EXPECT_EQ(t.currentRow(), 3);

    MoveGridRowUp(t, 2);
    // Only the first six cells swap, so column 6 ("a6") stays where it was. The current row
    // follows the moved row to its new index, here 1.
    EXPECT_EQ(t.row(1), (QStringList{"b0", "", "b2", "", "", "", "a6"}));
    EXPECT_EQ(t.row(2), (QStringList{"a0", "a1", "a2", "a3", "a4", "a5", ""}));
    EXPECT_EQ(t.currentRow(), 1);

    MoveGridRowDown(t, 2);
    EXPECT_EQ(t.row(3), (QStringList{"a0", "a1", "a2", "a3", "a4", "a5", ""}));
    EXPECT_EQ(t.row(2).first(), "c0");
    EXPECT_EQ(t.currentRow(), 3);
}

TEST(GridTableRows, StripedCellTextCutsAfter37Characters)
{
    const QString forty = QString("0123456789").repeated(4);
    // Text of up to 37 characters is kept whole. Anything longer is cut to 37 characters plus
    // "...".
    EXPECT_EQ(StripedCellText(forty), forty.left(37) + "...");
    EXPECT_EQ(StripedCellText(forty.left(37)), forty.left(37));
    EXPECT_EQ(StripedCellText(forty.left(38)), forty.left(37) + "...");
}
