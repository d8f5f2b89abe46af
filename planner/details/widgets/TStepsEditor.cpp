/*
 * Steps are edited as plain text with a narrow gutter widget in the viewport's left margin, where
 * the check marks are drawn. The gutter keeps no state of its own and hands its painting and
 * clicks back to the editor. A click turns a height into a block number (LineAt) and ticks or
 * unticks that line (ToggleLine). The updateRequest connection keeps the gutter in step with
 * scrolling and text changes. Reading and writing the lines goes through the EditorText helpers.
 */
#include "planner/details/widgets/TStepsEditor.h"

#include "foundation/widgets/EditorText.h"
#include "planner/DayPage.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>

namespace taldrin
{

namespace
{

// Its heights match the viewport's because both start at contentsRect().top(): the viewport margin
// only moves the viewport to the right.
class StepsGutter : public QWidget
{
  public:
    explicit StepsGutter(TStepsEditor* editor) : QWidget(editor), m_editor(editor)
    {
        setObjectName(QStringLiteral("todoGutter"));
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    void paintEvent(QPaintEvent* event) override { m_editor->PaintGutter(event); }
    void mousePressEvent(QMouseEvent* event) override
    {
        // A click below the last line gives -1 and is ignored.
        const int line = m_editor->LineAt(int(event->position().y()));
        if (line >= 0)
            m_editor->ToggleLine(line);
    }

  private:
    TStepsEditor* m_editor;
};

// The 17 x 17 check mark beside a ticked step.
void DrawCheckMark(QPainter& p, const QPoint& at)
{
    // Points are offsets inside a 17 x 17 box from its top-left corner: a short stroke down to the
    // right, then a long one up to the right.
    QPainterPath path;
    path.moveTo(at.x() + 3, at.y() + 9);
    path.lineTo(at.x() + 7, at.y() + 13);
    path.lineTo(at.x() + 14, at.y() + 4);
    p.setPen(QPen(QColor(0x2e, 0x7d, 0x32), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

} // namespace

TStepsEditor::TStepsEditor(QWidget* parent) : QPlainTextEdit(parent), m_gutter(new StepsGutter(this))
{
    setObjectName(QStringLiteral("todo"));
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Reserves kGutterWidth pixels left of the text; resizeEvent puts the gutter into that strip.
    setViewportMargins(kGutterWidth, 0, 0, 0);
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        // A nonzero dy means the text scrolled, so the gutter's pixels shift by the same amount;
        // otherwise only the changed band is repainted.
        if (dy)
            m_gutter->scroll(0, dy);
        else
            m_gutter->update(0, rect.y(), m_gutter->width(), rect.height());
    });
}

QStringList TStepsEditor::Lines() const
{
    return EditorText::lines(this);
}

void TStepsEditor::SetLines(const QStringList& lines)
{
    EditorText::setLines(this, lines);
    m_gutter->update();
}

bool TStepsEditor::ToggleLine(int line)
{
    // A blank line has no item to tick.
    const bool changed = EditorText::changeLine(this, line, [](const QString& text) {
        return IsBlankLine(text) ? text : ToggleCompleted(text);
    });
    if (changed)
        m_gutter->update();
    return changed;
}

int TStepsEditor::LineAt(int y) const
{
    // Blocks lie top to bottom, so once a block starts below y no later one can hold it. Example:
    // blocks at 0–20 and 20–40, y = 25 gives the second block.
    QTextBlock block = firstVisibleBlock();
    while (block.isValid()) {
        const QRectF rect = blockBoundingGeometry(block).translated(contentOffset());
        if (y >= rect.top() && y < rect.bottom())
            return block.blockNumber();
        if (rect.top() > y)
            break;
        block = block.next();
    }
    return -1;
}

QRect TStepsEditor::LineRect(int line) const
{
    const QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid())
        return {};
    return blockBoundingGeometry(block).translated(contentOffset()).toRect();
}

void TStepsEditor::PaintGutter(QPaintEvent* event)
{
    QPainter p(m_gutter);
    p.fillRect(event->rect(), palette().color(QPalette::Window));
    p.setRenderHint(QPainter::Antialiasing);
    QTextBlock block = firstVisibleBlock();
    while (block.isValid()) {
        const QRectF rect = blockBoundingGeometry(block).translated(contentOffset());
        // Stops at the first block that starts below the area being repainted.
        if (rect.top() > event->rect().bottom())
            break;
        if (block.isVisible() && IsCompletedInEditor(block.text()))
            DrawCheckMark(p, QPoint(1, int(rect.top()) + 4));
        block = block.next();
    }
}

void TStepsEditor::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::NoModifier) {
        constexpr int kTabWidth = 8;
        // Spaces up to the next multiple of 8: column 3 gets 5 spaces, column 8 gets a full 8. Tab
        // with any modifier goes to the base class.
        const int column = textCursor().positionInBlock();
        insertPlainText(QString(kTabWidth - column % kTabWidth, u' '));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TStepsEditor::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    // Runs after the base resize so contentsRect() is current; the gutter covers the full height
    // of the contents.
    const QRect area = contentsRect();
    m_gutter->setGeometry(area.left(), area.top(), kGutterWidth, area.height());
}

} // namespace taldrin
