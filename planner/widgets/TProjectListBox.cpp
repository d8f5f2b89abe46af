/*
 * Paints and fills the project list. The delegate draws every row itself: a highlight or base
 * background, the text cut short with an ellipsis, category entries in bold and nearer the left
 * edge, a focus frame, and a fixed row height. SetEntries replaces the whole list and leaves no
 * row current or selected, and Entries reads the texts back in list order.
 */
#include "planner/widgets/TProjectListBox.h"

#include "planner/ProjectList.h"

#include <QPainter>

namespace taldrin
{

void TProjectDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    const QString entry = index.data(Qt::DisplayRole).toString();
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& pal = option.palette;
    // The pen and font set below are undone by restore, so they cannot carry over into the next
    // row's painting.
    painter->save();
    painter->fillRect(option.rect,
                      selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
    painter->setPen(selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
    QFont font = option.font;
    QRect text = option.rect;
    if (IsCategory(entry)) {
        font.setBold(true);
        // Categories sit 5 pixels in; other entries sit 25 pixels in and 2 pixels lower, so they
        // look nested under their category.
        text.setLeft(text.left() + 5);
    } else {
        text.setLeft(text.left() + 25);
        text.setTop(text.top() + 2);
    }
    painter->setFont(font);
    // For a 200-pixel row at x 0, an entry's text box runs from 25 to 200. That gives 175 pixels,
    // and the text is elided to fit 173.
    const QString shown = QFontMetrics(font).elidedText(entry, Qt::ElideRight, text.width() - 2);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.rect = option.rect;
        focus.palette = pal;
        // The focus frame covers the whole row, not just the text, and is drawn by the view's own
        // style.
        option.widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter,
                                              option.widget);
    }
    painter->restore();
}

QSize TProjectDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Only the height is fixed, and setUniformItemSizes lets the view take one row's size for all.
    return {QStyledItemDelegate::sizeHint(option, index).width(), kEntryHeight};
}

TProjectListBox::TProjectListBox(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("ProjectList"));
    setItemDelegate(new TProjectDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TProjectListBox::SetEntries(const QStringList& entries)
{
    clear();
    addItems(entries);
    // Clears the current row and the selection after refilling, so no entry looks chosen until the
    // user picks one.
    setCurrentRow(-1);
    clearSelection();
}

QStringList TProjectListBox::Entries() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << item(i)->text();
    return out;
}

} // namespace taldrin
