/*
 * Builds the project area: a fixed-width column holding a caption and the project list, a stack of
 * project pages, and a bar of buttons and labels below them. The stack holds a week page of seven
 * day panels, then notes, files and costs pages (each from the registry, or an empty placeholder),
 * then a nested stack for the time tracker and the agenda. m_registered and m_captions run
 * parallel to the stack's order of adding, and PageCaption, NotePageOnView and ShowNoteButtons
 * read them by the current index. m_fillingList is set around changes made from code, so only the
 * user's selections emit EntryClicked.
 */
#include "planner/widgets/TProjectArea.h"

#include "planner/PageRegistry.h"
#include "planner/ProjectList.h"
#include "planner/widgets/Icons.h"
#include "planner/widgets/TProjectListBox.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace taldrin
{

namespace
{

// A registered page, or an empty one of the slot's name.
QWidget* PageFor(const PageRegistry& pages, PlannerSession& session, PlannerPageSlot slot,
                 const char* emptyName, QWidget* parent)
{
    // When the registry creates nothing, an empty widget with the slot's name takes its place, so
    // the stack keeps the same index for every page.
    if (QWidget* page = pages.Create(slot, session, parent))
        return page;
    auto* placeholder = new QWidget(parent);
    placeholder->setObjectName(QLatin1String(emptyName));
    return placeholder;
}

} // namespace

TProjectArea::TProjectArea(PlannerSession& session, const PageRegistry& pages, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("projectArea"));
    QWidget* listColumn = BuildListColumn();

    m_projectPages = new QStackedWidget(this);
    m_projectPages->setObjectName(QStringLiteral("projectPages"));
    auto* week = new QWidget(m_projectPages);
    week->setObjectName(QStringLiteral("projectWeekPage"));
    // Seven panels tagged 1 to 7 sit side by side, each 100 pixels wide; the panel tagged 3 starts
    // at x = 200.
    for (int tag = 1; tag <= 7; ++tag) {
        auto* panel = new QWidget(week);
        panel->setObjectName(QStringLiteral("pnlDay%1").arg(tag));
        panel->setProperty("tag", tag);
        panel->setGeometry((tag - 1) * 100, 0, 100, 400);
        m_panels << panel;
    }
    m_projectPages->addWidget(week);
    // Index 0 is the week page, which always counts as registered; indexes 1 to 3 record whether
    // the registry had the notes, files and costs pages.
    m_registered = {true};
    const struct {
        PlannerPageSlot slot;
        const char* name;
    } areaPages[] = {{PlannerPageSlot::Notes, "notesPage"},
                     {PlannerPageSlot::Files, "filesPage"},
                     {PlannerPageSlot::Costs, "costsPage"}};
    for (const auto& p : areaPages) {
        m_projectPages->addWidget(PageFor(pages, session, p.slot, p.name, m_projectPages));
        m_registered << pages.Has(p.slot);
    }
    // The tracking stack holds the time tracker at index 0 and the agenda at index 1, and becomes
    // the outer stack's fifth page.
    m_trackingPages = new QStackedWidget(m_projectPages);
    m_trackingPages->setObjectName(QStringLiteral("trackingPages"));
    m_trackingPages->addWidget(
        PageFor(pages, session, PlannerPageSlot::TimeTracker, "timeTrackerPage", m_trackingPages));
    m_trackingPages->addWidget(
        PageFor(pages, session, PlannerPageSlot::Agenda, "agendaPage", m_trackingPages));
    m_projectPages->addWidget(m_trackingPages);
    // The tracking page never counts as a note page.
    m_registered << false;
    m_captions = {QStringLiteral("ToDo"), QStringLiteral("Notes"), QStringLiteral("Files"),
                  QStringLiteral("Costs"), QStringLiteral("Track")};

    auto* upper = new QHBoxLayout;
    upper->setContentsMargins(0, 0, 0, 0);
    upper->setSpacing(2);
    upper->addWidget(listColumn);
    upper->addWidget(m_projectPages, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(upper, 1);
    layout->addWidget(BuildBar());
}

QWidget* TProjectArea::BuildListColumn()
{
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("listColumn"));
    column->setFixedWidth(180);
    m_listCaption = new QLabel(QStringLiteral("Reminders"), column);
    m_listCaption->setObjectName(QStringLiteral("lblListCaption"));
    QFont cf = m_listCaption->font();
    cf.setBold(true);
    m_listCaption->setFont(cf);
    m_listCaption->setContentsMargins(6, 4, 4, 4);
    m_projectList = new TProjectListBox(column);
    m_projectList->SetEntries(BuiltInProjectList());
    // A click or the arrow keys select an entry; focus alone only moves the current row.
    connect(m_projectList, &QListWidget::itemSelectionChanged, this, [this] {
        // Emits only when the list is not being filled from code, the session has started up and
        // something is selected; the row sent is the first selected item's.
        const QList<QListWidgetItem*> selected = m_projectList->selectedItems();
        if (!m_fillingList && m_session.IsStartedUp() && !selected.isEmpty())
            Q_EMIT EntryClicked(m_projectList->row(selected.first()));
    });
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_listCaption);
    layout->addWidget(m_projectList, 1);
    return column;
}

QWidget* TProjectArea::BuildBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("projectBar"));
    bar->setFixedHeight(30);
    auto* edit = new QPushButton(QStringLiteral("Edit"), bar);
    edit->setObjectName(QStringLiteral("btnEdit"));
    edit->setToolTip(QStringLiteral("Edit the project list"));
    auto* del = new QPushButton(QStringLiteral("Delete"), bar);
    del->setObjectName(QStringLiteral("btnDelete"));
    del->setToolTip(QStringLiteral("Delete the selected project and its data"));
    connect(edit, &QPushButton::clicked, this, &TProjectArea::EditClicked);
    connect(del, &QPushButton::clicked, this, &TProjectArea::DeleteClicked);
    auto* openDataFolder = new QToolButton(bar);
    openDataFolder->setObjectName(QStringLiteral("btnOpenDataFolder"));
    openDataFolder->setIcon(PlannerIcon(QStringLiteral("folder")));
    openDataFolder->setIconSize(QSize(20, 20));
    openDataFolder->setAutoRaise(true);
    openDataFolder->setToolTip(QStringLiteral("Open Data Folder"));
    connect(openDataFolder, &QToolButton::clicked, this, &TProjectArea::OpenDataFolderClicked);
    m_folderLabel = new QLabel(bar);
    m_folderLabel->setObjectName(QStringLiteral("lblFolder"));
    m_folderLabel->setTextFormat(Qt::PlainText);
    m_folderLabel->setCursor(Qt::PointingHandCursor);
    m_folderLabel->setStyleSheet(QStringLiteral("color: #2f5d8a; text-decoration: underline;"));
    m_folderLabel->setToolTip(QStringLiteral("Open the project's files folder"));
    // The filter makes the plain label react to clicks; see eventFilter.
    m_folderLabel->installEventFilter(this);
    m_hint = new QLabel(bar);
    m_hint->setObjectName(QStringLiteral("lblHint"));
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setStyleSheet(QStringLiteral("color: #505a64;"));
    // With stretch 1 and a small minimum width, the hint takes the bar's spare room and is the
    // first to shrink.
    m_hint->setMinimumWidth(10);
    m_status = new QLabel(bar);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setStyleSheet(QStringLiteral("color: #b02020;"));
    m_clearText = new QPushButton(QStringLiteral("Clear Text"), bar);
    m_clearText->setObjectName(QStringLiteral("btnClearText"));
    m_printNote = new QPushButton(QStringLiteral("Print"), bar);
    m_printNote->setObjectName(QStringLiteral("btnPrintNote"));
    connect(m_clearText, &QPushButton::clicked, this, &TProjectArea::ClearTextClicked);
    connect(m_printNote, &QPushButton::clicked, this, &TProjectArea::PrintNoteClicked);
    // These stay hidden until ShowNoteButtons finds a note page on view.
    m_clearText->hide();
    m_printNote->hide();
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 1, 8, 1);
    layout->setSpacing(6);
    layout->addWidget(edit);
    layout->addWidget(del);
    layout->addSpacing(8);
    layout->addWidget(openDataFolder);
    layout->addWidget(m_folderLabel);
    layout->addSpacing(12);
    layout->addWidget(m_hint, 1);
    layout->addWidget(m_status);
    layout->addWidget(m_clearText);
    layout->addWidget(m_printNote);
    return bar;
}

bool TProjectArea::eventFilter(QObject* watched, QEvent* event)
{
    // A release on the folder label emits FolderLabelClicked; the event is still passed to the
    // base filter, so it is not consumed here.
    if (watched == m_folderLabel && event->type() == QEvent::MouseButtonRelease)
        Q_EMIT FolderLabelClicked();
    return QWidget::eventFilter(watched, event);
}

void TProjectArea::ShowPage(PlannerPageSlot slot)
{
    switch (slot) {
    case PlannerPageSlot::Notes:
        m_projectPages->setCurrentIndex(NotesPage);
        break;
    case PlannerPageSlot::Files:
        m_projectPages->setCurrentIndex(FilesPage);
        break;
    case PlannerPageSlot::Costs:
        m_projectPages->setCurrentIndex(CostsPage);
        break;
    case PlannerPageSlot::TimeTracker:
    case PlannerPageSlot::Agenda:
        // The inner stack is switched before the outer one: index 1 for the agenda and 0 for the
        // time tracker.
        m_trackingPages->setCurrentIndex(slot == PlannerPageSlot::Agenda ? 1 : 0);
        m_projectPages->setCurrentIndex(TrackingPage);
        break;
    // Any other slot shows the week page.
    default:
        m_projectPages->setCurrentIndex(WeekPage);
        break;
    }
}

QString TProjectArea::PageCaption() const
{
    // The agenda shares the tracking page; its heading stays the overview's.
    if (m_projectPages->currentIndex() == TrackingPage && m_trackingPages->currentIndex() == 1)
        return QStringLiteral("Overview");
    // value() gives an empty caption for an index with no entry.
    return m_captions.value(m_projectPages->currentIndex());
}

void TProjectArea::ShowEntries(const QStringList& entries)
{
    // The flag stops the selection handler from emitting EntryClicked while the entries are being
    // replaced.
    m_fillingList = true;
    m_projectList->SetEntries(entries);
    m_fillingList = false;
}

void TProjectArea::ShowSelection(int index)
{
    m_fillingList = true;
    // A negative index clears both the current row and the selection, so no entry appears chosen.
    if (index < 0) {
        m_projectList->setCurrentRow(-1);
        m_projectList->clearSelection();
    } else {
        m_projectList->setCurrentRow(index);
    }
    m_fillingList = false;
}

QString TProjectArea::ListCaption() const
{
    return m_listCaption->text();
}

void TProjectArea::SetListCaption(const QString& text)
{
    m_listCaption->setText(text);
}

QString TProjectArea::Hint() const
{
    return m_hint->text();
}

void TProjectArea::SetHint(const QString& text)
{
    m_hint->setText(text);
}

QString TProjectArea::Status() const
{
    return m_status->text();
}

void TProjectArea::SetStatus(const QString& text)
{
    m_status->setText(text);
}

void TProjectArea::SetFolderText(const QString& text)
{
    m_folderLabel->setText(text);
}

bool TProjectArea::NotePageOnView() const
{
    const int page = m_projectPages->currentIndex();
    // Only pages 1 to 3 can qualify, and only when the registry supplied them; a placeholder
    // fails, and value() gives false for an index with no entry.
    return page >= NotesPage && page <= CostsPage && m_registered.value(page);
}

QPlainTextEdit* TProjectArea::NoteBoxOnView() const
{
    // Returns null while the area is hidden or no note page is current.
    if (!isVisible() || !NotePageOnView())
        return nullptr;
    QPlainTextEdit* first = nullptr;
    // A visible box with the focus wins; otherwise the first visible box is returned, or null when
    // no box is visible.
    for (QPlainTextEdit* box : m_projectPages->currentWidget()->findChildren<QPlainTextEdit*>()) {
        if (!box->isVisible())
            continue;
        if (box->hasFocus())
            return box;
        if (!first)
            first = box;
    }
    return first;
}

void TProjectArea::ShowNoteButtons(bool onView)
{
    // The buttons appear only when the caller reports the area on view and a registered note page
    // is current.
    const bool on = onView && NotePageOnView();
    m_printNote->setVisible(on);
    m_clearText->setVisible(on);
}

} // namespace taldrin
