/*
 * Lays out the decision aid's page area: a prompt, a fixed-height header, a horizontal splitter
 * holding two line-numbered editors (reasons for and against), and a fixed-height editor for the
 * decision made. The header's picture and "Reasons Against" label are placed relative to the
 * splitter handle. Edit_SplitterMoved places them after each drag, and SetViewSize places them
 * after each splitter resize, which the event filter catches. PushPages and ShowPages copy the
 * three editors to and from the book's pages keyed "plus", "minus" and "made". Register gives the
 * page registry a factory for the decisions slot.
 */
#include "planner/journal/widgets/TDecision.h"

#include "foundation/widgets/EditorText.h"
#include "planner/PageRegistry.h"
#include "planner/widgets/Icons.h"

#include <QEvent>
#include <QLabel>
#include <QSplitter>
#include <QSplitterHandle>
#include <QVBoxLayout>

namespace taldrin
{

namespace
{
// Header height in pixels; the labels and the picture are centred vertically in it.
constexpr int kHeaderHeight = 34;
// Side in pixels of the square scale picture, used both for the pixmap and the label size.
constexpr int kScaleSize = 32;
} // namespace

TDecision::TDecision(PlannerSession& session, QWidget* parent)
    : TTopicView(session, TopicTool::Decisions, parent)
{
    setObjectName(QStringLiteral("Decision"));
    auto* line = new QLabel(QStringLiteral("make a decisions"), PageArea());
    line->setObjectName(QStringLiteral("lblMakeADecision"));

    // The header's picture and "Reasons Against" are placed by hand: they follow the divider.
    m_header = new QWidget(PageArea());
    m_header->setObjectName(QStringLiteral("decisionHeader"));
    m_header->setFixedHeight(kHeaderHeight);
    m_for = new QLabel(QStringLiteral("Reasons For  "), m_header);
    m_for->setObjectName(QStringLiteral("lblReasonsFor"));
    m_scale = new QLabel(m_header);
    m_scale->setObjectName(QStringLiteral("scale_icon"));
    m_scale->setPixmap(PlannerIcon(QStringLiteral("decisions")).pixmap(kScaleSize, kScaleSize));
    m_scale->resize(kScaleSize, kScaleSize);
    m_against = new QLabel(QStringLiteral("Reasons Against"), m_header);
    m_against->setObjectName(QStringLiteral("lblReasonsAgainst"));
    // The bold font is set before adjustSize so that the sizes used for centring below are those
    // of the bold text.
    for (QLabel* label : {m_for, m_against}) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        label->adjustSize();
    }
    // "Reasons For" stays at the header's left edge; a 16-pixel-high label, for example, lands at
    // y = (34 - 16) / 2 = 9.
    m_for->move(0, (kHeaderHeight - m_for->height()) / 2);

    m_splitter = new QSplitter(Qt::Horizontal, PageArea());
    m_splitter->setObjectName(QStringLiteral("Edit_Splitter"));
    // Neither editor can be dragged down to zero width, so handle 1 and both editors stay visible.
    m_splitter->setChildrenCollapsible(false);
    // Two digits of line numbers and no check-mark column.
    m_plus = new TTopicEditor(2, false, m_splitter);
    m_plus->setObjectName(QStringLiteral("plus"));
    m_minus = new TTopicEditor(2, false, m_splitter);
    m_minus->setObjectName(QStringLiteral("minus"));
    m_splitter->addWidget(m_plus);
    m_splitter->addWidget(m_minus);
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] { Edit_SplitterMoved(); });
    // Lets eventFilter see the splitter's resizes so the sizes and header positions are
    // recomputed.
    m_splitter->installEventFilter(this);

    auto* madeLabel = new QLabel(QStringLiteral("Final Decison"), PageArea());
    madeLabel->setObjectName(QStringLiteral("lblFinalDecision"));
    m_made = new QPlainTextEdit(PageArea());
    m_made->setObjectName(QStringLiteral("made"));
    m_made->setFixedHeight(90);

    auto* layout = new QVBoxLayout(PageArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(line);
    layout->addWidget(m_header);
    // Stretch 1 gives the splitter all the height the fixed-height rows leave.
    layout->addWidget(m_splitter, 1);
    layout->addWidget(madeLabel);
    layout->addWidget(m_made);
}

void TDecision::Register(PageRegistry& registry)
{
    registry.Register(PlannerPageSlot::Decisions, [](PlannerSession& session, QWidget* parent) {
        return new TDecision(session, parent);
    });
}

QMap<QString, QPlainTextEdit*> TDecision::ShownPages() const
{
    // The keys are the page names in the book; QMap iterates them in key order, "made", "minus",
    // "plus".
    return {{QStringLiteral("plus"), m_plus},
            {QStringLiteral("minus"), m_minus},
            {QStringLiteral("made"), m_made}};
}

void TDecision::PushPages()
{
    // No book exists until a session has opened a directory, so there is nowhere to write yet.
    if (!Book())
        return;
    const auto pages = ShownPages();
    for (auto it = pages.begin(); it != pages.end(); ++it)
        Book()->SetPage(it.key(), EditorText::lines(it.value()));
}

void TDecision::ShowPages()
{
    if (!Book())
        return;
    const auto pages = ShownPages();
    for (auto it = pages.begin(); it != pages.end(); ++it)
        EditorText::setLines(it.value(), Book()->Page(it.key()));
}

void TDecision::SetViewSize()
{
    const int width = m_splitter->width();
    // For example, a width of 600 gives left = max(40, 290) = 290, and with a 5-pixel handle,
    // right = max(40, 305) = 305.
    const int left = qMax(40, width / 2 - 10);
    m_splitter->setSizes({left, qMax(40, width - left - m_splitter->handleWidth())});
    Edit_SplitterMoved();
}

void TDecision::Edit_SplitterMoved()
{
    // Handle 1 is the one between the two editors; its origin goes through global coordinates
    // because the header and the splitter are siblings.
    const int divider =
        m_header->mapFromGlobal(m_splitter->handle(1)->mapToGlobal(QPoint(0, 0))).x();
    // The picture sits 13 pixels left of the divider, at y = (34 - 32) / 2 = 1.
    m_scale->move(divider - 13, (kHeaderHeight - kScaleSize) / 2);
    m_against->move(divider + 50, (kHeaderHeight - m_against->height()) / 2);
}

bool TDecision::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_splitter && event->type() == QEvent::Resize)
        SetViewSize();
    // The base filter still runs, and its result decides whether the event is consumed.
    return TTopicView::eventFilter(watched, event);
}

} // namespace taldrin
