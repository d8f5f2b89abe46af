/*
 * A lazily filled table model over the food database, plus helpers that scale a food's amounts by
 * a number of servings. run prepares and executes a forward-only search and keeps it in m_query;
 * each fetchMore then pulls rows until kBatch of them pass the keyword recheck or the query runs
 * out, at which point the query is released. Edited cells live in m_pending, keyed by row and
 * field, and shadow the stored text in data until Post writes them in one transaction or
 * CancelChanges drops them. Post, DeleteFood and InsertFood each read the remaining rows first, so
 * no search is still reading the table when it is written.
 */
#include "fitness/food/FoodResults.h"

#include "foundation/Error.h"

#include <QSqlError>
#include <QSqlRecord>
#include <cmath>

namespace fitness
{

using namespace FoodTable;

// Maps each view column, by index, to the field it shows; data, setData and headerData all use
// this order.
const int TFoodResults::kColumnFields[5] = {Long_Desc, Energ_Kcal, Carbohydrt, Protein, Lipid_Tot};

// Halves go to the even neighbour: 53.5 gives 54, and -2.5 gives floor -3 with rest 0.5, and since
// -3 is odd the result is -2. After the cleaning step, any value within 5e-7 of a half counts as
// that half.
qint64 RoundHalfEven(double value)
{
    // Products like 21 x 2.5 must land on their exact half; drop the binary noise first.
    const double cleaned = std::round(value * 1e6) / 1e6;
    const double floor = std::floor(cleaned);
    const double rest = cleaned - floor;
    qint64 whole = static_cast<qint64>(floor);
    if (rest > 0.5 || (rest == 0.5 && whole % 2 != 0))
        ++whole;
    return whole;
}

// Each amount is read by FieldNumber, so unreadable text counts as 0, then multiplied by servings
// and rounded half-even. For example, 21 grams at 2.5 servings gives 52.5, which becomes "52
// grams".
ServingAmounts ShowAmounts(const FoodRecord& food, double servings)
{
    auto scaled = [&](int field) {
        return QString::number(RoundHalfEven(FieldNumber(food.field(field)) * servings));
    };
    ServingAmounts a;
    a.name = food.field(Long_Desc);
    a.calories = scaled(Energ_Kcal);
    a.carbs = scaled(Carbohydrt);
    a.protein = scaled(Protein);
    a.fat = scaled(Lipid_Tot);
    a.servingDescription = food.field(GMWT_DESC1);
    a.caloriesLabel = a.calories + QStringLiteral(" calories");
    a.gramsLabel = scaled(GMWT_1) + QStringLiteral(" grams");
    return a;
}

// Position 6 gives 1.5 servings, and position 0 gives none.
double SliderServings(int position)
{
    return position * 0.25;
}

TFoodResults::TFoodResults(QObject* parent) : QAbstractTableModel(parent) {}

// The reset brackets everything so views drop all rows at once. The open search and any pending
// edits go with them.
void TFoodResults::Clear()
{
    beginResetModel();
    m_rows.clear();
    m_pending.clear();
    m_query.reset();
    m_foldKeyword.clear();
    endResetModel();
}

// Finishing the query frees its statement, so the database is no longer held open for reading by
// the search.
void TFoodResults::finishQuery()
{
    if (m_query) {
        m_query->finish();
        m_query.reset();
    }
}

// Clear runs first, so when prepare or exec throws, the result set is left empty. Values are bound
// by position, and the first batch is fetched at once.
void TFoodResults::run(const QString& sql, const QStringList& values, const QString& foldKeyword)
{
    Clear();
    QSqlDatabase db = FoodTable::Open();
    auto query = std::make_unique<QSqlQuery>(db);
    query->setForwardOnly(true);
    if (!query->prepare(sql))
        throw TError(query->lastError().text());
    for (int i = 0; i < values.size(); ++i)
        query->bindValue(i, values[i]);
    if (!query->exec())
        throw TError(query->lastError().text());
    m_query = std::move(query);
    m_foldKeyword = foldKeyword;
    fetchMore();
}

// The fold keyword is passed only for a non-ASCII keyword. The SQL patterns then use wildcards for
// those characters, and fetchMore rechecks each row.
void TFoodResults::SearchByName(const QString& keyword)
{
    run(NameSearchSql(), {BeginsSqlPattern(keyword), EndsSqlPattern(keyword)},
        NeedsFoldCheck(keyword) ? keyword : QString());
}

void TFoodResults::SearchByGroup(int position)
{
    run(GroupSearchSql(), {GroupCode(position)}, QString());
}

// Stays true after the last full batch until a fetchMore reaches the end and releases the query;
// that last call may add nothing.
bool TFoodResults::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_query != nullptr;
}

// Column 0 of the query is the rowid, and columns 1 onward follow FieldNames, matching SelectList.
// Rows dropped by the recheck do not count toward the batch, so one call may read many more than
// kBatch rows.
void TFoodResults::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || !m_query)
        return;
    QVector<FoodRecord> batch;
    bool done = false;
    while (batch.size() < kBatch) {
        if (!m_query->next()) {
            done = true;
            break;
        }
        FoodRecord food;
        food.rowId = m_query->value(0).toLongLong();
        for (int f = 0; f < FieldCount; ++f)
            food.fields << m_query->value(f + 1).toString();
        if (!m_foldKeyword.isEmpty() && !NameMatches(food.field(Long_Desc), m_foldKeyword))
            continue;
        batch.append(std::move(food));
    }
    // Released as soon as the end is reached, even when this batch still has rows to insert.
    if (done)
        finishQuery();
    if (batch.isEmpty())
        return;
    beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size() + batch.size() - 1);
    m_rows += batch;
    endInsertRows();
}

// Ends when finishQuery has reset m_query.
void TFoodResults::FetchAll()
{
    while (canFetchMore())
        fetchMore();
}

// Returns null for any row outside the fetched rows.
const FoodRecord* TFoodResults::Food(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr;
}

int TFoodResults::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int TFoodResults::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 5;
}

// A pending edit shadows the stored text for both display and editing, so the grid shows what Post
// will write.
QVariant TFoodResults::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= 5)
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const int field = kColumnFields[index.column()];
    const auto pending = m_pending.constFind({index.row(), field});
    if (pending != m_pending.constEnd())
        return *pending;
    return m_rows[index.row()].field(field);
}

QVariant TFoodResults::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 5)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const titles[] = {"Food Name", "Calories", "Carbs g", "Protein g", "Fat g"};
    return QString::fromLatin1(titles[section]);
}

Qt::ItemFlags TFoodResults::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_editing && index.isValid())
        f |= Qt::ItemIsEditable;
    return f;
}

// The text is cut to the field's column width before it is kept, so Post never writes more than
// the table declares.
bool TFoodResults::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_editing || role != Qt::EditRole || !index.isValid() || index.row() >= m_rows.size())
        return false;
    const int field = kColumnFields[index.column()];
    const QString text = value.toString().left(FieldWidth(field));
    m_pending.insert({index.row(), field}, text);
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

void TFoodResults::SetEditing(bool editing)
{
    // Views ask for the flags when a cell is to be edited; the rows and the current one stay.
    m_editing = editing;
}

// Each pending key's first part is the row and its second is the field index into FieldNames. Each
// update is prepared anew because the column name differs. If any update fails, the transaction is
// rolled back and m_pending is kept, and m_rows is changed only after the commit succeeds.
void TFoodResults::Post()
{
    if (m_pending.isEmpty())
        return;
    // A write while the search still reads the same table is not safe in SQLite: read on.
    FetchAll();
    QSqlDatabase db = FoodTable::Open();
    db.transaction();
    QSqlQuery update(db);
    for (auto it = m_pending.constBegin(); it != m_pending.constEnd(); ++it) {
        const FoodRecord& food = m_rows[it.key().first];
        update.prepare(QStringLiteral("UPDATE food SET ") + FieldNames()[it.key().second] +
                       QStringLiteral(" = ? WHERE rowid = ?"));
        update.addBindValue(it.value());
        update.addBindValue(food.rowId);
        if (!update.exec()) {
            const QString error = update.lastError().text();
            db.rollback();
            throw TError(error);
        }
    }
    if (!db.commit())
        throw TError(db.lastError().text());
    for (auto it = m_pending.constBegin(); it != m_pending.constEnd(); ++it)
        m_rows[it.key().first].fields[it.key().second] = it.value();
    m_pending.clear();
}

// Emitting for the whole grid makes views drop any pending text they were showing.
void TFoodResults::CancelChanges()
{
    if (m_pending.isEmpty())
        return;
    m_pending.clear();
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(m_rows.size() - 1, 4));
}

// Post comes first, so pending edits are written or an error is thrown before anything is deleted.
// It also empties m_pending, so its row keys cannot go stale when the later rows shift up. The row
// leaves the model only after the delete succeeds.
void TFoodResults::DeleteFood(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    Post();
    FetchAll();
    QSqlDatabase db = FoodTable::Open();
    QSqlQuery del(db);
    del.prepare(QStringLiteral("DELETE FROM food WHERE rowid = ?"));
    del.addBindValue(m_rows[row].rowId);
    if (!del.exec())
        throw TError(del.lastError().text());
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.remove(row);
    endRemoveRows();
}

// As in DeleteFood, pending edits are written and the search is read out first. Every field starts
// empty and unset ones stay so, and the food's number comes from NextUserFoodNumber. The new row
// is appended after the search results, and its index is returned.
int TFoodResults::InsertFood(const NewFood& food)
{
    Post();
    FetchAll();
    QSqlDatabase db = FoodTable::Open();
    FoodRecord record;
    for (int f = 0; f < FieldCount; ++f)
        record.fields << QString();
    record.fields[NDB_No] = NextUserFoodNumber(db);
    record.fields[FdGrp_Cd] = GroupCode(food.group);
    record.fields[Long_Desc] = food.name.left(FieldWidth(Long_Desc));
    record.fields[GMWT_DESC1] = food.serving.left(FieldWidth(GMWT_DESC1));
    record.fields[GMWT_1] = QString::number(food.weight);
    record.fields[Energ_Kcal] = QString::number(food.calories);
    record.fields[Carbohydrt] = QString::number(food.carbs);
    record.fields[Lipid_Tot] = QString::number(food.fat);
    record.fields[Protein] = QString::number(food.protein);

    QStringList marks;
    for (int f = 0; f < FieldCount; ++f)
        marks << QStringLiteral("?");
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO food (") + FieldNames().join(QStringLiteral(", ")) +
                   QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) +
                   QStringLiteral(")"));
    for (const QString& value : record.fields)
        insert.addBindValue(value);
    if (!insert.exec())
        throw TError(insert.lastError().text());
    // The rowid that SQLite assigned is what later updates and deletes of this row use.
    record.rowId = insert.lastInsertId().toLongLong();
    const int row = m_rows.size();
    beginInsertRows(QModelIndex(), row, row);
    m_rows.append(record);
    endInsertRows();
    return row;
}

} // namespace fitness
