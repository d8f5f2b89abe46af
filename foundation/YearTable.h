#pragma once

#include "foundation/GridTable.h"

#include <QDate>
#include <QString>

// Year tables: one row per day of a year, row r is day r of the year and row 0 the header.
// A leap year has a row for December 31 too (367 rows); files written before that had 366
// rows and still load, their missing last row reading as empty.
namespace YearTable {

// 1 + the days of the year.
int RowCount(int year);
// The row of a date in its year's table (its day of the year).
inline int RowOf(const QDate& day)
{
    return day.dayOfYear();
}
// The date of a row of a year's table; invalid outside 1 .. days of the year.
QDate DateOf(int year, int row);

enum class FileState {
    Missing,     // no file yet: an empty table
    Read,        // the file was read
    Unreadable,  // the file exists and could not be read: never write over it
};

// Loads the year's file into table and makes it at least RowCount(year) × columns; any
// other state leaves table empty at that size.
FileState Load(GridTable& table, const QString& path, int year, int columns);

} // namespace YearTable
