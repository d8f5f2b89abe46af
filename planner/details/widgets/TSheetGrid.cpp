/*
 * Table view that edits a FormulaSheet through SheetModel, which maps view cell (r, c) to sheet
 * cell (r + 1, c + 1), so sheet row and column 0 are not shown as cells. Changes that alter the
 * sheet's shape go through Change, a model reset, after which the grid reapplies sizes from a
 * layout snapshot taken before the change. Cell edits go through ChangeCells, which repaints every
 * cell because formulas elsewhere may show new values. A context menu carries the commands, and
 * PrintOn lays the used area out in pages with a footer.
 */
#include "planner/details/widgets/TSheetGrid.h"

#include "foundation/Clock.h"
#include "foundation/Desktop.h"
#include "planner/details/FormulaText.h"
#include "planner/details/widgets/TFormulaEditor.h"
#include "planner/tools/widgets/PagePrinter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

namespace taldrin
{

namespace
{

// Padding added to the widest shown text when columns are fitted.
constexpr int kMargin = 8;

// Uses the current locale, so the same text can count as a number in one locale and not another.
// It decides right alignment on screen and in print.
bool ReadsAsNumber(const QString& text)
{
    bool ok = false;
    QLocale().toDouble(text.trimmed(), &ok);
    return ok;
}

} // namespace

// ---- model -----------------------------------------------------------------------------

SheetModel::SheetModel(QObject* parent) : QAbstractTableModel(parent)
{
}

void SheetModel::Change(const std::function<void(FormulaSheet&)>& change)
{
    // A reset is needed because the change may alter the row or column count, which dataChanged
    // cannot report.
    beginResetModel();
    change(m_sheet);
    endResetModel();
}

void SheetModel::ChangeCells(const std::function<void(FormulaSheet&)>& change)
{
    // Only for changes that keep the sheet's shape. The whole range is refreshed since one edit
    // can change any formula's shown value.
    change(m_sheet);
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int SheetModel::rowCount(const QModelIndex& parent) const
{
    // The sheet's count includes row 0: a sheet RowCount of 21 gives 20 view rows, showing sheet
    // rows 1 to 20.
    return parent.isValid() ? 0 : m_sheet.RowCount() - 1;
}

int SheetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_sheet.ColumnCount() - 1;
}

QVariant SheetModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row() + 1;
    const int column = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole:
        // The computed value is shown, while EditRole gives the raw text so an editor opens on the
        // formula.
        return m_sheet.Shown(row, column);
    case Qt::EditRole:
        return m_sheet.Text(row, column);
    case Qt::TextAlignmentRole: {
        const QString shown = m_sheet.Shown(row, column);
        const bool number = ReadsAsNumber(shown);
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    case Qt::ToolTipRole: {
        const QString name = m_sheet.NameOf(row, column);
        // The cell's name, when it has one, appears as its tooltip.
        return name.isEmpty() ? QVariant() : QVariant(name);
    }
    default:
        return {};
    }
}

bool SheetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const QString text = value.toString();
    // Unchanged text returns at once, so it causes no edit and no repaint.
    if (text == m_sheet.Text(index.row() + 1, index.column() + 1))
        return true;
    ChangeCells([&](FormulaSheet& sheet) {
        sheet.SetText(index.row() + 1, index.column() + 1, text);
    });
    return true;
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical)
        return QString::number(section + 1);
    // Row 0 holds no data of its own; a file that has some there shows it as the title.
    const QString title = m_sheet.Text(0, section + 1).trimmed();
    // Section 0 gives "A", or "A Cost" when sheet cell (0, 1) holds "Cost".
    return ColumnName(section + 1) + (title.isEmpty() ? QString() : u' ' + title);
}

Qt::ItemFlags SheetModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

// ---- view ------------------------------------------------------------------------------

TSheetGrid::TSheetGrid(QWidget* parent)
    : QTableView(parent), m_model(new SheetModel(this)), m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("chart"));
    setModel(m_model);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultSectionSize(64);
    verticalHeader()->setDefaultSectionSize(22);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(viewport()->mapToGlobal(at)); });

    // Only actions given keys are added to the grid itself, with a widget context. Their shortcuts
    // then work while the grid has focus, whether or not the menu is open.
    const auto add = [this](QMenu* menu, const QString& text, const char* name,
                            void (TSheetGrid::*slot)(), const QKeySequence& keys = {}) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
        if (!keys.isEmpty()) {
            action->setShortcut(keys);
            action->setShortcutContext(Qt::WidgetShortcut);
            addAction(action);
        }
    };
    QMenu* insert = m_menu->addMenu(QStringLiteral("Insert"));
    add(insert, QStringLiteral("Row"), "actInsertRow", &TSheetGrid::InsertRowClick);
    add(insert, QStringLiteral("Column"), "actInsertColumn", &TSheetGrid::InsertColumnClick);
    QMenu* remove = m_menu->addMenu(QStringLiteral("Delete"));
    add(remove, QStringLiteral("Row"), "actDeleteRow", &TSheetGrid::DeleteRowClick);
    add(remove, QStringLiteral("Column"), "actDeleteColumn", &TSheetGrid::DeleteColumnClick);
    QMenu* clear = m_menu->addMenu(QStringLiteral("Clear"));
    add(clear, QStringLiteral("All Cells"), "actClearAll", &TSheetGrid::ClearAllClick);
    add(m_menu, QStringLiteral("Rename Cells"), "actRenameCells", &TSheetGrid::RenameCellsClick);
    add(m_menu, QStringLiteral("Formula"), "actFormula", &TSheetGrid::FormulaClick);
    m_menu->addSeparator();
    add(m_menu, QStringLiteral("Cut"), "actCut", &TSheetGrid::CutClick, QKeySequence::Cut);
    add(m_menu, QStringLiteral("Paste"), "actPaste", &TSheetGrid::PasteClick, QKeySequence::Paste);
    add(m_menu, QStringLiteral("Copy"), "actCopy", &TSheetGrid::CopyClick, QKeySequence::Copy);
    m_menu->addSeparator();
    QMenu* print = m_menu->addMenu(QStringLiteral("Print"));
    add(print, QStringLiteral("Preview"), "actPreview", &TSheetGrid::PreviewClick);
    add(print, QStringLiteral("Print"), "actPrint", &TSheetGrid::PrintClick);
    // Sheet cell (1, 1) is view index (0, 0).
    SetCurrentCell(1, 1);
}

int TSheetGrid::CurrentRow() const
{
    // With no current index the row is -1, which gives 1.
    return qMax(0, currentIndex().row()) + 1;
}

int TSheetGrid::CurrentColumn() const
{
    return qMax(0, currentIndex().column()) + 1;
}

void TSheetGrid::SetCurrentCell(int row, int column)
{
    setCurrentIndex(m_model->index(row - 1, column - 1));
}

void TSheetGrid::SetCellText(int row, int column, const QString& text)
{
    m_model->setData(m_model->index(row - 1, column - 1), text, Qt::EditRole);
}

// With ContiguousSelection the bounding box is the selection itself. Without a selection it is the
// current cell. Results are in sheet numbering.
TSheetGrid::Selection TSheetGrid::Selected() const
{
    Selection s;
    const QModelIndexList indexes = selectionModel()->selectedIndexes();
    if (indexes.isEmpty()) {
        s.top = s.bottom = CurrentRow();
        s.left = s.right = CurrentColumn();
        return s;
    }
    s.top = s.left = INT_MAX;
    s.bottom = s.right = 0;
    for (const QModelIndex& i : indexes) {
        s.top = qMin(s.top, i.row() + 1);
        s.bottom = qMax(s.bottom, i.row() + 1);
        s.left = qMin(s.left, i.column() + 1);
        s.right = qMax(s.right, i.column() + 1);
    }
    return s;
}

// ---- layout ----------------------------------------------------------------------------

GridLayout TSheetGrid::Layout() const
{
    GridLayout layout;
    // Entry 0 of each list is a header size, so the lists hold ColumnCount() and RowCount()
    // entries and fit the sheet as they stand.
    layout.columnWidths.append(verticalHeader()->width());
    for (int c = 0; c < m_model->columnCount(); ++c)
        layout.columnWidths.append(columnWidth(c));
    layout.rowHeights.append(horizontalHeader()->height());
    for (int r = 0; r < m_model->rowCount(); ++r)
        layout.rowHeights.append(rowHeight(r));
    layout.fontName = font().family();
    layout.fontSize = font().pointSize();
    layout.names = Sheet().CellNames();
    return layout;
}

// Entry 0, the header, is never applied, and entry c goes to view column c - 1. A list whose
// length does not match the sheet is ignored whole.
void TSheetGrid::ApplySizes(const QList<int>& widths, const QList<int>& heights)
{
    if (LayoutFits(widths, Sheet().ColumnCount())) {
        for (int c = 1; c < widths.size(); ++c)
            setColumnWidth(c - 1, widths.at(c));
    }
    if (LayoutFits(heights, Sheet().RowCount())) {
        for (int r = 1; r < heights.size(); ++r)
            setRowHeight(r - 1, heights.at(r));
    }
}

void TSheetGrid::LoadCsv(const QStringList& lines, const std::optional<GridLayout>& layout)
{
    // Names are set within the same reset as the cells, so the first paint already sees them.
    m_model->Change([&](FormulaSheet& sheet) {
        sheet.LoadCsvLines(lines);
        if (layout)
            sheet.SetCellNames(layout->names);
    });
    if (layout) {
        if (!layout->fontName.isEmpty() && layout->fontSize > 0)
            setFont(QFont(layout->fontName, layout->fontSize));
        ApplySizes(layout->columnWidths, layout->rowHeights);
    }
    // Fitting runs after the saved sizes and can only widen them.
    FitColumns();
}

void TSheetGrid::FitColumns()
{
    const QFontMetrics metrics(font());
    const int standard = horizontalHeader()->defaultSectionSize();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        int widest = 0;
        for (int r = 0; r < m_model->rowCount(); ++r)
            widest = qMax(widest, metrics.horizontalAdvance(Sheet().Shown(r + 1, c + 1)));
        // For example, a current width of 64, a default of 64 and widest text 100 give 108.
        // Columns are never narrowed here.
        setColumnWidth(c, std::max({columnWidth(c), standard, widest + kMargin}));
    }
    verticalHeader()->setMinimumWidth(20);
    resizeRowsToContents();
}

// ---- commands --------------------------------------------------------------------------

void TSheetGrid::InsertRowClick()
{
    const int at = CurrentRow();
    const int column = CurrentColumn();
    // The snapshot is taken before the reset. heights[k] is sheet row k, so inserting at `at`
    // gives the new row the default height and shifts the rest down.
    const GridLayout before = Layout();
    m_model->Change([at](FormulaSheet& sheet) { sheet.InsertRow(at); });
    QList<int> heights = before.rowHeights;
    heights.insert(at, verticalHeader()->defaultSectionSize());
    // The list fits only if the sheet really grew by one row; otherwise the rows keep their sizes.
    ApplySizes(before.columnWidths, heights);
    SetCurrentCell(at, column);
}

void TSheetGrid::DeleteRowClick()
{
    const int at = CurrentRow();
    const int column = CurrentColumn();
    const GridLayout before = Layout();
    m_model->Change([at](FormulaSheet& sheet) { sheet.DeleteRow(at); });
    QList<int> heights = before.rowHeights;
    // The height is removed only when the sheet shrank by one. Otherwise the old list still fits
    // the unchanged sheet.
    if (heights.size() == Sheet().RowCount() + 1)
        heights.removeAt(at);
    ApplySizes(before.columnWidths, heights);
    // RowCount() - 1 is the last shown row, so deleting the last row moves the cursor up.
    SetCurrentCell(qMin(at, Sheet().RowCount() - 1), column);
}

void TSheetGrid::InsertColumnClick()
{
    const int at = CurrentColumn();
    const int row = CurrentRow();
    const GridLayout before = Layout();
    m_model->Change([at](FormulaSheet& sheet) { sheet.InsertColumn(at); });
    QList<int> widths = before.columnWidths;
    // As for rows: widths[k] is sheet column k, and the new column gets the default width.
    widths.insert(at, horizontalHeader()->defaultSectionSize());
    ApplySizes(widths, before.rowHeights);
    SetCurrentCell(row, at);
}

void TSheetGrid::DeleteColumnClick()
{
    const int at = CurrentColumn();
    const int row = CurrentRow();
    const GridLayout before = Layout();
    m_model->Change([at](FormulaSheet& sheet) { sheet.DeleteColumn(at); });
    QList<int> widths = before.columnWidths;
    // A width is removed only when a column was really deleted.
    if (widths.size() == Sheet().ColumnCount() + 1)
        widths.removeAt(at);
    ApplySizes(widths, before.rowHeights);
    SetCurrentCell(row, qMin(at, Sheet().ColumnCount() - 1));
}

void TSheetGrid::ClearAllClick()
{
    // Goes through ChangeCells, so row heights and column widths stay as they are.
    m_model->ChangeCells([](FormulaSheet& sheet) { sheet.Clear(); });
}

void TSheetGrid::RenameCellsClick()
{
    const int row = CurrentRow();
    const int column = CurrentColumn();
    const std::optional<QString> name =
        desktop().input(QStringLiteral("Rename Cells"),
                        QStringLiteral("Name of cell ") + CellName(row, column) +
                            QStringLiteral(" (empty: no name):"),
                        Sheet().NameOf(row, column));
    // Cancel does nothing. An empty answer is passed on to remove the name.
    if (!name)
        return;
    QString problem;
    m_model->ChangeCells(
        [&](FormulaSheet& sheet) { problem = sheet.SetCellName(row, column, *name); });
    // The warning comes after the change is applied and the cells repainted.
    if (!problem.isEmpty())
        desktop().warn(problem);
}

void TSheetGrid::FormulaClick()
{
    const int row = CurrentRow();
    const int column = CurrentColumn();
    TFormulaEditor editor(Sheet(), row, column, this);
    // The text goes through setData, so an unchanged formula is a no-op.
    if (editor.exec() == QDialog::Accepted)
        SetCellText(row, column, editor.Formula());
}

void TSheetGrid::CopyClick()
{
    const Selection s = Selected();
    QApplication::clipboard()->setText(Sheet().CopyText(s.top, s.left, s.bottom, s.right));
}

void TSheetGrid::CutClick()
{
    // Copies first, because clearing would lose the text.
    CopyClick();
    ClearSelected();
}

void TSheetGrid::keyPressEvent(QKeyEvent* event)
{
    // While a cell is being edited, Delete goes to the editor instead.
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
        ClearSelected();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TSheetGrid::ClearSelected()
{
    const Selection s = Selected();
    // A block of empty strings the size of the selection: B2:C4 gives 3 rows of 2.
    QList<QStringList> blank(s.bottom - s.top + 1, QStringList(s.right - s.left + 1));
    m_model->ChangeCells([&](FormulaSheet& sheet) { sheet.SetBlock(s.top, s.left, blank); });
}

void TSheetGrid::PasteClick()
{
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    const int row = CurrentRow();
    const int column = CurrentColumn();
    m_model->ChangeCells([&](FormulaSheet& sheet) {
        // The pasted block is anchored at the current cell, not at the selection's top-left.
        sheet.SetBlock(row, column, FormulaSheet::PastedBlock(text));
    });
}

void TSheetGrid::PreviewClick()
{
    QPrintPreviewDialog preview(&CurrentPrinter(), this);
    // The dialog may ask for pages more than once, and each request prints the whole sheet again.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { PrintOn(*printer); });
    preview.exec();
}

void TSheetGrid::PrintClick()
{
    // A cancelled setup prints nothing.
    if (!ShowPrinterSetup())
        return;
    PrintOn(CurrentPrinter());
}

int TSheetGrid::PrintOn(QPrinter& printer)
{
    // At least one row and column are printed even for an empty sheet.
    const int lastRow = qMax(1, Sheet().LastUsedRow());
    const int lastColumn = qMax(1, Sheet().LastUsedColumn());
    QPainter painter;
    // Returns 0 pages when the printer cannot be painted on.
    if (!painter.begin(&printer))
        return 0;
    QFont printFont = font();
    // The font is at least 6 points.
    printFont.setPointSizeF(qMax(6.0, printFont.pointSizeF()));
    painter.setFont(printFont);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QFontMetrics metrics(printFont, &printer);
    // Line height is font height plus a third: 30 gives 40.
    const int lineHeight = metrics.height() + metrics.height() / 3;
    // Screen widths, scaled so that the columns fit across the page.
    const double dpiScale = double(printer.resolution()) / double(logicalDpiX());
    int totalWidth = 0;
    QList<int> widths;
    const int headerWidth = int(metrics.horizontalAdvance(QStringLiteral("000")) + 8);
    for (int c = 1; c <= lastColumn; ++c) {
        widths.append(int(columnWidth(c - 1) * dpiScale));
        totalWidth += widths.last();
    }
    // Columns only shrink to fit the page width less the row-number column, and are never
    // enlarged.
    const double fit = qMin(1.0, double(page.width() - headerWidth) / qMax(1, totalWidth));
    for (int& w : widths)
        w = int(w * fit);
    const int footerHeight = lineHeight * 2;
    // Space above the footer, minus one line for the column headers: a 6000-high page with 40-high
    // lines gives (5920 / 40) - 1 = 147 rows.
    const int rowsPerPage = qMax(1, (page.height() - footerHeight) / lineHeight - 1);
    const QDateTime now = Clock::now();

    int pages = 0;
    for (int first = 1; first <= lastRow; first += rowsPerPage) {
        // Every page after the first starts on a new sheet of paper.
        if (pages > 0)
            printer.newPage();
        ++pages;
        const int top = 0;
        int x = headerWidth;
        for (int c = 1; c <= lastColumn; ++c) {
            const QRect cell(x, top, widths.at(c - 1), lineHeight);
            painter.drawRect(cell);
            painter.drawText(cell, Qt::AlignCenter, ColumnName(c));
            x += widths.at(c - 1);
        }
        const int last = qMin(lastRow, first + rowsPerPage - 1);
        for (int r = first; r <= last; ++r) {
            // Data starts one line down, below the column header row.
            const int y = top + (r - first + 1) * lineHeight;
            painter.drawText(QRect(0, y, headerWidth - 4, lineHeight),
                             Qt::AlignRight | Qt::AlignVCenter, QString::number(r));
            x = headerWidth;
            for (int c = 1; c <= lastColumn; ++c) {
                const QRect cell(x, y, widths.at(c - 1), lineHeight);
                painter.drawRect(cell);
                const QString shown = Sheet().Shown(r, c);
                const Qt::Alignment align =
                    (ReadsAsNumber(shown) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
                painter.drawText(cell.adjusted(3, 0, -3, 0), align,
                                 metrics.elidedText(shown, Qt::ElideRight, cell.width() - 6));
                x += widths.at(c - 1);
            }
        }
        const QStringList footer = SheetPrintFooter(now, pages);
        // The footer fills the page's last line, with the date at the left and the 1-based page
        // number at the right.
        const QRect band(0, page.height() - lineHeight, page.width(), lineHeight);
        painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, footer.at(0));
        painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter, footer.at(1));
    }
    painter.end();
    return pages;
}

} // namespace taldrin
