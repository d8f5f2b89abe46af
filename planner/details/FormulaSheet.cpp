/*
 * Keeps a grid of typed cell texts and a map of cell names, and computes what each formula cell
 * shows by building a fresh ixion model after every change. Every edit (SetBlock, inserting or
 * deleting rows and columns, naming, loading) ends in Recompute. Recompute loads numbers and texts
 * as constants and translates each formula with EngineFormula, which resolves names and rewrites
 * some functions. The engine then orders and computes the formulas, and the shown texts are stored
 * in m_shown under Key. Structural edits first rewrite formula references and move names so both
 * follow their cells. Row 0 and column 0 are left out of computing.
 */
#include "planner/details/FormulaSheet.h"

#include "foundation/GridTable.h"
#include "foundation/TextFile.h"
#include "planner/details/FormulaText.h"

#include <QLocale>

#include <ixion/address.hpp>
#include <ixion/cell.hpp>
#include <ixion/cell_access.hpp>
#include <ixion/exceptions.hpp>
#include <ixion/formula.hpp>
#include <ixion/formula_name_resolver.hpp>
#include <ixion/formula_result.hpp>
#include <ixion/model_context.hpp>

#include <exception>
#include <string>

namespace taldrin
{

namespace
{

// Key packs a cell into one int, unique while column < 65536; row 3, column 2 gives 3 * 65536 + 2
// = 196610.
constexpr int kKey = 1 << 16;

int Key(int row, int column)
{
    return row * kKey + column;
}

// A "\r\n" pair becomes two blanks.
QString Blanked(QString text)
{
    for (QChar& c : text) {
        if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    return text;
}

// The default QLocale decides the decimal and group separators, so the same text may read
// differently under another locale; surrounding blanks are ignored. Pass a null value just to test
// the text.
bool ReadsAsNumber(const QString& text, double* value)
{
    bool ok = false;
    const double v = QLocale().toDouble(text.trimmed(), &ok);
    if (ok && value)
        *value = v;
    return ok;
}

// Without group separators and with 15 significant digits, 0.1+0.2 shows as 0.3 rather than
// 0.30000000000000004.
QString NumberText(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}

QString ErrorText(ixion::formula_error_t error)
{
    return QString::fromStdString(std::string(ixion::get_formula_error_name(error)));
}

} // namespace

// At least two rows and two columns, so there is always one data cell beside the headers; each row
// is a list of m_columns empty strings.
FormulaSheet::FormulaSheet(int rows, int columns) : m_columns(qMax(columns, 2))
{
    for (int r = 0; r < qMax(rows, 2); ++r)
        m_cells.append(QStringList(m_columns));
}

bool FormulaSheet::Inside(int row, int column) const
{
    return row >= 0 && row < RowCount() && column >= 0 && column < m_columns;
}

QString FormulaSheet::Text(int row, int column) const
{
    return Inside(row, column) ? m_cells.at(row).at(column) : QString();
}

// m_shown holds formula cells only; every other cell, and any cell outside the sheet, falls back
// to Text.
QString FormulaSheet::Shown(int row, int column) const
{
    const auto found = m_shown.constFind(Key(row, column));
    return found != m_shown.constEnd() ? *found : Text(row, column);
}

void FormulaSheet::SetText(int row, int column, const QString& text)
{
    SetBlock(row, column, {QStringList{text}});
}

void FormulaSheet::SetBlock(int row, int column, const QList<QStringList>& block)
{
    for (qsizetype r = 0; r < block.size(); ++r) {
        for (qsizetype c = 0; c < block.at(r).size(); ++c) {
            const int atRow = row + int(r);
            const int atColumn = column + int(c);
            // Column 0 is skipped even inside the sheet, but row 0 (the header row) can be
            // written.
            if (atColumn >= 1 && Inside(atRow, atColumn))
                m_cells[atRow][atColumn] = Blanked(block.at(r).at(c));
        }
    }
    Recompute();
}

void FormulaSheet::Clear()
{
    for (QStringList& row : m_cells)
        row = QStringList(m_columns);
    Recompute();
}

bool FormulaSheet::IsEmpty() const
{
    for (const QStringList& row : m_cells) {
        for (const QString& cell : row) {
            if (!cell.trimmed().isEmpty())
                return false;
        }
    }
    return true;
}

int FormulaSheet::LastUsedRow() const
{
    // Row 0 is not looked at, so a sheet with only header text gives 0.
    for (int r = RowCount() - 1; r >= 1; --r) {
        for (const QString& cell : m_cells.at(r)) {
            if (!cell.trimmed().isEmpty())
                return r;
        }
    }
    return 0;
}

int FormulaSheet::LastUsedColumn() const
{
    int last = 0;
    for (int r = 1; r < RowCount(); ++r) {
        // Each row is scanned from the right only down to the best column found so far, so later
        // rows only look for columns beyond it.
        for (int c = m_columns - 1; c > last; --c) {
            if (!m_cells.at(r).at(c).trimmed().isEmpty()) {
                last = c;
                break;
            }
        }
    }
    return last;
}

// ---- rows and columns ----------------------------------------------------------------

void FormulaSheet::ShiftFormulas(int axis, int at, int count)
{
    // Sheet row and column indexes equal the A1 numbers (row 1 is "1", column 1 is "A"), so `at`
    // goes to ShiftReferences unchanged; the "=" is kept and only the rest is rewritten.
    const SheetAxis sheetAxis = axis == 0 ? SheetAxis::Rows : SheetAxis::Columns;
    for (QStringList& row : m_cells) {
        for (QString& cell : row) {
            if (IsFormulaText(cell))
                cell = u'=' + ShiftReferences(cell.mid(1), sheetAxis, at, count);
        }
    }
}

void FormulaSheet::ShiftNames(bool rows, int at, int count)
{
    for (auto it = m_names.begin(); it != m_names.end();) {
        // A reference into the value pair shifts it in place; the keys are untouched, so the map's
        // order stays valid while iterating.
        int& coordinate = rows ? it->first : it->second;
        if (count < 0 && coordinate == at) {
            it = m_names.erase(it);
            continue;
        }
        if (coordinate >= at)
            coordinate += count;
        ++it;
    }
}

void FormulaSheet::InsertRow(int at)
{
    // Bounded so that 0 inserts before row 1 and anything past the end appends a row.
    at = qBound(1, at, RowCount());
    m_cells.insert(at, QStringList(m_columns));
    ShiftFormulas(0, at, 1);
    ShiftNames(true, at, 1);
    Recompute();
}

void FormulaSheet::DeleteRow(int at)
{
    // Row 0, rows outside the sheet and the last data row are refused.
    if (at < 1 || at >= RowCount() || RowCount() <= 2)
        return;
    m_cells.removeAt(at);
    ShiftFormulas(0, at, -1);
    ShiftNames(true, at, -1);
    Recompute();
}

void FormulaSheet::InsertColumn(int at)
{
    // m_columns as the upper bound lets `at` append a column at the end.
    at = qBound(1, at, m_columns);
    for (QStringList& row : m_cells)
        row.insert(at, QString());
    ++m_columns;
    ShiftFormulas(1, at, 1);
    ShiftNames(false, at, 1);
    Recompute();
}

void FormulaSheet::DeleteColumn(int at)
{
    if (at < 1 || at >= m_columns || m_columns <= 2)
        return;
    for (QStringList& row : m_cells)
        row.removeAt(at);
    --m_columns;
    ShiftFormulas(1, at, -1);
    ShiftNames(false, at, -1);
    Recompute();
}

// ---- names ---------------------------------------------------------------------------

QString FormulaSheet::SetCellName(int row, int column, const QString& name)
{
    const QString wanted = name.trimmed();
    // Header cells (row 0 or column 0) cannot be named.
    if (row < 1 || column < 1 || !Inside(row, column))
        return QStringLiteral("Only a cell of the sheet can be named.");
    if (!wanted.isEmpty() && !IsUsableCellName(wanted))
        return QStringLiteral("\"") + wanted +
               QStringLiteral("\" cannot name a cell: use letters, digits and _, a letter "
                              "first, and nothing that reads as a cell or function.");
    // The clash test ignores case but skips this cell's own entry, so a cell named "total" can be
    // renamed "Total".
    for (auto it = m_names.cbegin(); it != m_names.cend(); ++it) {
        if (it.key().compare(wanted, Qt::CaseInsensitive) == 0 &&
            it.value() != qMakePair(row, column))
            return QStringLiteral("\"") + wanted + QStringLiteral("\" already names ") +
                   CellName(it.value().first, it.value().second) + u'.';
    }
    // Every earlier name of this cell is removed, so after this call the cell has at most one
    // name.
    for (auto it = m_names.begin(); it != m_names.end();) {
        if (it.value() == qMakePair(row, column))
            it = m_names.erase(it);
        else
            ++it;
    }
    if (!wanted.isEmpty())
        m_names.insert(wanted, qMakePair(row, column));
    Recompute();
    return {};
}

// Linear search in key order; if several names point at the cell, the first by key order is
// returned.
QString FormulaSheet::NameOf(int row, int column) const
{
    for (auto it = m_names.cbegin(); it != m_names.cend(); ++it) {
        if (it.value() == qMakePair(row, column))
            return it.key();
    }
    return {};
}

QMap<QString, QString> FormulaSheet::CellNames() const
{
    QMap<QString, QString> names;
    for (auto it = m_names.cbegin(); it != m_names.cend(); ++it)
        names.insert(it.key(), CellName(it.value().first, it.value().second));
    return names;
}

// Only the key's form and the value's A1 form are checked here; the $ marks of a value such as
// "$B$3" are dropped.
void FormulaSheet::SetCellNames(const QMap<QString, QString>& names)
{
    m_names.clear();
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        int row = 0;
        int column = 0;
        if (IsUsableCellName(it.key()) && ParseCellName(it.value(), &row, &column))
            m_names.insert(it.key(), qMakePair(row, column));
    }
    Recompute();
}

// ---- computing -----------------------------------------------------------------------

void FormulaSheet::Recompute()
{
    // Cleared first: with no formulas it stays empty and Shown gives every cell's text.
    m_shown.clear();
    // A fresh model with one sheet each time, so nothing from an earlier computation is carried
    // over.
    ixion::model_context cxt;
    cxt.append_sheet("Sheet1");
    const auto resolver =
        ixion::formula_name_resolver::get(ixion::formula_name_resolver_t::excel_a1, &cxt);

    // The engine counts from 0: sheet cell (1, 1), which is A1, becomes row 0, column 0.
    const auto address = [](int row, int column) {
        return ixion::abs_address_t(0, row - 1, column - 1);
    };
    QList<QPair<int, int>> formulas;
    for (int r = 1; r < RowCount(); ++r) {
        const QStringList& row = m_cells.at(r);
        for (int c = 1; c < m_columns; ++c) {
            const QString& text = row.at(c);
            // Blank cells stay out of the model, so references to them read as empty.
            if (text.trimmed().isEmpty())
                continue;
            double value = 0;
            if (IsFormulaText(text))
                formulas.append({r, c});
            else if (ReadsAsNumber(text, &value))
                cxt.set_numeric_cell(address(r, c), value);
            else
                cxt.set_string_cell(address(r, c), text.toStdString());
        }
    }
    if (formulas.isEmpty())
        return;

    EngineContext context;
    // Looks names up ignoring case; used only while EngineFormula runs inside this call.
    context.cellOfName = [this](const QString& name, int* row, int* column) {
        for (auto it = m_names.cbegin(); it != m_names.cend(); ++it) {
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
                *row = it.value().first;
                *column = it.value().second;
                return true;
            }
        }
        return false;
    };
    // Decides which cells of a range MIN, MAX and AVERAGE get. It goes by the typed text: a
    // formula counts whatever it yields, while plain texts and blanks are left out.
    context.countsAsValue = [this](int row, int column) {
        const QString text = Text(row, column);
        return IsFormulaText(text) || ReadsAsNumber(text, nullptr);
    };

    ixion::abs_range_set_t formulaCells;
    QList<int> unreadable;
    for (const auto& [r, c] : formulas) {
        const ixion::abs_address_t at = address(r, c);
        // mid(1) drops the leading "=".
        const std::string source = EngineFormula(Text(r, c).mid(1), context).toStdString();
        ixion::formula_tokens_t tokens;
        try {
            tokens = ixion::parse_formula_string(cxt, at, *resolver, source);
        } catch (const std::exception& e) {
            // A formula that does not parse still gets a cell with error tokens, so cells using it
            // get an error too; its key is kept so its shown text can be replaced at the end.
            tokens = ixion::create_formula_error_tokens(cxt, source, e.what());
            unreadable.append(Key(r, c));
        }
        ixion::formula_cell* cell = cxt.set_formula_cell(at, std::move(tokens));
        // Registering lets the engine track what the cell depends on, which the sorting below
        // needs.
        ixion::register_formula_cell(cxt, at, cell);
        formulaCells.insert(ixion::abs_range_t(at));
    }

    std::vector<ixion::abs_range_t> sorted;
    try {
        // The formula cells are passed as dirty and come back ordered so each is computed after
        // the cells it uses. If this throws, every formula cell shows the ref_result_not_available
        // error text.
        sorted = ixion::query_and_sort_dirty_cells(cxt, ixion::abs_range_set_t(), &formulaCells);
    } catch (const std::exception&) {
        for (const auto& [r, c] : formulas)
            m_shown.insert(Key(r, c), ErrorText(ixion::formula_error_t::ref_result_not_available));
        return;
    }
    // One cell at a time: a function the engine knows by name but cannot compute fails only
    // its own cell (and those that use it).
    for (const ixion::abs_range_t& range : sorted) {
        try {
            // A failure is caught per cell; that cell gets a name_not_found error result, which
            // the cells computed after it then see.
            ixion::calculate_sorted_cells(cxt, {range}, 0);
        } catch (const std::exception&) {
            if (ixion::formula_cell* cell = cxt.get_formula_cell(range.first))
                cell->set_result_cache(
                    ixion::formula_result(ixion::formula_error_t::name_not_found));
        }
    }
    for (const auto& [r, c] : formulas) {
        QString shown;
        try {
            // Maps the engine's result type to text; reading it may throw, and then the cell shows
            // general_error.
            const ixion::formula_result result = cxt.get_cell_access(address(r, c)).get_formula_result();
            switch (result.get_type()) {
            case ixion::formula_result::result_type::value:
                shown = NumberText(result.get_value());
                break;
            case ixion::formula_result::result_type::string:
                shown = QString::fromStdString(result.get_string());
                break;
            case ixion::formula_result::result_type::error:
                shown = ErrorText(result.get_error());
                break;
            // A matrix result cannot be shown in one cell.
            case ixion::formula_result::result_type::matrix:
                shown = ErrorText(ixion::formula_error_t::invalid_value_type);
                break;
            }
        } catch (const std::exception&) {
            shown = ErrorText(ixion::formula_error_t::general_error);
        }
        m_shown.insert(Key(r, c), shown);
    }
    // A formula that does not read says so, not what the engine makes of it.
    for (int key : unreadable)
        m_shown.insert(key, ErrorText(ixion::formula_error_t::general_error));
}

QString FormulaSheet::Preview(int row, int column, const QString& text) const
{
    // The copy carries the cells and names and pays for a full Recompute; for column 0 or a cell
    // outside the sheet, SetText changes nothing and the current shown text comes back.
    FormulaSheet copy = *this;
    copy.SetText(row, column, text);
    return copy.Shown(row, column);
}

// ---- files and clipboard -------------------------------------------------------------

QStringList FormulaSheet::CsvLines() const
{
    QStringList lines;
    for (const QStringList& row : m_cells)
        lines.append(GridLineText(row.mid(1)));
    return lines;
}

void FormulaSheet::LoadCsvLines(const QStringList& lines)
{
    QList<QStringList> rows;
    // Starting at 1 gives at least two columns even when there are no lines or only empty ones.
    qsizetype fields = 1;
    for (const QString& line : lines) {
        rows.append(SplitGridLine(line));
        fields = qMax(fields, rows.last().size());
    }
    // Lines with 3 and 5 fields give m_columns = 6: column 0 plus five data columns.
    m_columns = int(fields) + 1;
    m_cells.clear();
    for (const QStringList& fieldsOfRow : rows) {
        QStringList row(m_columns);
        for (qsizetype c = 0; c < fieldsOfRow.size(); ++c)
            row[c + 1] = fieldsOfRow.at(c);
        m_cells.append(row);
    }
    // Padding keeps the two-row minimum the constructor also keeps.
    while (m_cells.size() < 2)
        m_cells.append(QStringList(m_columns));
    Recompute();
}

// Both corners are inclusive; cells outside the sheet give empty texts, so the tabs and lines
// still match the requested size.
QString FormulaSheet::CopyText(int top, int left, int bottom, int right) const
{
    QStringList rows;
    for (int r = top; r <= bottom; ++r) {
        QStringList cells;
        for (int c = left; c <= right; ++c)
            cells.append(Text(r, c));
        rows.append(cells.join(u'\t'));
    }
    return rows.join(u'\n');
}

// One list per line of the text, split at tabs; SetBlock later drops what falls outside the sheet.
QList<QStringList> FormulaSheet::PastedBlock(const QString& text)
{
    QList<QStringList> block;
    for (const QString& line : TextFile::splitLines(text))
        block.append(line.split(u'\t'));
    return block;
}

} // namespace taldrin
