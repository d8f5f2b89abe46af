/*
 * Shows a GridTable in a QTableWidget. Row 0 of the table becomes the column headers, and table
 * row r becomes widget row r−1, so every signal turns widget rows back into table rows by adding
 * 1. A delegate paints each cell in the view's style. It also puts the view's event filter on each
 * cell editor, so Enter inside an editor commits the text and is reported like Enter in the grid.
 * ShowTable refills the cells with signals blocked and m_filling set, so cellEdited reports only
 * edits the user makes. Key presses, Enter and focus loss come out as keyTyped, enterPressed and
 * left.
 */
#include "fitness/food/widgets/GridView.h"

#include "foundation/widgets/StripedCell.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace fitness
{

namespace
{

const QColor kSilver(0xC0, 0xC0, 0xC0);

class GridCellDelegate : public QStyledItemDelegate
{
  public:
    GridCellDelegate(TGridView* view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // Widget row 0 is table row 1, so the first line counts as odd. For example, widget row 0
        // gives gridRow 1, and 1 % 2 == 1, so StripedFull paints it in kOddRowColour.
        const int gridRow = index.row() + 1;
        const QString text = index.data(Qt::DisplayRole).toString();
        const QColor base = option.palette.color(QPalette::Base);
        const QColor ink = option.palette.color(QPalette::Text);
        // Paired with restore below, so the font and pen set here do not carry over into the next
        // cell the painter draws.
        painter->save();
        painter->setFont(option.font);
        const bool selected = option.state & QStyle::State_Selected;
        // A selected cell ignores striping in every style: it gets the highlight fill and text
        // colour. Striped still passes its text through StripedCellText, so the selected text
        // matches the unselected text.
        if (selected) {
            painter->fillRect(option.rect, option.palette.color(QPalette::Highlight));
            painter->setPen(option.palette.color(QPalette::HighlightedText));
            // Text is inset 2 px from the left and top edges of the cell.
            painter->drawText(option.rect.adjusted(2, 2, 0, 0),
                              Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                              m_view->CellStyle() == TGridView::Style::Striped
                                  ? StripedCellText(text)
                                  : text);
        } else if (m_view->CellStyle() == TGridView::Style::Striped) {
            // Unselected Striped cells are drawn entirely by DrawStripedCell, which is given the
            // table row rather than the widget row.
            DrawStripedCell(*painter, option.rect, gridRow, text, base, ink);
        } else {
            QColor background = base;
            // Plain always keeps the base colour. StripedFull tints only the odd table rows.
            if (m_view->CellStyle() == TGridView::Style::StripedFull && gridRow % 2 == 1)
                background = StripedCell::kOddRowColour;
            painter->fillRect(option.rect, background);
            painter->setPen(ink);
            painter->drawText(option.rect.adjusted(2, 2, 0, 0),
                              Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        }
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        // The view watches the editor's key presses (see eventFilter), so Enter in an open editor
        // commits it and is not handled by the editor alone.
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor)
            editor->installEventFilter(m_view);
        return editor;
    }

  private:
    TGridView* m_view;
};

} // namespace

TGridView::TGridView(Style style, QWidget* parent) : QTableWidget(parent), m_style(style)
{
    // The delegate is a child of the view and is destroyed with it.
    setItemDelegate(new GridCellDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(20);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Striped gets its own header colour; the other two styles share one.
    const QString header = style == Style::Striped ? QStringLiteral("#C0DCC0") : QStringLiteral("#C0C0C0");
    setStyleSheet(QStringLiteral("QHeaderView::section { background: %1; border: none; "
                                 "border-right: 1px solid #A8B8A8; padding: 1px 2px; "
                                 "font-size: 10px; }")
                      .arg(header));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    // Editing starts on a double-click, the edit key or any typed key. SetReadOnly(false) restores
    // this same set.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // Adds 1 to the widget row so listeners receive the table row.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling)
            Q_EMIT cellEdited(item->row() + 1, item->column(), item->text());
    });
}

void TGridView::ShowTable(const GridTable& table)
{
    m_filling = true;
    // Read before the row count changes, so the user's place can be put back after the refill.
    const int current = currentRow();
    // currentColumn() is −1 when nothing is current, so it is clamped to column 0.
    const int currentCol = std::max(currentColumn(), 0);
    QSignalBlocker block(this);
    setColumnCount(table.columnCount());
    setHorizontalHeaderLabels(table.row(0));
    // A table with only its header row, or with no rows at all, gives 0 lines. For example, a
    // table of 4 rows shows 3 lines.
    setRowCount(std::max(table.rowCount() - 1, 0));
    for (int r = 1; r < table.rowCount(); ++r) {
        for (int c = 0; c < table.columnCount(); ++c) {
            // Existing items are reused and only their text is set. New items are created only for
            // cells that don't have one yet.
            QTableWidgetItem* cell = item(r - 1, c);
            if (!cell) {
                cell = new QTableWidgetItem;
                setItem(r - 1, c, cell);
            }
            cell->setText(table.cell(r, c));
        }
    }
    // The old current row is put back only if it still exists. When the table has shrunk below it,
    // it is not restored.
    if (current >= 0 && current < rowCount())
        setCurrentCell(current, currentCol);
    m_filling = false;
}

void TGridView::SetColumnWidths(const QList<int>& widths)
{
    // Column c gets widths[c]. Columns beyond the end of the list keep their current width.
    for (int c = 0; c < widths.size(); ++c)
        setColumnWidth(c, widths[c]);
}

void TGridView::SetReadOnly(bool readOnly)
{
    if (readOnly) {
        // Read-only: no edit triggers, and a click selects the whole line.
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionBehavior(QAbstractItemView::SelectRows);
    } else {
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
        setSelectionBehavior(QAbstractItemView::SelectItems);
    }
}

int TGridView::CurrentGridRow() const
{
    // For example, widget row 2 gives 3, and no current row (−1) gives 1.
    return currentRow() >= 0 ? currentRow() + 1 : 1;
}

void TGridView::SetCurrentGridRow(int row)
{
    // Only 1 to rowCount() is accepted; any other value leaves the current cell unchanged.
    if (row >= 1 && row - 1 < rowCount())
        setCurrentCell(row - 1, std::max(currentColumn(), 0));
}

void TGridView::CommitEdit()
{
    // Does nothing unless a cell editor is open.
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        // Writes the editor's text into the item. That raises itemChanged, so cellEdited is
        // emitted before the editor closes.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TGridView::keyPressEvent(QKeyEvent* event)
{
    // Emitted for every key, Enter included, before the key is handled.
    Q_EMIT keyTyped();
    // Enter is kept from QTableWidget and reported with the current line instead.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT enterPressed(CurrentGridRow());
        return;
    }
    QTableWidget::keyPressEvent(event);
}

bool TGridView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys typed in a cell editor also count as activity on the grid.
        Q_EMIT keyTyped();
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Committing first makes cellEdited arrive before enterPressed. Focus goes back to the
            // grid, and returning true keeps Enter from the editor.
            CommitEdit();
            setFocus();
            Q_EMIT enterPressed(CurrentGridRow());
            return true;
        }
    }
    return QTableWidget::eventFilter(watched, event);
}

void TGridView::focusOutEvent(QFocusEvent* event)
{
    QTableWidget::focusOutEvent(event);
    // When focus moves into one of this grid's own cell editors, the view is in EditingState, so
    // that move is not reported as leaving.
    if (state() != QAbstractItemView::EditingState)
        Q_EMIT left();
}

} // namespace fitness
