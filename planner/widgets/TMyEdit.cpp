#include "planner/widgets/TMyEdit.h"

#include "planner/DayPage.h"
#include "planner/ItemColouring.h"
#include "planner/widgets/Icons.h"
#include "planner/widgets/TElidedLabel.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QVBoxLayout>

namespace taldrin
{

// ---- colouring -------------------------------------------------------------------------

TCompletedHighlighter::TCompletedHighlighter(QTextDocument* document) : QSyntaxHighlighter(document)
{
}

void TCompletedHighlighter::SetCrossOut(bool on)
{
    if (on == m_crossOut)
        return;
    m_crossOut = on;
    rehighlight();
}

void TCompletedHighlighter::SetOrangeSymbols(bool on)
{
    m_orangeSymbols = on;
    rehighlight();
}

void TCompletedHighlighter::highlightBlock(const QString& text)
{
    const int previous = previousBlockState();
    const auto in = previous < 0 ? ItemColourState::Plain : ItemColourState(previous);
    ItemColourState out = ItemColourState::Plain;
    const QList<ItemSpan> spans = ItemColourSpans(text, in, &out);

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
constexpr int kBoxSize = 17;
constexpr int kCheckSize = 14;
constexpr int kGutterBase = 22;
} // namespace

TGutter::TGutter(TItemArea& area) : QWidget(&area), m_area(area)
{
    setObjectName(QStringLiteral("gutter"));
    setCursor(Qt::PointingHandCursor);
}

QSize TGutter::sizeHint() const
{
    return {m_area.GutterWidth(), 0};
}

void TGutter::paintEvent(QPaintEvent* event)
{
    m_area.PaintGutter(event);
}

void TGutter::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int line = m_area.LineAt(int(event->position().y()));
    if (line >= 0)
        Q_EMIT m_area.GutterClicked(line);
}

TItemArea::TItemArea(QWidget* parent) : QPlainTextEdit(parent), m_gutter(new TGutter(*this))
{
    setObjectName(QStringLiteral("itemArea"));
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { UpdateGutterWidth(); });
    connect(this, &QPlainTextEdit::updateRequest, this,
            [this](const QRect& r, int dy) { UpdateGutter(r, dy); });
    UpdateGutterWidth();
}

int TItemArea::GutterWidth() const
{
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
    setViewportMargins(GutterWidth(), 0, 0, 0);
    const QRect cr = contentsRect();
    m_gutter->setGeometry(QRect(cr.left(), cr.top(), GutterWidth(), cr.height()));
}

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
    const QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid())
        return {};
    return blockBoundingGeometry(block).translated(contentOffset()).toRect();
}

void TItemArea::PaintGutter(QPaintEvent* event)
{
    QPainter p(m_gutter);
    p.fillRect(event->rect(), palette().color(QPalette::Base));
    p.setPen(QColor(0xD8, 0xDD, 0xE3));
    p.drawLine(m_gutter->width() - 1, event->rect().top(), m_gutter->width() - 1,
               event->rect().bottom());

    const int lineHeight = fontMetrics().lineSpacing();
    // The pictures keep their size unless the lines are smaller than they are.
    const int box = qMin(kBoxSize, lineHeight);
    const int check = qMin(kCheckSize, box - 3);
    const QPixmap boxPicture = PlannerPixmap(QStringLiteral("checkbox"), QSize(box, box));
    const QPixmap checkPicture = PlannerPixmap(QStringLiteral("checkmark"), QSize(check, check));
    const int boxTop = box < kBoxSize ? 0 : 2;

    QTextBlock block = firstVisibleBlock();
    while (block.isValid()) {
        const QRectF r = blockBoundingGeometry(block).translated(contentOffset());
        if (r.top() > event->rect().bottom())
            break;
        if (block.isVisible() && r.bottom() >= event->rect().top()) {
            const int top = int(r.top());
            const QString line = block.text();
            if (!IsBlankLine(line)) {
                p.drawPixmap(3, top + boxTop, boxPicture);
                if (IsCompletedInEditor(line))
                    p.drawPixmap(5, top + boxTop + 2, checkPicture);
                else if (HasSteps(line)) {
                    p.setPen(QColor(0x2F, 0x6F, 0xB0));
                    p.drawText(QRect(3, top + boxTop, box, box), Qt::AlignCenter,
                               QStringLiteral("…"));
                }
            }
            if (m_lineNumbers) {
                p.setPen(QColor(0x80, 0x80, 0x80));
                p.drawText(QRect(kGutterBase, top, m_gutter->width() - kGutterBase - 3, lineHeight),
                           Qt::AlignRight | Qt::AlignVCenter,
                           QString::number(block.blockNumber() + 1));
            }
        }
        block = block.next();
    }
}

// ---- the day editor --------------------------------------------------------------------

TMyEdit::TMyEdit(int tag, QWidget* parent) : QWidget(parent), m_tag(tag)
{
    setObjectName(QString::number(tag));
    setAutoFillBackground(true);

    m_dateStrip = new QWidget(this);
    m_dateStrip->setObjectName(QStringLiteral("dateStrip"));
    m_dateStrip->setAutoFillBackground(true);
    QPalette stripPalette = m_dateStrip->palette();
    stripPalette.setColor(QPalette::Window, QColor(0xEE, 0xF3, 0xF9));
    m_dateStrip->setPalette(stripPalette);
    m_dayNumber = new QLabel(m_dateStrip);
    m_dayNumber->setObjectName(QStringLiteral("lblDayNumber"));
    m_weekday = new TElidedLabel(m_dateStrip);
    m_weekday->setObjectName(QStringLiteral("lblWeekday"));
    m_month = new TElidedLabel(m_dateStrip);
    m_month->setObjectName(QStringLiteral("lblMonth"));
    m_dayNumber->setStyleSheet(QStringLiteral("color: #2f5d8a;"));
    // In a narrow column the weekday and month give way, never the day number.
    m_dayNumber->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_weekday->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_month->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_weekday->setStyleSheet(QStringLiteral("color: #203040; font-weight: bold;"));
    m_month->setStyleSheet(QStringLiteral("color: #5a6875;"));
    auto* strip = new QGridLayout(m_dateStrip);
    strip->setContentsMargins(4, 2, 2, 2);
    strip->setHorizontalSpacing(4);
    strip->setVerticalSpacing(0);
    strip->addWidget(m_dayNumber, 0, 0, 2, 1, Qt::AlignVCenter);
    strip->addWidget(m_weekday, 0, 1, Qt::AlignBottom | Qt::AlignLeft);
    strip->addWidget(m_month, 1, 1, Qt::AlignTop | Qt::AlignLeft);
    strip->setColumnStretch(1, 1);

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setChildrenCollapsible(true);
    m_itemArea = new TItemArea(m_splitter);
    QFont itemFont = m_itemArea->font();
    itemFont.setPointSize(10);
    m_itemArea->setFont(itemFont);
    m_otherProjects = new QPlainTextEdit(m_splitter);
    m_otherProjects->setObjectName(QStringLiteral("otherProjects"));
    m_otherProjects->setReadOnly(true);
    m_otherProjects->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_otherProjects->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_splitter->addWidget(m_itemArea);
    m_splitter->addWidget(m_otherProjects);
    m_splitter->setStretchFactor(0, 1);
    m_highlighter = new TCompletedHighlighter(m_itemArea->document());
    m_otherHighlighter = new TCompletedHighlighter(m_otherProjects->document());
    m_otherHighlighter->SetOrangeSymbols(true);

    m_toolbar = new QWidget(this);
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    m_toolbar->setAutoFillBackground(true);
    auto* toolbarLayout = new QHBoxLayout(m_toolbar);
    toolbarLayout->setContentsMargins(2, 2, 2, 2);
    toolbarLayout->setSpacing(2);
    m_toolbar->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 0, 1, 0);
    layout->setSpacing(0);
    layout->addWidget(m_dateStrip);
    layout->addWidget(m_splitter, 1);
    layout->addWidget(m_toolbar);

    connect(m_itemArea, &TItemArea::GutterClicked, this, [this](int line) { ToggleLine(line); });
    m_itemArea->installEventFilter(this);
    m_itemArea->viewport()->installEventFilter(this);
    CollapseOtherProjects();
    ShowTexts();
}

TMyEdit::~TMyEdit()
{
    // The item area outlives this object by a moment; its last focus change is not ours.
    m_itemArea->removeEventFilter(this);
    m_itemArea->viewport()->removeEventFilter(this);
}

bool TMyEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_itemArea) {
        if (event->type() == QEvent::FocusIn) {
            Q_EMIT Entered(this);
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the item area writes the page, silently and even when empty.
            if (!m_pagePath.isEmpty())
                SavePage();
            CollapseOtherProjects();
            Q_EMIT Left(this);
        }
    } else if (watched == m_itemArea->viewport() && event->type() == QEvent::MouseButtonPress) {
        Q_EMIT Clicked(this);
    }
    return QWidget::eventFilter(watched, event);
}

void TMyEdit::Redate(const QDate& day, bool save, bool crossOut, bool lineNumbers)
{
    if (save && m_loaded && !m_pagePath.isEmpty())
        SavePage();
    SetCrossOut(crossOut);
    m_date = day;
    Colour(IsWeekendDay(day) ? QColor::fromRgb(kWeekendRgb) : QColor::fromRgb(kWeekdayRgb));
    m_texts = DayTextsFor(day, m_style);
    ShowTexts();
    m_pagePath = m_folder + DayFileName(day);
    m_readFailed = false;
    if (QFileInfo::exists(m_pagePath)) {
        bool ok = false;
        const QStringList lines = LoadDayPage(m_pagePath, &ok);
        if (ok) {
            SetLines(lines);
            m_loaded = true;
        } else {
            // A page that exists but cannot be read is never written over.
            m_readFailed = true;
            m_itemArea->clear();
        }
    } else {
        m_itemArea->clear();
    }
    ShowReadState();
    SetLineNumbers(lineNumbers);
}

QStringList TMyEdit::Lines() const
{
    const QString text = m_itemArea->toPlainText();
    if (text.isEmpty())
        return {};
    return text.split(u'\n');
}

void TMyEdit::SetLines(const QStringList& lines)
{
    m_itemArea->setPlainText(lines.join(u'\n'));
}

bool TMyEdit::SavePage(QString* error) const
{
    if (m_readFailed) {
        if (error)
            *error = QStringLiteral("the page could not be read");
        return false;
    }
    return SaveDayPage(m_pagePath, Lines(), error);
}

void TMyEdit::ShowReadState()
{
    m_itemArea->setReadOnly(m_readFailed);
    m_itemArea->setToolTip(m_readFailed ? QStringLiteral("Could not load: ") + m_pagePath
                                        : QString());
}

void TMyEdit::ForgetPage()
{
    m_loaded = false;
    m_readFailed = false;
    m_pagePath.clear();
    m_itemArea->clear();
    ShowReadState();
}

bool TMyEdit::ReloadPage(QString* error)
{
    bool ok = false;
    const QStringList lines = LoadDayPage(m_pagePath, &ok);
    if (!ok) {
        if (error)
            *error = m_pagePath;
        return false;
    }
    SetLines(lines);
    m_loaded = true;
    m_readFailed = false;
    ShowReadState();
    return true;
}

bool TMyEdit::ToggleLine(int line)
{
    QTextBlock block = m_itemArea->document()->findBlockByNumber(line);
    if (!block.isValid() || IsBlankLine(block.text()))
        return false;
    const QString toggled = ToggleCompleted(block.text());
    if (toggled == block.text())
        return false;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(toggled);
    m_itemArea->Gutter()->update();
    return true;
}

void TMyEdit::SetCrossOut(bool on)
{
    m_highlighter->SetCrossOut(on);
    m_otherHighlighter->SetCrossOut(on);
}

void TMyEdit::ApplySize(int width, int height)
{
    resize(width, height);
    m_editorHeight = height;
    const DayLabelStyle style = LabelStyleForWidth(width);
    if (style.dayNumberFont) {
        QFont f = m_dayNumber->font();
        f.setPointSize(*style.dayNumberFont);
        m_dayNumber->setFont(f);
    }
    if (style.labelFont) {
        for (QLabel* label : {m_weekday, m_month}) {
            QFont f = label->font();
            f.setPointSize(*style.labelFont);
            label->setFont(f);
        }
    }
    m_style.weekdayPattern = style.weekdayPattern;
    m_style.monthPattern = style.monthPattern;
    if (m_date.isValid()) {
        m_texts = DayTextsFor(m_date, m_style);
        ShowTexts();
    }
}

void TMyEdit::ShowTexts()
{
    m_dayNumber->setText(m_texts.dayNumber);
    m_weekday->setText(m_texts.weekday);
    m_month->setText(m_texts.month);
    setToolTip(m_texts.longDate);
}

void TMyEdit::Colour(const QColor& background)
{
    m_background = background;
    for (QWidget* w :
         {static_cast<QWidget*>(m_itemArea), static_cast<QWidget*>(m_otherProjects), m_toolbar}) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Base, background);
        pal.setColor(QPalette::Window, background);
        w->setPalette(pal);
    }
    m_itemArea->Gutter()->update();
}

void TMyEdit::SetOtherProjectsLines(const QStringList& lines)
{
    m_otherProjects->setPlainText(lines.join(u'\n'));
}

QStringList TMyEdit::OtherProjectsLines() const
{
    const QString text = m_otherProjects->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void TMyEdit::CollapseOtherProjects()
{
    // A hidden pane takes its splitter handle with it.
    m_otherProjects->hide();
}

void TMyEdit::OpenOtherProjects(int height)
{
    m_otherProjects->show();
    const int total = qMax(height + 1, m_splitter->height());
    m_splitter->setSizes({total - height, height});
}

int TMyEdit::OtherProjectsHeight() const
{
    if (m_otherProjects->isHidden())
        return 0;
    const QList<int> sizes = m_splitter->sizes();
    return sizes.size() > 1 ? sizes.at(1) : 0;
}

} // namespace taldrin
