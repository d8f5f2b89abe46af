#pragma once

#include "planner/PlannerSession.h"
#include "planner/tracker/TimeTracker.h"
#include "planner/tracker/TrackerNote.h"

#include <QTableWidget>
#include <QWidget>

class QBarSet;
class QChartView;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace taldrin
{

class PageRegistry;
class TrackTimer;

// The day grid: a click (also on the cell already selected) or an arrow key makes a slot
// cell the selected one, and every such selection is told. Row 0 holds the days' hours and
// is not selectable; column c - 1 shows view column c.
class TDayGrid : public QTableWidget
{
    Q_OBJECT
  public:
    explicit TDayGrid(QWidget* parent);

  Q_SIGNALS:
    void SlotSelected(int column, int slot);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Select(int row, int column);
};

// The time tracker page: a month of half-hour slots of the selected project, marked by
// clicks and by the stop-watch, with the day's note, its figures and the weekday chart
// ("Chart" shows the grid, "Graph" the chart). It follows the session: every project
// selection and date change opens that project's data folder on that date.
class TfrmTimeTrack : public QWidget, public PlannerPage
{
    Q_OBJECT
  public:
    TfrmTimeTrack(PlannerSession& session, QWidget* parent);
    ~TfrmTimeTrack() override;
    // Its place: the project area's time tracker page.
    static void Register(PageRegistry& registry);

    // Writes what is open, then shows the data folder's month of the date.
    void OpenDay(const QString& dataDir, const QDate& day);
    void SaveTracker();
    void btnChartClick();
    void btnGraphClick();
    void StartTracking();
    void PauseTracking();
    void StopTracking();
    void btnTimerClick();
    // The slot cell (view column 1 .. 33, slot 1 .. 48) became the selected cell.
    void Sleep_ChartSelectCell(int column, int slot);
    void NoteExit();

    TimeTracker& Tracker() { return m_tracker; }
    TrackTimer& Timer() { return *m_timer; }
    TDayGrid* SleepChart() const { return Sleep_Chart; }
    QTableWidget* DateChart() const { return Date_Chart; }
    QTableWidget* TimeChart() const { return Time_Chart; }
    QPlainTextEdit* Note() const { return m_note; }
    QLabel* Label(const char* name) const;
    QDateEdit* FromDate() const { return From_Date; }
    QDateEdit* ToDate() const { return To_date; }
    QLineEdit* TimeTotal() const { return Time_Total; }
    QPushButton* TimerButton() const { return btnTimer; }
    QStackedWidget* Views() const { return m_views; }
    QBarSet* WeekdayBars() const { return m_bars; }
    QChartView* WeekChart() const { return Week_chart; }

    // What it follows.
    void ProjectSelected(const QString& project) override;
    void DateChanged(const QDate& day) override;
    void SaveEverything() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* BuildGridView();
    QWidget* BuildChartView();
    void BuildMonthView();
    void ShowColumn(int column);
    void SwitchNote(const QDate& day);
    void ShowRangeTotal();
    void MarkNow();
    void Report(const QStringList& messages);

    PlannerSession& m_session;
    TimeTracker m_tracker;
    TrackerNote m_noteFile;
    TrackTimer* m_timer;
    QString m_dataDir;
    bool m_pickersSet = false;

    QStackedWidget* m_views;
    QTableWidget* Date_Chart;
    QTableWidget* Time_Chart;
    TDayGrid* Sleep_Chart;
    QLabel* Time_Label;
    QLabel* Sleep_Label;
    QLabel* Sleep_7;
    QPushButton* btnTimer;
    QLabel* TimeTrack_Label;
    QLabel* Day_note_label;
    QPlainTextEdit* m_note;
    QDateEdit* From_Date;
    QDateEdit* To_date;
    QLineEdit* Time_Total;
    QLabel* Label_Range;
    QChartView* Week_chart;
    QBarSet* m_bars;
};

} // namespace taldrin
