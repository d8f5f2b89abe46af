/*
 * Implements the grid table, its comma-line file form, the number rule for cells, and the sums and
 * row edits built on that rule. Rows live in m_rows as short lists that grow only when a non-empty
 * cell is written past their end, and every reader pads missing cells with empty text. The row
 * functions are friends that edit m_rows and m_currentRow directly and keep row 0 as the header.
 * Loading parses each line with SplitGridLine and takes the longest line as the column count.
 */
#include "foundation/GridTable.h"

#include "foundation/TextFile.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

GridTable::GridTable(int rows, int columns)
{
    resize(rows, columns);
}

void GridTable::setRowCount(int rows)
{
    // Negative counts give an empty table; shrinking drops the rows past the new end together with
    // their cells.
    m_rows.resize(std::max(rows, 0));
}

void GridTable::setColumnCount(int columns)
{
    // At least one column; rows longer than the new width are cut so no stored row exceeds
    // m_columns.
    m_columns = std::max(columns, 1);
    for (QStringList& r : m_rows) {
        if (r.size() > m_columns)
            r.resize(m_columns);
    }
}

void GridTable::resize(int rows, int columns)
{
    setRowCount(rows);
    setColumnCount(columns);
}

void GridTable::ensureSize(int rows, int columns)
{
    // Each dimension grows on its own; a smaller request leaves it alone.
    if (rows > rowCount())
        setRowCount(rows);
    if (columns > m_columns)
        setColumnCount(columns);
}

QString GridTable::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns)
        return QString();
    const QStringList& r = m_rows.at(row);
    // A stored row may be shorter than m_columns; the missing cells read as empty.
    return column < r.size() ? r.at(column) : QString();
}

void GridTable::setCell(int row, int column, const QString& text)
{
    if (row < 0 || column < 0)
        return;
    ensureSize(row + 1, column + 1);
    QStringList& r = m_rows[row];
    // An empty text past the row's stored end would only pad the row with empty cells, so it is
    // skipped; the table may still have grown through ensureSize.
    if (column >= r.size()) {
        if (text.isEmpty())
            return;
        r.resize(column + 1);
    }
    r[column] = text;
}

QStringList GridTable::row(int row) const
{
    QStringList cells;
    if (row >= 0 && row < rowCount())
        cells = m_rows.at(row);
    // Pads with empty strings to exactly m_columns cells, also for a row outside the table.
    cells.resize(m_columns);
    return cells;
}

void GridTable::setRow(int row, const QStringList& cells)
{
    if (row < 0)
        return;
    // Only the row count grows; the cells are cut to the present width, so setRow never widens the
    // table.
    ensureSize(row + 1, 1);
    m_rows[row] = cells.mid(0, m_columns);
}

void GridTable::clear()
{
    // Empties every row but keeps the row count, the width and the current row.
    for (QStringList& r : m_rows)
        r.clear();
}

bool GridTable::operator==(const GridTable& other) const
{
    if (rowCount() != other.rowCount() || m_columns != other.m_columns)
        return false;
    for (int r = 0; r < rowCount(); ++r) {
        // Cells are compared through cell() up to the longer stored row, so a row stored as "a",""
        // equals one stored as "a".
        const int n = static_cast<int>(std::max(m_rows.at(r).size(), other.m_rows.at(r).size()));
        for (int c = 0; c < n; ++c) {
            if (cell(r, c) != other.cell(r, c))
                return false;
        }
    }
    return true;
}

void GridTable::swapFirstCells(int a, int b, int count)
{
    // Both rows are padded to n first so the swap never indexes past a stored row; in a table 4
    // columns wide, count 6 swaps 4 cells. a and b are not checked here; the callers keep them
    // inside the table.
    const int n = std::min(count, m_columns);
    QStringList& ra = m_rows[a];
    QStringList& rb = m_rows[b];
    if (ra.size() < n)
        ra.resize(n);
    if (rb.size() < n)
        rb.resize(n);
    for (int c = 0; c < n; ++c)
        ra[c].swap(rb[c]);
}

// ---- file form -------------------------------------------------------------------------

namespace {

bool isBlank(QChar c)
{
    // Space and every control character count as blank.
    return c.unicode() <= 32;
}

bool needsQuotes(const QString& cell)
{
    for (const QChar c : cell) {
        // An empty cell needs no quotes, so it is written as nothing between commas.
        if (isBlank(c) || c == u'"' || c == u',')
            return true;
    }
    return false;
}

} // namespace

QString GridLineText(const QStringList& cells)
{
    QString line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += u',';
        const QString& cell = cells.at(i);
        if (needsQuotes(cell)) {
            QString quoted = cell;
            // Example: the cells a, b c and x"y give the line a,"b c","x""y".
            quoted.replace(u'"', QStringLiteral("\"\""));
            line += u'"' + quoted + u'"';
        } else {
            line += cell;
        }
    }
    return line;
}

QStringList SplitGridLine(const QString& line)
{
    QStringList fields;
    const qsizetype n = line.size();
    qsizetype p = 0;
    // Example: the line  a , "b ""c" , gives three fields: a, then b "c, then an empty one added
    // by the final comma.
    while (p < n && isBlank(line.at(p)))
        ++p;
    while (p < n) {
        if (line.at(p) == u'"') {
            QString field;
            ++p;
            while (p < n) {
                const QChar c = line.at(p);
                if (c == u'"') {
                    // A doubled quote stands for one quote; a single quote ends the field.
                    if (p + 1 < n && line.at(p + 1) == u'"') {
                        field += u'"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                field += c;
                ++p;
            }
            fields.append(field);
        } else {
            const qsizetype start = p;
            // A blank also ends an unquoted field, so "a b" gives the two fields a and b, not one.
            while (p < n && !isBlank(line.at(p)) && line.at(p) != u',')
                ++p;
            fields.append(line.mid(start, p - start));
        }
        while (p < n && isBlank(line.at(p)))
            ++p;
        // Without a comma the loop starts the next field right away. A comma followed by another
        // comma leaves an empty unquoted field, so "a,,b" gives a, an empty field and b.
        if (p < n && line.at(p) == u',') {
            if (p + 1 == n)
                fields.append(QString());
            ++p;
            while (p < n && isBlank(line.at(p)))
                ++p;
        }
    }
    return fields;
}

bool SaveGridTable(const GridTable& table, const QString& path, QString* error)
{
    QStringList lines;
    lines.reserve(table.rowCount());
    for (int r = 0; r < table.rowCount(); ++r)
        lines.append(GridLineText(table.row(r)));
    return TextFile::writeLines(path, lines, error);
}

bool LoadGridTable(GridTable& table, const QString& path)
{
    const TextFile::ReadResult file = TextFile::read(path);
    // The rows are built into a separate table first, so a missing or unreadable file leaves the
    // caller's table untouched.
    if (!file.exists || !file.ok)
        return false;
    const QStringList lines = TextFile::splitLines(file.text);
    QList<QStringList> rows;
    rows.reserve(lines.size());
    // At least one column even for an empty file, matching the lower bound of setColumnCount.
    int columns = 1;
    for (const QString& line : lines) {
        rows.append(SplitGridLine(line));
        columns = std::max(columns, static_cast<int>(rows.last().size()));
    }
    GridTable loaded(static_cast<int>(rows.size()), columns);
    for (int r = 0; r < rows.size(); ++r)
        loaded.setRow(r, rows.at(r));
    // The caller's current row is carried over unchanged into the loaded table.
    loaded.setCurrentRow(table.currentRow());
    table = std::move(loaded);
    return true;
}

// ---- values and sums -------------------------------------------------------------------

double GridCellValue(const QString& cell)
{
    // -1 serves as "no value" because any negative number read is turned into -1 as well, so every
    // result is either -1 or at least 0.
    const QString text = cell.trimmed();
    if (text.isEmpty())
        return -1;
    QLocale locale;
    // With group separators rejected, "1,000" in a locale whose group separator is a comma does
    // not read and gives -1 instead of 1000.
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = locale.toDouble(text, &ok);
    // Infinite results, such as the one from "1e400", count as no value.
    if (!ok || !std::isfinite(v) || v < 0)
        return -1;
    return v;
}

bool IsGridValue(const QString& cell)
{
    return GridCellValue(cell) >= 0;
}

double ColumnSum(const GridTable& table, int column, int firstRow, int lastRow)
{
    firstRow = std::max(firstRow, 0);
    // Clamping keeps cell() inside the table; an empty table gives lastRow -1, so nothing is
    // summed and the result is 0.
    lastRow = std::min(lastRow, table.rowCount() - 1);
    double sum = 0;
    for (int r = firstRow; r <= lastRow; ++r) {
        const double v = GridCellValue(table.cell(r, column));
        if (v >= 0)
            sum += v;
    }
    return sum;
}

double WeekdayAverage(const GridTable& table, int year, int weekday, int lastRow, int firstRow,
                      int column)
{
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, table.rowCount() - 1);
    const QDate jan1(year, 1, 1);
    double sum = 0;
    int count = 0;
    for (int r = firstRow; r <= lastRow; ++r) {
        // Row r stands for January 1 plus r - 1 days: row 1 is January 1, and row 8, seven days
        // later, has the same weekday. Row 0, the header, maps to December 31 of the year before
        // when firstRow is 0.
        if (jan1.addDays(r - 1).dayOfWeek() != weekday)
            continue;
        const double v = GridCellValue(table.cell(r, column));
        // Only cells that read as values count, so an empty day raises neither the sum nor the
        // count.
        if (v >= 0) {
            sum += v;
            ++count;
        }
    }
    return count > 0 ? sum / count : 0;
}

qint64 ColumnWholeSum(const GridTable& table, int column, int firstRow, bool stripDollar)
{
    double sum = 0;
    // Row 0 is the header and is never summed.
    for (int r = std::max(firstRow, 1); r < table.rowCount(); ++r) {
        QString text = table.cell(r, column);
        if (stripDollar)
            text.remove(u'$');
        const double v = GridCellValue(text);
        if (v >= 0)
            sum += v;
    }
    // A sum past the whole numbers (a cell such as "3e50") reads as the largest one; the
    // conversion itself would be undefined.
    const double whole = std::floor(sum);
    // 9223372036854775808.0 is 2^63, one past the largest qint64; the negated test also catches an
    // infinite sum built from many huge cells.
    if (!(whole < 9223372036854775808.0))
        return std::numeric_limits<qint64>::max();
    return static_cast<qint64>(whole);
}

// ---- row operations --------------------------------------------------------------------

void InsertGridRow(GridTable& table, int row)
{
    // An index past the end appends a row; a negative one inserts at position 0. The current row
    // is not moved.
    row = std::clamp(row, 0, table.rowCount());
    table.m_rows.insert(row, QStringList());
}

void DeleteGridRow(GridTable& table, int row)
{
    if (row <= 0 || row >= table.rowCount())
        return;
    // With only the header and one data row, that row is emptied so one row stays under the
    // header.
    if (table.rowCount() <= 2)
        table.m_rows[row].clear();
    else
        table.m_rows.removeAt(row);
    // The new current row does not depend on which row was deleted. Example: five rows and current
    // row 3 give current row 2; the upper bound uses the row count after the removal.
    table.m_currentRow = std::clamp(table.m_currentRow - 1, 1, std::max(table.rowCount() - 1, 1));
}

void MoveGridRowUp(GridTable& table, int row)
{
    if (row <= 1 || row >= table.rowCount())
        return;
    // Only the first six cells move; cells from column 6 on stay with their rows.
    table.swapFirstCells(row, row - 1, 6);
    table.m_currentRow = row - 1;
}

void MoveGridRowDown(GridTable& table, int row)
{
    if (row <= 0 || row >= table.rowCount() - 1)
        return;
    table.swapFirstCells(row, row + 1, 6);
    table.m_currentRow = row + 1;
}

QString StripedCellText(const QString& text)
{
    if (text.size() > 37)
        return text.left(37) + QStringLiteral("...");
    return text;
}
