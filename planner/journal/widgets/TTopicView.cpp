/*
 * Holds what the topic views share. TTopicEditor is a plain-text editor whose line-number gutter
 * is drawn through callbacks. TTickHighlighter styles comment spans. TTopicView owns the topic
 * list, its four buttons and the TopicBook. The book is created only when the session opens a
 * directory, so the view's handlers return early until then. Pages move into the book through
 * PushPages before the book saves or switches topics, and back out through ShowPages after a topic
 * opens.
 */
#include "planner/journal/widgets/TTopicView.h"

#include "foundation/Desktop.h"
#include "foundation/PlannerDir.h"
#include "planner/DayPage.h"
#include "planner/ItemColouring.h"
#include "planner/PlannerSession.h"
#include "planner/ProjectPages.h"
#include "planner/journal/widgets/TAddTopic.h"
#include "planner/widgets/Icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace taldrin
{

namespace
{
// Side in pixels of the check-mark pixmap drawn in the gutter.
constexpr int kCheckSize = 17;
// Pixels reserved at the gutter's left for the check mark when check marks are on.
constexpr int kCheckColumn = 20;
} // namespace

// ---- editor -------------------------------------------------------------------------------

TTopicEditor::TTopicEditor(int digits, bool checkMarks, QWidget* parent)
    : QPlainTextEdit(parent), m_digits(digits), m_checkMarks(checkMarks),
      m_gutter(new TLineGutter(this, {[this] { return GutterWidth(); },
                                      [this](QPaintEvent* e) { PaintGutter(e); },
                                      [this](int y) { return LineAt(y); }}))
{
    // Without wrapping, each block is exactly one line high, so each gutter number lines up with
    // its line.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(m_gutter, &TLineGutter::LineClicked, this, &TTopicEditor::GutterClicked);
    // A scroll (nonzero dy) scrolls the gutter by the same amount; any other update repaints only
    // the gutter strip that changed.
    connect(this, &QPlainTextEdit::updateRequest, m_gutter, [this](const QRect& r, int dy) {
        if (dy)
            m_gutter->scroll(0, dy);
        else
            m_gutter->update(0, r.y(), m_gutter->width(), r.height());
    });
    // Sets the gutter's place once before the first resize event arrives.
    UpdateGutterGeometry();
}

int TTopicEditor::GutterWidth() const
{
    // For example, three digits 7 pixels wide with check marks give 20 + 21 + 6 = 47 pixels; two
    // digits without check marks give 4 + 14 + 6 = 24.
    return (m_checkMarks ? kCheckColumn : 4) + fontMetrics().horizontalAdvance(u'9') * m_digits + 6;
}

void TTopicEditor::UpdateGutterGeometry()
{
    // The viewport margin keeps the text clear of the gutter, which is then laid over that strip
    // of the contents rectangle.
    setViewportMargins(GutterWidth(), 0, 0, 0);
    const QRect cr = contentsRect();
    m_gutter->setGeometry(QRect(cr.left(), cr.top(), GutterWidth(), cr.height()));
}

void TTopicEditor::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    UpdateGutterGeometry();
}

void TTopicEditor::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    Q_EMIT FocusLost();
}

int TTopicEditor::LineAt(int y) const
{
    // Walks down from the first visible block and stops once a block starts below y; a y below the
    // last line or in no block gives -1.
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF r = blockBoundingGeometry(block).translated(contentOffset());
        if (y >= r.top() && y < r.bottom())
            return block.blockNumber();
        if (r.top() > y)
            break;
    }
    return -1;
}

QRect TTopicEditor::LineRect(int line) const
{
    const QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid())
        return {};
    return blockBoundingGeometry(block).translated(contentOffset()).toRect();
}

bool TTopicEditor::ToggleLine(int line)
{
    const QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid())
        return false;
    const QString toggled = ToggleTick(block.text());
    // An unchanged text means nothing to toggle, so no edit is made and nothing enters the undo
    // history.
    if (toggled == block.text())
        return false;
    // Selecting from the block's start to its end and inserting replaces the text as one edit
    // while keeping the block itself.
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(toggled);
    // Repainted so that the check mark follows the new first character.
    m_gutter->update();
    return true;
}

void TTopicEditor::PaintGutter(QPaintEvent* event)
{
    QPainter p(m_gutter);
    m_gutter->PaintBackground(p, event->rect(), palette().color(QPalette::Base));
    const QPixmap check = m_checkMarks
                              ? PlannerPixmap(QStringLiteral("checkmark"), QSize(kCheckSize, kCheckSize))
                              : QPixmap();
    const int lineHeight = fontMetrics().lineSpacing();
    // Only blocks crossing the rectangle being repainted are drawn: earlier ones are skipped, and
    // the loop ends at the first block below it.
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF r = blockBoundingGeometry(block).translated(contentOffset());
        if (r.top() > event->rect().bottom())
            break;
        if (r.bottom() < event->rect().top())
            continue;
        if (m_checkMarks && block.text().startsWith(u'/'))
            p.drawPixmap(1, int(r.top()) + 4 - qMax(0, kCheckSize + 4 - lineHeight), check);
        p.setPen(QColor(0x80, 0x80, 0x80));
        const int left = m_checkMarks ? kCheckColumn : 2;
        // The number is right-aligned in the strip after the check column with a 4-pixel right
        // margin, and counts lines from 1.
        p.drawText(QRect(left, int(r.top()), m_gutter->width() - left - 4, lineHeight),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(block.blockNumber() + 1));
    }
}

// ---- comment style ------------------------------------------------------------------------

TTickHighlighter::TTickHighlighter(QTextDocument* document) : QSyntaxHighlighter(document)
{
}

void TTickHighlighter::highlightBlock(const QString& text)
{
    // The first block has no previous state (-1) and starts Plain; a stored state carries an open
    // multi-line comment into the next block.
    const int previous = previousBlockState();
    const auto in = previous < 0 ? ItemColourState::Plain : ItemColourState(previous);
    ItemColourState out = ItemColourState::Plain;
    QTextCharFormat comment;
    comment.setForeground(QColor(192, 192, 192));
    comment.setFontItalic(true);
    comment.setFontStrikeOut(true);
    for (const ItemSpan& s : ItemColourSpans(text, in, &out))
        if (s.kind == ItemSpanKind::Comment)
            setFormat(s.start, s.length, comment);
    // When this state differs from the last run, the highlighter also rehighlights the following
    // block, so opening or closing a comment restyles the lines after it.
    setCurrentBlockState(int(out));
}

// ---- view ---------------------------------------------------------------------------------

TTopicView::TTopicView(PlannerSession& session, TopicTool tool, QWidget* parent)
    : QWidget(parent), m_session(session), m_tool(tool)
{
    // Each topic button is a fixed 30 by 26 tool button whose hint is both its tooltip and its
    // accessible name.
    const auto button = [this](const char* name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hint);
        b->setAccessibleName(hint);
        b->setFixedSize(30, 26);
        return b;
    };
    m_add = button("Topic_Add_Button", QStringLiteral("+"), QStringLiteral("Add Topic"));
    m_delete = button("Topic_Delete_Button", QStringLiteral("-"), QStringLiteral("Delete Topic"));
    m_up = button("topic_up_button", QString(), QStringLiteral("Move Up"));
    m_up->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    m_down = button("topic_down_button", QString(), QStringLiteral("Move Down"));
    m_down->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    connect(m_add, &QToolButton::clicked, this, [this] { Topic_Add_ButtonClick(); });
    connect(m_delete, &QToolButton::clicked, this, [this] { Topic_Delete_ButtonClick(); });
    connect(m_up, &QToolButton::clicked, this, [this] { topic_up_buttonClick(); });
    connect(m_down, &QToolButton::clicked, this, [this] { topic_down_buttonClick(); });

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("Topic_list"));
    m_list->setFixedWidth(230);
    // A click or the arrow keys open the topic.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { Topic_listClick(); });

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("Title_Label"));
    // Plain text, so characters in a topic name are shown literally rather than read as markup.
    m_title->setTextFormat(Qt::PlainText);
    QFont tf = m_title->font();
    tf.setPointSize(tf.pointSize() + 6);
    tf.setBold(true);
    m_title->setFont(tf);
    m_title->setStyleSheet(QStringLiteral("color: #2f5d8a;"));
    m_pageArea = new QWidget(this);
    m_pageArea->setObjectName(QStringLiteral("pageArea"));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    for (QToolButton* b : {m_add, m_delete, m_up, m_down})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addLayout(buttons);
    left->addWidget(m_list, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_title);
    right->addWidget(m_pageArea, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    // Opening the session creates the book and shows its topics.
    connect(&m_session, &PlannerSession::Opened, this, [this] { SessionOpened(); });
    // Everything is written when the session saves all (a logout may end the program
    // without closing it) and when it closes.
    connect(&m_session, &PlannerSession::SavingEverything, this, [this] {
        SaveCurrentPages();
        SaveTopicList();
    });
    connect(&m_session, &PlannerSession::Closing, this, [this] { FormClose(); });
}

TTopicView::~TTopicView() = default;

void TTopicView::SessionOpened()
{
    if (!m_session.Dir())
        return;
    // Any earlier book is replaced by one for the session's directory.
    m_book = std::make_unique<TopicBook>(m_tool, *m_session.Dir());
    m_book->LoadTopicList();
    ShowTopics();
    // With at least one topic, the first is selected and opened; the blocker stops setCurrentRow
    // from reaching Topic_listClick, which is then called once by hand.
    if (!m_book->Topics().isEmpty()) {
        m_book->Select(0);
        {
            const QSignalBlocker block(m_list);
            m_list->setCurrentRow(0);
        }
        Topic_listClick();
    }
}

void TTopicView::ShowTopics()
{
    // Blocked so that refilling the list and restoring the row never reach Topic_listClick.
    const QSignalBlocker block(m_list);
    m_list->clear();
    m_list->addItems(m_book->Topics());
    // A selection of -1 in the book leaves no list row selected.
    if (m_book->Selected() >= 0)
        m_list->setCurrentRow(m_book->Selected());
    else
        m_list->clearSelection();
}

void TTopicView::Report(const QStringList& notSaved, const QStringList& notDeleted)
{
    // Each failed path becomes one message to the session.
    for (const QString& path : notSaved)
        m_session.Report(NotSavedMessage(path));
    for (const QString& path : notDeleted)
        m_session.Report(QStringLiteral("not deleted: ") + path);
}

void TTopicView::SaveCurrentPages()
{
    if (!m_book)
        return;
    // The editors' text must reach the book before it writes, or the latest edits would not be
    // saved.
    PushPages();
    Report(m_book->SaveCurrentPages());
}

void TTopicView::SaveTopicList()
{
    QString failed;
    // On failure, SaveTopicList fills failed with the path to report.
    if (m_book && !m_book->SaveTopicList(&failed))
        Report({failed});
}

void TTopicView::FormClose()
{
    // Before a session has opened there is nothing to write.
    if (!m_book)
        return;
    SaveCurrentPages();
    SaveTopicList();
}

int TTopicView::SelectedRow() const
{
    // A current row can remain with no item selected, for example after clearSelection, and that
    // counts as no selection (-1).
    return m_list->selectedItems().isEmpty() ? -1 : m_list->currentRow();
}

void TTopicView::Topic_listClick()
{
    if (!m_book)
        return;
    m_book->Select(SelectedRow());
    const QString topic = m_book->CurrentTopic();
    // A blank topic leaves the heading and the pages as they were.
    if (IsBlankLine(topic))
        return;
    m_title->setText(Heading(topic));
    // The editors still hold the previous topic, so they are pushed before OpenCurrentTopic, whose
    // failed paths are reported; only then are the new topic's pages shown.
    PushPages();
    Report(m_book->OpenCurrentTopic());
    ShowPages();
}

void TTopicView::Topic_Add_ButtonClick()
{
    if (!m_book)
        return;
    // The dialog runs modally over the top-level window; anything but Accepted adds nothing.
    TAddTopic dialog(window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The list is redrawn only for a topic actually added, but the topic list is written in every
    // accepted case.
    if (m_book->AddTopic(dialog.TopicName()) == TopicBook::AddResult::Added)
        ShowTopics();
    SaveTopicList();
}

void TTopicView::Topic_Delete_ButtonClick()
{
    if (!m_book || m_book->Topics().isEmpty())
        return;
    m_book->Select(SelectedRow());
    const QString name = m_book->CurrentTopic();
    // Only the answer No stops the delete.
    if (desktop().ask(DeleteTopicQuestion(name), Desktop::Icon::Warning, Desktop::Buttons::YesNo) ==
        Desktop::Answer::No)
        return;
    // Edits reach the book before DeleteCurrentTopic, which returns the paths it could not save
    // and, through notDeleted, those it could not remove.
    PushPages();
    QStringList notDeleted;
    const QStringList notSaved = m_book->DeleteCurrentTopic(&notDeleted);
    Report(notSaved, notDeleted);
    // The topic opened after the delete shows as selected.
    if (!m_book->OpenTopic().isEmpty())
        m_book->Select(m_book->Topics().indexOf(m_book->OpenTopic()));
    ShowTopics();
    // The heading is cleared when no topic is left open.
    m_title->setText(m_book->OpenTopic().isEmpty() ? QString() : Heading(m_book->OpenTopic()));
    ShowPages();
}

void TTopicView::topic_up_buttonClick()
{
    if (!m_book)
        return;
    m_book->Select(SelectedRow());
    // With nothing selected the user is told to select first; the list is redrawn either way to
    // show the order and selection the book now holds.
    if (m_book->MoveUp() == TopicBook::MoveResult::NoSelection)
        desktop().inform(QString::fromLatin1(kSelectToMoveUp));
    ShowTopics();
}

void TTopicView::topic_down_buttonClick()
{
    if (!m_book)
        return;
    m_book->Select(SelectedRow());
    if (m_book->MoveDown() == TopicBook::MoveResult::NoSelection)
        desktop().inform(QString::fromLatin1(kSelectToMoveDown));
    ShowTopics();
}

} // namespace taldrin
