#pragma once

#include "fitness/ViewPage.h"
#include "fitness/food/MealDay.h"

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QBarSet;
class QChart;
class QChartView;
class QLabel;
class QLineEdit;
class QLineSeries;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QValueAxis;
class QBarCategoryAxis;

namespace fitness
{

class TGridView;
class TLinkLabel;
class TNutritionLabel;

// The diet diary: four meal tables of the day, the day totals, the nutrition facts with the
// energy sources, and the calorie history of the year.
class TfrmEat : public QWidget, public TViewPage
{
    Q_OBJECT
  public:
    // Opens a picker modally and hands back the chosen line; nullopt when none was chosen.
    using FoodPicker = std::function<std::optional<MealLine>(const QString& keyword)>;
    using FridgePicker =
        std::function<std::optional<MealLine>(const QString& search, bool runSearch)>;

    enum Page { BreakfastPage, LunchPage, DinnerPage, SnackPage, TotalPage, TodayPage, HistoryPage };

    TfrmEat(const QString& foodDir, QWidget* parent = nullptr);
    ~TfrmEat() override;

    // TViewPage: saves the open day when it has unsaved changes, then loads the day.
    void ShowDay(const QDate& day) override;
    int LoadedYear() const override { return m_day.Loaded() ? m_day.Date().year() : 0; }
    QString YearTableCell(int row, int column) const override;
    bool CloseView() override;

    // The real pickers are the food database and fridge dialogs; tests put their own.
    void SetFoodPicker(FoodPicker picker) { m_foodPicker = std::move(picker); }
    void SetFridgePicker(FridgePicker picker) { m_fridgePicker = std::move(picker); }

    void LoadMealDay();
    bool SaveMealDay();
    void RecalcMealDay();
    void DrawHistoryGraph(int days);
    void PickFromFoodDatabase(const QString& keyword, bool insertAtTop);
    void PickFromFridge(bool runSearch);

    // Row buttons, food box and pages.
    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void btnEditClick();
    void btnSaveClick();
    void btFridge_SearchClick();
    void Label3Click();
    void pgChange(int page);

    TMealDay& Day() { return m_day; }
    TGridView* MealGrid(int meal) const { return m_meals[meal]; }
    QTabWidget* Pages() const { return pg; }
    QChart* HistoryChart() const;
    QList<qreal> EnergyBars() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildMealPage(int meal);
    QWidget* buildTotalPage();
    QWidget* buildTodayPage();
    QWidget* buildHistoryPage();
    QWidget* buildSide();
    int shownMeal() const;
    void showTables();
    void showFigures(const MealFigures& figures);
    void syncFromGrids();
    void reportErrors(const QStringList& errors);
    void updateMarkers();
    std::optional<MealLine> runFoodDatabase(const QString& keyword);
    std::optional<MealLine> runFridge(const QString& search, bool runSearch);

    QString m_foodDir;
    TMealDay m_day;
    QDate m_shownDate;
    FoodPicker m_foodPicker;
    FridgePicker m_fridgePicker;
    bool m_switching = false;

    QLabel* lblDate;
    QTabWidget* pg;
    std::array<TGridView*, 4> m_meals{};
    std::array<QLabel*, 4> m_mealLabels{};
    TGridView* Total_Chart;
    TGridView* Sum_Chart;
    QWidget* m_side;
    QWidget* pnlHands;
    QWidget* Fridge_Panel;
    QLineEdit* Fridge_Search;
    QPushButton* btFridge_Search;
    QToolButton* Image1;
    TLinkLabel* Label3;
    TNutritionLabel* m_facts;
    QChartView* Pie_Chart7;
    QBarSet* m_energySet;
    QChartView* History_Graph;
    QLineSeries* m_averageSeries;
    QLineSeries* m_daySeries;
    QValueAxis* m_daysAxis;
    QValueAxis* m_caloriesAxis;
    QRadioButton* History_View7;
    QRadioButton* History_View30;
    QRadioButton* History_ViewYear;
};

} // namespace fitness
