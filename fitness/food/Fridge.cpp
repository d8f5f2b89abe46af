/*
 * Keeps the user's food lists as 18 shelf tables plus one search table in memory, all indexed by
 * shelf number, with the search table last at kSearch. LoadShelves fills the shelves from their
 * files and remembers which files exist but could not be read; SaveShelves writes every shelf
 * except those. SearchFridge rebuilds the search table from the shelves in memory.
 * SelectFridgeLine picks a line as the current choice, and SetAmount rescales only its calories,
 * reading the calorie cell again each time. Every table's row 0 is a header that setHeader
 * rewrites after each load or rebuild.
 */
#include "fitness/food/Fridge.h"

#include "foundation/TextFile.h"

#include <cmath>

namespace fitness
{

namespace
{

struct Shelf {
    const char* caption;
    const char* title;
};

// Caption and title of each shelf, in shelf index order; ShelfCaption matches entries and
// ShelfTitle builds the header and the file name.
const Shelf kShelves[TFridge::kShelfCount] = {
    {"Breakfast", "Breakfast"}, {"Lunch", "Lunch"},       {"Dinner", "Dinner"},
    {"Snack", "Snack"},         {"Breads", "Bread"},      {"Cereals", "Cereals"},
    {"Grains", "Grains"},       {"Fruits", "Fruit"},      {"Vegetables", "Vegtable"},
    {"Dairy", "Dairy"},         {"Fish", "Fish"},         {"Meat", "Meat"},
    {"Nuts", "Nut"},            {"Oils", "Oils"},         {"Fastfood", "Fastfood"},
    {"Sweets", "Sweets"},       {"Other", "Other"},       {"Drinks", "Drinks"},
};

} // namespace

TFridge::TFridge(QString foodDir) : m_foodDir(std::move(foodDir))
{
    // The loop runs to kShelfCount inclusive, so it builds the 18 shelves and then the search
    // table, which has only a header and one empty line.
    for (int t = 0; t <= kShelfCount; ++t) {
        m_tables.append(GridTable(t == kSearch ? 2 : kRows, kColumns));
        setHeader(t);
    }
}

QString TFridge::ShelfCaption(int shelf)
{
    return shelf >= 0 && shelf < kShelfCount ? QString::fromLatin1(kShelves[shelf].caption)
                                             : QString();
}

QString TFridge::ShelfTitle(int shelf)
{
    if (shelf == kSearch)
        return QStringLiteral("Search");
    return shelf >= 0 && shelf < kShelfCount ? QString::fromLatin1(kShelves[shelf].title)
                                             : QString();
}

QStringList TFridge::ShelfList()
{
    // The empty strings are separator entries; ShelfOfEntry returns -1 for them because it rejects
    // empty entries.
    return {QStringLiteral("Breakfast"), QStringLiteral("Lunch"),  QStringLiteral("Dinner"),
            QStringLiteral("Snack"),     QString(),                QStringLiteral("Breads"),
            QStringLiteral("Cereals"),   QStringLiteral("Grains"), QString(),
            QStringLiteral("Fruits"),    QStringLiteral("Vegetables"), QString(),
            QStringLiteral("Dairy"),     QStringLiteral("Fish"),   QStringLiteral("Meat"),
            QString(),                   QStringLiteral("Nuts"),   QStringLiteral("Oils"),
            QString(),                   QStringLiteral("Fastfood"), QStringLiteral("Sweets"),
            QStringLiteral("Other"),     QString(),                QStringLiteral("Drinks"),
            QString()};
}

int TFridge::ShelfOfEntry(const QString& entry)
{
    if (entry.isEmpty())
        return -1;
    for (int s = 0; s < kShelfCount; ++s) {
        if (ShelfCaption(s) == entry)
            return s;
    }
    return -1;
}

QString TFridge::ShelfPath(int shelf) const
{
    // The folder is joined to the name with no separator, so m_foodDir must already end with one.
    return m_foodDir + QStringLiteral("Fridge-") + ShelfTitle(shelf) + QStringLiteral(".txt");
}

void TFridge::setHeader(int t)
{
    m_tables[t].setRow(0, {ShelfTitle(t) + QStringLiteral(" foods"), QStringLiteral("Amount"),
                           QStringLiteral("Calories"), QStringLiteral("Carbs g"),
                           QStringLiteral("Prot g"), QStringLiteral("Fat g")});
}

QStringList TFridge::LoadShelves()
{
    m_unreadable.clear();
    for (int s = 0; s < kShelfCount; ++s) {
        GridTable shelf(kRows, kColumns);
        const QString path = ShelfPath(s);
        // A failed load alone does not tell a missing file from a broken one; the probe records
        // only files that exist but did not read, and a missing file simply leaves an empty shelf.
        if (!LoadGridTable(shelf, path)) {
            const TextFile::ReadResult probe = TextFile::read(path);
            if (probe.exists && !probe.ok)
                m_unreadable << path;
        }
        // Pads a short file to 25 by 6, and the header is then rewritten, so the file's own first
        // row never shows.
        shelf.ensureSize(kRows, kColumns);
        m_tables[s] = shelf;
        setHeader(s);
    }
    m_tables[kSearch] = GridTable(2, kColumns);
    setHeader(kSearch);
    return m_unreadable;
}

QStringList TFridge::SaveShelves() const
{
    QStringList errors;
    for (int s = 0; s < kShelfCount; ++s) {
        const QString path = ShelfPath(s);
        // A shelf whose file could not be read was shown empty, and writing it would erase that
        // file.
        if (m_unreadable.contains(path))
            continue;
        QString error;
        if (!SaveGridTable(m_tables[s], path, &error))
            errors << QStringLiteral("Could not write %1: %2").arg(path, error);
    }
    return errors;
}

void TFridge::SearchFridge(const QString& keyword)
{
    GridTable& found = m_tables[kSearch];
    // The table restarts with a header and one empty row; each match fills the last row, and then
    // one more row is added.
    found = GridTable(2, kColumns);
    setHeader(kSearch);
    const QString k = keyword.toLower();
    if (!k.isEmpty()) {
        for (int s = 0; s < kShelfCount; ++s) {
            const GridTable& shelf = m_tables[s];
            for (int r = 1; r < shelf.rowCount(); ++r) {
                if (!shelf.cell(r, 0).toLower().contains(k))
                    continue;
                found.setRow(found.rowCount() - 1, shelf.row(r));
                found.setRowCount(found.rowCount() + 1);
            }
        }
    }
    // Drops the trailing empty row left by the last match. For example, 3 matches fill rows 1 to
    // 3, the count reaches 5, and it is cut to 4. With no match it stays at 2.
    if (found.rowCount() > 2)
        found.setRowCount(found.rowCount() - 1);
    found.setCurrentRow(1);
}

int TFridge::AddRow(int t, int row)
{
    GridTable& table = m_tables[t];
    // Row 0 is the header and row 1 is raised to 2. A row past the end becomes rowCount, the
    // position just after the last line.
    row = std::max(row, 2);
    if (row > table.rowCount())
        row = table.rowCount();
    InsertGridRow(table, row);
    table.setCurrentRow(row);
    return row;
}

void TFridge::DeleteRow(int t, int row)
{
    GridTable& table = m_tables[t];
    // The header and rows outside the table are ignored.
    if (row < 1 || row >= table.rowCount())
        return;
    for (int r = row; r < table.rowCount() - 1; ++r)
        table.setRow(r, table.row(r + 1));
    table.setRow(table.rowCount() - 1, {});
}

int TFridge::MoveUp(int t, int row)
{
    GridTable& table = m_tables[t];
    // The current row is set first, so the row returned is wherever the move helper leaves it.
    table.setCurrentRow(row);
    MoveGridRowUp(table, row);
    return table.currentRow();
}

int TFridge::MoveDown(int t, int row)
{
    GridTable& table = m_tables[t];
    table.setCurrentRow(row);
    MoveGridRowDown(table, row);
    return table.currentRow();
}

void TFridge::SelectFridgeLine(int t, int row)
{
    // The search table, at index kShelfCount, can also be chosen. Column 1, the amount, is not
    // copied.
    if (t < 0 || t > kShelfCount)
        return;
    const GridTable& table = m_tables[t];
    m_choiceTable = t;
    m_choiceRow = row;
    m_choice.name = table.cell(row, 0);
    m_choice.carbs = table.cell(row, 3);
    m_choice.protein = table.cell(row, 4);
    m_choice.fat = table.cell(row, 5);
    recomputeCalories();
}

void TFridge::recomputeCalories()
{
    if (m_choiceTable < 0)
        return;
    // The calories are read from the table cell on each call, not kept with the choice, and a
    // negative reading counts as 0. For example, 250 calories with an amount of 1.5 give 375. The
    // 1e-9 keeps a product that floating point gives as 374.999... at 375.
    const double calories = std::max(0.0, GridCellValue(m_tables[m_choiceTable].cell(m_choiceRow, 2)));
    m_choice.calories = QString::number(static_cast<qint64>(std::floor(calories * m_amount + 1e-9)));
}

void TFridge::SetAmount(double amount)
{
    m_amount = amount;
    recomputeCalories();
}

void TFridge::ClearChoice()
{
    m_choice = FridgeChoice();
    m_choiceTable = -1;
    m_choiceRow = -1;
}

} // namespace fitness
