#pragma once

#include "fitness/food/FoodTable.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <QVector>
#include <memory>

namespace fitness
{

// One food of the table: its row id and its fields in table order.
struct FoodRecord {
    qint64 rowId = -1;
    QStringList fields; // FoodTable::FieldCount texts

    QString field(int f) const { return fields.value(f); }
};

// What the serving panel shows for a food and a number of servings.
struct ServingAmounts {
    QString name;
    QString calories; // whole numbers, no decimals
    QString carbs;
    QString protein;
    QString fat;
    QString servingDescription;
    QString caloriesLabel; // calories + " calories"
    QString gramsLabel;    // GMWT_1 x servings + " grams"
};

// Rounds to the nearest whole number, halves to the even neighbour (52.5 gives 52).
qint64 RoundHalfEven(double value);
ServingAmounts ShowAmounts(const FoodRecord& food, double servings);
// The slider's position as a number of servings: quarter steps.
double SliderServings(int position);

// The values a new food is given in the "Add Food" dialog.
struct NewFood {
    QString name;
    int group = 0; // position in FoodTable::Groups()
    QString serving;
    int weight = 1;
    int calories = 1;
    int carbs = 1;
    int protein = 1;
    int fat = 1;
};

// The result set of the food database dialog: one row per food, the columns "Food Name",
// "Calories", "Carbs g", "Protein g", "Fat g". Rows arrive in batches as the view asks
// for them, so a search over a large table shows its first foods at once. Cells edited in
// place stay pending until Post.
class TFoodResults : public QAbstractTableModel
{
    Q_OBJECT
  public:
    static constexpr int kBatch = 256;
    static const int kColumnFields[5];

    explicit TFoodResults(QObject* parent = nullptr);

    // Both raise TError with the engine's message; the result set is then empty.
    void SearchByName(const QString& keyword);
    void SearchByGroup(int position);
    void Clear();

    const FoodRecord* Food(int row) const;
    // Reads every row still waiting.
    void FetchAll();

    // In-place editing of the grid's cells.
    void SetEditing(bool editing);
    bool Editing() const { return m_editing; }
    bool HasPendingChanges() const { return !m_pending.isEmpty(); }
    // Writes the pending cell changes to the table; raises TError (the changes stay pending).
    void Post();
    void CancelChanges();
    // Deletes the food of the row from the table and the result set.
    void DeleteFood(int row);
    // Inserts a new food into the table ("F" + a number no food has) and appends it to the
    // result set; returns its row.
    int InsertFood(const NewFood& food);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex& parent = QModelIndex()) override;

  private:
    void run(const QString& sql, const QStringList& values, const QString& foldKeyword);
    void finishQuery();

    QVector<FoodRecord> m_rows;
    std::unique_ptr<QSqlQuery> m_query; // the open search while rows are still waiting
    QString m_foldKeyword;              // non-ASCII keyword whose rows are checked here
    bool m_editing = false;
    QHash<QPair<int, int>, QString> m_pending; // (row, field) -> text
};

} // namespace fitness
