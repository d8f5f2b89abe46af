// The grid-table reader: any bytes as a grid table file, then its values, sums and row
// operations.

#include "foundation/GridTable.h"
#include "foundation/TextFile.h"
#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <cmath>

namespace
{

QStringList padded(QStringList cells, int columns)
{
    cells.resize(std::max<qsizetype>(cells.size(), columns));
    return cells;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString path = fuzz::scratch() + QStringLiteral("table.txt");
    fuzz::plant(path, bytes);

    GridTable table;
    table.setCurrentRow(3);
    FUZZ_CHECK(LoadGridTable(table, path));
    const QStringList lines = TextFile::splitLines(TextFile::decode(bytes));
    FUZZ_CHECK_EQ(qint64(table.rowCount()), qint64(lines.size()));
    FUZZ_CHECK_EQ(qint64(table.currentRow()), qint64(3));
    FUZZ_CHECK(table.columnCount() >= 1);
    qsizetype widest = 1;
    for (int r = 0; r < table.rowCount(); ++r) {
        const QStringList fields = SplitGridLine(lines.at(r));
        widest = std::max(widest, fields.size());
        // Every field of the line is in the row, in order.
        FUZZ_CHECK_EQ(padded(fields, table.columnCount()), table.row(r));
        // A row written as a line splits back into the same cells.
        FUZZ_CHECK_EQ(padded(SplitGridLine(GridLineText(table.row(r))), table.columnCount()),
                      table.row(r));
    }
    FUZZ_CHECK_EQ(qint64(table.columnCount()), qint64(widest));

    // A save and a load give the table back.
    const QString copy = fuzz::scratch() + QStringLiteral("copy.txt");
    QString error;
    FUZZ_CHECK(SaveGridTable(table, copy, &error));
    GridTable reread;
    FUZZ_CHECK(LoadGridTable(reread, copy));
    FUZZ_CHECK(reread == table);

    // The figures the forms show from a table.
    for (int c = 0; c < std::min(table.columnCount(), 8); ++c) {
        for (int r = 0; r < std::min(table.rowCount(), 64); ++r) {
            const double v = GridCellValue(table.cell(r, c));
            FUZZ_CHECK(v == -1 || (std::isfinite(v) && v >= 0));
        }
        const double sum = ColumnSum(table, c, 0, table.rowCount() - 1);
        FUZZ_CHECK(!(sum < 0));
        const double average = WeekdayAverage(table, 2012, 1 + c % 7, table.rowCount() - 1, 1, c);
        FUZZ_CHECK(!(average < 0));
        FUZZ_CHECK(ColumnWholeSum(table, c, 1, false) >= 0);
        FUZZ_CHECK(taldrin::ColumnWholeSum(table, c, 1) >= 0);
    }

    // The row operations keep the header and never leave the table without a data row.
    const int rows = table.rowCount();
    for (const int row : {-1, 0, 1, rows / 2, rows - 1, rows, rows + 1}) {
        GridTable t = table;
        InsertGridRow(t, row);
        FUZZ_CHECK_EQ(qint64(t.rowCount()), qint64(rows + 1));
        t = table;
        DeleteGridRow(t, row);
        FUZZ_CHECK(t.rowCount() == rows || t.rowCount() == rows - 1);
        FUZZ_CHECK(row <= 0 || row >= rows || t.rowCount() >= 2);
        FUZZ_CHECK(rows == 0 || t.row(0) == table.row(0));
        t = table;
        MoveGridRowUp(t, row);
        MoveGridRowDown(t, row - 1);
        FUZZ_CHECK(t == table);
    }
    return 0;
}
