/*
 * Loads the day editor's pictures from a compiled-in resource bundle and caches them, colours each
 * text block from the spans ItemColourSpans reports, and draws the gutter of a plain-text item
 * view. TItemArea creates a TLineGutter and hands it three callbacks for width, painting and the
 * y-to-line lookup. It keeps the viewport's left margin equal to that width, and scrolls or
 * repaints the gutter on each update request from the view. Painting walks the visible blocks and
 * draws item boxes with check or steps marks, or, in the pane style, a check beside lines that
 * begin with a slash.
 */
#include "planner/widgets/TItemArea.h"

#include "planner/DayPage.h"
#include "planner/ItemColouring.h"
#include "planner/widgets/Icons.h"

#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTextBlock>

// Registers the editor_icons resource on the first call only, because the static initializer runs
// once; later calls do nothing.
static void InitEditorResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(editor_icons);
        return true;
    }();
    Q_UNUSED(done);
}

namespace taldrin
{

// The cache key joins name and size, so "checkbox" at 17 becomes "checkbox/17" and is kept apart
// from "checkbox/15". Nothing is ever evicted. The two gutter pictures come from PlannerPixmap;
// all other names are rendered from the SVG icon.
QPixmap EditorPixmap(const QString& name, int size)
{
    // The gutter paints every visible line; the pictures are made once per size.
    static QHash<QString, QPixmap> cache;
    const QString key = name + u'/' + QString::number(size);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    QPixmap pixmap;
    if (name == QStringLiteral("checkbox") || name == QStringLiteral("checkmark"))
        pixmap = PlannerPixmap(name, QSize(size, size));
    else
        pixmap = EditorIcon(name).pixmap(QSize(size, size));
    cache.insert(key, pixmap);
    return pixmap;
}

// The resource has to be registered before the first QIcon is built from its path, or the
// ":/editor/editor-icons/<name>.svg" file would not resolve; insert returns an iterator to the
// stored icon, which is what is returned.
QIcon EditorIcon(const QString& name)
{
    // Copies share one icon engine, so each picture is parsed once for all fourteen editors.
    static QHash<QString, QIcon> icons;
    auto it = icons.constFind(name);
    if (it != icons.constEnd())
        return *it;
    InitEditorResources();
    return *icons.insert(name,
                         QIcon(QStringLiteral(":/editor/editor-icons/") + name + QStringLiteral(".svg")));
}

// ---- colouring -------------------------------------------------------------------------

TCompletedHighlighter::TCompletedHighlighter(QTextDocument* document) : QSyntaxHighlighter(document)
{
}

// The early return matters because rehighlight recolours every block of the document.
void TCompletedHighlighter::SetCrossOut(bool on)
{
    if (on == m_crossOut)
        return;
    m_crossOut = on;
    rehighlight();
}

// Unlike SetCrossOut, this always recolours the whole document.
void TCompletedHighlighter::SetOrangeSymbols(bool on)
{
    m_orangeSymbols = on;
    rehighlight();
}

// The colour state carries across lines, for example a comment still open at the end of a line.
// previousBlockState is -1 for the first block or one with no state yet, and that is read as
// Plain. The state at the end of this line is stored as the block state, and Qt rehighlights the
// next block whenever that stored state changes.
void TCompletedHighlighter::highlightBlock(const QString& text)
{
    const int previous = previousBlockState();
    const auto in = previous < 0 ? ItemColourState::Plain : ItemColourState(previous);
    ItemColourState out = ItemColourState::Plain;
    const QList<ItemSpan> spans = ItemColourSpans(text, in, &out);

    // The formats are rebuilt on every block so that they always reflect the current cross-out and
    // orange-symbol flags.
    QTextCharFormat comment;
    comment.setForeground(QColor(192, 192, 192));
    comment.setFontStrikeOut(m_crossOut);
    comment.setFontItalic(false);
    QTextCharFormat number;
    number.setForeground(QColor(128, 64, 64));
    QTextCharFormat symbol;
    if (m_orangeSymbols) {
        symbol.setForeground(QColor(255, 128, 0));
        symbol.setFontWeight(QFont::Bold);
    } else {
        symbol.setForeground(QColor(255, 0, 0));
    }
    // Only Comment, Number and Symbol spans get a format; the rest of the text keeps the editor's
    // default look.
    for (const ItemSpan& s : spans) {
        switch (s.kind) {
        case ItemSpanKind::Comment:
            setFormat(s.start, s.length, comment);
            break;
        case ItemSpanKind::Number:
            setFormat(s.start, s.length, number);
            break;
        case ItemSpanKind::Symbol:
            setFormat(s.start, s.length, symbol);
            break;
        }
    }
    setCurrentBlockState(int(out));
}

// ---- gutter ----------------------------------------------------------------------------

namespace
{
// The gutter is 22 px for items and 16 px for the pane. The box picture is 17 px and the check 14
// px, both shrunk on shorter lines.
constexpr int kBoxSize = 17;
constexpr int kCheckSize = 14;
constexpr int kGutterBase = 22;
constexpr int kPaneGutter = 16;
} // namespace

// The gutter is a child of this view, so the three lambdas capturing this can never outlive it.
// The callbacks only run later, on paint, size hint or click.
TItemArea::TItemArea(QWidget* parent, GutterStyle style)
    : QPlainTextEdit(parent), m_style(style),
      m_gutter(new TLineGutter(this, {[this] { return GutterWidth(); },
                                      [this](QPaintEvent* e) { PaintGutter(e); },
                                      [this](int y) { return LineAt(y); }}))
{
    setObjectName(style == GutterStyle::Items ? QStringLiteral("itemArea")
                                              : QStringLiteral("otherProjects"));
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_gutter, &TLineGutter::LineClicked, this, &TItemArea::GutterClicked);
    // A new line can add a digit to the numbers, so the width is checked again.
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { UpdateGutterWidth(); });
    connect(this, &QPlainTextEdit::updateRequest, this,
            [this](const QRect& r, int dy) { UpdateGutter(r, dy); });
    // Sets the margin and gutter geometry once before the first layout.
    UpdateGutterWidth();
}

// Example with line numbers on, 120 lines and a '9' 7 px wide: 3 digits give 22 + 21 + 4 = 47 px.
// qMax keeps an empty document at one digit.
int TItemArea::GutterWidth() const
{
    if (m_style == GutterStyle::OtherProjects)
        return kPaneGutter;
    if (!m_lineNumbers)
        return kGutterBase;
    const int digits = int(QString::number(qMax(1, blockCount())).size());
    return kGutterBase + fontMetrics().horizontalAdvance(u'9') * digits + 4;
}

void TItemArea::SetLineNumbers(bool on)
{
    m_lineNumbers = on;
    UpdateGutterWidth();
    m_gutter->update();
}

void TItemArea::UpdateGutterWidth()
{
    const int width = GutterWidth();
    // Every new line asks; the margins lay the view out again, so only when they change.
    if (viewportMargins().left() != width)
        setViewportMargins(width, 0, 0, 0);
    // The geometry is set on every call, even when the margin is unchanged, because a resize
    // changes the height.
    const QRect cr = contentsRect();
    m_gutter->setGeometry(QRect(cr.left(), cr.top(), width, cr.height()));
}

// A non-zero dy means the view scrolled by that many pixels, so the gutter's pixels are shifted
// the same way; otherwise only the requested horizontal band is repainted.
void TItemArea::UpdateGutter(const QRect& rect, int dy)
{
    if (dy)
        m_gutter->scroll(0, dy);
    else
        m_gutter->update(0, rect.y(), m_gutter->width(), rect.height());
}

void TItemArea::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    UpdateGutterWidth();
}

// Block geometry is in document coordinates and is shifted by contentOffset into viewport
// coordinates. The walk stops at the first block that starts below y, so a y above the first
// visible block or below the last one gives -1.
int TItemArea::LineAt(int y) const
{
    QTextBlock block = firstVisibleBlock();
    while (block.isValid()) {
        const QRectF r = blockBoundingGeometry(block).translated(contentOffset());
        if (y >= r.top() && y < r.bottom())
            return block.blockNumber();
        if (r.top() > y)
            break;
        block = block.next();
    }
    return -1;
}

QRect TItemArea::LineRect(int line) const
{
    // A number outside the document gives an invalid block, and so an empty rectangle.
    const QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid())
        return {};
    return blockBoundingGeometry(block).translated(contentOffset()).toRect();
}

void TItemArea::PaintGutter(QPaintEvent* event)
{
    QPainter p(m_gutter);
    // The gutter takes the colour of its text (ivory on weekends).
    m_gutter->PaintBackground(p, event->rect(), palette().color(QPalette::Base));

    // A mark spans one visual line, not the whole wrapped block, so its height is the font's line
    // spacing.
    const int lineHeight = fontMetrics().lineSpacing();
    QTextBlock block = firstVisibleBlock();
    while (block.isValid()) {
        const QRectF r = blockBoundingGeometry(block).translated(contentOffset());
        if (r.top() > event->rect().bottom())
            break;
        // Blocks wholly above the dirty rectangle are skipped, and the loop ends at the first
        // block below it.
        if (block.isVisible() && r.bottom() >= event->rect().top()) {
            // Marks sit beside the first visual line of a wrapped item.
            const QRect line(0, int(r.top()), m_gutter->width(), lineHeight);
            if (m_style == GutterStyle::Items)
                PaintItemMarks(p, line, block.text());
            else
                PaintPaneMarks(p, line, block.text());
            // The numbers are 1-based and right-aligned between kGutterBase and 3 px from the
            // rule, and they appear only in the item style.
            if (m_lineNumbers && m_style == GutterStyle::Items) {
                p.setPen(QColor(0x80, 0x80, 0x80));
                p.drawText(
                    QRect(kGutterBase, line.top(), m_gutter->width() - kGutterBase - 3, lineHeight),
                    Qt::AlignRight | Qt::AlignVCenter, QString::number(block.blockNumber() + 1));
            }
        }
        block = block.next();
    }
}

// Example: with a 20 px line the box is 17 and the check 14, and boxTop = min(2, 3) = 2. With a 15
// px line the box is 15, the check 12 and boxTop 0. The completed check wins over the steps mark,
// which is drawn over the box at the same place.
void TItemArea::PaintItemMarks(QPainter& p, const QRect& line, const QString& text)
{
    if (IsBlankLine(text))
        return;
    // The pictures keep their size (box at +3,+2, check at +5,+4) unless the lines are
    // smaller than they are.
    const int box = qMin(kBoxSize, line.height());
    const int check = qMin(kCheckSize, box - 3);
    const int boxTop = box < kBoxSize ? 0 : qMin(2, line.height() - box);
    p.drawPixmap(3, line.top() + boxTop, EditorPixmap(QStringLiteral("checkbox"), box));
    if (IsCompletedInEditor(text))
        p.drawPixmap(5, line.top() + boxTop + 2, EditorPixmap(QStringLiteral("checkmark"), check));
    else if (HasSteps(text))
        p.drawPixmap(3, line.top() + boxTop, EditorPixmap(QStringLiteral("steps"), box));
}

// Example: a 16 px line gives check 14 and top = max(0, min(6, 2)) = 2. A 22 px line gives top 6.
void TItemArea::PaintPaneMarks(QPainter& p, const QRect& line, const QString& text)
{
    if (!text.trimmed().startsWith(u'/'))
        return;
    const int check = qMin(kCheckSize, line.height());
    // At +1,+6 where the line is tall enough, else as low as it fits.
    const int top = qMax(0, qMin(6, line.height() - check));
    p.drawPixmap(1, line.top() + top, EditorPixmap(QStringLiteral("checkmark"), check));
}

} // namespace taldrin
