#pragma once

#include "foundation/GridTable.h"

namespace fitness
{
// The health tracker's form: a cell is read as it stands ($12.50 is not a value), with the
// user's decimal separator first and "." after (LocaleNumber), so moved files keep their sums.
qint64 ColumnWholeSum(const GridTable& table, int column, int firstRow);
} // namespace fitness
