/*
 * Builds the time-tracker page: a grid view with a 33-day slot grid, its date header, hour labels,
 * a stop-watch, a day-note memo and a range total, and a chart view of weekday averages, chosen by
 * the Chart and Graph buttons. Clicks and arrow keys on the slot grid go through TDayGrid::Select
 * to Sleep_ChartSelectCell, which toggles the slot in the TimeTracker, redraws its column and
 * moves the note to that day. The delegates paint from lambdas that read the tracker, so a
 * viewport update is enough to show a new view or selection. The session's timing signals drive a
 * TrackTimer whose MarkDue marks the current slot through MarkNow.
 */
#include "planner/tracker/widgets/TfrmTimeTrack.h"

#include "foundation/Clock.h"
#include "foundation/DateFormat.h"
#include "foundation/widgets/EditorText.h"
#include "planner/PageRegistry.h"
#include "planner/ProjectFolders.h"
#include "planner/tracker/TimeSlots.h"
#include "planner/tracker/TrackTimer.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QValueAxis>
#include <QVBoxLayout>
#include <functional>

namespace taldrin
{

namespace
{

// The width and heights here set both the cell sizes and the fixed widget sizes in BuildGridView,
// so the three tables stay level only while they are changed together.
constexpr int kColumnWidth = 24;
constexpr int kSlotHeight = 10;
constexpr int kHoursRowHeight = 16;
constexpr int kDateRowHeight = 14;
constexpr int kHourLabelWidth = 52;

// A marked slot cell holds one blank, as the grid has always kept it.
const QString kMarked = QStringLiteral(" ");

// Turns a table into a plain fixed grid without headers, scroll bars, editing, selection or focus;
// a minimum section size of 1 keeps the 10-pixel slot rows from being held at the header's default
// minimum.
void MakeFixedTable(QTableWidget* table)
{
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFrameShape(QFrame::NoFrame);
    table->setShowGrid(false);
    table->horizontalHeader()->setMinimumSectionSize(1);
    table->verticalHeader()->setMinimumSectionSize(1);
    table->setFocusPolicy(Qt::NoFocus);
}

// The day grid's cells: odd columns shaded, marks as one bar per run, a silver line before
// today and every Monday, a dark line between 23:59 and 00:00.
class SlotDelegate : public QStyledItemDelegate
{
  public:
    // columnDate maps a 1-based view column to its date; the page passes the tracker's ColumnDate,
    // so the today and Monday lines follow the view after each rebuild.
    SlotDelegate(std::function<QDate(int)> columnDate, QObject* parent)
        : QStyledItemDelegate(parent), m_columnDate(std::move(columnDate))
    {
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        // Model columns are 0-based and view columns 1-based: model column 0 is view column 1,
        // which is odd and so shaded.
        const int column = index.column() + 1;
        p->save();
        // Row 0 holds the day's hours text and is painted as a grey header cell, never as a slot.
        if (index.row() == 0) {
            p->fillRect(r, QColor(0xF0, 0xF0, 0xF0));
            p->setPen(QColor(0x30, 0x30, 0x30));
            QFont f = option.font;
            f.setPixelSize(9);
            p->setFont(f);
            p->drawText(r, Qt::AlignCenter, index.data().toString());
            p->restore();
            return;
        }
        p->fillRect(r, column % 2 ? QColor(0xF7, 0xF7, 0xF7) : QColor(Qt::white));
        // The fill reaches one pixel above and below the cell, so marked slots in adjacent rows
        // overlap and read as one bar.
        if (index.data().toString() == kMarked)
            p->fillRect(r.adjusted(0, -1, 0, 1), QColor(0x91, 0xC8, 0xFF));
        const QDate day = m_columnDate(column);
        // Clock::today() is read at every paint, so the today line moves on its own at the next
        // repaint after midnight.
        if (day == Clock::today() || day.dayOfWeek() == Qt::Monday) {
            p->setPen(QColor(0xC0, 0xC0, 0xC0));
            p->drawLine(r.topLeft(), r.bottomLeft());
        }
        // This line sits at the bottom edge of slot row 8 in every column, whatever the view's
        // dates.
        if (index.row() == 8) {
            p->setPen(QColor(0x00, 0x40, 0x80));
            p->drawLine(r.bottomLeft(), r.bottomRight());
        }
        // Only the slot grid takes focus, so this dotted frame marks its current cell after a
        // click or an arrow key.
        if (option.state & QStyle::State_HasFocus) {
            p->setPen(QPen(QColor(0x40, 0x40, 0x40), 1, Qt::DotLine));
            p->drawRect(r.adjusted(0, 0, -1, -1));
        }
        p->restore();
    }

  private:
    std::function<QDate(int)> m_columnDate;
};

// The date header: light blue cells, the selected date's column between two red lines.
class DateDelegate : public QStyledItemDelegate
{
  public:
    // selectedColumn is called at every paint, so after SetSelectedDate a viewport update is
    // enough to move the red lines.
    DateDelegate(std::function<int()> selectedColumn, QObject* parent)
        : QStyledItemDelegate(parent), m_selectedColumn(std::move(selectedColumn))
    {
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        p->save();
        // Filling one pixel past the cell on each side leaves no light seams between header cells,
        // since the table draws no grid.
        p->fillRect(r.adjusted(-1, -1, 1, 1), QColor(0xCC, 0xE4, 0xFF));
        p->setPen(QColor(0x20, 0x20, 0x20));
        QFont f = option.font;
        f.setPixelSize(9);
        p->setFont(f);
        p->drawText(r.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                    index.data().toString());
        // ColumnOf gives 0 for a date outside the view while this side is 1 .. 33, so then no
        // column gets the red lines.
        if (index.column() + 1 == m_selectedColumn()) {
            p->fillRect(QRect(r.left(), r.top(), 2, r.height()), Qt::red);
            p->fillRect(QRect(r.right() - 1, r.top(), 2, r.height()), Qt::red);
        }
        p->restore();
    }

  private:
    std::function<int()> m_selectedColumn;
};

// Plain text keeps the label texts from being taken as rich text; the object name is what Label()
// looks up.
QLabel* NamedLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// ---- the day grid ------------------------------------------------------------------------

TDayGrid::TDayGrid(QWidget* parent) : QTableWidget(1 + kSlotsPerDay, kViewColumns, parent)
{
    // Focus is turned back on after MakeFixedTable so the grid receives arrow keys and keeps a
    // current cell.
    MakeFixedTable(this);
    setFocusPolicy(Qt::StrongFocus);
}

void TDayGrid::Select(int row, int column)
{
    // Row 0 (the hours row) and anything outside the 33 columns are ignored; every accepted call
    // emits, so selecting the same cell again toggles it again.
    if (row < 1 || row > kSlotsPerDay || column < 0 || column >= kViewColumns)
        return;
    setCurrentCell(row, column);
    // The signal carries the view column and the row as the slot: model cell row 5, column 0
    // becomes column 1, slot 5.
    Q_EMIT SlotSelected(column + 1, row);
}

void TDayGrid::mousePressEvent(QMouseEvent* event)
{
    // The base handler is never called, so the table's own selection does not run; focus is taken
    // here and the current cell is set only through Select.
    setFocus(Qt::MouseFocusReason);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid())
        Select(index.row(), index.column());
    event->accept();
}

// Quick clicks arrive as a double click: each press is one more selection, so none is lost.
void TDayGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void TDayGrid::keyPressEvent(QKeyEvent* event)
{
    // With no current cell a move starts from row 1, column 0: a first Down selects row 2, a first
    // Right model column 1.
    int row = currentRow() < 1 ? 1 : currentRow();
    int column = currentColumn() < 0 ? 0 : currentColumn();
    // Each arrow step that stays inside the grid selects, and so toggles, the slot it lands on;
    // other keys go to the table unchanged.
    switch (event->key()) {
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    case Qt::Key_Left:
        --column;
        break;
    case Qt::Key_Right:
        ++column;
        break;
    default:
        QTableWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // At the edge the selection stays where it is: nothing is selected anew.
    if (row >= 1 && row <= kSlotsPerDay && column >= 0 && column < kViewColumns)
        Select(row, column);
}

// ---- the page ----------------------------------------------------------------------------

TfrmTimeTrack::TfrmTimeTrack(PlannerSession& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_timer(new TrackTimer(this))
{
    setObjectName(QStringLiteral("frmTimeTrack"));
    m_session.AddPage(*this, *this);

    auto* btnChart = new QPushButton(QStringLiteral("Chart"), this);
    btnChart->setObjectName(QStringLiteral("btnChart"));
    auto* btnGraph = new QPushButton(QStringLiteral("Graph"), this);
    btnGraph->setObjectName(QStringLiteral("btnGraph"));
    connect(btnChart, &QPushButton::clicked, this, [this] { btnChartClick(); });
    connect(btnGraph, &QPushButton::clicked, this, [this] { btnGraphClick(); });
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addWidget(btnChart);
    bar->addWidget(btnGraph);
    bar->addStretch(1);

    // Page 0 is the grid view and page 1 the chart view; OpenDay and the Chart and Graph handlers
    // rely on these indexes.
    m_views = new QStackedWidget(this);
    m_views->setObjectName(QStringLiteral("trackerViews"));
    m_views->addWidget(BuildGridView());
    m_views->addWidget(BuildChartView());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(m_views, 1);

    // The session's timing signals and the page's own button drive the same TrackTimer through
    // these handlers.
    connect(&m_session, &PlannerSession::TimingStarted, this, [this] { StartTracking(); });
    connect(&m_session, &PlannerSession::TimingPaused, this, [this] { PauseTracking(); });
    connect(&m_session, &PlannerSession::TimingStopped, this, [this] { StopTracking(); });
    // Every tick rewrites the stop-watch text; MarkDue comes at most once per tick and marks the
    // slot of the current time.
    connect(m_timer, &TrackTimer::Counted, this,
            [this](qint64 seconds) { TimeTrack_Label->setText(StopWatchText(seconds)); });
    connect(m_timer, &TrackTimer::MarkDue, this, [this] { MarkNow(); });
}

TfrmTimeTrack::~TfrmTimeTrack() = default;

void TfrmTimeTrack::Register(PageRegistry& registry)
{
    // Each call of the factory builds a new page for the session and parent it is given.
    registry.Register(PlannerPageSlot::TimeTracker, [](PlannerSession& session, QWidget* parent) {
        return new TfrmTimeTrack(session, parent);
    });
}

QWidget* TfrmTimeTrack::BuildGridView()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsGrid"));

    // Three header rows per column, filled by BuildMonthView: weekday, month and day of month.
    Date_Chart = new QTableWidget(3, kViewColumns, page);
    Date_Chart->setObjectName(QStringLiteral("Date_Chart"));
    MakeFixedTable(Date_Chart);
    Date_Chart->setItemDelegate(new DateDelegate(
        [this] { return m_tracker.ColumnOf(m_tracker.SelectedDate()); }, Date_Chart));

    Sleep_Chart = new TDayGrid(page);
    Sleep_Chart->setObjectName(QStringLiteral("Sleep_Chart"));
    Sleep_Chart->setItemDelegate(
        new SlotDelegate([this](int column) { return m_tracker.ColumnDate(column); }, Sleep_Chart));
    connect(Sleep_Chart, &TDayGrid::SlotSelected, this,
            [this](int column, int slot) { Sleep_ChartSelectCell(column, slot); });

    // One label row per hour, each two slots high, so the label column needs half as many rows as
    // there are slots, plus its header row.
    Time_Chart = new QTableWidget(1 + kSlotsPerDay / 2, 1, page);
    Time_Chart->setObjectName(QStringLiteral("Time_Chart"));
    MakeFixedTable(Time_Chart);
    Time_Chart->setStyleSheet(QStringLiteral("QTableWidget { background: #F0F0F0; }"));
    Time_Chart->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Time Spent")));
    const QStringList hours = HourLabels();
    for (int i = 0; i < hours.size(); ++i) {
        auto* item = new QTableWidgetItem(hours.at(i));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Time_Chart->setItem(1 + i, 0, item);
        Time_Chart->setRowHeight(1 + i, 2 * kSlotHeight);
    }
    // The header row spans the date header and the hours row, 3 × 14 + 16 = 58 pixels, so the
    // first hour label starts level with slot row 1.
    Time_Chart->setRowHeight(0, 3 * kDateRowHeight + kHoursRowHeight);
    Time_Chart->setColumnWidth(0, kHourLabelWidth);
    Time_Chart->item(0, 0)->setTextAlignment(Qt::AlignCenter);
    QFont small = Time_Chart->font();
    small.setPixelSize(10);
    Time_Chart->setFont(small);

    for (int c = 0; c < kViewColumns; ++c) {
        Date_Chart->setColumnWidth(c, kColumnWidth);
        Sleep_Chart->setColumnWidth(c, kColumnWidth);
    }
    for (int r = 0; r < 3; ++r)
        Date_Chart->setRowHeight(r, kDateRowHeight);
    Sleep_Chart->setRowHeight(0, kHoursRowHeight);
    for (int r = 1; r <= kSlotsPerDay; ++r)
        Sleep_Chart->setRowHeight(r, kSlotHeight);
    // 33 columns of 24 pixels give 792 pixels; fixed sizes keep the date header and the slot grid
    // from stretching out of step.
    const int gridWidth = kViewColumns * kColumnWidth;
    Date_Chart->setFixedSize(gridWidth, 3 * kDateRowHeight);
    Sleep_Chart->setFixedSize(gridWidth, kHoursRowHeight + kSlotsPerDay * kSlotHeight);
    // The label column is exactly as tall as the date header and the slot grid stacked: 42 + 16 +
    // 10 per slot.
    Time_Chart->setFixedSize(kHourLabelWidth,
                             3 * kDateRowHeight + kHoursRowHeight + kSlotsPerDay * kSlotHeight);

    Time_Label = NamedLabel(QStringLiteral("Time_Label"), QString(), page);
    Sleep_Label = NamedLabel(QStringLiteral("Sleep_Label"),
                             QStringLiteral("Click on a cell to log time, or start the timer"), page);
    Sleep_7 = NamedLabel(QStringLiteral("Sleep_7"), QString(), page);
    QFont bold = Sleep_Label->font();
    bold.setBold(true);
    Sleep_Label->setFont(bold);

    btnTimer = new QPushButton(QStringLiteral("Start Timer"), page);
    btnTimer->setObjectName(QStringLiteral("btnTimer"));
    connect(btnTimer, &QPushButton::clicked, this, [this] { btnTimerClick(); });
    TimeTrack_Label = NamedLabel(QStringLiteral("TimeTrack_Label"), StopWatchText(0), page);
    TimeTrack_Label->hide();
    Day_note_label = NamedLabel(QStringLiteral("Day_note_label"), QStringLiteral("Activity Notes"), page);
    m_note = new QPlainTextEdit(page);
    m_note->setObjectName(QStringLiteral("Note"));
    // Focus leaving the memo writes its note through eventFilter and NoteExit.
    m_note->installEventFilter(this);

    auto* logged = new QGroupBox(QStringLiteral("Time Logged"), page);
    logged->setObjectName(QStringLiteral("grpTimeLogged"));
    From_Date = new QDateEdit(logged);
    From_Date->setObjectName(QStringLiteral("From_Date"));
    To_date = new QDateEdit(logged);
    To_date->setObjectName(QStringLiteral("To_date"));
    // Each date is set before its dateChanged connection, so building the page computes no total;
    // the first OpenDay then moves both pickers to the opened day.
    for (QDateEdit* picker : {From_Date, To_date}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("MMM d, yyyy"));
        picker->setDate(Clock::today());
        // Either picker's change recomputes the total; a From date after the To date gives 0
        // hours.
        connect(picker, &QDateEdit::dateChanged, this, [this] { ShowRangeTotal(); });
    }
    Time_Total = new QLineEdit(logged);
    Time_Total->setObjectName(QStringLiteral("Time_Total"));
    Time_Total->setReadOnly(true);
    auto* form = new QFormLayout(logged);
    form->addRow(QStringLiteral("From"), From_Date);
    form->addRow(QStringLiteral("To"), To_date);
    form->addRow(QStringLiteral("Time Total ="), Time_Total);

    auto* gridColumn = new QVBoxLayout;
    gridColumn->setSpacing(0);
    gridColumn->addWidget(Date_Chart);
    gridColumn->addWidget(Sleep_Chart);
    auto* grid = new QHBoxLayout;
    grid->setSpacing(0);
    grid->addWidget(Time_Chart, 0, Qt::AlignTop);
    grid->addLayout(gridColumn);
    auto* status = new QHBoxLayout;
    status->setSpacing(12);
    status->addWidget(Time_Label);
    status->addWidget(Sleep_Label);
    status->addWidget(Sleep_7);
    status->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addLayout(grid);
    left->addLayout(status);
    left->addStretch(1);

    auto* timerRow = new QHBoxLayout;
    timerRow->addWidget(btnTimer);
    timerRow->addWidget(TimeTrack_Label, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(timerRow);
    right->addWidget(Day_note_label);
    right->addWidget(m_note, 1);
    right->addWidget(logged);

    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(8);
    layout->addLayout(left);
    layout->addLayout(right, 1);
    return page;
}

QWidget* TfrmTimeTrack::BuildChartView()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsChart"));
    auto* caption = NamedLabel(QStringLiteral("lblWeekdayCaption"), QStringLiteral("Time Per Weekday"), page);
    QFont f = caption->font();
    f.setPointSize(f.pointSize() + 3);
    f.setBold(true);
    caption->setFont(f);
    auto* average = NamedLabel(QStringLiteral("lblAverageCaption"), QStringLiteral("30 Day Averrage"), page);
    Label_Range = NamedLabel(QStringLiteral("Label_Range"), QString(), page);

    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(2, 2, 2, 2));
    // The bar set holds the seven weekday averages, Monday first to match the category axis;
    // btnGraphClick refills it.
    m_bars = new QBarSet(QString());
    auto* series = new QBarSeries;
    series->setObjectName(QStringLiteral("weekdaySeries"));
    series->append(m_bars);
    chart->addSeries(series);
    auto* days = new QBarCategoryAxis;
    days->append({QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
                  QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat"),
                  QStringLiteral("Sun")});
    auto* hours = new QValueAxis;
    hours->setTitleText(QStringLiteral("Hours of Sleep"));
    hours->setLabelFormat(QStringLiteral("%.1f"));
    chart->addAxis(days, Qt::AlignBottom);
    chart->addAxis(hours, Qt::AlignLeft);
    series->attachAxis(days);
    series->attachAxis(hours);
    Week_chart = new QChartView(chart, page);
    Week_chart->setObjectName(QStringLiteral("Week_chart"));
    Week_chart->setRenderHint(QPainter::Antialiasing);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(caption);
    layout->addWidget(average);
    layout->addWidget(Label_Range);
    layout->addWidget(Week_chart, 1);
    return page;
}

// Finds a label by the object name NamedLabel gave it; null when no child has that name.
QLabel* TfrmTimeTrack::Label(const char* name) const
{
    return findChild<QLabel*>(QLatin1String(name));
}

// ---- opening and showing -----------------------------------------------------------------

void TfrmTimeTrack::ProjectSelected(const QString& project)
{
    // No project means an empty data folder; OpenDay then opens nothing in the tracker and the
    // note path becomes empty.
    m_dataDir = project.isEmpty() ? QString() : m_session.Folders(project).DataDir();
    // A date the session shows is used; without one the page opens on today.
    OpenDay(m_dataDir, m_session.ShownDate().isValid() ? m_session.ShownDate() : Clock::today());
}

void TfrmTimeTrack::DateChanged(const QDate& day)
{
    // Without a data folder a date change is ignored and the view stays as it is.
    if (!m_dataDir.isEmpty())
        OpenDay(m_dataDir, day);
}

void TfrmTimeTrack::SaveEverything()
{
    // The memo is written first, then the year tables, each reporting its own failures.
    NoteExit();
    SaveTracker();
}

void TfrmTimeTrack::Report(const QStringList& messages)
{
    // Each message becomes one session report; an empty list reports nothing.
    for (const QString& message : messages)
        m_session.Report(message);
}

void TfrmTimeTrack::OpenDay(const QString& dataDir, const QDate& day)
{
    // An invalid date changes nothing, not even a save.
    if (!day.isValid())
        return;
    // Changed year tables are written and their failures reported before the folder or the date
    // moves.
    Report(m_tracker.SaveTracker());
    // m_dataDir must be set before SwitchNote, which builds the new note path from it; the old
    // note is still saved to the path TrackerNote stored.
    m_dataDir = dataDir;
    m_tracker.SetSelectedDate(day);
    SwitchNote(day);
    Report(m_tracker.OpenDay(dataDir, day));
    // The pickers follow only the first opened day; later days leave the user's chosen range
    // alone.
    if (!m_pickersSet) {
        m_pickersSet = true;
        From_Date->setDate(day);
        To_date->setDate(day);
    }
    Time_Label->setText(QString());
    Sleep_Label->setText(QStringLiteral("Click on a cell to log time, or start the timer"));
    Sleep_7->setText(QString());
    BuildMonthView();
    ShowRangeTotal();
    // When the chart view is showing, it is redrawn for the new selected date.
    if (m_views->currentIndex() == 1)
        btnGraphClick();
}

void TfrmTimeTrack::SaveTracker()
{
    Report(m_tracker.SaveTracker());
}

void TfrmTimeTrack::BuildMonthView()
{
    // clearContents deletes every item, so an unmarked slot has no item until ShowColumn finds it
    // marked.
    Sleep_Chart->clearContents();
    Date_Chart->clearContents();
    for (int c = 1; c <= kViewColumns; ++c) {
        const QDate day = m_tracker.ColumnDate(c);
        // The three header texts come from DateFormat's format strings, one per header row.
        const QString texts[3] = {FormatDate(QStringLiteral("ddd"), day),
                                  FormatDate(QStringLiteral("mmm"), day),
                                  FormatDate(QStringLiteral("d"), day)};
        for (int r = 0; r < 3; ++r)
            Date_Chart->setItem(r, c - 1, new QTableWidgetItem(texts[r]));
        ShowColumn(c);
    }
}

void TfrmTimeTrack::ShowColumn(int column)
{
    const QDate day = m_tracker.ColumnDate(column);
    // Row 0 shows the hours cell as the file holds it, so a day never touched stays blank rather
    // than showing 0.0.
    Sleep_Chart->setItem(0, column - 1, new QTableWidgetItem(m_tracker.HoursCell(day)));
    for (int s = 1; s <= kSlotsPerDay; ++s) {
        const bool marked = m_tracker.IsMarked(day, s);
        QTableWidgetItem* item = Sleep_Chart->item(s, column - 1);
        // Items are made only for marked slots; an existing item of an unmarked slot is emptied
        // rather than removed, which the delegate paints as unmarked.
        if (!item && !marked)
            continue;
        if (!item) {
            item = new QTableWidgetItem;
            Sleep_Chart->setItem(s, column - 1, item);
        }
        item->setText(marked ? kMarked : QString());
    }
}

void TfrmTimeTrack::ShowRangeTotal()
{
    Time_Total->setText(HoursLabelText(m_tracker.RangeTotal(From_Date->date(), To_date->date())));
}

// ---- the slot toggle ---------------------------------------------------------------------

void TfrmTimeTrack::Sleep_ChartSelectCell(int column, int slot)
{
    // Toggle writes the year file itself; its messages are reported even when the toggle was
    // refused, as for a year whose file could not be read.
    const TimeTracker::Change change = m_tracker.Toggle(column, slot);
    Report(change.messages);
    if (!change.done)
        return;
    // The toggled day becomes the selected date, so the red lines, the labels and the note follow
    // the last clicked column.
    const QDate day = change.day;
    m_tracker.SetSelectedDate(day);
    ShowColumn(column);
    Time_Label->setText(TimeLabelText(day));
    Sleep_7->setText(AverageLabelText(m_tracker.ThirtyDayAverage(day)));
    ShowRangeTotal();
    Sleep_Label->setText(HoursLabelText(change.hours));
    // The tooltip is SlotHint's text for the slot just toggled.
    Sleep_Chart->setToolTip(SlotHint(slot));
    // The note switches after the toggle is shown; if the old note cannot be written, the memo
    // keeps it while the toggle still stands.
    SwitchNote(day);
    // Both viewports repaint because the red lines come from the selected date, which no item
    // change in the date header would redraw.
    Sleep_Chart->viewport()->update();
    Date_Chart->viewport()->update();
}

// ---- the note ----------------------------------------------------------------------------

void TfrmTimeTrack::SwitchNote(const QDate& day)
{
    // No data folder gives an empty path; otherwise the day's note file name is added to the data
    // folder.
    const QString path = m_dataDir.isEmpty() ? QString() : m_dataDir + TrackerNoteFileName(day);
    // The same non-empty note does nothing and keeps unsaved memo edits; an empty path always goes
    // on to Switch, which returns no lines and so empties the memo.
    if (path == m_noteFile.Path() && !path.isEmpty())
        return;
    QString message;
    const std::optional<QStringList> lines = m_noteFile.Switch(
        path, day, EditorText::lines(m_note), m_note->document()->isModified(), &message);
    if (!lines) {
        // The memo keeps the note that could not be written, under its own date.
        m_session.Report(message);
        return;
    }
    // Clearing the modified flag after loading keeps a note that was only shown from being written
    // back at the next focus-out.
    EditorText::setLines(m_note, *lines);
    m_note->document()->setModified(false);
    Day_note_label->setText(path.isEmpty() ? QStringLiteral("Activity Notes") : NoteLabelText(day));
}

void TfrmTimeTrack::NoteExit()
{
    QString message;
    // The flag is cleared only when the write worked or was not needed, so a failed note is tried
    // again at the next focus-out, switch or save.
    if (m_noteFile.Save(EditorText::lines(m_note), m_note->document()->isModified(), &message))
        m_note->document()->setModified(false);
    else
        m_session.Report(message);
}

bool TfrmTimeTrack::eventFilter(QObject* watched, QEvent* event)
{
    // Returning the base result lets the memo still receive its focus-out as usual.
    if (watched == m_note && event->type() == QEvent::FocusOut)
        NoteExit();
    return QWidget::eventFilter(watched, event);
}

// ---- views -------------------------------------------------------------------------------

void TfrmTimeTrack::btnChartClick()
{
    m_views->setCurrentIndex(0);
}

void TfrmTimeTrack::btnGraphClick()
{
    m_views->setCurrentIndex(1);
    // Without a selected date the chart is computed for today.
    const QDate day = m_tracker.SelectedDate().isValid() ? m_tracker.SelectedDate() : Clock::today();
    Label_Range->setText(ChartRangeText(day));
    const std::array<double, 7> averages = m_tracker.WeekdayAverages(day);
    // The old values are dropped before the new ones go in, Monday to Sunday as WeekdayAverages
    // orders them.
    m_bars->remove(0, m_bars->count());
    double top = 0;
    for (double v : averages) {
        m_bars->append(v);
        top = std::max(top, v);
    }
    if (auto* axis = qobject_cast<QValueAxis*>(Week_chart->chart()->axes(Qt::Vertical).value(0)))
        axis->setRange(0, top > 0 ? top * 1.1 : 1);
}

// ---- the stop-watch ----------------------------------------------------------------------

void TfrmTimeTrack::StartTracking()
{
    // The stop-watch label is shown here and stays shown after a stop; only the button goes back.
    m_timer->StartTracking();
    btnTimer->setText(QStringLiteral("Stop timer"));
    btnTimer->setStyleSheet(QStringLiteral("color: red;"));
    TimeTrack_Label->show();
}

void TfrmTimeTrack::PauseTracking()
{
    // A pause leaves the button text as it is.
    m_timer->PauseTracking();
}

void TfrmTimeTrack::StopTracking()
{
    m_timer->StopTracking();
    btnTimer->setText(QStringLiteral("Start timer"));
    btnTimer->setStyleSheet(QString());
}

void TfrmTimeTrack::btnTimerClick()
{
    // After a pause Running() is false, so a click starts the timer again; whether the count
    // resumes depends on the keep-count toggle the pause flipped.
    if (m_timer->Running())
        StopTracking();
    else
        StartTracking();
}

void TfrmTimeTrack::MarkNow()
{
    // The stop-watch marks the slot of the real current time, which may fall on a day outside the
    // view or in another year.
    const TimeTracker::Change change = m_tracker.MarkNow(Clock::now());
    Report(change.messages);
    if (!change.done)
        return;
    // A day outside the view has column 0 and is not redrawn here.
    if (const int column = m_tracker.ColumnOf(change.day))
        ShowColumn(column);
    // The hours label belongs to the selected day, so a mark on another day leaves it alone.
    if (change.day == m_tracker.SelectedDate())
        Sleep_Label->setText(HoursLabelText(change.hours));
    Sleep_Chart->viewport()->update();
}

} // namespace taldrin
