/*
 * Draws and drives a month grid widget: a header row of short weekday names starting on Sunday,
 * then rows of day numbers laid out by MonthGrid, with the selected day larger and black and
 * markers on the days a caller-supplied rule picks. The selected date lives in m_selection; each
 * public setter, mouse click and navigation key goes through it and then through changed(), which
 * repaints and emits Change only when the selection reports a change. Cell sizes are computed on
 * resize and used by both painting and hit-testing, so the two agree on where each cell lies.
 */
#include "fitness/widgets/MyCalendar.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace fitness
{

namespace
{

const QColor kGridText(0x80, 0x80, 0x80);
const QColor kGridLine(0xEC, 0xEC, 0xEE);

QFont gridFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(15);
    f.setBold(true);
    return f;
}

// The day marker: an 11 x 11 grey glyph.
void drawMarker(QPainter& p, const QPoint& topLeft)
{
    // save and restore keep the antialiasing, pen and brush from leaking into the text and focus
    // frame painted after the marker.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
    p.setBrush(QColor(0xA8, 0xA8, 0xA8));
    p.drawEllipse(QRectF(topLeft.x() + 1.5, topLeft.y() + 1.5, 8, 8));
    p.restore();
}

} // namespace

TMyCalendar::TMyCalendar(const QDate& date, QWidget* parent) : QWidget(parent), m_selection(date)
{
    setObjectName(QStringLiteral("Calendar"));
    setFont(gridFont());
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    setAcceptDrops(false);
    // The widget paints every pixel itself, so Qt skips erasing the background; paintEvent starts
    // with a white fill for that reason.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool TMyCalendar::changed(bool didChange)
{
    // A setter that reports no change causes neither a repaint nor a Change signal.
    if (didChange) {
        update();
        Q_EMIT Change();
    }
    return didChange;
}

bool TMyCalendar::SetYear(int year)
{
    return changed(m_selection.SetYear(year));
}
bool TMyCalendar::SetMonth(int month)
{
    return changed(m_selection.SetMonth(month));
}
bool TMyCalendar::SetDay(int day)
{
    return changed(m_selection.SetDay(day));
}
bool TMyCalendar::SetDate(const QDate& date)
{
    return changed(m_selection.SetDate(date));
}
bool TMyCalendar::SelectCell(int column, int row)
{
    return changed(m_selection.SelectCell(column, row));
}
bool TMyCalendar::StepMonth(int months)
{
    return changed(m_selection.StepMonth(months));
}

void TMyCalendar::SetMarkerRule(std::function<bool(const QDate&)> rule)
{
    // Repaints at once so the markers follow the new rule without waiting for a date change.
    m_markerRule = std::move(rule);
    update();
}

QRect TMyCalendar::CellRect(int column, int row) const
{
    // Each cell is offset by its index times the cell extent plus one grid line; with 40-pixel
    // columns and 1-pixel lines, column 2 starts at x = 82.
    return QRect(column * (m_colWidth + kGridLineWidth), row * (m_rowHeight + kGridLineWidth),
                 m_colWidth, m_rowHeight);
}

QString TMyCalendar::CellText(int column, int row) const
{
    // Row 0 is the weekday header; QDate numbers Monday 1 to Sunday 7, so columns 1 to 6 pass
    // straight through as Monday to Saturday.
    if (row == 0) {
        // Column 0 is Sunday (7 in QDate's numbering).
        return QLocale().dayName(column == 0 ? 7 : column, QLocale::ShortFormat);
    }
    const int day = MonthGrid::CellDay(Year(), Month(), column, row);
    // CellDay yields 0 for cells outside the month, and those cells are left blank.
    return day ? QString::number(day) : QString();
}

bool TMyCalendar::CellAt(const QPoint& pos, int* column, int* row) const
{
    // A linear scan over all cells; a point on a grid line or past the last cell hits none,
    // returns false and leaves the outputs untouched.
    for (int r = 0; r < MonthGrid::kRows; ++r) {
        for (int c = 0; c < MonthGrid::kColumns; ++c) {
            if (CellRect(c, r).contains(pos)) {
                *column = c;
                *row = r;
                return true;
            }
        }
    }
    return false;
}

bool TMyCalendar::CellMarked(int column, int row) const
{
    const int day = MonthGrid::CellDay(Year(), Month(), column, row);
    // Blank cells are never marked, and neither is any cell when no rule is set; the rule is only
    // called with real dates.
    return day >= 1 && m_markerRule && m_markerRule(QDate(Year(), Month(), day));
}

void TMyCalendar::resizeEvent(QResizeEvent* event)
{
    // The extents depend on the widget size, so they are refreshed here before the next paint or
    // click uses them.
    m_colWidth = MonthGrid::CellExtent(width(), kGridLineWidth);
    m_rowHeight = MonthGrid::CellExtent(height(), kGridLineWidth);
    QWidget::resizeEvent(event);
}

void TMyCalendar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(kGridLine);
    for (int i = 1; i < MonthGrid::kColumns; ++i) {
        // Each line sits in the pixel just before column i; with 40-pixel cells and 1-pixel lines
        // the first is at x = 40. Vertical lines start below the header row.
        const int x = i * (m_colWidth + kGridLineWidth) - kGridLineWidth;
        p.drawLine(x, m_rowHeight, x, height());
    }
    for (int i = 1; i < MonthGrid::kRows; ++i) {
        const int y = i * (m_rowHeight + kGridLineWidth) - kGridLineWidth;
        p.drawLine(0, y, width(), y);
    }

    // The -1 defaults match no cell, so nothing is drawn as selected unless CellOfDay sets them.
    int selColumn = -1;
    int selRow = -1;
    MonthGrid::CellOfDay(Year(), Month(), Day(), &selColumn, &selRow);
    QFont selectedFont = font();
    selectedFont.setPointSize(16);

    for (int r = 0; r < MonthGrid::kRows; ++r) {
        for (int c = 0; c < MonthGrid::kColumns; ++c) {
            const QRect cell = CellRect(c, r);
            p.fillRect(cell, Qt::white);
            const QString text = CellText(c, r);
            const bool selected = c == selColumn && r == selRow;
            p.setFont(selected ? selectedFont : font());
            p.setPen(selected ? QColor(Qt::black) : kGridText);
            const QFontMetrics fm(p.font());
            // Centres the text in the cell; the baseline is the top of the centred text box plus
            // the font's ascent.
            const int x = cell.left() + (cell.width() - fm.horizontalAdvance(text)) / 2;
            const int y = cell.top() + (cell.height() - fm.height()) / 2;
            p.drawText(x, y + fm.ascent(), text);
            // Markers go only on day rows, at the cell's top-left corner.
            if (r > 0 && CellMarked(c, r))
                drawMarker(p, cell.topLeft() + QPoint(1, 1));
            // The dotted frame marks keyboard focus and appears only around the selected cell.
            if (selected && hasFocus()) {
                p.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 1, Qt::DotLine));
                p.setBrush(Qt::NoBrush);
                p.drawRect(cell.adjusted(1, 1, -2, -2));
            }
        }
    }
}

void TMyCalendar::mousePressEvent(QMouseEvent* event)
{
    int c = 0;
    int r = 0;
    // A press outside every cell, or with another button, selects nothing.
    if (event->button() == Qt::LeftButton && CellAt(event->position().toPoint(), &c, &r))
        SelectCell(c, r);
    QWidget::mousePressEvent(event);
}

void TMyCalendar::keyPressEvent(QKeyEvent* event)
{
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Up:
        step = -7;
        break;
    case Qt::Key_Down:
        step = 7;
        break;
    case Qt::Key_Home:
        SetDay(1);
        return;
    case Qt::Key_End:
        // End selects the month's last day, for example 29 in February 2024.
        SetDay(QDate(Year(), Month(), 1).daysInMonth());
        return;
    case Qt::Key_PageUp:
        StepMonth(-1);
        return;
    case Qt::Key_PageDown:
        StepMonth(1);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Arrow keys stay inside the shown month.
    SetDay(Day() + step);
}

} // namespace fitness
