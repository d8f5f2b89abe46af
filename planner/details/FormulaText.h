#pragma once

#include <QString>
#include <functional>

namespace taldrin
{

// Cell names in A1 style: column 1 is "A", 26 "Z", 27 "AA"; rows count from 1.
QString ColumnName(int column);
QString CellName(int row, int column);
// "B3" or "$B$3" (any case): row 3, column 2. False for anything else.
bool ParseCellName(const QString& text, int* row, int* column);

// A cell's text is a formula when it starts with "=".
bool IsFormulaText(const QString& text);

// A row or column inserted before `at` (count +1) or deleted at `at` (count -1): the formula
// (without its "=") with every cell reference moved along. A reference to a deleted cell
// becomes "#REF!"; a range loses the deleted row or column and only a range that was nothing
// but it becomes "#REF!". Texts in quotes and function names are left alone.
enum class SheetAxis { Rows, Columns };
QString ShiftReferences(const QString& formula, SheetAxis axis, int at, int count);

// What the engine is given for a formula (without its "="). Its text stays as typed; here
//  - cell names (case aside) become their cells' absolute references,
//  - MIN, MAX and AVERAGE get their ranges as lists of the cells that hold something, so
//    empty cells and texts are left out as users expect,
//  - ROUND(x, n) is computed from INT, rounding halves away from zero,
//  - IF with two arguments gets 0 as its third.
struct EngineContext {
    // The cell a name stands for; false when it names none.
    std::function<bool(const QString& name, int* row, int* column)> cellOfName;
    // Whether a cell counts for MIN, MAX and AVERAGE: a number or a formula.
    std::function<bool(int row, int column)> countsAsValue;
};
QString EngineFormula(const QString& formula, const EngineContext& context);

// A name a cell can be given: a letter or "_" first, then letters, digits or "_"; never
// something that reads as a cell name or a function name in use.
bool IsUsableCellName(const QString& name);

} // namespace taldrin
