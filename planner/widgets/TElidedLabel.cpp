/*
 * Paints the label's text cut at the right end with an ellipsis so it fits the contents rectangle,
 * using the label's alignment, palette and enabled state. The minimum width hint is one ellipsis,
 * so a layout can shrink the label that far.
 */
#include "planner/widgets/TElidedLabel.h"

#include <QPainter>
#include <QStyle>

namespace taldrin
{

TElidedLabel::TElidedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

QSize TElidedLabel::minimumSizeHint() const
{
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")),
            QLabel::minimumSizeHint().height()};
}

void TElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
    style()->drawItemText(&p, r, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
}

} // namespace taldrin
