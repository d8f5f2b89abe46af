/*
 * A modal dialog for picking one line from the user's food shelves, with an amount, to hand to the
 * diary. Each shelf is a grid in a stacked widget driven by the shelf list, and a read-only search
 * grid sits on a second tab. Every grid cell edit is written straight into the matching TFridge
 * table, so the grid at index s always mirrors table s. A repeating timer copies the selected row
 * of the shown table into the fridge's choice, and a one-shot timer shows the first shelf. The
 * constructor never loads the shelves, so the caller calls LoadShelves; done saves them once on
 * the way out.
 */
#include "fitness/food/widgets/FrmFridge.h"

#include "fitness/food/widgets/GridView.h"
#include "foundation/Desktop.h"

#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace fitness
{

const QString TfrmFridge::kUsdaSearchUrl = QStringLiteral("https://fdc.nal.usda.gov/food-search");

namespace
{

// Six column widths, which showTable applies to every grid it redraws, including the search table.
const QList<int> kShelfWidths = {190, 43, 43, 43, 43, 29};

// With autoDefault off these buttons never become the dialog's default button, so Enter in the
// keyword box only runs GoClick through returnPressed.
QPushButton* sideButton(const char* name, const char* text, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromLatin1(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setMinimumWidth(96);
    return b;
}

} // namespace

TfrmFridge::TfrmFridge(const QString& foodDir, QWidget* parent)
    : QDialog(parent), m_fridge(foodDir)
{
    setObjectName(QStringLiteral("frmFridge"));
    setWindowTitle(QStringLiteral("Fridge - Every Item You Ever Ate"));
    resize(720, 500);

    auto* outer = new QVBoxLayout(this);
    auto* headingRow = new QHBoxLayout;
    auto* headings = new QVBoxLayout;
    auto* heading = new QLabel(QStringLiteral("Fridge"), this);
    QFont headingFont = heading->font();
    headingFont.setPixelSize(20);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->setStyleSheet(QStringLiteral("color: #434450;"));
    headings->addWidget(heading);
    headings->addWidget(new QLabel(QStringLiteral("Keep frequently added items in the fridge."), this));
    headingRow->addLayout(headings);
    headingRow->addStretch(1);
    // The box starts with the word "Search" as its text; eventFilter clears it when the box first
    // gets focus.
    Search_Keyword = new QLineEdit(QStringLiteral("Search"), this);
    Search_Keyword->setObjectName(QStringLiteral("Search_Keyword"));
    Search_Keyword->setMinimumWidth(200);
    Search_Keyword->installEventFilter(this);
    auto* go = sideButton("btnGo", "Go", this);
    go->setMinimumWidth(40);
    headingRow->addWidget(Search_Keyword, 0, Qt::AlignBottom);
    headingRow->addWidget(go, 0, Qt::AlignBottom);
    outer->addLayout(headingRow);

    auto* middle = new QHBoxLayout;
    pgFridge = new QTabWidget(this);
    pgFridge->setObjectName(QStringLiteral("pgFridge"));
    auto* browse = new QWidget;
    browse->setObjectName(QStringLiteral("tsBrowse"));
    auto* browseLayout = new QHBoxLayout(browse);
    browseLayout->setContentsMargins(4, 4, 4, 4);
    Shelf = new QListWidget(browse);
    Shelf->setObjectName(QStringLiteral("Shelf"));
    Shelf->addItems(TFridge::ShelfList());
    Shelf->setFixedWidth(110);
    browseLayout->addWidget(Shelf);
    m_shelfPages = new QStackedWidget(browse);
    m_shelfPages->setObjectName(QStringLiteral("pgShelves"));
    browseLayout->addWidget(m_shelfPages, 1);
    // The loop builds kShelfCount + 1 grids. Only those below kShelfCount go into the shelf stack,
    // so stack index and shelf number match; the grid at kSearch is read-only and is placed on the
    // Search tab below.
    for (int s = 0; s <= TFridge::kShelfCount; ++s) {
        auto* grid = new TGridView(TGridView::Style::Striped);
        grid->setObjectName(s == TFridge::kSearch ? QStringLiteral("Search_Chart")
                                                   : QStringLiteral("Shelf_") + TFridge::ShelfTitle(s));
        grid->SetReadOnly(s == TFridge::kSearch);
        m_grids.append(grid);
        if (s < TFridge::kShelfCount)
            m_shelfPages->addWidget(grid);
        // s is captured by value, so each grid writes into its own fridge table and never into the
        // one currently shown.
        connect(grid, &TGridView::cellEdited, this, [this, s](int r, int c, const QString& text) {
            m_fridge.table(s).setCell(r, c, text);
        });
    }
    pgFridge->addTab(browse, QStringLiteral("Browse"));
    auto* search = new QWidget;
    search->setObjectName(QStringLiteral("tsSearch"));
    auto* searchLayout = new QVBoxLayout(search);
    searchLayout->setContentsMargins(4, 4, 4, 4);
    searchLayout->addWidget(new QLabel(QStringLiteral("Search Results"), search));
    // The Search tab is tab index 1, which both CurrentTable and SearchFridge rely on.
    searchLayout->addWidget(m_grids[TFridge::kSearch], 1);
    pgFridge->addTab(search, QStringLiteral("Search"));
    middle->addWidget(pgFridge, 1);

    auto* side = new QVBoxLayout;
    auto* closeTop = sideButton("btnClose", "Close", this);
    auto* usda = sideButton("btnSearchUSDA", "Search USDA", this);
    auto* addRow = sideButton("btnAddRow", "Add Row    ", this);
    auto* deleteRow = sideButton("btnDeleteRow", "Delete Row", this);
    // Both move buttons show the same text, so only their tooltips and slots tell them apart.
    auto* up = sideButton("btnMoveUp", "move", this);
    up->setToolTip(QStringLiteral("Move line up"));
    auto* down = sideButton("btnMoveDown", "move", this);
    down->setToolTip(QStringLiteral("Move line down"));
    side->addSpacing(24);
    for (QPushButton* b : {closeTop, usda, addRow, deleteRow, up, down})
        side->addWidget(b);
    side->addStretch(1);
    middle->addLayout(side);
    outer->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    // The amount goes from 0 to 999 with one decimal and starts at 1. It reaches the fridge only
    // on focus-out or on Eat, both through Food_AmountExit.
    Food_Amount = new QDoubleSpinBox(this);
    Food_Amount->setObjectName(QStringLiteral("Food_Amount"));
    Food_Amount->setDecimals(1);
    Food_Amount->setRange(0, 999);
    Food_Amount->setValue(1);
    Food_Amount->installEventFilter(this);
    bottom->addWidget(Food_Amount);
    bottom->addWidget(new QLabel(QStringLiteral("x"), this));
    Selected_Food = new QLabel(this);
    Selected_Food->setObjectName(QStringLiteral("Selected_Food"));
    QFont chosenFont = Selected_Food->font();
    chosenFont.setBold(true);
    Selected_Food->setFont(chosenFont);
    bottom->addWidget(Selected_Food, 1);
    auto* eat = sideButton("btnEat", "Eat", this);
    auto* closeBottom = sideButton("btnClose2", "Close", this);
    bottom->addWidget(eat);
    bottom->addWidget(closeBottom);
    outer->addLayout(bottom);

    connect(go, &QPushButton::clicked, this, &TfrmFridge::GoClick);
    connect(Search_Keyword, &QLineEdit::returnPressed, this, &TfrmFridge::GoClick);
    connect(Shelf, &QListWidget::currentRowChanged, this, &TfrmFridge::ShelfClick);
    connect(closeTop, &QPushButton::clicked, this, &TfrmFridge::CloseClick);
    connect(closeBottom, &QPushButton::clicked, this, &TfrmFridge::CloseClick);
    connect(usda, &QPushButton::clicked, this, &TfrmFridge::SearchUsdaClick);
    connect(addRow, &QPushButton::clicked, this, &TfrmFridge::AddRowClick);
    connect(deleteRow, &QPushButton::clicked, this, &TfrmFridge::DeleteRowClick);
    connect(up, &QPushButton::clicked, this, &TfrmFridge::MoveUpClick);
    connect(down, &QPushButton::clicked, this, &TfrmFridge::MoveDownClick);
    connect(eat, &QPushButton::clicked, this, &TfrmFridge::EatClick);

    // Every kFollowMs (300 ms) for the life of the dialog, the selection is copied into the
    // fridge's choice; done stops it.
    m_followTimer = new QTimer(this);
    m_followTimer->setInterval(kFollowMs);
    connect(m_followTimer, &QTimer::timeout, this, &TfrmFridge::SelectFridgeLine);
    m_followTimer->start();
    // Fires once, kOpeningMs after construction, to show shelf 0 and select its list entry.
    m_openingTimer = new QTimer(this);
    m_openingTimer->setSingleShot(true);
    m_openingTimer->setInterval(kOpeningMs);
    connect(m_openingTimer, &QTimer::timeout, this, &TfrmFridge::OpeningTimer);
    m_openingTimer->start();
}

TfrmFridge::~TfrmFridge() = default;

// Rebuilds the grid from the fridge table, then sets the column widths again after each redraw.
void TfrmFridge::showTable(int table)
{
    m_grids[table]->ShowTable(m_fridge.table(table));
    m_grids[table]->SetColumnWidths(kShelfWidths);
}

void TfrmFridge::LoadShelves()
{
    // While set, SelectFridgeLine does nothing, so a half-filled grid never becomes the choice.
    m_loading = true;
    const QStringList unreadable = m_fridge.LoadShelves();
    for (int t = 0; t <= TFridge::kShelfCount; ++t)
        showTable(t);
    m_loading = false;
    // Unreadable files are reported only after every table is shown and the flag is cleared.
    for (const QString& path : unreadable)
        desktop().error(QStringLiteral("Could not read %1; the shelf is shown empty and will not "
                                       "be written over.")
                            .arg(path));
}

void TfrmFridge::SaveShelves()
{
    // Ends any open cell editor first, so a value still being typed is not left out of the save.
    for (TGridView* grid : m_grids)
        grid->CommitEdit();
    for (const QString& error : m_fridge.SaveShelves())
        desktop().error(error);
}

void TfrmFridge::SetKeyword(const QString& keyword)
{
    Search_Keyword->setText(keyword);
}

void TfrmFridge::SearchFridge(const QString& keyword)
{
    // BusyCursor holds the wait cursor until the method returns. m_searching blocks
    // SelectFridgeLine while the search table is being replaced.
    BusyCursor busy;
    m_searching = true;
    for (TGridView* grid : m_grids)
        grid->CommitEdit();
    m_fridge.SearchFridge(keyword);
    showTable(TFridge::kSearch);
    // Switches to the Search tab so that CurrentTable returns kSearch from here on.
    pgFridge->setCurrentIndex(1);
    m_grids[TFridge::kSearch]->SetCurrentGridRow(1);
    m_searching = false;
}

int TfrmFridge::CurrentTable() const
{
    if (pgFridge->currentIndex() == 1)
        return TFridge::kSearch;
    return m_shelfPages->currentIndex();
}

void TfrmFridge::ShowShelf(int shelf)
{
    // Out-of-range shelf numbers, including -1 from ShelfClick, leave the shown shelf unchanged.
    if (shelf >= 0 && shelf < TFridge::kShelfCount)
        m_shelfPages->setCurrentIndex(shelf);
}

void TfrmFridge::SelectFridgeLine()
{
    if (m_loading || m_searching)
        return;
    const int table = CurrentTable();
    TGridView* grid = m_grids[table];
    // currentRow() is -1 when nothing is selected; the previous choice then stays as it was.
    if (grid->currentRow() < 0)
        return;
    // The chosen line is the selected row itself, so two lines of one name keep their values.
    m_fridge.SelectFridgeLine(table, grid->CurrentGridRow());
    Selected_Food->setText(m_fridge.Choice().name);
}

void TfrmFridge::OpeningTimer()
{
    ShowShelf(0);
    Shelf->setCurrentRow(0);
}

void TfrmFridge::ShelfClick(int entry)
{
    // entry is -1 when the list has no current row; item() then gives null and the empty string is
    // mapped instead.
    const int shelf = TFridge::ShelfOfEntry(Shelf->item(entry) ? Shelf->item(entry)->text() : QString());
    if (shelf >= 0)
        ShowShelf(shelf);
}

void TfrmFridge::GoClick()
{
    SearchFridge(Search_Keyword->text());
}

void TfrmFridge::AddRowClick()
{
    const int table = CurrentTable();
    m_grids[table]->CommitEdit();
    // Each row action follows the same order: end the edit, let the fridge change the table and
    // return the row to select, redraw, then select that row again.
    const int row = m_fridge.AddRow(table, m_grids[table]->CurrentGridRow());
    showTable(table);
    m_grids[table]->SetCurrentGridRow(row);
}

void TfrmFridge::DeleteRowClick()
{
    const int table = CurrentTable();
    m_grids[table]->CommitEdit();
    // The same row number is selected after the delete, so the line that moved up into its place
    // becomes current.
    const int row = m_grids[table]->CurrentGridRow();
    m_fridge.DeleteRow(table, row);
    showTable(table);
    m_grids[table]->SetCurrentGridRow(row);
}

void TfrmFridge::MoveUpClick()
{
    const int table = CurrentTable();
    m_grids[table]->CommitEdit();
    const int row = m_fridge.MoveUp(table, m_grids[table]->CurrentGridRow());
    showTable(table);
    m_grids[table]->SetCurrentGridRow(row);
}

void TfrmFridge::MoveDownClick()
{
    const int table = CurrentTable();
    m_grids[table]->CommitEdit();
    const int row = m_fridge.MoveDown(table, m_grids[table]->CurrentGridRow());
    showTable(table);
    m_grids[table]->SetCurrentGridRow(row);
}

void TfrmFridge::SearchUsdaClick()
{
    desktop().openUrl(kUsdaSearchUrl);
}

void TfrmFridge::Food_AmountExit()
{
    m_fridge.SetAmount(Food_Amount->value());
}

bool TfrmFridge::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Food_Amount && event->type() == QEvent::FocusOut)
        Food_AmountExit();
    // The field is cleared only while it still holds exactly the starting word, so a keyword the
    // user typed survives a refocus.
    if (watched == Search_Keyword && event->type() == QEvent::FocusIn &&
        Search_Keyword->text() == u"Search")
        Search_Keyword->clear();
    // Events are passed on unchanged; the filter only watches them and never consumes any.
    return QDialog::eventFilter(watched, event);
}

void TfrmFridge::EatClick()
{
    // The amount and the selected line are read once more just before accepting, so a change made
    // less than one timer tick ago still counts.
    Food_AmountExit();
    SelectFridgeLine();
    accept();
}

void TfrmFridge::CloseClick()
{
    // The choice is cleared and the label emptied before rejecting, so a closed dialog hands
    // nothing back.
    m_fridge.ClearChoice();
    Selected_Food->clear();
    reject();
}

// Every way out passes through done: Eat, both Close buttons, Escape and the window's close
// button.
void TfrmFridge::done(int result)
{
    m_followTimer->stop();
    m_openingTimer->stop();
    // Only "Eat" hands a line on; any other way out leaves nothing chosen.
    if (result != QDialog::Accepted)
        m_fridge.ClearChoice();
    // m_saved keeps the shelves from being written twice if done is entered again.
    if (!m_saved) {
        m_saved = true;
        SaveShelves();
    }
    QDialog::done(result);
}

} // namespace fitness
