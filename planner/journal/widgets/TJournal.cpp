#include "planner/journal/widgets/TJournal.h"

#include "foundation/widgets/EditorText.h"
#include "planner/PageRegistry.h"
#include "planner/journal/widgets/TDecision.h"
#include "planner/widgets/Icons.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace taldrin
{

TJournal::TJournal(PlannerSession& session, QWidget* parent)
    : TTopicView(session, TopicTool::Journal, parent)
{
    setObjectName(QStringLiteral("Journal"));
    setWindowTitle(QStringLiteral("Goals"));
    Title_Label()->setText(QStringLiteral("Plans & Long Term Goals"));

    auto* line = new QLabel(QStringLiteral("List as many things  as  you can think of..."),
                            PageArea());
    line->setObjectName(QStringLiteral("lblListMany"));
    m_tick = new QToolButton(PageArea());
    m_tick->setObjectName(QStringLiteral("SpeedButton5"));
    m_tick->setIcon(QIcon(PlannerPixmap(QStringLiteral("checkmark"), QSize(17, 17))));
    m_tick->setToolTip(QStringLiteral("Check off the line"));
    m_tick->setAccessibleName(QStringLiteral("Check off the line"));
    m_sort = new QPushButton(QStringLiteral("Sort"), PageArea());
    m_sort->setObjectName(QStringLiteral("btnSOrt"));
    m_todo = new TTopicEditor(3, true, PageArea());
    m_todo->setObjectName(QStringLiteral("todo"));
    m_todo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The highlighter takes the document as its parent, so it lives as long as the document and
    // needs no pointer kept.
    new TTickHighlighter(m_todo->document());

    connect(m_todo, &TTopicEditor::GutterClicked, this, [this](int l) { todoGutterClick(l); });
    // Any focus loss pushes the editor into the book and writes changed pages, so edits survive
    // without waiting for a topic switch.
    connect(m_todo, &TTopicEditor::FocusLost, this, [this] { SaveCurrentPages(); });
    connect(m_tick, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(m_sort, &QPushButton::clicked, this, [this] { btnSOrtClick(); });

    auto* bar = new QHBoxLayout;
    bar->addWidget(line, 1);
    bar->addWidget(m_tick);
    bar->addWidget(m_sort);
    auto* layout = new QVBoxLayout(PageArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(m_todo, 1);
}

TJournal::~TJournal()
{
    // The editor loses the focus as the window goes; nothing is saved from a view half gone.
    disconnect(m_todo, nullptr, this, nullptr);
}

void TJournal::Register(PageRegistry& registry)
{
    registry.Register(PlannerPageSlot::Journal, [](PlannerSession& session, QWidget* parent) {
        return new TJournal(session, parent);
    });
}

void TJournal::PushPages()
{
    if (Book())
        Book()->SetPage(QStringLiteral("todo"), EditorText::lines(m_todo));
}

void TJournal::ShowPages()
{
    if (Book())
        EditorText::setLines(m_todo, Book()->Page(QStringLiteral("todo")));
}

void TJournal::todoGutterClick(int line)
{
    m_todo->ToggleLine(line);
}

void TJournal::SpeedButton5Click()
{
    // The focus is set first so that the cursor's block, the line toggled, is the one the user was
    // on; an unchanged line makes ToggleLine return false, which is ignored here.
    m_todo->setFocus();
    m_todo->ToggleLine(m_todo->textCursor().blockNumber());
}

void TJournal::btnSOrtClick()
{
    // The lines are read out, ordered by SortJournalPage and written back in one replacement.
    EditorText::replaceLines(m_todo, SortJournalPage(EditorText::lines(m_todo)));
}

void RegisterJournalPages(PageRegistry& registry)
{
    TJournal::Register(registry);
    TDecision::Register(registry);
}

} // namespace taldrin
