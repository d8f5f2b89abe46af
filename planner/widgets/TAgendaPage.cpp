/*
 * Shows the agenda page: three read-only lists (completed, upcoming, past due) in a splitter, a
 * range slider on the left and a hand-placed header above the lists. Each TAgendaList draws a box
 * or check mark per non-blank line in a side gutter and turns gutter clicks and Space into
 * CheckBoxClicked(line). The page rebuilds m_built from the session's directory with BuildAgenda
 * when it comes on view, and while on view whenever the range, project, day or pages change.
 * Toggles, Check All and Delete All rewrite the day pages, then go through AfterChange, which
 * reports messages, rebuilds the lists and makes the day editors reload.
 */
#include "planner/widgets/TAgendaPage.h"

#include "foundation/Clock.h"
#include "foundation/Desktop.h"
#include "foundation/Error.h"
#include "foundation/PlannerConfig.h"
#include "foundation/PlannerDir.h"
#include "foundation/widgets/EditorText.h"
#include "planner/DayPage.h"
#include "planner/PageRegistry.h"
#include "planner/tools/Email.h"
#include "planner/tools/widgets/MailProgress.h"
#include "planner/tools/widgets/PagePrinter.h"
#include "planner/widgets/Icons.h"
#include "planner/widgets/TElidedLabel.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace taldrin
{

namespace
{

// Pixel sizes shared by the gutter painting and the header layout; the header height also fixes
// the height of the buttons placed in it.
constexpr int kGutterWidth = 22;
constexpr int kBoxSize = 17;
constexpr int kCheckSize = 14;
constexpr int kMenuButtonWidth = 28;
constexpr int kHeaderHeight = 28;
// A list title sits this far right of its splitter, past the list's menu button.
constexpr int kTitleOffset = 32;

// One entry per list; kListInfo is indexed by TAgendaList::Kind, so its order must stay Completed,
// Upcoming, PastDue.
struct ListInfo {
    const char* name;    // for object names
    const char* caption; // the list's name in print titles
    QColor colour;
};

const ListInfo kListInfo[3] = {
    {"Completed", "Completed Items", QColor(255, 255, 240)},
    {"Upcoming", "Upcoming Items", QColor(240, 247, 255)},
    {"PastDue", "Past Due Items", QColor(255, 240, 232)},
};

// Draws three 12 by 2 rounded bars at y 3, 7 and 11 on a transparent 16 by 16 pixmap, used as the
// menu buttons' icon.
QIcon MenuIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x40, 0x4a, 0x55));
    for (int y : {3, 7, 11})
        p.drawRoundedRect(QRectF(2, y, 12, 2), 1, 1);
    return QIcon(pixmap);
}

} // namespace

// ---- list --------------------------------------------------------------------------------

TAgendaList::TAgendaList(Kind kind, QWidget* parent)
    : QPlainTextEdit(parent), m_kind(kind),
      m_gutter(new TLineGutter(this, {[this] { return GutterWidth(); },
                                      [this](QPaintEvent* e) { PaintGutter(e); },
                                      [this](int y) { return LineAt(y); }}))
{
    // Object names come out as "lstCompleted", "lstUpcoming" and "lstPastDue".
    setObjectName(QStringLiteral("lst") + QLatin1String(kListInfo[kind].name));
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, kListInfo[kind].colour);
    pal.setColor(QPalette::Text, QColor(0x20, 0x28, 0x30));
    setPalette(pal);
    setFrameShape(QFrame::NoFrame);
    // The items line up in one column after their date prefixes.
    setTabStopDistance(fontMetrics().horizontalAdvance(QStringLiteral("Mmm-00-0000 Mm")) + 10);
    // The left viewport margin leaves a strip of kGutterWidth for the gutter, which
    // UpdateGutterGeometry places over it.
    setViewportMargins(kGutterWidth, 0, 0, 0);
    // A nonzero dy means the text scrolled, so the gutter scrolls by the same amount; otherwise
    // only the band the text repainted is repainted in the gutter.
    connect(this, &QPlainTextEdit::updateRequest, m_gutter, [this](const QRect& r, int dy) {
        if (dy)
            m_gutter->scroll(0, dy);
        else
            m_gutter->update(0, r.y(), m_gutter->width(), r.height());
    });
    // The line number from a gutter click is passed on unchanged as this list's own signal.
    connect(m_gutter, &TLineGutter::LineClicked, this, &TAgendaList::CheckBoxClicked);
    UpdateGutterGeometry();
}

void TAgendaList::SetListText(const QString& text)
{
    // The scroll value is read before the text is replaced and set again after it; if the new text
    // is shorter, the scroll bar clamps the value to its new maximum.
    const int scrolled = verticalScrollBar()->value();
    EditorText::setText(this, text);
    verticalScrollBar()->setValue(scrolled);
    m_gutter->update();
}

QString TAgendaList::ListText() const
{
    return EditorText::text(this);
}

QString TAgendaList::LineText(int line) const
{
    // A line number past the end gives an invalid block and an empty string.
    const QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid())
        return {};
    // A long item is shown cut short; the click is for the whole one.
    return block.userData() ? ListText().section(u'\n', line, line) : block.text();
}

int TAgendaList::GutterWidth() const
{
    return kGutterWidth;
}

void TAgendaList::UpdateGutterGeometry()
{
    const QRect cr = contentsRect();
    m_gutter->setGeometry(QRect(cr.left(), cr.top(), kGutterWidth, cr.height()));
}

void TAgendaList::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    UpdateGutterGeometry();
}

void TAgendaList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        Q_EMIT CheckBoxClicked(textCursor().blockNumber());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

QRectF TAgendaList::BlockRect(const QTextBlock& block) const
{
    // Converts a block's document geometry to viewport coordinates, the ones the gutter and LineAt
    // work in.
    return blockBoundingGeometry(block).translated(contentOffset());
}

QTextBlock TAgendaList::BlockAt(int y) const
{
    // Walks from the first visible block and stops at the first one whose bottom lies below y; if
    // y falls above that block's top, no line is returned. Past the last block the result is an
    // invalid block.
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF r = BlockRect(block);
        if (y < r.bottom())
            return y >= r.top() ? block : QTextBlock();
    }
    return {};
}

int TAgendaList::LineAt(int y) const
{
    const QTextBlock block = BlockAt(y);
    return block.isValid() ? block.blockNumber() : -1;
}

QRect TAgendaList::LineRect(int line) const
{
    // An unknown line gives an empty rectangle.
    const QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid())
        return {};
    return BlockRect(block).toRect();
}

void TAgendaList::PaintGutter(QPaintEvent* event)
{
    QPainter p(m_gutter);
    // The gutter background is filled in the list's own base colour so it runs on from the text
    // area.
    m_gutter->PaintBackground(p, event->rect(), palette().color(QPalette::Base));

    // The pictures keep their size unless the lines are smaller than they are.
    const int lineHeight = fontMetrics().lineSpacing();
    // For example, a 15-pixel line spacing gives a 15-pixel box, a 12-pixel check and offsets
    // (1,1) or (2,0); at 20 pixels the sizes cap at 17 and 14 and the offsets are (1,4) or (2,2).
    const int box = qMin(kBoxSize, lineHeight);
    const int check = qMin(kCheckSize, box - 3);
    const bool completed = m_kind == Completed;
    const QPixmap picture = completed
                                ? PlannerPixmap(QStringLiteral("checkmark"), QSize(check, check))
                                : PlannerPixmap(QStringLiteral("checkbox"), QSize(box, box));
    const QPoint offset =
        completed ? QPoint(1, box < kBoxSize ? 1 : 4) : QPoint(2, box < kBoxSize ? 0 : 2);

    // Only the blocks that cross the repainted rectangle get a picture, and the loop ends at the
    // first block whose top lies below it; blank lines get none.
    QTextBlock block = firstVisibleBlock();
    while (block.isValid()) {
        const QRectF r = BlockRect(block);
        if (r.top() > event->rect().bottom())
            break;
        if (r.bottom() >= event->rect().top() && !IsBlankLine(block.text()))
            p.drawPixmap(offset.x(), int(r.top()) + offset.y(), picture);
        block = block.next();
    }
}

// ---- page --------------------------------------------------------------------------------

TAgendaPage::TAgendaPage(PlannerSession& session, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("agendaPage"));
    m_session.AddPage(*this, *this);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblAgendaTitle"));
    m_title->setTextFormat(Qt::PlainText);
    QFont tf = m_title->font();
    tf.setPointSize(tf.pointSize() + 4);
    tf.setBold(true);
    m_title->setFont(tf);
    m_title->setStyleSheet(QStringLiteral("color: #2f5d8a;"));
    m_title->setContentsMargins(6, 4, 4, 2);

    // The range: a vertical slider with its label above.
    auto* rangeColumn = new QWidget(this);
    rangeColumn->setObjectName(QStringLiteral("rangeColumn"));
    m_rangeLabel = new QLabel(rangeColumn);
    m_rangeLabel->setObjectName(QStringLiteral("lblRange"));
    m_rangeLabel->setAlignment(Qt::AlignHCenter);
    m_slider = new QSlider(Qt::Vertical, rangeColumn);
    m_slider->setObjectName(QStringLiteral("sldRange"));
    // Slider values run from 1 to 54 and AgendaRangeDays turns them into the day count shown in
    // the label.
    m_slider->setRange(1, 54);
    m_slider->setValue(1);
    m_slider->setPageStep(4);
    // The shortest range at the top, under its label; pulling down looks further.
    m_slider->setInvertedAppearance(true);
    m_slider->setInvertedControls(true);
    m_slider->setToolTip(QStringLiteral("Weeks before and after today"));
    m_rangeLabel->setText(AgendaRangeLabel(AgendaRangeDays(m_slider->value())));
    auto* rangeLayout = new QVBoxLayout(rangeColumn);
    rangeLayout->setContentsMargins(4, 4, 4, 4);
    rangeLayout->setSpacing(4);
    rangeLayout->addWidget(m_rangeLabel);
    rangeLayout->addWidget(m_slider, 1, Qt::AlignHCenter);
    // The column is wide enough for the sample "378 days" (54 weeks, the slider's top value) plus
    // 12 pixels, and at least 56 pixels.
    rangeColumn->setFixedWidth(
        qMax(56, m_rangeLabel->fontMetrics().horizontalAdvance(QStringLiteral("378 days")) + 12));
    // Any move of the slider updates the range label; the lists are rebuilt only while the page is
    // on view.
    connect(m_slider, &QSlider::valueChanged, this, [this] { RefreshOnView(); });

    // Titles, menu buttons, Check All and Delete All are placed by hand over the lists, so
    // that they follow the splitters.
    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("agendaHeader"));
    m_header->setFixedHeight(kHeaderHeight);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("agendaSplitter"));
    // Non-collapsible panes keep each list at its 60-pixel minimum width, so every list stays
    // visible.
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(5);
    // k doubles as the Kind, which fixes the order of the lists in the splitter.
    for (int k = 0; k < 3; ++k) {
        const auto kind = TAgendaList::Kind(k);
        const QString name = QLatin1String(kListInfo[k].name);
        m_lists[k] = new TAgendaList(kind, m_splitter);
        m_lists[k]->setMinimumWidth(60);
        m_splitter->addWidget(m_lists[k]);
        connect(m_lists[k], &TAgendaList::CheckBoxClicked, this,
                [this, kind](int line) { ClickCheckBox(kind, line); });
        // A right click opens the list's own menu.
        m_lists[k]->setContextMenuPolicy(Qt::CustomContextMenu);
        // The requested position is in viewport coordinates, so it is mapped to the screen through
        // the viewport, not the list.
        connect(m_lists[k], &QWidget::customContextMenuRequested, this, [this, kind](QPoint at) {
            m_menus[kind]->popup(m_lists[kind]->viewport()->mapToGlobal(at));
        });

        auto* title = new TElidedLabel(m_header);
        title->setObjectName(QStringLiteral("lbl") + name + QStringLiteral("Title"));
        QFont f = title->font();
        f.setBold(true);
        title->setFont(f);
        m_titles[k] = title;

        auto* menuButton = new QToolButton(m_header);
        menuButton->setObjectName(QStringLiteral("btn") + name + QStringLiteral("Menu"));
        menuButton->setText(QStringLiteral("Menu"));
        menuButton->setIcon(MenuIcon());
        menuButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
        menuButton->setToolTip(QStringLiteral("Menu"));
        menuButton->setAccessibleName(QStringLiteral("Menu"));
        menuButton->setAutoRaise(true);
        // The button is 4 pixels shorter than the header; PlaceHeader puts it at y 2, centring it
        // vertically.
        menuButton->setFixedSize(kMenuButtonWidth, kHeaderHeight - 4);
        connect(menuButton, &QToolButton::clicked, this, [this, kind] { ShowMenu(kind); });
        m_menuButtons[k] = menuButton;
        // BuildMenu must follow the creation of m_lists[k], because its Select All and Copy
        // actions capture that list's pointer.
        BuildMenu(kind);
    }
    // Dragging a splitter moves the titles and menu buttons along with the lists.
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] { PlaceHeader(); });

    m_checkAll = new QPushButton(QStringLiteral("Check All"), m_header);
    m_checkAll->setObjectName(QStringLiteral("btnCheckAll"));
    m_checkAll->setToolTip(QStringLiteral("Mark every past due item as completed"));
    m_deleteAll = new QPushButton(QStringLiteral("Delete All"), m_header);
    m_deleteAll->setObjectName(QStringLiteral("btnDeleteAll"));
    m_deleteAll->setToolTip(QStringLiteral("Delete every past due item that is not checked"));
    for (QPushButton* b : {m_checkAll, m_deleteAll}) {
        b->setFixedHeight(kHeaderHeight - 4);
        // Each button is pinned to its natural width, so PlaceHeader's right-aligned placement can
        // rely on width().
        b->setFixedWidth(b->sizeHint().width());
    }
    connect(m_checkAll, &QPushButton::clicked, this, [this] { CheckAllClick(); });
    connect(m_deleteAll, &QPushButton::clicked, this, [this] { DeleteAllClick(); });

    auto* listsColumn = new QVBoxLayout;
    listsColumn->setContentsMargins(0, 0, 0, 0);
    listsColumn->setSpacing(0);
    listsColumn->addWidget(m_header);
    listsColumn->addWidget(m_splitter, 1);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(2);
    body->addWidget(rangeColumn);
    body->addLayout(listsColumn, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    layout->addLayout(body, 1);

    // Until the first refresh the titles are the lists' names.
    for (int k = 0; k < 3; ++k)
        m_titles[k]->setText(QLatin1String(kListInfo[k].caption));
}

void TAgendaPage::BuildMenu(TAgendaList::Kind kind)
{
    // Each action is named "act" + list name + id, for example "actPastDueCopy", and its handler
    // is moved into the connected lambda.
    auto* menu = new QMenu(this);
    const QString name = QLatin1String(kListInfo[kind].name);
    menu->setObjectName(QStringLiteral("mnu") + name);
    auto add = [&](const QString& text, const char* id, std::function<void()> handler) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QStringLiteral("act") + name + QLatin1String(id));
        connect(a, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    };
    TAgendaList* list = m_lists[kind];
    add(QStringLiteral("Email"), "Email", [this, kind] { EmailList(kind); });
    add(QStringLiteral("Print"), "Print", [this, kind] { PrintList(kind); });
    // Only the past-due list's menu gets Check All and Delete All; its Select All is labelled
    // "Select All as Text".
    if (kind == TAgendaList::PastDue) {
        add(QStringLiteral("Check All"), "CheckAll", [this] { CheckAllClick(); });
        add(QStringLiteral("Delete All"), "DeleteAll", [this] { DeleteAllClick(); });
        add(QStringLiteral("Select All as Text"), "SelectAll", [list] { list->selectAll(); });
    } else {
        add(QStringLiteral("Select All"), "SelectAll", [list] { list->selectAll(); });
    }
    add(QStringLiteral("Copy"), "Copy", [list] { list->copy(); });
    m_menus[kind] = menu;
}

void TAgendaPage::ShowMenu(TAgendaList::Kind kind)
{
    // The menu from a menu button opens at the mouse cursor, 10 pixels right and 5 down.
    m_menus[kind]->popup(QCursor::pos() + QPoint(10, 5));
}

void TAgendaPage::Register(PageRegistry& registry)
{
    // The registry gets a factory that builds the page for a session and parent on demand.
    registry.Register(PlannerPageSlot::Agenda, [](PlannerSession& session, QWidget* parent) {
        return new TAgendaPage(session, parent);
    });
}

bool TAgendaPage::OnView() const
{
    return m_session.ShownPage() == PlannerPageSlot::Agenda;
}

void TAgendaPage::RefreshOnView()
{
    // Off view the lists wait for the page's next showing, which builds them afresh.
    if (OnView())
        Refresh();
    else
        m_rangeLabel->setText(AgendaRangeLabel(Days()));
}

void TAgendaPage::ProjectSelected(const QString& project)
{
    // The title changes at once even while the page is off view; only the rebuild waits.
    SetProject(project);
    RefreshOnView();
}

void TAgendaPage::PageShown(PlannerPageSlot slot)
{
    // Showings of other pages are ignored; every showing of this page rebuilds it from the pages.
    if (slot != PlannerPageSlot::Agenda)
        return;
    SetProject(m_session.SelectedProject());
    // Sizing here as well as in Refresh means the lists are laid out even when Refresh stops early
    // for want of a directory.
    SizeLists();
    Refresh();
}

void TAgendaPage::NewDay(const QDate& today)
{
    // The new date is not used: Refresh builds from Clock::now().
    Q_UNUSED(today);
    // The agenda on view moves on to the new day's range.
    RefreshOnView();
}

void TAgendaPage::PagesChanged()
{
    RefreshOnView();
}

void TAgendaPage::SetProject(const QString& project)
{
    m_project = project;
    m_title->setText(project + QStringLiteral(" Overview"));
}

int TAgendaPage::Days() const
{
    return AgendaRangeDays(m_slider->value());
}

const AgendaList& TAgendaPage::Built(TAgendaList::Kind kind) const
{
    // PastDue breaks out to the final return, so every path returns one of the three built lists.
    switch (kind) {
    case TAgendaList::Completed:
        return m_built.completed;
    case TAgendaList::Upcoming:
        return m_built.upcoming;
    case TAgendaList::PastDue:
        break;
    }
    return m_built.pastDue;
}

void TAgendaPage::Refresh()
{
    const int days = Days();
    m_rangeLabel->setText(AgendaRangeLabel(days));
    // Without a directory, the lists and titles keep what they last showed.
    if (!m_session.Dir())
        return;
    m_built = BuildAgenda(*m_session.Dir(), m_project, days, Clock::now());
    // k runs over the three Kinds, giving each list its title and text from the matching built
    // list.
    for (int k = 0; k < 3; ++k) {
        const AgendaList& built = Built(TAgendaList::Kind(k));
        m_titles[k]->setText(built.title);
        m_lists[k]->SetListText(built.text);
    }
    SizeLists();
}

void TAgendaPage::SizeLists()
{
    // The widths sum to the splitter's width: at 600 pixels with 5-pixel handles the sizes are
    // 200, 200 and 190. For very narrow widths qMax keeps the last size at 0 or above.
    const int handles = 2 * m_splitter->handleWidth();
    const int width = m_splitter->width();
    const int third = width / 3;
    m_splitter->setSizes({third, third, qMax(0, width - 2 * third - handles)});
    PlaceHeader();
}

void TAgendaPage::PlaceHeader()
{
    // x positions are found through global coordinates, so they are in the header's frame whatever
    // lies between it and the splitter.
    const auto headerX = [this](const QWidget* w) {
        return m_header->mapFromGlobal(w->mapToGlobal(QPoint(0, 0))).x();
    };
    const int left = headerX(m_splitter);
    // Each list starts at the splitter's left edge or at handle 1 or 2, and its title may run up
    // to the next handle or, for the last list, the header's right edge.
    const int splitters[3] = {left, headerX(m_splitter->handle(1)), headerX(m_splitter->handle(2))};
    const int ends[3] = {splitters[1], splitters[2], m_header->width()};
    for (int k = 0; k < 3; ++k) {
        m_menuButtons[k]->move(splitters[k], 2);
        QLabel* title = m_titles[k];
        const int x = splitters[k] + kTitleOffset;
        title->move(x, 0);
        // A title is no wider than its text and ends 4 pixels before the next list; with too
        // little room its width becomes 0.
        title->resize(qMax(0, qMin(title->sizeHint().width(), ends[k] - x - 4)), kHeaderHeight);
    }
    // Delete All sits 4 pixels from the right edge, with Check All 4 pixels to its left: for an
    // 800-pixel header and two 80-pixel buttons, they start at 716 and 632.
    const int deleteLeft = m_header->width() - m_deleteAll->width() - 4;
    const int checkLeft = deleteLeft - m_checkAll->width() - 4;
    m_deleteAll->move(deleteLeft, 2);
    m_checkAll->move(checkLeft, 2);
    // The buttons give way to the whole past-due title.
    QLabel* pastDue = m_titles[TAgendaList::PastDue];
    // Both buttons are hidden unless the whole past-due title ends left of Check All.
    const bool room = pastDue->x() + pastDue->sizeHint().width() < checkLeft;
    m_checkAll->setVisible(room);
    m_deleteAll->setVisible(room);
}

void TAgendaPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Every resize of the page resets the lists to thirds, undoing any splitter drag.
    SizeLists();
}

// ---- actions -----------------------------------------------------------------------------

void TAgendaPage::AfterChange(const QStringList& statusMessages)
{
    // Messages are reported first; then the lists are rebuilt from the rewritten pages and the
    // open day editors reload.
    for (const QString& message : statusMessages)
        m_session.Report(message);
    Refresh();
    // The day editors showing the rewritten pages read them again.
    m_session.ReloadEditors();
}

void TAgendaPage::ClickCheckBox(TAgendaList::Kind kind, int line)
{
    // The whole line is used, so a shortened long item is matched in full.
    const QString text = m_lists[kind]->LineText(line);
    if (!m_session.Dir() || IsBlankLine(text))
        return;
    QString error;
    // A failure comes back as text in error; it is reported as a status message, and the lists are
    // rebuilt in either case.
    ToggleAgendaLine(*m_session.Dir(), m_project, text, &error);
    AfterChange(error.isEmpty() ? QStringList() : QStringList{error});
}

void TAgendaPage::CheckAllClick()
{
    if (!m_session.Dir())
        return;
    // The question quotes the past-due count of the last build, while the action works on the
    // current range and time.
    if (!desktop().confirm(CheckAllPastDueQuestion(m_built.pastDue.count)))
        return;
    AfterChange(CheckAllPastDue(*m_session.Dir(), m_project, Days(), Clock::now()));
}

void TAgendaPage::DeleteAllClick()
{
    if (!m_session.Dir())
        return;
    if (!desktop().confirm(DeleteAllPastDueQuestion(m_built.pastDue.count)))
        return;
    AfterChange(DeleteAllPastDue(*m_session.Dir(), m_project, Days(), Clock::now()));
}

QString TAgendaPage::ListText(TAgendaList::Kind kind) const
{
    // The lists hold "\n" breaks; printed and mailed text has CR LF.
    return m_lists[kind]->ListText().replace(u'\n', QStringLiteral("\r\n"));
}

void TAgendaPage::EmailList(TAgendaList::Kind kind)
{
    // Without a configuration nothing is mailed.
    if (!m_session.Config())
        return;
    // The subject is made from the project and the list's current title as the last build set it,
    // and the progress is shown over the window.
    ShowMailProgress(MailText(*m_session.Config(),
                              AgendaMailSubject(m_project, m_titles[kind]->text()), ListText(kind),
                              this),
                     window());
}

void TAgendaPage::PrintList(TAgendaList::Kind kind)
{
    // The print dialog's parent is set to the page's window before the printer is created.
    SetPrintDialogParent(window());
    try {
        TPagePrinter printer;
        // The print title uses the list's fixed caption, not the title of the last build.
        printer.PrintText(AgendaPrintTitle(m_project, QLatin1String(kListInfo[kind].caption)),
                          ListText(kind), TPagePrinter::AskForPaper, true);
    } catch (const TError& e) {
        // A TError raised while printing is shown to the user as an error message, not passed on.
        desktop().error(e.text());
    }
}

} // namespace taldrin
