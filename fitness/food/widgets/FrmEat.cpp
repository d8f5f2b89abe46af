/*
 * Builds the diet diary page. It has four editable meal grids, read-only Total and Sum grids, a
 * nutrition label with a per-meal energy bar chart, a calorie history chart, and a side panel for
 * picking foods. All data lives in m_day: the grids display its tables, cell edits are written
 * back through cellEdited, and syncFromGrids commits any open edit before an operation reads the
 * day. ShowDay saves the open day if needed and then loads the new one. Picks go through the
 * m_foodPicker and m_fridgePicker members, which place a MealLine into the shown meal before
 * RecalcMealDay refreshes the figures and SaveMealDay writes them. m_switching stops pgChange from
 * recomputing and saving while a day is loading.
 */
#include "fitness/food/widgets/FrmEat.h"

#include "fitness/food/widgets/FrmFridge.h"
#include "fitness/food/widgets/FrmUSDA.h"
#include "fitness/food/widgets/GridView.h"
#include "fitness/food/widgets/NutritionLabel.h"
#include "fitness/widgets/LinkLabel.h"
#include "foundation/DateFormat.h"
#include "foundation/Desktop.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

namespace fitness
{

namespace
{

// Column widths used by every grid in showTables. There are five entries, and the widest is column
// 0, which holds the food name that Enter and Edit use as the search keyword.
const QList<int> kMealWidths = {230, 45, 43, 43, 29};

// Sizes are set in pixels rather than points.
QFont arialPixels(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// The row buttons' small pictures, drawn rather than shipped.
QIcon rowIcon(const QString& kind)
{
    // Draws on a transparent 20 by 20 canvas. A kind not handled below gives a blank icon.
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0x43, 0x44, 0x50), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    if (kind == u"delete") {
        p.setPen(QPen(QColor(0xD0, 0x40, 0x40), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(5, 5, 15, 15);
        p.drawLine(15, 5, 5, 15);
    } else if (kind == u"up" || kind == u"down") {
        QPolygonF arrow;
        if (kind == u"up")
            arrow << QPointF(10, 3) << QPointF(17, 11) << QPointF(3, 11);
        else
            arrow << QPointF(10, 17) << QPointF(17, 9) << QPointF(3, 9);
        p.setBrush(QColor(0x43, 0x44, 0x50));
        p.drawPolygon(arrow);
        // Draws the arrow's shaft from the triangle's base to the opposite edge: from y 11 to 17
        // for up, and from 9 to 3 for down.
        p.drawLine(10, kind == u"up" ? 11 : 9, 10, kind == u"up" ? 17 : 3);
    } else if (kind == u"edit") {
        p.drawLine(5, 15, 15, 5);
        p.drawLine(4, 16, 6, 16);
    } else if (kind == u"save") {
        p.drawRect(QRectF(4, 4, 12, 12));
        p.fillRect(QRectF(7, 4, 6, 4), QColor(0x43, 0x44, 0x50));
    } else if (kind == u"search") {
        p.setPen(QPen(QColor(0xFF, 0x75, 0x75), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(QRectF(3, 3, 10, 10));
        p.drawLine(12, 12, 17, 17);
    }
    return QIcon(pixmap);
}

// Makes a flat 28 by 28 tool button that shows its hint as the tooltip.
QToolButton* rowButton(const char* name, const char* hint, const QString& icon, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromLatin1(hint));
    b->setIcon(rowIcon(icon));
    b->setIconSize(QSize(20, 20));
    b->setAutoRaise(true);
    b->setFixedSize(28, 28);
    return b;
}

} // namespace

TfrmEat::TfrmEat(const QString& foodDir, QWidget* parent)
    : QWidget(parent), m_foodDir(foodDir), m_day(foodDir)
{
    setObjectName(QStringLiteral("frmEat"));
    setFont(arialPixels(11));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // PickFromFoodDatabase and PickFromFridge call through these members instead of opening the
    // dialogs directly.
    m_foodPicker = [this](const QString& keyword) { return runFoodDatabase(keyword); };
    m_fridgePicker = [this](const QString& search, bool run) { return runFridge(search, run); };

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(2);
    lblDate = new QLabel(this);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    lblDate->setFont(arialPixels(13, true));
    lblDate->setStyleSheet(QStringLiteral("color: #434450;"));
    outer->addWidget(lblDate);

    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    pg = new QTabWidget(this);
    pg->setObjectName(QStringLiteral("pg"));
    pg->setDocumentMode(true);
    pg->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 5px; font: 11px Arial; }"
                                     "QTabBar::tab:selected { color: #FF5555; font-weight: bold; }"));
    // Tab order matters here: indices 0 to 3 are the meals, and shownMeal treats them as meal
    // numbers. Total, Today and History follow as indices 4, 5 and 6.
    for (int meal = 0; meal < 4; ++meal)
        pg->addTab(buildMealPage(meal), TMealDay::MealName(meal));
    pg->addTab(buildTotalPage(), QStringLiteral("Total"));
    pg->addTab(buildTodayPage(), QStringLiteral("Today"));
    pg->addTab(buildHistoryPage(), QStringLiteral("History"));
    row->addWidget(pg, 1);
    row->addWidget(buildSide());
    outer->addLayout(row, 1);
    // This is connected only after the tabs and the side panel exist, because adding the first tab
    // emits currentChanged and pgChange uses m_side.
    connect(pg, &QTabWidget::currentChanged, this, &TfrmEat::pgChange);

    showTables();
    // Fills the labels and bars from whatever m_day holds before any day is loaded.
    showFigures(m_day.RecalcMealDay());
}

TfrmEat::~TfrmEat() = default;

QWidget* TfrmEat::buildMealPage(int meal)
{
    // Both arrays are indexed by meal number, 0 to 3, in the same order as the tabs.
    static const char* const grids[] = {"Breakfast_Chart", "Lunch_Chart", "Dinner_Chart",
                                        "Snack_Chart"};
    static const char* const labels[] = {"Breakfast_Calories", "Lunch_Calories",
                                         "Dinner_Calories", "Snack_Calories"};
    auto* page = new QWidget;
    page->setObjectName(TMealDay::MealName(meal) + QStringLiteral("Page"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(3);
    auto* grid = new TGridView(TGridView::Style::Striped, page);
    grid->setObjectName(QString::fromLatin1(grids[meal]));
    grid->SetReadOnly(false);
    layout->addWidget(grid, 1);
    auto* label = new QLabel(page);
    label->setObjectName(QString::fromLatin1(labels[meal]));
    label->setFont(arialPixels(11, true));
    label->setStyleSheet(QStringLiteral("color: #434450;"));
    layout->addWidget(label);
    m_meals[meal] = grid;
    m_mealLabels[meal] = label;

    // A finished cell edit goes straight into the day's table and marks the day unsaved.
    connect(grid, &TGridView::cellEdited, this, [this, meal](int r, int c, const QString& text) {
        m_day.table(meal).setCell(r, c, text);
        m_day.SetUnsaved(true);
    });
    // Typing marks the day unsaved even before the edit is committed to the table.
    connect(grid, &TGridView::keyTyped, this, [this] { m_day.SetUnsaved(true); });
    // Enter searches the food database using the row's food name, and the chosen food replaces
    // that row rather than being inserted at the top.
    connect(grid, &TGridView::enterPressed, this, [this, meal](int r) {
        PickFromFoodDatabase(m_day.table(meal).cell(r, 0), false);
    });
    // Leaving a grid recomputes the totals from the latest committed cells.
    connect(grid, &TGridView::left, this, &TfrmEat::RecalcMealDay);
    return page;
}

QWidget* TfrmEat::buildTotalPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TotalPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 4, 0, 0);
    auto* title = new QLabel(QStringLiteral("Day Totals"), page);
    title->setFont(arialPixels(12, true));
    layout->addWidget(title);
    Total_Chart = new TGridView(TGridView::Style::StripedFull, page);
    Total_Chart->setObjectName(QStringLiteral("Total_Chart"));
    Total_Chart->SetReadOnly(true);
    Total_Chart->setFixedHeight(7 * 18 + 24);
    layout->addWidget(Total_Chart);
    auto* sources = new QLabel(QStringLiteral("Calorie Sources"), page);
    sources->setFont(arialPixels(12, true));
    layout->addWidget(sources);
    Sum_Chart = new TGridView(TGridView::Style::Plain, page);
    Sum_Chart->setObjectName(QStringLiteral("Sum_Chart"));
    Sum_Chart->SetReadOnly(true);
    Sum_Chart->setFixedHeight(18 + 26);
    layout->addWidget(Sum_Chart);
    layout->addStretch(1);
    // The two read-only grids also trigger a recompute when focus leaves them.
    connect(Total_Chart, &TGridView::left, this, &TfrmEat::RecalcMealDay);
    connect(Sum_Chart, &TGridView::left, this, &TfrmEat::RecalcMealDay);
    return page;
}

QWidget* TfrmEat::buildTodayPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TodayPage"));
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(2, 6, 2, 2);
    m_facts = new TNutritionLabel(page);
    layout->addWidget(m_facts, 0, Qt::AlignTop);

    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Energy Source"));
    chart->setTitleFont(arialPixels(13, true));
    chart->legend()->hide();
    chart->setMargins(QMargins(2, 2, 2, 2));
    auto* series = new QBarSeries;
    m_energySet = new QBarSet(QStringLiteral("Share of the day's calories"));
    m_energySet->setColor(QColor(0xFF, 0x75, 0x75));
    // Seeds one zero bar per meal, because showFigures updates bars 0 to 3 by index with replace
    // and so needs all four to exist.
    m_energySet->append({0, 0, 0, 0});
    series->append(m_energySet);
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value%"));
    chart->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    categories->setLabelsFont(arialPixels(10));
    for (int meal = 0; meal < 4; ++meal)
        categories->append(TMealDay::MealName(meal));
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto* percent = new QValueAxis;
    percent->setRange(0, 100);
    percent->setLabelFormat(QStringLiteral("%d%%"));
    percent->setTickCount(6);
    chart->addAxis(percent, Qt::AlignLeft);
    series->attachAxis(percent);
    Pie_Chart7 = new QChartView(chart, page);
    Pie_Chart7->setObjectName(QStringLiteral("Pie_Chart7"));
    Pie_Chart7->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(Pie_Chart7, 1);
    return page;
}

QWidget* TfrmEat::buildHistoryPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("HistoryPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(0);
    auto* choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("View the last:"), page));
    History_View7 = new QRadioButton(QStringLiteral("7 Days"), page);
    History_View7->setObjectName(QStringLiteral("History_View7"));
    History_View30 = new QRadioButton(QStringLiteral("30 Days"), page);
    History_View30->setObjectName(QStringLiteral("History_View30"));
    History_ViewYear = new QRadioButton(QStringLiteral("Year"), page);
    History_ViewYear->setObjectName(QStringLiteral("History_ViewYear"));
    History_View7->setChecked(true);
    choices->addWidget(History_View7);
    choices->addWidget(History_View30);
    choices->addWidget(History_ViewYear);
    choices->addStretch(1);
    layout->addLayout(choices);
    // Each choice redraws the history for its number of days: 7, 30 or 365.
    connect(History_View7, &QRadioButton::clicked, this, [this] { DrawHistoryGraph(7); });
    connect(History_View30, &QRadioButton::clicked, this, [this] { DrawHistoryGraph(30); });
    connect(History_ViewYear, &QRadioButton::clicked, this, [this] { DrawHistoryGraph(365); });

    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Total Calories Over Time  ( green line is year average )"));
    chart->setTitleFont(arialPixels(12, true));
    chart->legend()->hide();
    chart->setMargins(QMargins(2, 2, 2, 2));
    m_averageSeries = new QLineSeries;
    m_averageSeries->setName(QStringLiteral("Year average"));
    m_averageSeries->setPen(QPen(QColor(0x2E, 0xA0, 0x3C), 2));
    m_daySeries = new QLineSeries;
    m_daySeries->setName(QStringLiteral("Calories"));
    m_daySeries->setPen(QPen(QColor(0xE0, 0x20, 0x20), 3));
    m_daySeries->setPointsVisible(true);
    chart->addSeries(m_averageSeries);
    chart->addSeries(m_daySeries);
    m_daysAxis = new QValueAxis;
    m_daysAxis->setTitleText(QStringLiteral("Days Ago"));
    m_daysAxis->setLabelFormat(QStringLiteral("%d"));
    m_caloriesAxis = new QValueAxis;
    m_caloriesAxis->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(m_daysAxis, Qt::AlignBottom);
    chart->addAxis(m_caloriesAxis, Qt::AlignLeft);
    // Both series share the same two axes, so the average line and the daily points are drawn on
    // one scale.
    for (QLineSeries* s : {m_averageSeries, m_daySeries}) {
        s->attachAxis(m_daysAxis);
        s->attachAxis(m_caloriesAxis);
    }
    History_Graph = new QChartView(chart, page);
    History_Graph->setObjectName(QStringLiteral("History_Graph"));
    History_Graph->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(History_Graph, 1);
    return page;
}

QWidget* TfrmEat::buildSide()
{
    m_side = new QWidget(this);
    m_side->setObjectName(QStringLiteral("pnlSide"));
    m_side->setFixedWidth(150);
    auto* layout = new QVBoxLayout(m_side);
    layout->setContentsMargins(0, 26, 0, 0);
    layout->setSpacing(8);

    pnlHands = new QWidget(m_side);
    pnlHands->setObjectName(QStringLiteral("pnlHands"));
    auto* hands = new QHBoxLayout(pnlHands);
    hands->setContentsMargins(0, 0, 0, 0);
    hands->setSpacing(2);
    auto* del = rowButton("SpeedButton1", "Delete", QStringLiteral("delete"), pnlHands);
    auto* up = rowButton("SpeedButton3", "Move line up", QStringLiteral("up"), pnlHands);
    // The five buttons act on the current row of the shown meal.
    auto* down = rowButton("SpeedButton4", "Move line up", QStringLiteral("down"), pnlHands);
    auto* edit = rowButton("btnEdit", "Edit", QStringLiteral("edit"), pnlHands);
    auto* save = rowButton("btnSave", "Save", QStringLiteral("save"), pnlHands);
    for (QToolButton* b : {del, up, down, edit, save})
        hands->addWidget(b);
    hands->addStretch(1);
    connect(del, &QToolButton::clicked, this, &TfrmEat::SpeedButton1Click);
    connect(up, &QToolButton::clicked, this, &TfrmEat::SpeedButton3Click);
    connect(down, &QToolButton::clicked, this, &TfrmEat::SpeedButton4Click);
    connect(edit, &QToolButton::clicked, this, &TfrmEat::btnEditClick);
    connect(save, &QToolButton::clicked, this, &TfrmEat::btnSaveClick);
    layout->addWidget(pnlHands);

    Fridge_Panel = new QFrame(m_side);
    Fridge_Panel->setObjectName(QStringLiteral("Fridge_Panel"));
    Fridge_Panel->setStyleSheet(QStringLiteral(
        "QFrame#Fridge_Panel { background: #F4F4F7; border: 1px solid #DDDDE4; border-radius: 6px; }"));
    auto* box = new QVBoxLayout(Fridge_Panel);
    box->setContentsMargins(8, 8, 8, 8);
    box->setSpacing(6);
    auto* heading = new QLabel(QStringLiteral("Add a food"), Fridge_Panel);
    heading->setFont(arialPixels(12, true));
    heading->setStyleSheet(QStringLiteral("color: #434450; border: none;"));
    box->addWidget(heading);
    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(3);
    Fridge_Search = new QLineEdit(QStringLiteral("Search"), Fridge_Panel);
    Fridge_Search->setObjectName(QStringLiteral("Fridge_Search"));
    // The filter lets eventFilter react to clicks in the search box.
    Fridge_Search->installEventFilter(this);
    btFridge_Search = new QPushButton(QStringLiteral("Go"), Fridge_Panel);
    btFridge_Search->setObjectName(QStringLiteral("btFridge_Search"));
    btFridge_Search->setFixedWidth(34);
    searchRow->addWidget(Fridge_Search, 1);
    searchRow->addWidget(btFridge_Search);
    box->addLayout(searchRow);
    auto* linkRow = new QHBoxLayout;
    Image1 = new QToolButton(Fridge_Panel);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setIcon(rowIcon(QStringLiteral("search")));
    Image1->setIconSize(QSize(20, 20));
    Image1->setAutoRaise(true);
    Image1->setToolTip(QStringLiteral("Search the food database"));
    Label3 = new TLinkLabel(QStringLiteral("Food Database"), Fridge_Panel);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setToolTip(QStringLiteral("Open Fridge"));
    Label3->setStyleSheet(QStringLiteral("color: #FF5555; border: none; text-decoration: underline;"));
    linkRow->addWidget(Image1);
    linkRow->addWidget(Label3, 1);
    box->addLayout(linkRow);
    layout->addWidget(Fridge_Panel);
    connect(btFridge_Search, &QPushButton::clicked, this, &TfrmEat::btFridge_SearchClick);
    // Return in the box, the Go button and the search icon all run the same database search. The
    // link label opens the fridge instead.
    connect(Fridge_Search, &QLineEdit::returnPressed, this, &TfrmEat::btFridge_SearchClick);
    connect(Image1, &QToolButton::clicked, this, &TfrmEat::btFridge_SearchClick);
    connect(Label3, &TLinkLabel::clicked, this, &TfrmEat::Label3Click);

    auto* tip = new QLabel(
        QStringLiteral("Tip: Select the meal tab, select a row, enter the name of the food and "
                       "press enter. "),
        m_side);
    tip->setObjectName(QStringLiteral("lblTip"));
    tip->setWordWrap(true);
    tip->setStyleSheet(QStringLiteral("color: #808080;"));
    layout->addWidget(tip);
    layout->addStretch(1);
    return m_side;
}

bool TfrmEat::eventFilter(QObject* watched, QEvent* event)
{
    // A click in the search field clears the prompt, or selects the text to type over.
    if (watched == Fridge_Search && event->type() == QEvent::MouseButtonRelease) {
        if (Fridge_Search->text() == u"Search")
            Fridge_Search->clear();
        else
            Fridge_Search->selectAll();
    }
    // The event is always passed on to the base filter, so the click still reaches the field after
    // the text is cleared or selected.
    return QWidget::eventFilter(watched, event);
}

int TfrmEat::shownMeal() const
{
    const int page = pg->currentIndex();
    // Tabs that are not meals fall back to meal 0. For example, on the Total tab (index 4) a row
    // action works on Breakfast.
    return page >= 0 && page < 4 ? page : 0;
}

void TfrmEat::showTables()
{
    for (int meal = 0; meal < 4; ++meal) {
        m_meals[meal]->ShowTable(m_day.table(meal));
        m_meals[meal]->SetColumnWidths(kMealWidths);
    }
    // Total and Sum take the same widths so that their columns line up under the meal grids.
    Total_Chart->ShowTable(m_day.table(TMealDay::Total));
    Total_Chart->SetColumnWidths(kMealWidths);
    Sum_Chart->ShowTable(m_day.table(TMealDay::Sum));
    Sum_Chart->SetColumnWidths(kMealWidths);
}

void TfrmEat::showFigures(const MealFigures& figures)
{
    for (int meal = 0; meal < 4; ++meal)
        m_mealLabels[meal]->setText(figures.mealLabels[meal]);
    // Only Total and Sum are shown again here, because the meal grids do not change when the
    // figures are recomputed.
    Total_Chart->ShowTable(m_day.table(TMealDay::Total));
    Sum_Chart->ShowTable(m_day.table(TMealDay::Sum));
    m_facts->ShowFigures(figures);
    for (int meal = 0; meal < 4; ++meal)
        m_energySet->replace(meal, figures.energyBars[meal]);
}

// Returns the four bar values as currently displayed.
QList<qreal> TfrmEat::EnergyBars() const
{
    QList<qreal> bars;
    for (int i = 0; i < m_energySet->count(); ++i)
        bars << m_energySet->at(i);
    return bars;
}

QChart* TfrmEat::HistoryChart() const
{
    return History_Graph->chart();
}

// Commits any cell that is still being edited, so that cellEdited writes it into m_day before the
// day is read.
void TfrmEat::syncFromGrids()
{
    for (TGridView* grid : m_meals)
        grid->CommitEdit();
}

void TfrmEat::reportErrors(const QStringList& errors)
{
    for (const QString& e : errors)
        desktop().error(e);
}

void TfrmEat::updateMarkers()
{
    // The month grid beside the page marks the days with data.
    if (QWidget* top = window(); top && top != this)
        top->update();
}

// If a day with changes fails to save, the method returns before the label or m_shownDate change,
// so the old day stays on screen.
void TfrmEat::ShowDay(const QDate& day)
{
    syncFromGrids();
    if (m_day.Loaded() && m_day.Unsaved() && !SaveMealDay())
        return; // the open day stays, its lines with it
    lblDate->setText(FormatDate(QStringLiteral("dddddd"), day));
    m_shownDate = day;
    LoadMealDay();
}

// Does nothing until ShowDay has set a valid date.
void TfrmEat::LoadMealDay()
{
    if (!m_shownDate.isValid())
        return;
    const QStringList unreadable = m_day.LoadMealDay(m_shownDate);
    // Switching to Breakfast is done with pgChange suppressed, so a day that is half loaded is not
    // recomputed and saved. The side panel is shown by hand for the same reason.
    m_switching = true;
    pg->setCurrentIndex(BreakfastPage);
    m_switching = false;
    m_side->show();
    showTables();
    // The page shows the loaded day's own figures; the history keeps its row until the
    // day is recomputed.
    TMealDay preview = m_day;
    // Only Total and Sum are copied back from the recomputed copy. Any other table the recompute
    // changes stays as loaded in m_day.
    showFigures(preview.RecalcMealDay());
    m_day.table(TMealDay::Total) = preview.table(TMealDay::Total);
    m_day.table(TMealDay::Sum) = preview.table(TMealDay::Sum);
    showTables();
    // Loading and recomputing do not count as user edits, so the unsaved flag is cleared
    // afterwards.
    m_day.SetUnsaved(false);
    // When the breakfast list has a free row, the cursor is placed there ready for the next entry.
    if (m_day.FirstFreeBreakfastRow() > 0)
        m_meals[TMealDay::Breakfast]->SetCurrentGridRow(m_day.FirstFreeBreakfastRow());
    for (const QString& path : unreadable)
        desktop().error(QStringLiteral("Could not read %1; it is shown empty and will not be "
                                       "written over.")
                            .arg(path));
}

// Shows one error dialog for each message and returns true only when the save reported no errors.
bool TfrmEat::SaveMealDay()
{
    syncFromGrids();
    const QStringList errors = m_day.SaveMealDay();
    reportErrors(errors);
    return errors.isEmpty();
}

// Does nothing before a day is loaded. Otherwise it commits open edits, shows new figures and
// repaints the window so the day markers follow.
void TfrmEat::RecalcMealDay()
{
    if (!m_day.Loaded())
        return;
    syncFromGrids();
    showFigures(m_day.RecalcMealDay());
    updateMarkers();
}

void TfrmEat::DrawHistoryGraph(int days)
{
    const HistoryGraph graph = m_day.DrawHistoryGraph(days);
    m_averageSeries->replace(graph.averagePoints);
    m_daySeries->replace(graph.dayPoints);
    // The calorie axis runs to 10% above the higher of the average and the largest day. For
    // example, an average of 1800 and a peak of 2400 give 0 to 2640 before rounding to nice
    // numbers. When both are 0, the range is 0 to 100.
    qreal top = graph.average;
    for (const QPointF& p : graph.dayPoints)
        top = std::max(top, p.y());
    m_daysAxis->setRange(1, days + 1);
    m_daysAxis->setTickType(QValueAxis::TicksDynamic);
    m_daysAxis->setTickAnchor(0);
    // Sets tick spacing from the span: one tick per day for 7 days, every 5 days for 30, and every
    // 50 days for a year.
    m_daysAxis->setTickInterval(days <= 7 ? 1 : days <= 30 ? 5 : 50);
    m_caloriesAxis->setRange(0, top <= 0 ? 100 : top * 1.1);
    m_caloriesAxis->applyNiceNumbers();
}

// Opens the database dialog modally and runs the search at once when a keyword is given. It
// returns nothing if the user closes the dialog without choosing.
std::optional<MealLine> TfrmEat::runFoodDatabase(const QString& keyword)
{
    TfrmUSDA dialog(window());
    dialog.SetKeyword(keyword);
    if (!keyword.isEmpty())
        dialog.SearchByName(keyword);
    dialog.exec();
    if (!dialog.Chosen())
        return std::nullopt;
    return dialog.Result();
}

std::optional<MealLine> TfrmEat::runFridge(const QString& search, bool runSearch)
{
    TfrmFridge dialog(m_foodDir, window());
    dialog.LoadShelves();
    dialog.SetKeyword(search);
    if (runSearch)
        dialog.SearchFridge(search);
    dialog.exec();
    // The shelves are saved after every run, even when nothing was picked. An empty choice name
    // means no food was chosen.
    dialog.SaveShelves();
    const FridgeChoice& choice = dialog.Fridge().Choice();
    if (choice.name.isEmpty())
        return std::nullopt;
    return MealLine{choice.name, choice.calories, choice.carbs, choice.protein, choice.fat};
}

// The target row is read before the dialog opens. Whether or not a food is picked, the day is then
// recomputed and saved.
void TfrmEat::PickFromFoodDatabase(const QString& keyword, bool insertAtTop)
{
    if (!m_day.Loaded())
        return;
    syncFromGrids();
    const int meal = shownMeal();
    const int row = m_meals[meal]->CurrentGridRow();
    // With insertAtTop false the pick goes to the captured row. The grid then selects the row the
    // table reports as current after PutPick.
    if (const std::optional<MealLine> line = m_foodPicker(keyword)) {
        m_day.PutPick(meal, *line, insertAtTop, row);
        m_meals[meal]->ShowTable(m_day.table(meal));
        m_meals[meal]->SetCurrentGridRow(m_day.table(meal).currentRow());
    }
    RecalcMealDay();
    SaveMealDay();
}

// A food from the fridge always goes in at row 1, and row 1 is selected afterwards. The search box
// text is passed to the fridge; runSearch decides whether the fridge searches it at once.
void TfrmEat::PickFromFridge(bool runSearch)
{
    if (!m_day.Loaded())
        return;
    syncFromGrids();
    const int meal = shownMeal();
    if (const std::optional<MealLine> line = m_fridgePicker(Fridge_Search->text(), runSearch)) {
        m_day.PutPick(meal, *line, true, 1);
        m_meals[meal]->ShowTable(m_day.table(meal));
        m_meals[meal]->SetCurrentGridRow(1);
    }
    RecalcMealDay();
}

// Deletes the selected row of the shown meal, then recomputes and saves.
void TfrmEat::SpeedButton1Click()
{
    const int meal = shownMeal();
    syncFromGrids();
    m_day.DeleteLine(meal, m_meals[meal]->CurrentGridRow());
    m_meals[meal]->ShowTable(m_day.table(meal));
    RecalcMealDay();
    SaveMealDay();
}

void TfrmEat::SpeedButton3Click()
{
    const int meal = shownMeal();
    syncFromGrids();
    // MoveLineUp returns the row the line ended on, so the selection follows the moved line.
    const int row = m_day.MoveLineUp(meal, m_meals[meal]->CurrentGridRow());
    m_meals[meal]->ShowTable(m_day.table(meal));
    m_meals[meal]->SetCurrentGridRow(row);
    SaveMealDay();
}

void TfrmEat::SpeedButton4Click()
{
    const int meal = shownMeal();
    syncFromGrids();
    // Same as the up button, but it moves the line down.
    const int row = m_day.MoveLineDown(meal, m_meals[meal]->CurrentGridRow());
    m_meals[meal]->ShowTable(m_day.table(meal));
    m_meals[meal]->SetCurrentGridRow(row);
    SaveMealDay();
}

// Searches again using the selected row's food name, and the chosen food replaces that row.
void TfrmEat::btnEditClick()
{
    const int meal = shownMeal();
    syncFromGrids();
    PickFromFoodDatabase(m_day.table(meal).cell(m_meals[meal]->CurrentGridRow(), 0), false);
}

void TfrmEat::btnSaveClick()
{
    SaveMealDay();
    RecalcMealDay();
}

void TfrmEat::btFridge_SearchClick()
{
    // Picked from the search box: the food goes in as a new first line, never over a line.
    PickFromFoodDatabase(Fridge_Search->text(), true);
}

void TfrmEat::Label3Click()
{
    // Opens the fridge without searching for the box's text.
    PickFromFridge(false);
}

void TfrmEat::pgChange(int page)
{
    if (m_switching)
        return;
    // The side panel is visible only on the four meal tabs.
    m_side->setVisible(page <= SnackPage);
    if (page == HistoryPage) {
        // Opening History always resets the view to 7 days.
        History_View7->setChecked(true);
        DrawHistoryGraph(7);
    }
    if (!m_day.Loaded())
        return;
    // Recomputed first, so the files written hold the day's current figures.
    RecalcMealDay();
    SaveMealDay();
}

// Reads one cell of the day's History table.
QString TfrmEat::YearTableCell(int row, int column) const
{
    return m_day.table(TMealDay::History).cell(row, column);
}

// Returns true when the view can close. A day with unsaved changes is recomputed and saved first,
// and it returns false if that save reports any error.
bool TfrmEat::CloseView()
{
    syncFromGrids();
    if (!m_day.Loaded() || !m_day.Unsaved())
        return true;
    RecalcMealDay();
    return SaveMealDay();
}

} // namespace fitness
