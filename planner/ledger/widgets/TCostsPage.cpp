/*
 * Builds the costs page: a heading, a popup menu of row commands, the ledger table, a notes box
 * for the BuyItem box, and a bottom bar of buttons with the balance label. While the user edits,
 * the QTableWidget holds the live cells, and m_ledger's GridTable holds what was last read back.
 * Change and SaveLedger first copy the widget's cells into the ledger, act on it, and then let
 * ShowLedger redraw the widget from it. A project switch saves the old ledger before Load binds
 * the new file. Editing is turned off while no file is bound or the bound file could not be read.
 */
#include "planner/ledger/widgets/TCostsPage.h"

#include "foundation/Clock.h"
#include "foundation/Desktop.h"
#include "foundation/widgets/GridTableWidget.h"
#include "foundation/widgets/StripedCell.h"
#include "planner/PageRegistry.h"
#include "planner/ProjectFolders.h"
#include "planner/ProjectPages.h"
#include "planner/notes/widgets/TNoteBox.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace taldrin
{

namespace
{

// A label that acts on a click.
class TClickLabel : public QLabel
{
  public:
    TClickLabel(const QString& text, QWidget* parent, std::function<void()> onClick)
        : QLabel(text, parent), m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    // The base handler runs first. The callback then runs on every release the label receives,
    // without checking the button or where the release happened.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        m_onClick();
    }

  private:
    std::function<void()> m_onClick;
};

// True when widget is area itself or one of its descendants, such as a cell editor inside the
// table's viewport. It is false for a null widget, which focusChanged passes when focus comes from
// or goes to no widget.
bool Within(const QWidget* widget, const QWidget* area)
{
    return widget && (widget == area || area->isAncestorOf(widget));
}

} // namespace

TCostsPage::TCostsPage(PlannerSession& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_heading(new QLabel(this)),
      m_money(new QTableWidget(this)), m_menu(new QMenu(this)), m_menuButton(new QToolButton(this)),
      m_balance(nullptr), m_notes(new TNoteBox(NoteBox::BuyItem, session, this))
{
    setObjectName(QStringLiteral("costsPage"));
    m_heading->setObjectName(QStringLiteral("CostsHeading"));
    m_heading->setTextFormat(Qt::PlainText);
    QFont hf = m_heading->font();
    hf.setPixelSize(20);
    hf.setBold(true);
    m_heading->setFont(hf);
    auto* line = new QLabel(QStringLiteral("List of project costs and expenses"), this);
    auto* picture = new QToolButton(this);
    picture->setObjectName(QStringLiteral("CostsPicture"));
    picture->setAutoRaise(true);
    picture->setIconSize(QSize(32, 32));
    picture->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogListView));
    connect(picture, &QToolButton::clicked, this,
            [this] { m_session.ShowPage(PlannerPageSlot::Costs); });

    m_menu->setObjectName(QStringLiteral("MoneyPopup"));
    // Each row becomes one menu entry, in this order. A null text marks a separator; any other
    // entry becomes a QAction with that object name, wired to its handler.
    const struct {
        const char* text;
        const char* name;
        std::function<void()> handler;
    } items[] = {
        {"Today's Date", "actToday", [this] { SetDate(0); }},
        {"Yesterday", "actYesterday", [this] { SetDate(1); }},
        {"Two Days Ago", "actTwoDaysAgo", [this] { SetDate(2); }},
        {"Three Days Ago", "actThreeDaysAgo", [this] { SetDate(3); }},
        {nullptr, nullptr, {}},
        {"Clear", "actClear", [this] { ClearRow(); }},
        {"Delete Row", "actDeleteRow", [this] { DeleteRow(); }},
        {"Add Record", "actAddRecord", [this] { AddRecord(); }},
        {"Insert Record", "actInsertRecord", [this] { InsertRecord(); }},
    };
    for (const auto& item : items) {
        if (!item.text) {
            m_menu->addSeparator();
            continue;
        }
        QAction* a = m_menu->addAction(QString::fromLatin1(item.text));
        a->setObjectName(QLatin1String(item.name));
        connect(a, &QAction::triggered, this, item.handler);
    }
    m_menuButton->setObjectName(QStringLiteral("Costsbtn"));
    m_menuButton->setToolTip(QStringLiteral("Menu"));
    m_menuButton->setText(QStringLiteral("..."));
    connect(m_menuButton, &QToolButton::clicked, this,
            [this] { m_menu->popup(QCursor::pos() + QPoint(10, -5)); });

    m_money->setObjectName(QStringLiteral("money"));
    m_money->horizontalHeader()->hide();
    m_money->verticalHeader()->hide();
    m_money->verticalHeader()->setDefaultSectionSize(20);
    m_money->setItemDelegate(new StripedCellDelegate(m_money));
    m_money->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // With CustomContextMenu, a right-click emits customContextMenuRequested with a point in
    // viewport coordinates, so that point is mapped through the viewport rather than the table.
    m_money->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_money, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(m_money->viewport()->mapToGlobal(at)); });
    // The balance is refreshed from the widget's cells, so it includes edits that are not yet
    // saved.
    connect(m_money, &QTableWidget::cellClicked, this, [this] { ShowBalance(); });
    // Leaving the table (its cell editors included) writes the ledger.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) {
        // Only a move from inside the table to outside it saves. Moving between cells, or into and
        // out of a cell editor, stays inside and writes nothing.
        if (Within(from, m_money) && !Within(to, m_money))
            SaveLedger();
    });

    // The click opens the selected project's folder through desktop(); with no project selected it
    // does nothing.
    auto* record = new TClickLabel(QStringLiteral("Record:"), this, [this] {
        if (!m_project.isEmpty())
            desktop().openFolder(m_session.Folders(m_project).ProjectDir());
    });
    record->setObjectName(QStringLiteral("RecordLabel"));
    auto* add = new QPushButton(QStringLiteral("+"), this);
    add->setObjectName(QStringLiteral("btnAdd"));
    add->setToolTip(QStringLiteral("Add new Reading"));
    connect(add, &QPushButton::clicked, this, [this] { AddRecord(); });
    auto* del = new QPushButton(QStringLiteral("-"), this);
    del->setObjectName(QStringLiteral("btnDel"));
    del->setToolTip(QStringLiteral("Add new Reading"));
    connect(del, &QPushButton::clicked, this, [this] { DeleteRow(); });
    auto* balanceButton = new QPushButton(QStringLiteral("Balance"), this);
    balanceButton->setObjectName(QStringLiteral("btnBalance"));
    connect(balanceButton, &QPushButton::clicked, this, [this] { ShowBalance(); });
    // This label acts like "Record:" on a click, and it also shows the text from ShowBalance.
    m_balance = new TClickLabel(QStringLiteral("?"), this, [this] {
        if (!m_project.isEmpty())
            desktop().openFolder(m_session.Folders(m_project).ProjectDir());
    });
    m_balance->setObjectName(QStringLiteral("Balance_Label"));
    auto* exportButton = new QPushButton(QStringLiteral("export"), this);
    exportButton->setObjectName(QStringLiteral("btnExport"));
    connect(exportButton, &QPushButton::clicked, this, [this] { Export(); });
    auto* save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName(QStringLiteral("btnSave"));
    connect(save, &QPushButton::clicked, this, [this] { SaveLedger(); });

    QFont nf(QStringLiteral("Arial"));
    nf.setPixelSize(16);
    m_notes->setFont(nf);
    m_notes->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #FFFFF2; }"));
    auto* notesLabel = new QLabel(QStringLiteral("Notes"), this);

    auto* titles = new QVBoxLayout;
    titles->addWidget(m_heading);
    titles->addWidget(line);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addLayout(titles, 1);
    top->addWidget(m_menuButton, 0, Qt::AlignBottom);
    auto* notesColumn = new QVBoxLayout;
    notesColumn->addWidget(notesLabel);
    notesColumn->addWidget(m_notes, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_money, 3);
    middle->addLayout(notesColumn, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(record);
    bottom->addWidget(add);
    bottom->addWidget(del);
    bottom->addWidget(balanceButton);
    bottom->addWidget(m_balance, 1);
    bottom->addWidget(exportButton);
    bottom->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
    // No project is bound yet, so Path() is empty and ShowLedger leaves the table read-only until
    // ProjectSelected binds a file.
    ShowLedger();
    session.AddPage(*this, *this);
}

void TCostsPage::Register(PageRegistry& registry)
{
    // A factory for the Costs slot, so the registry creates the page with the session and its
    // parent.
    registry.Register(PlannerPageSlot::Costs, [](PlannerSession& session, QWidget* parent) {
        return new TCostsPage(session, parent);
    });
}

void TCostsPage::ShowLedger()
{
    // The widget is refilled from the ledger, so the column widths are set again after every fill.
    ShowGridTable(*m_money, m_ledger.Table());
    m_money->setColumnWidth(CostsLedger::ItemColumn, 175);
    m_money->setColumnWidth(CostsLedger::DateColumn, 103);
    // This is the same condition that Change and SaveLedger check, so a table that cannot be
    // written cannot be edited either.
    const bool editable = !m_ledger.Path().isEmpty() && !m_ledger.Unreadable();
    m_money->setEditTriggers(editable ? QAbstractItemView::AllEditTriggers
                                      : QAbstractItemView::NoEditTriggers);
}

template <typename F> void TCostsPage::Change(F&& change)
{
    if (m_ledger.Path().isEmpty() || m_ledger.Unreadable())
        return;
    // The current column survives the redraw; -1 (no current cell) becomes 0.
    const int column = std::max(m_money->currentColumn(), 0);
    // The widget's cells go into the ledger before the command, so the command works on the user's
    // unsaved edits rather than the last saved table.
    m_ledger.Table() = ReadGridTable(*m_money);
    // With no current row, -1 becomes 0, the titles row; the ledger's InsertRecord turns 0 into 1.
    change(std::max(m_money->currentRow(), 0));
    ShowLedger();
    // The row to select comes from the ledger's current row as the command left it, not from the
    // widget's row before the change.
    m_money->setCurrentCell(m_ledger.Table().currentRow(), column);
}

void TCostsPage::SaveLedger()
{
    // With no file or an unread file, nothing is read or written, so a file that could not be read
    // is never replaced.
    if (m_ledger.Path().isEmpty() || m_ledger.Unreadable())
        return;
    m_ledger.Table() = ReadGridTable(*m_money);
    QString failed;
    // A failed write is reported through the session; the ledger keeps the table either way.
    if (!m_ledger.Save(&failed))
        m_session.Report(NotSavedMessage(failed));
}

void TCostsPage::AddRecord()
{
    // The current row is ignored: a new record always goes in at row 1.
    Change([this](int) { m_ledger.AddRecord(Clock::now()); });
}

void TCostsPage::InsertRecord()
{
    Change([this](int row) { m_ledger.InsertRecord(row, Clock::now()); });
}

void TCostsPage::DeleteRow()
{
    Change([this](int row) { m_ledger.DeleteRow(row); });
}

void TCostsPage::ClearRow()
{
    Change([this](int row) {
        m_ledger.ClearRow(row);
        // The cleared row is made the ledger's current row, so Change selects it again after the
        // redraw; SetDate does the same.
        m_ledger.Table().setCurrentRow(row);
    });
}

void TCostsPage::SetDate(int daysAgo)
{
    Change([this, daysAgo](int row) {
        m_ledger.SetDate(row, daysAgo, Clock::now());
        m_ledger.Table().setCurrentRow(row);
    });
}

void TCostsPage::ShowBalance()
{
    // The balance is computed from the widget, not the ledger, so showing it changes nothing in
    // the ledger.
    m_balance->setText(ComputeBalance(ReadGridTable(*m_money)).Text());
}

void TCostsPage::Export()
{
    if (m_ledger.Path().isEmpty())
        return;
    // An unreadable ledger exports the table it loaded rather than the widget's cells.
    if (!m_ledger.Unreadable())
        m_ledger.Table() = ReadGridTable(*m_money);
    QString error;
    const QString csv = m_ledger.Export(&error);
    // An empty path means the write failed, and the error box shows the reason. On success the CSV
    // is opened through desktop().
    if (csv.isEmpty()) {
        desktop().error(QStringLiteral("Cannot write money.csv: %1").arg(error));
        return;
    }
    desktop().openDocument(csv);
}

void TCostsPage::ProjectSelected(const QString& project)
{
    // The save must come before m_project and the ledger change, so the current cells go to the
    // old project's file and not to the new one.
    SaveLedger();
    m_project = project;
    m_heading->setText(project.isEmpty() ? QString() : project + QStringLiteral(" Costs"));
    const QString projectDir =
        project.isEmpty() ? QString() : m_session.Folders(project).ProjectDir();
    m_ledger.Load(CostsLedger::LedgerPath(projectDir));
    // The table stays empty and read-only, and the status line names the file.
    if (m_ledger.Unreadable())
        m_session.Report(QStringLiteral("not read: ") + m_ledger.Path());
    ShowLedger();
    // The notes box follows the same project.
    m_notes->ShowProject(project);
}

void TCostsPage::SaveEverything()
{
    // The ledger is written from the table first, then the notes box.
    SaveLedger();
    m_notes->Save();
}

} // namespace taldrin
