/*
 * Holds one day of the diet diary as seven grid tables: four meals, the day totals, the calorie
 * sources and the year's history. LoadMealDay must come first: it sets the date that every file
 * path comes from, and SaveMealDay writes nothing until it has run. The editing methods change the
 * meal tables and mark the day unsaved. RecalcMealDay rebuilds the totals and the calorie sources
 * and writes the day's row into the history, so it should run before saving for that row to be
 * current. Files that exist but could not be read are recorded on load and skipped on save.
 */
#include "fitness/food/MealDay.h"

#include "fitness/GridValues.h"
#include "foundation/DateFormat.h"
#include "foundation/TextFile.h"
#include "foundation/YearTable.h"

#include <cmath>

namespace fitness
{

namespace
{

// The totals table has a header, the four meals in rows 1 to 4, an empty row 5, TOTAL in row 6 and
// an empty row 7. The sum table has a header and its TOTAL row.
constexpr int kTotalRows = 8;
constexpr int kTotalRow = 6;
constexpr int kSumRows = 2;

qint64 wholeSum(const GridTable& table, int column, int firstRow, int lastRow)
{
    return static_cast<qint64>(std::floor(ColumnSum(table, column, firstRow, lastRow)));
}

QString historyDate(const QDate& day)
{
    return FormatDate(QStringLiteral("mmmm d"), day);
}

} // namespace

TMealDay::TMealDay(QString foodDir) : m_foodDir(std::move(foodDir))
{
    for (int t = Breakfast; t <= Snack; ++t)
        m_tables[t] = GridTable(kMealRows, kColumns);
    m_tables[Total] = GridTable(kTotalRows, kColumns);
    m_tables[Sum] = GridTable(kSumRows, kColumns);
    m_tables[History] = GridTable(YearTable::RowCount(2000), kColumns);
    for (int t = 0; t < TableCount; ++t)
        setHeader(t);
}

QString TMealDay::MealName(int meal)
{
    static const char* const names[] = {"Breakfast", "Lunch", "Dinner", "Snack"};
    return meal >= 0 && meal < 4 ? QString::fromLatin1(names[meal]) : QString();
}

QString TMealDay::TableName(int table)
{
    if (table <= Snack)
        return MealName(table);
    // The day totals and the calorie sources share one file, which ends up holding the
    // calorie sources.
    if (table == Total || table == Sum)
        return QStringLiteral("Treat");
    // Any table past Sum, out-of-range values included, names the history file.
    return QStringLiteral("History");
}

QStringList TMealDay::MealHeader()
{
    return {QStringLiteral("Food"), QStringLiteral("Calories"), QStringLiteral("Carbs g"),
            QStringLiteral("Prot g"), QStringLiteral("Fat g")};
}

QString TMealDay::PercentText(double part, double whole)
{
    // A zero whole, such as an empty day, gives "0%" instead of dividing. Otherwise the result is
    // floored: 2 of 3 gives 66%.
    if (whole == 0)
        return QStringLiteral("0%");
    // part * 100 / whole keeps 29 of 100 at 29 where part / whole * 100 gives 28.999...
    const double percent = part * 100.0 / whole;
    return QString::number(static_cast<qint64>(std::floor(percent + 1e-9))) + u'%';
}

QString TMealDay::MealFileName(const QDate& day, int table) const
{
    return m_foodDir + DayKey(day) + u'-' + TableName(table) + QStringLiteral(".txt");
}

QString TMealDay::HistoryFileName(int year) const
{
    return m_foodDir + QString::number(year) + QStringLiteral("History.txt");
}

QString TMealDay::pathOf(int table) const
{
    // The history path depends only on the year, so all days of a year share one history file.
    return table == History ? HistoryFileName(m_date.year()) : MealFileName(m_date, table);
}

void TMealDay::setHeader(int table)
{
    GridTable& t = m_tables[table];
    t.setRow(0, MealHeader());
    if (table == History)
        t.setCell(0, 0, QStringLiteral("Date"));
}

QStringList TMealDay::LoadMealDay(const QDate& day)
{
    m_date = day;
    m_unreadable.clear();
    auto load = [&](int t, int rows) {
        GridTable table(rows, kColumns);
        const QString path = pathOf(t);
        if (!LoadGridTable(table, path)) {
            const TextFile::ReadResult probe = TextFile::read(path);
            if (probe.exists && !probe.ok)
                m_unreadable << path;
        }
        table.ensureSize(rows, kColumns);
        // Keeps each table's current row from the day shown before, so the cursor stays put when
        // the day changes.
        table.setCurrentRow(m_tables[t].currentRow());
        m_tables[t] = table;
        setHeader(t);
    };
    for (int t = Breakfast; t <= Snack; ++t)
        load(t, kMealRows);
    // Total and Sum both read the "Treat" file; Total's contents are rebuilt by RecalcMealDay.
    load(Total, kTotalRows);
    load(Sum, kSumRows);

    GridTable history;
    const QString historyPath = HistoryFileName(day.year());
    if (YearTable::Load(history, historyPath, day.year(), kColumns) ==
        YearTable::FileState::Unreadable)
        m_unreadable << historyPath;
    m_tables[History] = history;
    setHeader(History);
    // Column 0 of each history row is set to its date from the row number, whatever the file held
    // there.
    for (int r = 1; r < history.rowCount(); ++r) {
        const QDate date = YearTable::DateOf(day.year(), r);
        if (date.isValid())
            m_tables[History].setCell(r, 0, historyDate(date));
    }
    // Total and Sum share one path, so an unreadable "Treat" file would otherwise be listed twice.
    m_unreadable.removeDuplicates();

    m_loaded = true;
    m_unsaved = false;
    m_firstFreeBreakfast = -1;
    const GridTable& breakfast = m_tables[Breakfast];
    for (int r = 1; r < breakfast.rowCount(); ++r) {
        if (breakfast.cell(r, 0).trimmed().isEmpty()) {
            m_firstFreeBreakfast = r;
            break;
        }
    }
    // When every breakfast line is filled, the field stays -1 and the current row is left as it
    // was.
    if (m_firstFreeBreakfast > 0)
        m_tables[Breakfast].setCurrentRow(m_firstFreeBreakfast);
    return m_unreadable;
}

QStringList TMealDay::SaveMealDay()
{
    QStringList errors;
    // Before any load the date is invalid and the tables are empty; saving them would create files
    // for no day.
    if (!m_loaded)
        return errors;
    for (int t : {int(Breakfast), int(Lunch), int(Dinner), int(Snack), int(Sum), int(History)}) {
        // Total and Sum share the "Treat" file and Sum is written last, so only Sum is written.
        const QString path = pathOf(t);
        if (m_unreadable.contains(path))
            continue;
        QString error;
        if (!SaveGridTable(m_tables[t], path, &error))
            errors << QStringLiteral("Could not write %1: %2").arg(path, error);
    }
    // One failed file keeps the day marked unsaved, so the changes are not reported as stored.
    if (errors.isEmpty())
        m_unsaved = false;
    return errors;
}

MealFigures TMealDay::RecalcMealDay()
{
    MealFigures figures;
    GridTable& total = m_tables[Total];
    total.resize(kTotalRows, kColumns);
    qint64 dayCalories = 0;
    for (int m = Breakfast; m <= Snack; ++m) {
        figures.mealCalories[m] = fitness::ColumnWholeSum(m_tables[m], 1, 1);
        dayCalories += figures.mealCalories[m];
    }
    for (int m = Breakfast; m <= Snack; ++m) {
        const qint64 c = figures.mealCalories[m];
        figures.mealLabels[m] = MealName(m) + QStringLiteral(": ") + QString::number(c) +
                                QStringLiteral(" Calories or ") + PercentText(c, dayCalories) +
                                QStringLiteral(" of Day Total ") + QString::number(dayCalories) +
                                QStringLiteral(" Calories");
        total.setRow(m + 1, {MealName(m), QString::number(c),
                             QString::number(fitness::ColumnWholeSum(m_tables[m], 2, 1)),
                             QString::number(fitness::ColumnWholeSum(m_tables[m], 3, 1)),
                             QString::number(fitness::ColumnWholeSum(m_tables[m], 4, 1))});
        // The bar is the whole percent without its sign. For example, 300 of 1000 calories gives
        // "30%", then 30.
        figures.energyBars[m] =
            dayCalories == 0 ? 0 : PercentText(c, dayCalories).chopped(1).toInt();
    }
    // The empty rows 5 and 7 keep the sums below, taken over rows 1 to 5, to the four meal rows
    // only.
    total.setRow(5, {});
    total.setRow(7, {});
    const qint64 K = wholeSum(total, 1, 1, 5);
    const qint64 C = wholeSum(total, 2, 1, 5);
    const qint64 P = wholeSum(total, 3, 1, 5);
    const qint64 F = wholeSum(total, 4, 1, 5);
    const QString k = QString::number(K);
    const QString c = QString::number(C);
    const QString p = QString::number(P);
    const QString f = QString::number(F);
    total.setRow(kTotalRow, {QStringLiteral("TOTAL"), k, c + u'g', p + u'g', f + u'g'});

    // For example, C=100, P=50 and F=20 give 400+200+180=780 kcal, shown as 51%, 25% and 23%.
    // Flooring can leave the three short of 100%.
    const double energy = double(C) * kCarbKcal + double(P) * kProteinKcal + double(F) * kFatKcal;
    GridTable& sum = m_tables[Sum];
    sum.resize(kSumRows, kColumns);
    // Rewrites the header after the resize, since the table was loaded from a file.
    setHeader(Sum);
    sum.setRow(1, {QStringLiteral("TOTAL"), k, PercentText(double(C) * kCarbKcal, energy),
                   PercentText(double(P) * kProteinKcal, energy),
                   PercentText(double(F) * kFatKcal, energy)});

    if (m_date.isValid())
        m_tables[History].setRow(YearTable::RowOf(m_date), {historyDate(m_date), k, c, p, f});

    figures.factCalories = k;
    figures.factCarbs = c + u'g';
    figures.factProtein = p + u'g';
    figures.factFat = f + u'g';
    figures.factFatCalories = QString::number(F * kFatKcal);
    // Each is a floored share of a fixed gram figure. For example, F=20 gives 20*100/65 = 30.7,
    // shown as 30%.
    figures.factFatPercent = PercentText(F, 65);
    figures.factCarbsPercent = PercentText(C, 300);
    figures.factProteinPercent = PercentText(P, 50);
    return figures;
}

HistoryGraph TMealDay::DrawHistoryGraph(int days) const
{
    HistoryGraph graph;
    const GridTable& history = m_tables[History];
    double total = 0;
    int count = 0;
    // Rows whose calories read as negative count neither in the average nor in the graph.
    for (int r = 1; r < history.rowCount(); ++r) {
        const double v = GridCellValue(history.cell(r, 1));
        if (v >= 0) {
            total += v;
            ++count;
        }
    }
    graph.average = count == 0 ? 0 : static_cast<qint64>(std::floor(total / count));
    if (!m_date.isValid())
        return graph;
    const int d = YearTable::RowOf(m_date);
    int k = 1;
    // Goes from the day's row back to days rows earlier (at most row 1), so up to days+1 points. k
    // still advances over skipped rows, so each point keeps its distance from the shown day. For
    // example, days=7 on row 10 covers rows 10 to 3 as x=1 to 8.
    for (int r = d; r >= std::max(1, d - days); --r, ++k) {
        const double v = GridCellValue(history.cell(r, 1));
        if (v < 0)
            continue;
        graph.averagePoints << QPointF(k, double(graph.average));
        graph.dayPoints << QPointF(k, v);
    }
    return graph;
}

void TMealDay::PutPick(int meal, const MealLine& line, bool insertAtTop, int row)
{
    GridTable& table = m_tables[meal];
    if (insertAtTop) {
        InsertGridRow(table, 1);
        row = 1;
    }
    // The header row is never written over. A row past the end grows the table to hold it.
    row = std::max(row, 1);
    table.ensureSize(row + 1, kColumns);
    const QStringList cells = line.cells();
    for (int c = 0; c < kColumns; ++c)
        table.setCell(row, c, cells[c]);
    table.setCurrentRow(row);
    m_unsaved = true;
}

void TMealDay::DeleteLine(int meal, int row)
{
    GridTable& table = m_tables[meal];
    // Row 0 becomes 1 so the header stays; the cells are emptied and the lines below do not move
    // up.
    row = std::max(row, 1);
    for (int c = 0; c < kColumns; ++c)
        table.setCell(row, c, QString());
    m_unsaved = true;
}

int TMealDay::MoveLineUp(int meal, int row)
{
    GridTable& table = m_tables[meal];
    // Same order as the fridge's moves: the current row is set first, so the value returned
    // follows the helper.
    table.setCurrentRow(row);
    MoveGridRowUp(table, row);
    m_unsaved = true;
    return table.currentRow();
}

int TMealDay::MoveLineDown(int meal, int row)
{
    GridTable& table = m_tables[meal];
    table.setCurrentRow(row);
    MoveGridRowDown(table, row);
    m_unsaved = true;
    return table.currentRow();
}

} // namespace fitness
