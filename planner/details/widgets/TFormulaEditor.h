#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;

namespace taldrin
{

class FormulaSheet;

// The sheet's formula editor for one cell: the formula as typed, the functions to put in at
// the cursor, and what the cell would show, computed as the formula is typed.
class TFormulaEditor : public QDialog
{
    Q_OBJECT
  public:
    TFormulaEditor(const FormulaSheet& sheet, int row, int column, QWidget* parent);

    // The cell's new text: "=" in front where the user left it out.
    QString Formula() const;
    QLineEdit* Edit() const { return m_edit; }
    QListWidget* Functions() const { return m_functions; }
    QLabel* Result() const { return m_result; }
    // Puts "NAME(" in at the cursor.
    void InsertFunction(const QString& name);

  private:
    void ShowResult();

    const FormulaSheet& m_sheet;
    int m_row;
    int m_column;
    QLineEdit* m_edit;
    QListWidget* m_functions;
    QLabel* m_result;
};

} // namespace taldrin
