/*
 * Declares the exercise view, a QWidget that also serves as a TViewPage and keeps a TExerciseLog
 * and a TActivityList with the controls that edit them. Four builder methods create the parts of
 * the page, and pgExercise is the tab widget that holds them. The public event methods are the
 * handlers for those controls. ShownDay collects what the controls currently show into an
 * ExerciseDay. A caller can register a change callback through SetDataChanged.
 */
#pragma once

#include "fitness/ViewPage.h"
#include "fitness/body/ExerciseLog.h"
#include "fitness/body/widgets/BodyWidgets.h"

#include <QWidget>
#include <functional>

class QBarCategoryAxis;
class QBarSet;
class QChartView;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QValueAxis;

namespace fitness
{

class TLinkLabel;

// The exercise view: the day's workout, the activities done, the calories of the last days
// and the distance totals.
class TfrmExercise : public QWidget, public TViewPage
{
    Q_OBJECT
  public:
    // configDir: the user's activity list; programConfigDir: the shipped one.
    TfrmExercise(const QString& exerciseDir, const QString& configDir,
                 const QString& programConfigDir, QWidget* parent = nullptr);

    // TViewPage
    void ShowDay(const QDate& day) override;
    // Returns 0 while no log is open, so a caller can tell "nothing loaded" apart from a real
    // year; otherwise the year of the log's open day.
    int LoadedYear() const override { return m_log.Opened() ? m_log.OpenDay().year() : 0; }
    QString YearTableCell(int row, int column) const override;
    bool CloseView() override;

    // The callable is moved into m_dataChanged, replacing any earlier one; an empty std::function
    // may be passed.
    void SetDataChanged(std::function<void()> changed) { m_dataChanged = std::move(changed); }

    // Read-only views of the log and activity list; the references stay valid as long as this
    // widget does.
    const TExerciseLog& Log() const { return m_log; }
    const TActivityList& Activities() const { return m_activities; }
    // The day as the controls hold it.
    ExerciseDay ShownDay() const;

    // Events.
    void TimeChanged();
    void IntensityChanged();
    void CaloriesChanged();
    void ActivityClicked();
    void lblEstimateClick();
    void NoteLeft();
    void lblSaveClick();
    void lblClearClick();
    void lblClearActivitiesClick();
    void lblAddClick();
    void lblDeleteClick();
    void PageChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildLog();
    QWidget* buildActivities();
    QWidget* buildCalories();
    QWidget* buildCardio();
    void fillActivities(const QStringList& checked);
    QStringList checkedActivities() const;
    void openDate(const QDate& day);
    void refresh();
    void estimate();
    // Both flags default to false, so a plain saveDay() call is the non-forced, non-loud form.
    bool saveDay(bool force = false, bool loud = false);
    void drawWeek();
    void totals();

    TExerciseLog m_log;
    TActivityList m_activities;
    QString m_configDir;
    TSaveMessages m_messages;
    std::function<void()> m_dataChanged;
    bool m_loading = false;
    bool m_shownOnce = false;

    QLabel* lblDate;
    QTabWidget* pgExercise;
    QSpinBox* ui_hours;
    QSpinBox* ui_minutes;
    QSpinBox* ui_calories;
    TLinkLabel* lblEstimate;
    QWidget* pnlEstimate;
    QSlider* tbIntensity;
    QLabel* lblIntensity;
    QLabel* lblStep;
    TLinkLabel* lblDone;
    QWidget* pnlNotes;
    QPlainTextEdit* ui_notes;
    QDoubleSpinBox* ui_run;
    QDoubleSpinBox* ui_bike;
    QSpinBox* ui_swim;
    QSpinBox* ui_climb;
    TLinkLabel* lblSave;
    TLinkLabel* lblClear;
    QLineEdit* ui_workout;
    QListWidget* clbActivities;
    TLinkLabel* lblClearActivities;
    TLinkLabel* lblAdd;
    TLinkLabel* lblDelete;
    // The chart view and the bar set and axes below are kept as members so the week chart can be
    // redrawn in place rather than rebuilt.
    QChartView* Week_Chart;
    QBarSet* m_weekBars;
    QBarCategoryAxis* m_weekX;
    QValueAxis* m_weekY;
    QTableWidget* grdCalories;
    QTableWidget* grdDistance;
};

} // namespace fitness
