#pragma once

#include "fitness/ViewPage.h"
#include "fitness/body/WeightLog.h"
#include "fitness/body/widgets/BodyWidgets.h"

#include <QWidget>
#include <functional>

class QAreaSeries;
class QCategoryAxis;
class QChartView;
class QDoubleSpinBox;
class QLabel;
class QLineSeries;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QValueAxis;

namespace fitness
{

class TBmiPicture;
class TConfig;
class TLinkLabel;

// The weight view: today's weight, the goal and the plan to reach it, the year's history
// and the body-mass index.
class TfrmWeight : public QWidget, public TViewPage
{
    Q_OBJECT
  public:
    // config may be missing (its file could not be made): the units are then pounds and
    // inches and the height is not kept.
    TfrmWeight(const QString& weightDir, TConfig* config, QWidget* parent = nullptr);

    // TViewPage
    void ShowDay(const QDate& day) override;
    int LoadedYear() const override { return m_log.Opened() ? m_log.OpenDay().year() : 0; }
    QString YearTableCell(int row, int column) const override;
    bool CloseView() override;

    // Run after each save, so the month grid redraws its markers.
    void SetDataChanged(std::function<void()> changed) { m_dataChanged = std::move(changed); }

    const TWeightLog& Log() const { return m_log; }
    TBmiPicture* BmiPicture() const { return imgBMI; }

    // Events.
    void WeightChanged();
    void WeightLeft();
    void PlanChanged();
    void lblSaveClick();
    void lblClearClick();
    void btnCalculateClick();
    void btnBMIClick();

  private:
    QWidget* buildTarget();
    QWidget* buildHistory();
    QWidget* buildBmi();
    QString measureUnits() const;
    // Writes the open day when the boxes differ from it (always when forced); false when a
    // file could not be written (the message has been shown; when loud, even if it was shown
    // before).
    bool saveDay(bool force = false, bool loud = false);
    void planTarget();
    void planText();
    void drawHistory();
    void openDate(const QDate& day);

    TWeightLog m_log;
    TConfig* m_config;
    TSaveMessages m_messages;
    std::function<void()> m_dataChanged;
    bool m_loading = false;

    QLabel* lblDate;
    QDoubleSpinBox* ui_weight;
    QLabel* lblWeightUnit;
    TLinkLabel* lblSave;
    TLinkLabel* lblClear;
    QTabWidget* pgWeight;
    QSpinBox* ui_days;
    QDoubleSpinBox* ui_goal;
    QLabel* lblGoalUnit;
    QPushButton* btnCalculate;
    QLabel* lblPlan1;
    QLabel* lblPlan2;
    QLabel* lblTargetWeight;
    QChartView* Target_Chart;
    QLineSeries* m_targetLevel;
    QLineSeries* m_targetUpper;
    QAreaSeries* m_targetArea;
    QCategoryAxis* m_targetX;
    QValueAxis* m_targetY;
    QChartView* History_Chart;
    QLineSeries* m_history;
    QCategoryAxis* m_historyX;
    QValueAxis* m_historyY;
    TBmiPicture* imgBMI;
    QLabel* lblBMI;
    QLabel* lblCategory;
    QSpinBox* ui_height;
    QLabel* lblHeightUnit;
    QPushButton* btnBMI;
};

} // namespace fitness
