#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A rectangle of text cells; row 0 is the header row. The owner sets the size; cells
// outside it read as empty. Rows are stored only as long as their last written cell, so a
// very wide table with short rows stays small.
class GridTable
{
public:
    GridTable() = default;
    GridTable(int rows, int columns);

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int columnCount() const { return m_columns; }
    void setRowCount(int rows);
    void setColumnCount(int columns);
    void resize(int rows, int columns);
    // Enlarges the table to at least this size; never shrinks it.
    void ensureSize(int rows, int columns);

    // Empty outside the table.
    QString cell(int row, int column) const;
    // Grows the table when the cell lies outside it; negative indexes are ignored.
    void setCell(int row, int column, const QString& text);

    // All cells of the row, columnCount() of them.
    QStringList row(int row) const;
    // Replaces the row's cells (cells beyond columnCount() are dropped); grows the table
    // when the row lies below it.
    void setRow(int row, const QStringList& cells);
    void clear();

    int currentRow() const { return m_currentRow; }
    void setCurrentRow(int row) { m_currentRow = row; }

    bool operator==(const GridTable& other) const;

private:
    friend void InsertGridRow(GridTable&, int);
    friend void DeleteGridRow(GridTable&, int);
    friend void MoveGridRowUp(GridTable&, int);
    friend void MoveGridRowDown(GridTable&, int);
    void swapFirstCells(int a, int b, int count);

    QList<QStringList> m_rows;  // each at most m_columns long; missing cells are empty
    int m_columns = 1;
    int m_currentRow = 1;
};

// One line of the grid table file: the cells joined by commas; a cell holding a blank, a
// control character, a comma or a double quote is written in double quotes with inner
// quotes doubled; an empty cell is nothing between two commas.
QString GridLineText(const QStringList& cells);
// Splits one line back into cells: blanks before a field are skipped; a quoted field runs
// to its closing quote ("" inside is one quote; an unclosed quote takes the rest of the
// line); an unquoted field ends at a comma or any character of code 32 or less; a comma
// at the very end of the line adds one empty field.
QStringList SplitGridLine(const QString& line);

// Rewrites the file from the table, one comma line per row, every line with
// columnCount() fields. False (and the reason) when the file cannot be written; the old
// file is then left as it was.
bool SaveGridTable(const GridTable& table, const QString& path, QString* error = nullptr);
// One row per line, as many columns as the longest line has fields (at least 1). False
// when the file is missing or cannot be read; the table is then left unchanged.
bool LoadGridTable(GridTable& table, const QString& path);

// The value rule: the trimmed cell read as a number of the default locale (its decimal
// separator, no group separators); -1 when it is empty, does not read, or is negative.
double GridCellValue(const QString& cell);
bool IsGridValue(const QString& cell);

// The sum of the values of the column from firstRow (raised to 0) to lastRow (lowered to
// the last row); 0 when none or firstRow > lastRow.
double ColumnSum(const GridTable& table, int column, int firstRow, int lastRow);
// The average of the values of the column in the rows firstRow (raised to 0) .. lastRow
// whose day (January 1 of year + row - 1 days) falls on weekday (1 Monday .. 7 Sunday);
// 0 when there are none.
double WeekdayAverage(const GridTable& table, int year, int weekday, int lastRow, int firstRow,
                      int column);
// The values of the column from row max(firstRow, 1) to the last row, summed and rounded
// down (a sum past the largest whole number is that number). stripDollar removes every "$"
// from a cell before it is read.
qint64 ColumnWholeSum(const GridTable& table, int column, int firstRow, bool stripDollar);

// The table gets one more row; the rows from row on move down one; row is emptied.
void InsertGridRow(GridTable& table, int row);
// Row 0 is never deleted. The rows after row move up and the last row goes; the current
// row becomes the one above the old current row, but not less than 1. The last data row of
// a table is emptied instead, so the table keeps one row under its header.
void DeleteGridRow(GridTable& table, int row);
// Exchange the first six cells with the row above (nothing for rows 0 and 1) or below
// (nothing for the header and the last row); the other row becomes the current row.
void MoveGridRowUp(GridTable& table, int row);
void MoveGridRowDown(GridTable& table, int row);

// The text a striped cell shows: more than 37 characters are cut to 37 followed by "...".
QString StripedCellText(const QString& text);

namespace taldrin {
// The planner's form: "$" signs are removed before reading ($12.50 counts as 12.5).
inline qint64 ColumnWholeSum(const GridTable& table, int column, int firstRow)
{
    return ::ColumnWholeSum(table, column, firstRow, true);
}
} // namespace taldrin
