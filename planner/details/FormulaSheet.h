#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QList>

namespace taldrin
{

// The item details' spreadsheet: a rectangle of text cells. Row 0 is the header row and
// column 0 the row-header column (it never holds text); the cells from row 1 and column 1 on
// are named in A1 style. A text starting with "=" is a formula; every change computes every
// formula again with the ixion engine, so what a cell shows is always up to date. Cells can
// be given names that formulas use in place of the cell's reference.
class FormulaSheet
{
  public:
    static constexpr int kRows = 100;
    static constexpr int kColumns = 30;

    explicit FormulaSheet(int rows = kRows, int columns = kColumns);

    int RowCount() const { return int(m_cells.size()); }
    int ColumnCount() const { return m_columns; }

    // The cell as typed; empty outside the sheet.
    QString Text(int row, int column) const;
    // What the cell shows: a formula's result (a number, a text or an error such as
    // "#DIV/0!"), any other text as it is.
    QString Shown(int row, int column) const;
    // Sets one cell (line breaks become blanks: a cell is one line of the file); column 0
    // and cells outside the sheet are left alone.
    void SetText(int row, int column, const QString& text);
    // Sets a block of cells from (row, column) on, one list per row, computing once; cells
    // falling outside the sheet are dropped.
    void SetBlock(int row, int column, const QList<QStringList>& block);
    // Every cell empty (the size and the names stay).
    void Clear();
    // Every cell blank after trimming.
    bool IsEmpty() const;
    // The last row and column (from 1) holding a non-blank cell; 0 for none.
    int LastUsedRow() const;
    int LastUsedColumn() const;

    // A row or column inserted before `at` (the cells from it on move on) or deleted; the
    // formulas and names follow their cells. Row and column 0 are never inserted before or
    // deleted, and the last row or column under the headers is never deleted.
    void InsertRow(int at);
    void DeleteRow(int at);
    void InsertColumn(int at);
    void DeleteColumn(int at);

    // ---- names
    // Gives the cell a name (an empty name takes its name away); the error text when the
    // name cannot be used or belongs to another cell, empty on success.
    QString SetCellName(int row, int column, const QString& name);
    QString NameOf(int row, int column) const;
    // Name -> cell name ("B3"), sorted by name.
    QMap<QString, QString> CellNames() const;
    // Replaces every name (what the layout companion keeps); unusable entries are dropped.
    void SetCellNames(const QMap<QString, QString>& names);

    // What a formula would show in the cell, the sheet otherwise unchanged (the formula
    // editor's preview).
    QString Preview(int row, int column, const QString& text) const;

    // ---- the details file: one comma line per row, row 0 first, columns 1 to the last
    QStringList CsvLines() const;
    // As many rows as lines, one column more than the longest line has fields.
    void LoadCsvLines(const QStringList& lines);

    // ---- clipboard: rows of tab-separated texts as typed
    QString CopyText(int top, int left, int bottom, int right) const;
    // The block a copied text makes.
    static QList<QStringList> PastedBlock(const QString& text);

  private:
    void Recompute();
    bool Inside(int row, int column) const;
    void ShiftFormulas(int axis, int at, int count);
    void ShiftNames(bool rows, int at, int count);

    QList<QStringList> m_cells;
    int m_columns;
    QMap<int, QString> m_shown; // formula results, by row * kKey + column
    QMap<QString, QPair<int, int>> m_names;
};

} // namespace taldrin
