/*
 * Copies a grid table's cells and current row into a table widget and reads them back. Only
 * non-empty cells get an item, so a cell without an item reads back empty.
 */
#include "foundation/widgets/GridTableWidget.h"

#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>

void ShowGridTable(QTableWidget& widget, const GridTable& table)
{
    // Filling the cells must not look like the user editing them.
    const QSignalBlocker block(&widget);
    // Clearing first drops items left from an earlier table, because the loop below sets only
    // non-empty cells.
    widget.clearContents();
    widget.setRowCount(table.rowCount());
    widget.setColumnCount(table.columnCount());
    for (int r = 0; r < table.rowCount(); ++r) {
        for (int c = 0; c < table.columnCount(); ++c) {
            const QString text = table.cell(r, c);
            if (!text.isEmpty())
                widget.setItem(r, c, new QTableWidgetItem(text));
        }
    }
    if (table.currentRow() >= 0 && table.currentRow() < table.rowCount())
        widget.setCurrentCell(table.currentRow(), std::max(widget.currentColumn(), 0));
}

GridTable ReadGridTable(const QTableWidget& widget)
{
    GridTable table(widget.rowCount(), widget.columnCount());
    for (int r = 0; r < widget.rowCount(); ++r) {
        for (int c = 0; c < widget.columnCount(); ++c) {
            if (const QTableWidgetItem* item = widget.item(r, c))
                table.setCell(r, c, item->text());
        }
    }
    if (widget.currentRow() >= 0)
        table.setCurrentRow(widget.currentRow());
    return table;
}
