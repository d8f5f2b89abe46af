#pragma once

#include "planner/details/FormulaSheet.h"
#include "planner/details/ItemDetails.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <functional>
#include <optional>

class QMenu;
class QPainter;
class QPrinter;

namespace taldrin
{

// The sheet as a table: row r and column c of the view are the sheet's r + 1 and c + 1 (the
// headers show the column letters and row numbers). Editing shows the text as typed, the
// cell otherwise what it computes to.
class SheetModel : public QAbstractTableModel
{
    Q_OBJECT
  public:
    explicit SheetModel(QObject* parent);

    const FormulaSheet& Sheet() const { return m_sheet; }
    // A change of the sheet's shape or of every cell; the view is built again.
    void Change(const std::function<void(FormulaSheet&)>& change);
    // A change of some cells: every formula may show something new.
    void ChangeCells(const std::function<void(FormulaSheet&)>& change);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    FormulaSheet m_sheet;
};

// The item details' spreadsheet: the sheet in a table with its menu (insert and delete rows
// and columns, clear, cell names, the formula editor, the clipboard, printing), its layout
// and printing.
class TSheetGrid : public QTableView
{
    Q_OBJECT
  public:
    explicit TSheetGrid(QWidget* parent);

    const FormulaSheet& Sheet() const { return m_model->Sheet(); }
    SheetModel* Model() const { return m_model; }
    QMenu* Menu() const { return m_menu; }

    // The current cell in the sheet's terms (row and column from 1).
    int CurrentRow() const;
    int CurrentColumn() const;
    void SetCurrentCell(int row, int column);
    // Types a text into a cell, as the user does.
    void SetCellText(int row, int column, const QString& text);

    // A details file's lines, then the layout where it fits; the columns are widened to
    // their texts.
    void LoadCsv(const QStringList& lines, const std::optional<GridLayout>& layout);
    // Widths of every column and heights of every row, headers first, the font and the names.
    GridLayout Layout() const;
    // Every data column at least as wide as its widest text (plus a margin), the row headers
    // narrow, the rows as high as their texts.
    void FitColumns();

    // ---- the menu's commands
    void InsertRowClick();
    void InsertColumnClick();
    void DeleteRowClick();
    void DeleteColumnClick();
    void ClearAllClick();
    // Asks for the current cell's name (empty: no name); a name that cannot be used is said.
    void RenameCellsClick();
    void FormulaClick();
    void CopyClick();
    void CutClick();
    void PasteClick();
    void PreviewClick();
    void PrintClick();
    // Lays the used part of the sheet out on the printer's pages; returns the pages.
    int PrintOn(QPrinter& printer);

  protected:
    // Delete empties the selected cells.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void ClearSelected();
    struct Selection {
        int top = 0, left = 0, bottom = -1, right = -1; // sheet coordinates
    };
    Selection Selected() const;
    void ApplySizes(const QList<int>& widths, const QList<int>& heights);

    SheetModel* m_model;
    QMenu* m_menu;
};

} // namespace taldrin
