/*
 * The exercise page has four tabs: the day's log form, an activity check list, a seven-day
 * calories bar chart with average figures, and a table of distance totals. All of it reads from
 * and writes to m_log, which holds one open day. ShowDay writes the shown day and then opens the
 * new one. openDate fills the controls with m_loading set, so their change signals do not write
 * back. After that, every edit goes through refresh, which rebuilds the workout text, writes the
 * day when it differs from disk, and redraws the week. Save failures are reported through
 * m_messages. Activity names come from m_activities; the list is written to configDir when a name
 * is added or removed.
 */
#include "fitness/body/widgets/FrmExercise.h"

#include "fitness/widgets/LinkLabel.h"
#include "foundation/Clock.h"
#include "foundation/DateFormat.h"
#include "foundation/Desktop.h"
#include "foundation/widgets/EditorText.h"
#include "foundation/widgets/StripedCell.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace fitness
{

namespace
{

// The width of each cell in the activity list's grid. fillActivities makes each item 2 pixels
// narrower so it fits inside its cell.
constexpr int kActivityWidth = 136;

QSpinBox* wholeBox(const QString& name, int max, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, max);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(64);
    return box;
}

QTableWidget* figuresTable(const QString& name, int rows, QWidget* parent)
{
    // A read-only table with four columns and no headers. The fixed height fits the rows at 24
    // pixels each plus 2 for the frame; for example, 3 rows give 74.
    auto* table = new QTableWidget(rows, 4, parent);
    table->setObjectName(name);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setItemDelegate(new StripedCellDelegate(table));
    table->setFont(ArialPixels(13));
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->setDefaultSectionSize(24);
    table->setFixedHeight(rows * 24 + 2);
    table->setShowGrid(true);
    return table;
}

void showFigures(QTableWidget* table, const QList<QStringList>& rows)
{
    // Cells beyond the table's rows or columns are dropped. Row 0 and column 0 are bold because
    // they act as headings.
    for (int r = 0; r < rows.size() && r < table->rowCount(); ++r) {
        for (int c = 0; c < rows.at(r).size() && c < table->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(rows.at(r).at(c));
            if (r == 0 || c == 0) {
                QFont f = table->font();
                f.setBold(true);
                item->setFont(f);
            }
            table->setItem(r, c, item);
        }
    }
}

} // namespace

TfrmExercise::TfrmExercise(const QString& exerciseDir, const QString& configDir,
                           const QString& programConfigDir, QWidget* parent)
    : QWidget(parent), m_log(exerciseDir), m_configDir(configDir)
{
    SetUpBodyPage(this, QStringLiteral("frmExercise"));

    lblDate = NewHeading(this);
    lblDate->setText(QStringLiteral("My Workout"));
    // Building the tabs creates every control the rest of the constructor and the slots use, so
    // this must come before the loading and the connects.
    pgExercise = NewPageTabs(QStringLiteral("pgExercise"),
                             {{buildLog(), QStringLiteral("Log")},
                              {buildActivities(), QStringLiteral("Activities")},
                              {buildCalories(), QStringLiteral("Calories")},
                              {buildCardio(), QStringLiteral("Cardio")}},
                             this);

    QVBoxLayout* layout = NewPageColumn(this);
    layout->addWidget(lblDate);
    layout->addWidget(pgExercise, 1);

    // The activity names are loaded and the list is filled with nothing checked before any day is
    // opened. openDate only checks items that are already in the list.
    m_activities.Load(configDir, programConfigDir);
    fillActivities({});

    // The signals are connected only after the controls are filled, so the initial values do not
    // call refresh or write anything.
    connect(ui_hours, &QSpinBox::valueChanged, this, &TfrmExercise::TimeChanged);
    connect(ui_minutes, &QSpinBox::valueChanged, this, &TfrmExercise::TimeChanged);
    connect(tbIntensity, &QSlider::valueChanged, this, &TfrmExercise::IntensityChanged);
    connect(ui_calories, &QSpinBox::valueChanged, this, &TfrmExercise::CaloriesChanged);
    connect(clbActivities, &QListWidget::itemChanged, this, &TfrmExercise::ActivityClicked);
    connect(lblEstimate, &TLinkLabel::clicked, this, &TfrmExercise::lblEstimateClick);
    connect(lblDone, &TLinkLabel::clicked, this, &TfrmExercise::lblEstimateClick);
    connect(lblSave, &TLinkLabel::clicked, this, &TfrmExercise::lblSaveClick);
    connect(lblClear, &TLinkLabel::clicked, this, &TfrmExercise::lblClearClick);
    connect(lblClearActivities, &TLinkLabel::clicked, this, &TfrmExercise::lblClearActivitiesClick);
    connect(lblAdd, &TLinkLabel::clicked, this, &TfrmExercise::lblAddClick);
    connect(lblDelete, &TLinkLabel::clicked, this, &TfrmExercise::lblDeleteClick);
    connect(pgExercise, &QTabWidget::currentChanged, this, &TfrmExercise::PageChanged);
    // Notes are written when the box loses focus, through eventFilter and NoteLeft, not on every
    // keystroke.
    ui_notes->installEventFilter(this);
}

QWidget* TfrmExercise::buildLog()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsLog"));

    // The hours box also tops out at 59.
    ui_hours = wholeBox(QStringLiteral("ui_hours"), 59, page);
    ui_minutes = wholeBox(QStringLiteral("ui_minutes"), 59, page);
    ui_minutes->setSingleStep(5);
    // The calories box is capped at kMaxCalories and is wider to fit the larger numbers.
    ui_calories = wholeBox(QStringLiteral("ui_calories"), kMaxCalories, page);
    ui_calories->setFixedWidth(76);
    lblEstimate = NewLink(QStringLiteral("Estimate"), QStringLiteral("lblEstimate"), page);
    lblEstimate->setToolTip(QStringLiteral("Estimate the calories from time and intensity"));

    auto* time = new QGridLayout;
    time->setHorizontalSpacing(6);
    time->setVerticalSpacing(4);
    time->addWidget(NewCaption(QStringLiteral("Workout Time"), page), 0, 0, 1, 4);
    time->addWidget(new QLabel(QStringLiteral("Hours"), page), 1, 0);
    time->addWidget(ui_hours, 1, 1);
    time->addWidget(new QLabel(QStringLiteral("Minutes"), page), 1, 2);
    time->addWidget(ui_minutes, 1, 3);
    time->addWidget(NewCaption(QStringLiteral("Calories Burned"), page), 2, 0, 1, 4);
    auto* caloriesRow = new QHBoxLayout;
    caloriesRow->addWidget(ui_calories);
    caloriesRow->addWidget(new QLabel(QStringLiteral("during workout"), page));
    caloriesRow->addSpacing(8);
    caloriesRow->addWidget(lblEstimate);
    caloriesRow->addStretch(1);
    time->addLayout(caloriesRow, 3, 0, 1, 5);
    time->setColumnStretch(4, 1);

    pnlEstimate = new QWidget(page);
    pnlEstimate->setObjectName(QStringLiteral("pnlEstimate"));
    pnlEstimate->setStyleSheet(
        QStringLiteral("#pnlEstimate { background: #F4F9FD; border: 1px solid #C8D8E8; }"));
    tbIntensity = new QSlider(Qt::Horizontal, pnlEstimate);
    tbIntensity->setObjectName(QStringLiteral("tbIntensity"));
    tbIntensity->setRange(0, kMaxIntensity);
    tbIntensity->setTickPosition(QSlider::TicksBelow);
    tbIntensity->setPageStep(1);
    lblIntensity = new QLabel(QStringLiteral("Workout Intensity: "), pnlEstimate);
    lblIntensity->setObjectName(QStringLiteral("lblIntensity"));
    lblIntensity->setFont(ArialPixels(12, true));
    lblStep = new QLabel(StepLine(0), pnlEstimate);
    lblStep->setObjectName(QStringLiteral("lblStep"));
    lblDone = NewLink(QStringLiteral("done"), QStringLiteral("lblDone"), pnlEstimate);
    auto* sliderRow = new QHBoxLayout;
    sliderRow->addWidget(new QLabel(QStringLiteral("Easy"), pnlEstimate));
    sliderRow->addWidget(tbIntensity, 1);
    sliderRow->addWidget(new QLabel(QStringLiteral("Very Hard"), pnlEstimate));
    auto* estimateLayout = new QVBoxLayout(pnlEstimate);
    estimateLayout->setContentsMargins(8, 6, 8, 6);
    estimateLayout->addWidget(lblIntensity);
    estimateLayout->addLayout(sliderRow);
    estimateLayout->addWidget(lblStep);
    estimateLayout->addWidget(lblDone, 0, Qt::AlignRight);
    estimateLayout->addStretch(1);
    // The estimate panel starts hidden. lblEstimateClick swaps it with the notes panel, and
    // estimate() only acts while it is visible.
    pnlEstimate->hide();

    pnlNotes = new QWidget(page);
    ui_notes = new QPlainTextEdit(pnlNotes);
    ui_notes->setObjectName(QStringLiteral("ui_notes"));
    ui_notes->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: #FFFFE8; border: 1px solid #E6E2C0; }"));
    auto* notesLayout = new QVBoxLayout(pnlNotes);
    notesLayout->setContentsMargins(0, 0, 0, 0);
    notesLayout->setSpacing(2);
    notesLayout->addWidget(NewCaption(QStringLiteral("Workout Notes"), pnlNotes));
    notesLayout->addWidget(ui_notes, 1);

    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    left->addLayout(time);
    left->addWidget(pnlEstimate, 1);
    left->addWidget(pnlNotes, 1);

    ui_run = new QDoubleSpinBox(page);
    ui_run->setObjectName(QStringLiteral("ui_run"));
    ui_bike = new QDoubleSpinBox(page);
    ui_bike->setObjectName(QStringLiteral("ui_bike"));
    for (QDoubleSpinBox* box : {ui_run, ui_bike}) {
        box->setDecimals(1);
        box->setRange(0, 10000);
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(70);
    }
    // Swim and climb take whole numbers up to a million, while run and bike keep one decimal.
    ui_swim = wholeBox(QStringLiteral("ui_swim"), 1000000, page);
    ui_climb = wholeBox(QStringLiteral("ui_climb"), 1000000, page);
    ui_swim->setFixedWidth(70);
    ui_climb->setFixedWidth(70);
    lblSave = NewLink(QStringLiteral("save"), QStringLiteral("lblSave"), page);
    lblClear = NewLink(QStringLiteral("clear"), QStringLiteral("lblClear"), page);
    lblSave->setToolTip(QStringLiteral("Save this day's workout"));
    lblClear->setToolTip(QStringLiteral("Set this day's figures to 0"));

    auto* cardio = new QGridLayout;
    cardio->setHorizontalSpacing(6);
    cardio->setVerticalSpacing(6);
    cardio->addWidget(NewCaption(QStringLiteral("Today's Cardio"), page), 0, 0, 1, 3);
    // Each row gives a label, its box and its unit. The rows are placed from grid row 1, under the
    // caption in row 0.
    const struct {
        const char* label;
        QWidget* box;
        const char* unit;
    } rows[] = {{"Run / Walk", ui_run, "miles"},
                {"Bike", ui_bike, "miles"},
                {"Swim", ui_swim, "feet"},
                {"Climb", ui_climb, "feet"}};
    int r = 1;
    for (const auto& row : rows) {
        cardio->addWidget(new QLabel(QString::fromLatin1(row.label), page), r, 0);
        cardio->addWidget(row.box, r, 1);
        cardio->addWidget(new QLabel(QString::fromLatin1(row.unit), page), r, 2);
        ++r;
    }
    auto* links = new QHBoxLayout;
    links->addStretch(1);
    links->addWidget(lblSave);
    links->addSpacing(10);
    links->addWidget(lblClear);
    auto* right = new QVBoxLayout;
    right->addLayout(cardio);
    right->addStretch(1);
    right->addLayout(links);

    auto* frame = new QWidget(page);
    frame->setObjectName(QStringLiteral("pnlCardio"));
    frame->setStyleSheet(
        QStringLiteral("#pnlCardio { background: #F7F7FA; border: 1px solid #E0E0E8; }"));
    frame->setLayout(right);

    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 6, 4, 4);
    layout->setSpacing(12);
    layout->addLayout(left, 3);
    layout->addWidget(frame, 2);
    return page;
}

QWidget* TfrmExercise::buildActivities()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsActivities"));
    ui_workout = new QLineEdit(page);
    ui_workout->setObjectName(QStringLiteral("ui_workout"));
    clbActivities = new QListWidget(page);
    clbActivities->setObjectName(QStringLiteral("clbActivities"));
    clbActivities->setFlow(QListView::LeftToRight);
    clbActivities->setWrapping(true);
    clbActivities->setResizeMode(QListView::Adjust);
    clbActivities->setFont(ArialPixels(11));
    // Four columns across the page.
    clbActivities->setGridSize(QSize(kActivityWidth, 19));
    auto* hint =
        new QLabel(QStringLiteral("Keep a check list of exercises or sports you practiced "), page);
    hint->setStyleSheet(QStringLiteral("color: #808080;"));
    lblClearActivities =
        NewLink(QStringLiteral("Clear"), QStringLiteral("lblClearActivities"), page);
    lblAdd = NewLink(QStringLiteral("Add"), QStringLiteral("lblAdd"), page);
    lblDelete = NewLink(QStringLiteral("Delete"), QStringLiteral("lblDelete"), page);
    auto* links = new QHBoxLayout;
    links->addWidget(hint, 1);
    links->addWidget(lblClearActivities);
    links->addSpacing(8);
    links->addWidget(lblAdd);
    links->addSpacing(8);
    links->addWidget(lblDelete);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 6, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(ui_workout);
    layout->addWidget(clbActivities, 1);
    layout->addLayout(links);
    return page;
}

QWidget* TfrmExercise::buildCalories()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsCalories"));
    Week_Chart = NewChartView(QStringLiteral("Week_Chart"), page);
    QChart* chart = Week_Chart->chart();
    chart->setTitle(QStringLiteral("Calories burned (7 days)"));
    chart->legend()->hide();
    m_weekBars = new QBarSet(QStringLiteral("Calories"));
    m_weekBars->setColor(QColor(0xFF, 0x75, 0x75));
    m_weekBars->setBorderColor(QColor(0xC0, 0x40, 0x40));
    m_weekBars->setLabelColor(QColor(0x30, 0x30, 0x30));
    auto* series = new QBarSeries;
    series->append(m_weekBars);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    chart->addSeries(series);
    m_weekX = new QBarCategoryAxis;
    m_weekX->setLabelsFont(ArialPixels(10));
    m_weekY = new QValueAxis;
    m_weekY->setLabelFormat(QStringLiteral("%.0f"));
    m_weekY->setLabelsFont(ArialPixels(10));
    chart->addAxis(m_weekX, Qt::AlignBottom);
    chart->addAxis(m_weekY, Qt::AlignLeft);
    series->attachAxis(m_weekX);
    series->attachAxis(m_weekY);

    grdCalories = figuresTable(QStringLiteral("grdCalories"), 3, page);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(Week_Chart, 1);
    layout->addWidget(NewCaption(QStringLiteral("Calories Burned (Average)"), page));
    layout->addWidget(grdCalories);
    return page;
}

QWidget* TfrmExercise::buildCardio()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsCardio"));
    grdDistance = figuresTable(QStringLiteral("grdDistance"), 5, page);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 8, 4, 4);
    layout->setSpacing(6);
    layout->addWidget(NewCaption(QStringLiteral("Cardio / Distance Accomplishments"), page, 15));
    layout->addWidget(
        new QLabel(QStringLiteral("This chart shows your distances upto today"), page));
    layout->addWidget(grdDistance);
    layout->addStretch(1);
    return page;
}

void TfrmExercise::fillActivities(const QStringList& checked)
{
    // Signals are blocked so that rebuilding the list does not fire itemChanged, which would call
    // ActivityClicked and then refresh and a save. The checked state is kept only for the names
    // passed in.
    const QSignalBlocker block(clbActivities);
    clbActivities->clear();
    for (const QString& name : m_activities.Names()) {
        auto* item = new QListWidgetItem(name, clbActivities);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(checked.contains(name) ? Qt::Checked : Qt::Unchecked);
        item->setSizeHint(QSize(kActivityWidth - 2, 19));
        item->setToolTip(name);
    }
}

QString TfrmExercise::YearTableCell(int row, int column) const
{
    return m_log.YearTable().cell(row, column);
}

// Checked names in list order, which is the order of m_activities.Names() used by fillActivities.
QStringList TfrmExercise::checkedActivities() const
{
    QStringList checked;
    for (int i = 0; i < clbActivities->count(); ++i) {
        if (clbActivities->item(i)->checkState() == Qt::Checked)
            checked << clbActivities->item(i)->text();
    }
    return checked;
}

ExerciseDay TfrmExercise::ShownDay() const
{
    ExerciseDay d;
    d.hours = ui_hours->value();
    d.minutes = ui_minutes->value();
    d.intensity = tbIntensity->value();
    d.calories = ui_calories->value();
    // The stored activities are worked out from the checked names, the open day's stored
    // activities and the known names, so a day's entry depends on both what is shown and what
    // m_log holds.
    d.activities =
        ActivitiesToStore(checkedActivities(), m_log.Day().activities, m_activities.Names());
    d.workout = ui_workout->text();
    d.run = ui_run->value();
    d.bike = ui_bike->value();
    d.swim = ui_swim->value();
    d.climb = ui_climb->value();
    return d;
}

void TfrmExercise::ShowDay(const QDate& day)
{
    // The first day is the one the page opens with at start-up; the heading keeps
    // "My Workout" until the main window hands it a day.
    if (m_log.Opened() && !saveDay())
        return; // the day that could not be written stays on screen
    // The heading changes only from the second call on, so the start-up call keeps "My Workout".
    if (m_shownOnce)
        lblDate->setText(FormatDate(QStringLiteral("dddddd"), day));
    m_shownOnce = true;
    // This is reached only when nothing was open yet or the write of the previous day succeeded.
    openDate(day);
}

void TfrmExercise::openDate(const QDate& day)
{
    // setValue and setText emit change signals. m_loading makes refresh, estimate, saveDay and
    // NoteLeft return at once, so filling the controls writes nothing.
    m_loading = true;
    m_log.OpenDate(day);
    const ExerciseDay d = m_log.Day();
    EditorText::setLines(ui_notes, m_log.NoteLines());
    ui_hours->setValue(d.hours);
    ui_minutes->setValue(d.minutes);
    tbIntensity->setValue(d.intensity);
    ui_calories->setValue(d.calories);
    {
        // Each item is checked only if the day lists its name. Stored names that are not in the
        // list are not shown here.
        const QSignalBlocker block(clbActivities);
        for (int i = 0; i < clbActivities->count(); ++i) {
            QListWidgetItem* item = clbActivities->item(i);
            item->setCheckState(d.activities.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
        }
    }
    ui_workout->setText(d.workout);
    ui_run->setValue(d.run);
    ui_bike->setValue(d.bike);
    // The swim and climb boxes are integer spin boxes, so the stored figures are truncated for
    // display.
    ui_swim->setValue(static_cast<int>(d.swim));
    ui_climb->setValue(static_cast<int>(d.climb));
    // The step line is set here directly, because refresh returns early while m_loading is set.
    lblStep->setText(StepLine(d.intensity));
    m_loading = false;
    // These run after m_loading is cleared. They use Clock::today(), not the opened day, so the
    // chart and totals always end at today.
    drawWeek();
    totals();
}

// Returns true when nothing needed writing or the write was clean. force writes even unchanged
// figures and always shows a failure. loud only makes a failure always show, and writes only when
// something changed.
bool TfrmExercise::saveDay(bool force, bool loud)
{
    if (m_loading || !m_log.Opened())
        return true;
    const ExerciseDay day = ShownDay();
    const QStringList note = EditorText::lines(ui_notes);
    if (!force && !m_log.Changed(day, note))
        return true;
    const SaveReport report = m_log.SaveDay(day, note);
    // The callback runs after every write attempt, whether it failed or not, so the calendar
    // markers follow what reached disk.
    if (m_dataChanged)
        m_dataChanged();
    // Without force or loud, a failure that repeats the last one is not shown again.
    return m_messages.Show(report, force || loud);
}

void TfrmExercise::refresh()
{
    if (m_loading)
        return;
    // The intensity label is reset to its fixed text.
    lblIntensity->setText(QStringLiteral("Workout Intensity: "));
    lblStep->setText(StepLine(tbIntensity->value()));
    // The workout line is rebuilt from the checked activities on every edit, replacing whatever
    // was typed in it.
    ui_workout->setText(WorkoutText(checkedActivities()));
    saveDay();
    drawWeek();
}

void TfrmExercise::estimate()
{
    // Only while the estimate panel is shown. The new value fires CaloriesChanged, which calls
    // refresh and writes again.
    if (m_loading || pnlEstimate->isHidden())
        return;
    ui_calories->setValue(Estimate(ui_hours->value(), ui_minutes->value(), tbIntensity->value()));
}

void TfrmExercise::drawWeek()
{
    QStringList labels;
    QList<qreal> values;
    int high = 0;
    // Each bar is labelled "mmm d". The largest value is tracked to size the axis.
    for (const DayBar& bar : m_log.DrawWeek(Clock::today())) {
        labels << FormatDate(QStringLiteral("mmm d"), bar.day);
        values << bar.calories;
        high = std::max(high, bar.calories);
    }
    // The bar set is emptied and refilled in place, so the series stays attached to its axes.
    m_weekBars->remove(0, m_weekBars->count());
    m_weekBars->append(values);
    // The categories are replaced only when the days change, which is normally only when the date
    // has moved on.
    if (m_weekX->categories() != labels) {
        m_weekX->clear();
        m_weekX->append(labels);
    }
    // The axis reaches at least 100, so an empty week still has a scale, and it has 10% headroom.
    // Example: a high of 250 gives 275, a step of 100, a range of 0 .. 300 and 4 ticks.
    SetValueAxis(m_weekY, 0, std::max(high, 100) * 1.1);
}

void TfrmExercise::totals()
{
    const ExerciseTotals t = m_log.Totals(Clock::today());
    showFigures(grdCalories, t.calories);
    showFigures(grdDistance, t.distances);
}

void TfrmExercise::TimeChanged()
{
    // refresh runs first, so the day is written with the new time. estimate then sets the
    // calories, which calls refresh and writes again.
    refresh();
    estimate();
}

void TfrmExercise::IntensityChanged()
{
    refresh();
    estimate();
}

void TfrmExercise::CaloriesChanged()
{
    refresh();
}

void TfrmExercise::ActivityClicked()
{
    refresh();
}

void TfrmExercise::lblEstimateClick()
{
    // The estimate panel flips first. The notes line reads the new state, so the notes are shown
    // exactly when the estimate panel is hidden.
    pnlEstimate->setVisible(pnlEstimate->isHidden());
    pnlNotes->setVisible(pnlEstimate->isHidden());
    // When the time is zero, it becomes one hour. The valueChanged signal then calls TimeChanged,
    // which writes the day and, if the panel has just opened, fills in an estimate.
    if (ui_hours->value() == 0 && ui_minutes->value() == 0)
        ui_hours->setValue(1);
}

void TfrmExercise::NoteLeft()
{
    // Writes only the note lines, and repeat failures stay quiet because the report is not forced.
    if (m_loading || !m_log.Opened())
        return;
    m_messages.Show(m_log.SaveNote(EditorText::lines(ui_notes)));
}

bool TfrmExercise::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_notes && event->type() == QEvent::FocusOut)
        NoteLeft();
    // The event is passed on, not consumed, so the box still handles its own focus change.
    return QWidget::eventFilter(watched, event);
}

void TfrmExercise::lblSaveClick()
{
    // A forced write, so even unchanged figures are written. The confirmation appears only when
    // the report was clean.
    if (saveDay(true))
        desktop().inform(QStringLiteral("Your workout information was saved"));
    drawWeek();
    totals();
}

void TfrmExercise::lblClearClick()
{
    // m_loading stops each setValue from writing separately. A single forced write then follows.
    // Activities, workout text and notes are left as they are.
    m_loading = true;
    for (QSpinBox* box : {ui_hours, ui_minutes, ui_calories, ui_swim, ui_climb})
        box->setValue(0);
    tbIntensity->setValue(0);
    ui_run->setValue(0);
    ui_bike->setValue(0);
    m_loading = false;
    lblSaveClick();
}

void TfrmExercise::lblClearActivitiesClick()
{
    {
        // Unchecking with signals blocked avoids one write per item. The single refresh afterwards
        // writes the day once.
        const QSignalBlocker block(clbActivities);
        for (int i = 0; i < clbActivities->count(); ++i)
            clbActivities->item(i)->setCheckState(Qt::Unchecked);
    }
    refresh();
}

void TfrmExercise::lblAddClick()
{
    // An empty optional means the input box was cancelled, and nothing changes.
    const std::optional<QString> answer =
        desktop().input(QStringLiteral("New Activity Type"), QStringLiteral("Enter Activity Name"),
                        QStringLiteral("Activity"));
    if (!answer)
        return;
    // The checked names are captured before the rebuild, because fillActivities clears the list.
    const QStringList checked = checkedActivities();
    // When Add reports false, the list and the file stay as they were. refresh still runs.
    if (m_activities.Add(*answer)) {
        fillActivities(checked);
        SaveReport report;
        m_activities.Save(m_configDir, report);
        // A failure to write the activity list is always shown.
        m_messages.Show(report, true);
    }
    refresh();
}

void TfrmExercise::lblDeleteClick()
{
    // currentRow is -1 when no item is current.
    const int index = clbActivities->currentRow();
    if (index < 0)
        return;
    const QStringList checked = checkedActivities();
    // The row number serves as the index into m_activities because fillActivities adds the items
    // in the order of its Names().
    m_activities.Remove(index);
    fillActivities(checked);
    SaveReport report;
    m_activities.Save(m_configDir, report);
    m_messages.Show(report, true);
    refresh();
}

// Each tab switch redraws the chart and the totals against today's date.
void TfrmExercise::PageChanged()
{
    drawWeek();
    totals();
}

bool TfrmExercise::CloseView()
{
    // Writes only when something changed, but always shows a failure. The result is false when the
    // write failed.
    return saveDay(false, true);
}

} // namespace fitness
