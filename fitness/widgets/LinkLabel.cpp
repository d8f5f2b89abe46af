/*
 * Turns a QLabel into a link that the mouse or keyboard can click, raising clicked(), and that is
 * underlined while it has focus.
 */
#include "fitness/widgets/LinkLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace fitness
{

TLinkLabel::TLinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    // Tab focus only: a mouse click does not give focus, so the underline appears only when the
    // label is reached by the keyboard.
    setFocusPolicy(Qt::TabFocus);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Emits only when the left button is released inside the label, so pressing and then dragging
    // off cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void TLinkLabel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        Q_EMIT clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TLinkLabel::focusInEvent(QFocusEvent* event)
{
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    QLabel::focusInEvent(event);
}

void TLinkLabel::focusOutEvent(QFocusEvent* event)
{
    // Labels drawn underlined by design keep their underline.
    if (!property("underlined").toBool()) {
        QFont f = font();
        f.setUnderline(false);
        setFont(f);
    }
    QLabel::focusOutEvent(event);
}

} // namespace fitness
