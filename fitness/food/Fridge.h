#pragma once

#include "foundation/GridTable.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace fitness
{

// The line of a shelf handed to the diary, scaled by the amount.
struct FridgeChoice {
    QString name; // empty: nothing chosen
    QString calories;
    QString carbs;
    QString protein;
    QString fat;
};

// The fridge: the user's own food lists on 18 shelves, each a grid table file in FoodDir
// ("Fridge-" + shelf title + ".txt"), and a search table that is never written.
class TFridge
{
  public:
    static constexpr int kShelfCount = 18;
    static constexpr int kRows = 25;
    static constexpr int kColumns = 6;
    // The search table's index, after the shelves.
    static constexpr int kSearch = kShelfCount;

    explicit TFridge(QString foodDir);

    // Entry and page caption, and title (in the header and the file name) of a shelf.
    static QString ShelfCaption(int shelf);
    static QString ShelfTitle(int shelf);
    // The shelf list with its empty separator entries.
    static QStringList ShelfList();
    // The shelf whose caption equals the entry; -1 for an empty or unknown entry.
    static int ShelfOfEntry(const QString& entry);
    QString ShelfPath(int shelf) const;

    // Returns the files that exist but could not be read: those shelves show their header
    // only and are never written over.
    QStringList LoadShelves();
    // Returns an error per file that could not be written, naming it.
    QStringList SaveShelves() const;

    // Copies the lines whose name holds the keyword (any case) into the search table, shelf
    // by shelf; an empty keyword matches nothing. Without matches the table keeps its
    // header and one empty line.
    void SearchFridge(const QString& keyword);

    // "Add Row": an empty line at the row (at row 2 when row 1 is given); returns the new
    // current row.
    int AddRow(int table, int row);
    // "Delete Row": the lines after the row move up onto it and the last line is emptied;
    // the table keeps its number of rows.
    void DeleteRow(int table, int row);
    int MoveUp(int table, int row);
    int MoveDown(int table, int row);

    // The chosen line follows the selected row: its name and values, the calories scaled by
    // the amount (the whole part); carbohydrate, protein and fat as written.
    void SelectFridgeLine(int table, int row);
    // The amount changed: only the chosen calories are recomputed.
    void SetAmount(double amount);
    double Amount() const { return m_amount; }
    void ClearChoice();
    const FridgeChoice& Choice() const { return m_choice; }

    GridTable& table(int t) { return m_tables[t]; }
    const GridTable& table(int t) const { return m_tables[t]; }

  private:
    void setHeader(int t);
    void recomputeCalories();

    QString m_foodDir;
    QList<GridTable> m_tables; // the shelves, then the search table
    QStringList m_unreadable;
    FridgeChoice m_choice;
    double m_amount = 1;
    int m_choiceTable = -1;
    int m_choiceRow = -1;
};

} // namespace fitness
