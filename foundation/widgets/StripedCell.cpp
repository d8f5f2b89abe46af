/*
 * Paints table cells striped by row: a header colour for row 0, another colour for odd rows, and
 * the table's base colour for even rows. The table-widget overload takes its text, font and
 * colours from the widget. The delegate paints a view's cells the same way but draws selected
 * cells in the highlight colours.
 */
#include "foundation/widgets/StripedCell.h"

#include "foundation/GridTable.h"

#include <QPainter>
#include <QTableWidget>

void DrawStripedCell(QPainter& painter, const QRect& rect, int row, const QString& text,
                     const QColor& tableColour, const QColor& textColour)
{
    QColor background = tableColour;
    // Example: row 3 is odd and takes the odd-row colour, while row 4 keeps tableColour.
    if (row == 0)
        background = StripedCell::kHeaderColour;
    else if (row % 2 == 1)
        background = StripedCell::kOddRowColour;
    // save and restore keep the pen and clip set here from leaking into the caller's painter.
    painter.save();
    painter.fillRect(rect, background);
    painter.setPen(textColour);
    // The clip stops long text from drawing over the neighbouring cells.
    painter.setClipRect(rect);
    painter.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     StripedCellText(text));
    painter.restore();
}

void DrawStripedCell(QPainter& painter, const QTableWidget& table, const QRect& rect, int row,
                     int column)
{
    const QTableWidgetItem* item = table.item(row, column);
    painter.save();
    // The font is set here because the inner overload leaves the painter's font as it finds it.
    painter.setFont(item ? item->font() : table.font());
    DrawStripedCell(painter, rect, row, item ? item->text() : QString(),
                    table.palette().color(QPalette::Base), table.palette().color(QPalette::Text));
    painter.restore();
}

void StripedCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->setFont(option.font);
    if (selected) {
        painter->fillRect(option.rect, option.palette.color(QPalette::Highlight));
        painter->setPen(option.palette.color(QPalette::HighlightedText));
        painter->drawText(option.rect.adjusted(2, 2, 0, 0),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, StripedCellText(text));
    } else {
        DrawStripedCell(*painter, option.rect, index.row(), text,
                        option.palette.color(QPalette::Base), option.palette.color(QPalette::Text));
    }
    painter->restore();
}
