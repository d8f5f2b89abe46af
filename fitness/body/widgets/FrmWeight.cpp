/*
 * Shows one day's weight and goal from a weight log, with three tabs below them: a target plan,
 * the year's weight history and a body-mass index. The three build helpers create the tab pages
 * and set the member pointers that the constructor's connections use, so they must run before
 * those connections. openDate fills the boxes from m_log while m_loading is set, so the
 * valueChanged signals this causes do not write back. Later edits reach saveDay, which writes the
 * log only when the boxes differ from it, redraws the history and calls the data-changed callback.
 * The plan chart and text come from the boxes and the current time through PlanTarget and
 * PlanText, and the index comes from ComputeBMI.
 */
#include "fitness/body/widgets/FrmWeight.h"

#include "fitness/FitnessConfig.h"
#include "fitness/Units.h"
#include "fitness/body/widgets/BmiPicture.h"
#include "fitness/widgets/LinkLabel.h"
#include "foundation/Clock.h"
#include "foundation/DateFormat.h"
#include "foundation/Desktop.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace fitness
{

namespace
{

// Builds the one-decimal, button-less box used for both the weight and the goal, ranging from 0 to
// max. A value of 0 is what the handlers treat as no weight: WeightChanged and lblSaveClick ignore
// it, and lblClearClick sets it.
QDoubleSpinBox* numberBox(const QString& name, double max, QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setDecimals(1);
    box->setRange(0, max);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAlignment(Qt::AlignRight);
    box->setFont(ArialPixels(14, true));
    box->setFixedWidth(70);
    return box;
}

} // namespace

// m_config may be null; measureUnits, openDate and saveDay each check it before use.
TfrmWeight::TfrmWeight(const QString& weightDir, TConfig* config, QWidget* parent)
    : QWidget(parent), m_log(weightDir), m_config(config)
{
    SetUpBodyPage(this, QStringLiteral("frmWeight"));

    lblDate = NewHeading(this);
    auto* todayCaption = NewCaption(QStringLiteral("Today's Weight"), this, 14);
    ui_weight = numberBox(QStringLiteral("ui_weight"), 2000, this);
    lblWeightUnit = new QLabel(this);
    lblWeightUnit->setObjectName(QStringLiteral("lblWeightUnit"));
    lblSave = NewLink(QStringLiteral("save"), QStringLiteral("lblSave"), this);
    lblClear = NewLink(QStringLiteral("clear"), QStringLiteral("lblClear"), this);
    lblSave->setToolTip(QStringLiteral("Save this day's weight"));
    lblClear->setToolTip(QStringLiteral("Clear this day's weight"));

    auto* todayRow = new QHBoxLayout;
    todayRow->setSpacing(8);
    todayRow->addWidget(todayCaption);
    todayRow->addWidget(ui_weight);
    todayRow->addWidget(lblWeightUnit);
    todayRow->addSpacing(16);
    todayRow->addWidget(lblSave);
    todayRow->addWidget(lblClear);
    todayRow->addStretch(1);

    // The build helpers run here as arguments, before the connections below, because they create
    // ui_days, ui_goal, btnCalculate and btnBMI. The tab indices are 0 for Target, 1 for History
    // and 2 for BMI.
    pgWeight = NewPageTabs(QStringLiteral("pgWeight"),
                           {{buildTarget(), QStringLiteral("Target")},
                            {buildHistory(), QStringLiteral("History")},
                            {buildBmi(), QStringLiteral("BMI")}},
                           this);

    QVBoxLayout* layout = NewPageColumn(this);
    layout->addWidget(lblDate);
    layout->addLayout(todayRow);
    layout->addWidget(pgWeight, 1);

    // valueChanged also fires on every setValue made in code, which is why openDate and
    // lblClearClick set m_loading around theirs.
    connect(ui_weight, &QDoubleSpinBox::valueChanged, this, &TfrmWeight::WeightChanged);
    connect(ui_weight, &QDoubleSpinBox::editingFinished, this, &TfrmWeight::WeightLeft);
    connect(ui_goal, &QDoubleSpinBox::valueChanged, this, &TfrmWeight::PlanChanged);
    connect(ui_days, &QSpinBox::valueChanged, this, &TfrmWeight::PlanChanged);
    // Switching tabs also goes through PlanChanged, so leaving a tab saves pending edits and
    // redraws the plan.
    connect(pgWeight, &QTabWidget::currentChanged, this, &TfrmWeight::PlanChanged);
    connect(lblSave, &TLinkLabel::clicked, this, &TfrmWeight::lblSaveClick);
    connect(lblClear, &TLinkLabel::clicked, this, &TfrmWeight::lblClearClick);
    connect(btnCalculate, &QPushButton::clicked, this, &TfrmWeight::btnCalculateClick);
    connect(btnBMI, &QPushButton::clicked, this, &TfrmWeight::btnBMIClick);
}

QWidget* TfrmWeight::buildTarget()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsTarget"));
    auto* ask = new QLabel(QStringLiteral("How much do you want to weigh in"), page);
    ui_days = new QSpinBox(page);
    ui_days->setObjectName(QStringLiteral("ui_days"));
    // The plan length must be at least one day, which keeps PlanTarget and PlanText away from a
    // zero-day plan; it starts at 30.
    ui_days->setRange(1, 1000);
    ui_days->setValue(30);
    ui_days->setButtonSymbols(QAbstractSpinBox::NoButtons);
    ui_days->setAlignment(Qt::AlignRight);
    ui_days->setFixedWidth(48);
    auto* daysLabel = new QLabel(QStringLiteral("days?"), page);
    ui_goal = numberBox(QStringLiteral("ui_goal"), 2000, page);
    lblGoalUnit = new QLabel(page);
    lblGoalUnit->setObjectName(QStringLiteral("lblGoalUnit"));
    btnCalculate = new QPushButton(QStringLiteral("Calculate "), page);
    btnCalculate->setObjectName(QStringLiteral("btnCalculate"));

    auto* askRow = new QHBoxLayout;
    askRow->setSpacing(6);
    askRow->addWidget(ask);
    askRow->addWidget(ui_days);
    askRow->addWidget(daysLabel);
    askRow->addSpacing(8);
    askRow->addWidget(ui_goal);
    askRow->addWidget(lblGoalUnit);
    askRow->addStretch(1);
    askRow->addWidget(btnCalculate);

    lblPlan1 = new QLabel(page);
    lblPlan1->setObjectName(QStringLiteral("lblPlan1"));
    lblPlan2 = new QLabel(page);
    lblPlan2->setObjectName(QStringLiteral("lblPlan2"));
    // The plan labels, the caption and the chart start hidden; only btnCalculateClick shows them.
    for (QLabel* l : {lblPlan1, lblPlan2}) {
        l->setFont(ArialPixels(13, true));
        l->setStyleSheet(QStringLiteral("color: #C03030;"));
        l->hide();
    }
    lblTargetWeight = NewCaption(QStringLiteral("Target Weight"), page, 12);
    lblTargetWeight->setObjectName(QStringLiteral("lblTargetWeight"));
    lblTargetWeight->hide();

    Target_Chart = NewChartView(QStringLiteral("Target_Chart"), page);
    QChart* chart = Target_Chart->chart();
    // The area series takes m_targetUpper as its only edge. planTarget refills just that line, and
    // the fill follows it. The chart owns both lines once they are added.
    m_targetUpper = new QLineSeries(chart);
    m_targetArea = new QAreaSeries(m_targetUpper);
    m_targetArea->setName(QStringLiteral("Plan"));
    m_targetArea->setColor(QColor(0x9F, 0xD8, 0x8F, 170));
    m_targetArea->setBorderColor(QColor(0x4C, 0x9A, 0x3C));
    m_targetLevel = new QLineSeries;
    m_targetLevel->setName(QStringLiteral("Target"));
    m_targetLevel->setPen(QPen(Qt::red, 2));
    chart->addSeries(m_targetArea);
    chart->addSeries(m_targetLevel);
    m_targetX = new QCategoryAxis;
    m_targetY = new QValueAxis;
    m_targetY->setLabelFormat(QStringLiteral("%.0f"));
    m_targetY->setLabelsFont(ArialPixels(10));
    chart->addAxis(m_targetX, Qt::AlignBottom);
    chart->addAxis(m_targetY, Qt::AlignLeft);
    // Both plan series share one date axis and one weight axis, which planTarget rescales on each
    // redraw.
    for (QAbstractSeries* s : {static_cast<QAbstractSeries*>(m_targetArea),
                               static_cast<QAbstractSeries*>(m_targetLevel)}) {
        s->attachAxis(m_targetX);
        s->attachAxis(m_targetY);
    }
    Target_Chart->hide();

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 6, 4, 2);
    layout->setSpacing(3);
    layout->addLayout(askRow);
    layout->addWidget(lblPlan1);
    layout->addWidget(lblPlan2);
    layout->addWidget(lblTargetWeight);
    layout->addWidget(Target_Chart, 1);
    layout->addStretch(0);
    return page;
}

QWidget* TfrmWeight::buildHistory()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsHistory"));
    auto* caption = NewCaption(QStringLiteral("Your Weight History"), page);
    History_Chart = NewChartView(QStringLiteral("History_Chart"), page);
    QChart* chart = History_Chart->chart();
    // Points are drawn as well as the line, so a history with a single weight still shows a mark.
    m_history = new QLineSeries;
    m_history->setName(QStringLiteral("Weight"));
    m_history->setPen(QPen(QColor(0x30, 0x70, 0xC0), 2));
    m_history->setPointsVisible(true);
    chart->addSeries(m_history);
    chart->legend()->hide();
    m_historyX = new QCategoryAxis;
    m_historyY = new QValueAxis;
    m_historyY->setLabelFormat(QStringLiteral("%.0f"));
    m_historyY->setLabelsFont(ArialPixels(10));
    chart->addAxis(m_historyX, Qt::AlignBottom);
    chart->addAxis(m_historyY, Qt::AlignLeft);
    m_history->attachAxis(m_historyX);
    m_history->attachAxis(m_historyY);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 6, 4, 2);
    layout->addWidget(caption);
    layout->addWidget(History_Chart, 1);
    return page;
}

QWidget* TfrmWeight::buildBmi()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsBMI"));
    imgBMI = new TBmiPicture(page);

    auto* indexCaption = NewCaption(QStringLiteral("Your Body Mass Index:"), page);
    lblBMI = new QLabel(page);
    lblBMI->setObjectName(QStringLiteral("lblBMI"));
    lblBMI->setFont(ArialPixels(28, true));
    lblBMI->setStyleSheet(QStringLiteral("color: #434450;"));
    lblCategory = new QLabel(QStringLiteral("> "), page);
    lblCategory->setObjectName(QStringLiteral("lblCategory"));
    lblCategory->setFont(ArialPixels(14, true));
    auto* heightCaption = NewCaption(QStringLiteral("Your Height"), page);
    ui_height = new QSpinBox(page);
    ui_height->setObjectName(QStringLiteral("ui_height"));
    // The height box keeps values from 55 to 255 whatever the units, and setValue in openDate
    // clamps a stored height into that range.
    ui_height->setRange(55, 255);
    ui_height->setButtonSymbols(QAbstractSpinBox::NoButtons);
    ui_height->setAlignment(Qt::AlignRight);
    ui_height->setFixedWidth(56);
    lblHeightUnit = new QLabel(page);
    lblHeightUnit->setObjectName(QStringLiteral("lblHeightUnit"));
    btnBMI = new QPushButton(QStringLiteral("Calculate"), page);
    btnBMI->setObjectName(QStringLiteral("btnBMI"));

    auto* heightRow = new QHBoxLayout;
    heightRow->addWidget(ui_height);
    heightRow->addWidget(lblHeightUnit);
    heightRow->addStretch(1);

    auto* legend = new QGridLayout;
    legend->setHorizontalSpacing(6);
    legend->setVerticalSpacing(2);
    // Each band's bmi is used only to pick its swatch colour through BmiBandColour. The rows
    // follow array order, with the swatch in column 0 and the text in column 1.
    const struct {
        double bmi;
        const char* text;
    } bands[] = {{17, "under weight"}, {22, "normal weight"}, {27, "over weight"}, {35, "obese"}};
    int row = 0;
    for (const auto& band : bands) {
        auto* swatch = new QLabel(page);
        swatch->setFixedSize(12, 12);
        swatch->setStyleSheet(QStringLiteral("background: %1; border: 1px solid #808080;")
                                  .arg(BmiBandColour(band.bmi).name()));
        legend->addWidget(swatch, row, 0);
        legend->addWidget(new QLabel(QString::fromLatin1(band.text), page), row, 1);
        ++row;
    }

    auto* side = new QVBoxLayout;
    side->setSpacing(4);
    side->addWidget(indexCaption);
    auto* indexRow = new QHBoxLayout;
    indexRow->addWidget(lblBMI);
    indexRow->addWidget(lblCategory, 1);
    side->addLayout(indexRow);
    side->addSpacing(6);
    side->addWidget(heightCaption);
    side->addLayout(heightRow);
    side->addWidget(btnBMI, 0, Qt::AlignLeft);
    side->addStretch(1);
    side->addLayout(legend);

    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 2);
    layout->addWidget(imgBMI, 3);
    layout->addSpacing(8);
    layout->addLayout(side, 2);
    return page;
}

// Without a config the units code falls back to "I", so the unit labels and the plan and index
// calculations still have a system.
QString TfrmWeight::measureUnits() const
{
    return m_config ? m_config->Measure_Units : QStringLiteral("I");
}

QString TfrmWeight::YearTableCell(int row, int column) const
{
    return m_log.YearTable().cell(row, column);
}

// OpenMonthFile runs only while no month file is open, that is, on the first day shown. The save
// comes before openDate so the boxes' values go to the day being left, not to the new one.
void TfrmWeight::ShowDay(const QDate& day)
{
    if (!m_log.MonthFileOpen())
        m_log.OpenMonthFile(day);
    // A day that could not be written stays on screen.
    if (m_log.Opened() && !saveDay())
        return;
    openDate(day);
}

// Everything between setting and clearing m_loading refills the boxes without triggering a save.
// The plan length in ui_days is not reset, so it carries over from day to day. Without a config
// the height box shows 72.
void TfrmWeight::openDate(const QDate& day)
{
    m_loading = true;
    m_log.OpenDate(day);
    const QString weightUnit = Units::WeightUnit(measureUnits());
    lblWeightUnit->setText(weightUnit);
    lblGoalUnit->setText(weightUnit);
    lblHeightUnit->setText(Units::LengthUnit(measureUnits()));
    lblDate->setText(FormatDate(QStringLiteral("dddddd"), day));
    ui_goal->setValue(m_log.Goal());
    ui_weight->setValue(m_log.Weight());
    ui_height->setValue(m_config ? m_config->Height : 72);
    drawHistory();
    m_loading = false;
}

// The height is copied into the config before the change check, so it is kept even when the weight
// and goal are unchanged. The message object decides the result: CloseView passes loud so a
// failure is reported again, and lblSaveClick passes force so it writes even unchanged values.
bool TfrmWeight::saveDay(bool force, bool loud)
{
    if (!m_log.Opened())
        return true;
    if (m_config)
        m_config->Height = ui_height->value();
    if (!force && !m_log.Changed(ui_weight->value(), ui_goal->value()))
        return true;
    const SaveReport report = m_log.SaveDay(ui_weight->value(), ui_goal->value());
    drawHistory();
    if (m_dataChanged)
        m_dataChanged();
    return m_messages.Show(report, force || loud);
}

// The weight range starts at today's weight, so that weight stays on the axis even with no
// projection, and only projection points widen it. For example, weight 180 with a projection from
// 180 down to 170 gives an axis from 170 to 180. With no level points the date axis spans from now
// to one day later.
void TfrmWeight::planTarget()
{
    if (!m_log.MonthFileOpen())
        return;
    const TargetSeries s =
        PlanTarget(ui_weight->value(), ui_goal->value(), ui_days->value(), Clock::now());
    QList<QPointF> level;
    QList<QPointF> projection;
    double low = ui_weight->value();
    double high = ui_weight->value();
    for (const DatePoint& p : s.level)
        level.append({ChartDay(p.x), p.y});
    for (const DatePoint& p : s.projection) {
        projection.append({ChartDay(p.x), p.y});
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    m_targetLevel->replace(level);
    m_targetUpper->replace(projection);
    const double from = level.isEmpty() ? ChartDay(Clock::now()) : level.first().x();
    const double to = level.isEmpty() ? from + 1 : level.last().x();
    SetDateAxis(m_targetX, from, to);
    SetValueAxis(m_targetY, low, high);
}

// When PlanText gives no first line, lblPlan1 keeps its previous text; lblPlan2 is replaced on
// every call.
void TfrmWeight::planText()
{
    if (!m_log.MonthFileOpen())
        return;
    const PlanLines lines =
        PlanText(ui_weight->value(), ui_goal->value(), ui_days->value(), measureUnits());
    if (lines.first)
        lblPlan1->setText(*lines.first);
    lblPlan2->setText(lines.calories);
}

// With no weights the axes cover the whole year and 100 to 200. Otherwise the first and last
// points are taken as the earliest and latest, so History is relied on to be in date order. The
// year is the open day's, or this year's while no day is open.
void TfrmWeight::drawHistory()
{
    QList<QPointF> points;
    for (const DatePoint& p : m_log.History())
        points.append({ChartDay(p.x), p.y});
    m_history->replace(points);
    const int year = m_log.OpenDay().isValid() ? m_log.OpenDay().year() : Clock::today().year();
    double from = ChartDay(QDate(year, 1, 1));
    double to = ChartDay(QDate(year, 12, 31));
    double low = 100;
    double high = 200;
    if (!points.isEmpty()) {
        // The span of the weights, a few days either side, within the year.
        from = std::max(from, points.first().x() - 3);
        to = std::min(to, points.last().x() + 3);
        const auto [mn, mx] =
            std::minmax_element(points.begin(), points.end(),
                                [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
        low = mn->y();
        high = mx->y();
    }
    SetDateAxis(m_historyX, from, to);
    SetValueAxis(m_historyY, low, high);
}

// A weight of zero or less is neither saved nor planned from, so clearing or typing over the box
// does not store an empty day.
void TfrmWeight::WeightChanged()
{
    if (m_loading || !m_log.Opened())
        return;
    const double weight = ui_weight->value();
    if (weight <= 0)
        return;
    saveDay();
    planTarget();
    planText();
    // When GoalAfterWeight changes the goal, setting ui_goal fires valueChanged, which runs
    // PlanChanged and so saves and replans a second time with the new goal.
    const double goal = GoalAfterWeight(weight, ui_goal->value());
    if (goal != ui_goal->value())
        ui_goal->setValue(goal); // a goal change of its own
}

// Runs when the weight box loses focus or Enter is pressed. saveDay itself does nothing while no
// day is open.
void TfrmWeight::WeightLeft()
{
    if (!m_loading)
        saveDay();
}

void TfrmWeight::PlanChanged()
{
    if (m_loading || !m_log.Opened())
        return;
    saveDay();
    planTarget();
    planText();
}

// Forcing the save writes the day even when nothing changed and shows its message. The "Weight
// Saved" notice appears only when the write succeeded.
void TfrmWeight::lblSaveClick()
{
    if (!m_log.Opened() || ui_weight->value() <= 0)
        return;
    const bool saved = saveDay(true);
    planTarget();
    planText();
    drawHistory();
    PlanChanged();
    if (saved)
        desktop().inform(QStringLiteral("Weight Saved"));
}

// m_loading keeps the setValue(0) from reaching WeightChanged, so the zero is not saved before
// ClearDay removes the day from the log.
void TfrmWeight::lblClearClick()
{
    if (!m_log.Opened())
        return;
    m_loading = true;
    ui_weight->setValue(0);
    m_loading = false;
    m_log.ClearDay();
    if (m_dataChanged)
        m_dataChanged();
}

// On its first call this shows the widgets that buildTarget hid; later calls just redraw.
void TfrmWeight::btnCalculateClick()
{
    lblPlan1->show();
    lblPlan2->show();
    lblTargetWeight->show();
    Target_Chart->show();
    // Drawn once shown, so the axes lay their labels out at the chart's real size.
    planTarget();
    planText();
}

// Uses the current height and weight boxes as they stand, without saving them. When ComputeBMI
// reports failure, the previous arrow and labels stay.
void TfrmWeight::btnBMIClick()
{
    const BmiResult r = ComputeBMI(ui_height->value(), ui_weight->value(), measureUnits());
    if (!r.ok)
        return;
    imgBMI->SetArrow(r.arrowLeft, r.arrowTop);
    lblBMI->setText(QString::number(r.bmi));
    lblCategory->setText(r.categoryText);
}

// Returns false when the day could not be written, after showing the message again because of
// loud.
bool TfrmWeight::CloseView()
{
    return saveDay(false, true);
}

} // namespace fitness
