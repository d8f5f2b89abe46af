#pragma once

#include <QColor>
#include <QStyledItemDelegate>

class QPainter;
class QRect;
class QTableWidget;

// Paints one cell of a striped grid: the header row on #C0DCC0, odd rows on #F4F9FD, even
// rows on the table's own colour; the text (cut after 37 characters) in textColour, two
// pixels in from the top left.
void DrawStripedCell(QPainter& painter, const QRect& rect, int row, const QString& text,
                     const QColor& tableColour, const QColor& textColour);
// The same for a cell of a table widget, with its text, font and palette colours.
void DrawStripedCell(QPainter& painter, const QTableWidget& table, const QRect& rect, int row,
                     int column);

// Paints every cell of a view with DrawStripedCell; selected cells take the highlight
// colours so the selection stays visible.
class StripedCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

namespace StripedCell {
inline const QColor kHeaderColour{0xC0, 0xDC, 0xC0};
inline const QColor kOddRowColour{0xF4, 0xF9, 0xFD};
} // namespace StripedCell
