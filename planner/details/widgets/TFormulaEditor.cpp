/*
 * Modal editor for one cell's formula. It keeps a reference to the sheet, which must outlive it,
 * and asks the sheet for a preview of the cell whenever the text changes. Double-clicking a
 * function name inserts it at the cursor, which changes the text and so refreshes the preview too.
 */
#include "planner/details/widgets/TFormulaEditor.h"

#include "planner/details/FormulaSheet.h"
#include "planner/details/FormulaText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace taldrin
{

TFormulaEditor::TFormulaEditor(const FormulaSheet& sheet, int row, int column, QWidget* parent)
    : QDialog(parent), m_sheet(sheet), m_row(row), m_column(column),
      m_edit(new QLineEdit(this)), m_functions(new QListWidget(this)), m_result(new QLabel(this))
{
    setObjectName(QStringLiteral("frmFormula"));
    setWindowTitle(QStringLiteral("Formula - ") + CellName(row, column));
    m_edit->setObjectName(QStringLiteral("edtFormula"));
    m_functions->setObjectName(QStringLiteral("lstFunctions"));
    m_result->setObjectName(QStringLiteral("lblResult"));
    const QString text = sheet.Text(row, column);
    // An empty cell starts as "=" so typing begins a formula.
    m_edit->setText(text.isEmpty() ? QStringLiteral("=") : text);
    for (const char* name : {"SUM", "AVERAGE", "MIN", "MAX", "ROUND", "IF", "INT", "LEN"})
        m_functions->addItem(QLatin1String(name));
    m_functions->setMaximumHeight(110);
    connect(m_functions, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { InsertFunction(item->text()); });
    // The text set above came before this connection, so the constructor ends by calling
    // ShowResult itself.
    connect(m_edit, &QLineEdit::textChanged, this, [this] { ShowResult(); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Formula:"), m_edit);
    form->addRow(QStringLiteral("Functions:"), m_functions);
    form->addRow(QStringLiteral("Result:"), m_result);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    ShowResult();
}

QString TFormulaEditor::Formula() const
{
    const QString text = m_edit->text();
    // Empty text stays empty so the cell can be cleared, and "SUM(A1:A3)" becomes "=SUM(A1:A3)".
    return text.isEmpty() || IsFormulaText(text) ? text : u'=' + text;
}

void TFormulaEditor::InsertFunction(const QString& name)
{
    // The insert emits textChanged, which refreshes the preview. Focus returns to the edit so
    // typing goes on after "(".
    m_edit->insert(name + u'(');
    m_edit->setFocus();
}

void TFormulaEditor::ShowResult()
{
    m_result->setText(m_sheet.Preview(m_row, m_column, Formula()));
}

} // namespace taldrin
