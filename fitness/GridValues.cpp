/*
 * Sums one grid column as a whole number.
 */
#include "fitness/GridValues.h"

#include "fitness/LocaleNumber.h"

#include <cmath>

namespace fitness
{

qint64 ColumnWholeSum(const GridTable& table, int column, int firstRow)
{
    double sum = 0;
    // Row 0 is always skipped, even when firstRow is lower.
    for (int r = std::max(firstRow, 1); r < table.rowCount(); ++r) {
        const std::optional<double> v = LocaleNumber::Read(table.cell(r, column));
        // Unreadable and negative cells are left out: 2.5, -1, "x" and 3.7 sum to 6.2, which
        // floors to 6.
        if (v && *v >= 0)
            sum += *v;
    }
    return static_cast<qint64>(std::floor(sum));
}

} // namespace fitness
