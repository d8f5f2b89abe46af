/*
 * Passes the gutter's width hint, painting and left clicks to the three Host callbacks, so the
 * owning view decides what is drawn and which line a click lands on.
 */
#include "planner/widgets/TLineGutter.h"

#include <QMouseEvent>
#include <QPainter>

TLineGutter::TLineGutter(QWidget* parent, Host host) : QWidget(parent), m_host(std::move(host))
{
    setObjectName(QStringLiteral("gutter"));
    setCursor(Qt::PointingHandCursor);
}

QSize TLineGutter::sizeHint() const
{
    // The height hint is 0 because the owning view sets the geometry itself.
    return {m_host.width(), 0};
}

void TLineGutter::paintEvent(QPaintEvent* event)
{
    m_host.paint(event);
}

void TLineGutter::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int line = m_host.lineAt(int(event->position().y()));
    // A click below the last line gives -1 and emits nothing.
    if (line >= 0)
        Q_EMIT LineClicked(line);
}

void TLineGutter::PaintBackground(QPainter& p, const QRect& area, const QColor& base) const
{
    p.fillRect(area, base);
    p.setPen(QColor(0xD8, 0xDD, 0xE3));
    // The rule sits on the rightmost pixel column, over the repainted area's height only.
    p.drawLine(width() - 1, area.top(), width() - 1, area.bottom());
}
