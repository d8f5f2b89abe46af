#pragma once

#include "foundation/GridTable.h"

namespace fitness {
// The health tracker's form: a cell is read as it stands ($12.50 is not a value).
inline qint64 ColumnWholeSum(const GridTable& table, int column, int firstRow)
{
    return ::ColumnWholeSum(table, column, firstRow, false);
}
} // namespace fitness
