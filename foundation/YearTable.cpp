/*
 * Maps the days of a year to table rows and loads a year's file at full size, telling a missing
 * file apart from one that exists but cannot be read.
 */
#include "foundation/YearTable.h"

#include "foundation/TextFile.h"

namespace YearTable {

int RowCount(int year)
{
    // Row 0 is the header, so 2024, with 366 days, gives 367 rows.
    return 1 + QDate(year, 1, 1).daysInYear();
}

QDate DateOf(int year, int row)
{
    if (row < 1 || row > QDate(year, 1, 1).daysInYear())
        return QDate();
    return QDate(year, 1, 1).addDays(row - 1);
}

FileState Load(GridTable& table, const QString& path, int year, int columns)
{
    const int rows = RowCount(year);
    table = GridTable(rows, columns);
    if (LoadGridTable(table, path)) {
        table.ensureSize(rows, columns);
        return FileState::Read;
    }
    const TextFile::ReadResult probe = TextFile::read(path);
    return probe.exists && !probe.ok ? FileState::Unreadable : FileState::Missing;
}

} // namespace YearTable
