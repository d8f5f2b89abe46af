#pragma once

#include "fitness/food/FoodResults.h"
#include "fitness/food/MealDay.h"

#include <QDialog>
#include <functional>
#include <optional>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTableView;
class QTimer;
class QToolButton;

namespace fitness
{

// "USDA - Food Database": finds a food in the food table by name or group, scales it to a
// number of servings and hands it to the diary; also adds, edits and deletes foods.
class TfrmUSDA : public QDialog
{
    Q_OBJECT
  public:
    static constexpr int kSearchDelayMs = 2000;
    static constexpr int kReadyDelayMs = 1000;
    // The "Add Food" dialog; tests answer it themselves.
    using AddFoodDialog = std::function<std::optional<NewFood>()>;

    explicit TfrmUSDA(QWidget* parent = nullptr);
    ~TfrmUSDA() override;

    void SetKeyword(const QString& keyword);
    void SearchByName(const QString& keyword);
    void SearchByGroup(int position);
    void ShowAmounts();
    void SetAddFoodDialog(AddFoodDialog dialog) { m_addFood = std::move(dialog); }

    // Timer handlers.
    void SearchTimerTimer();
    void ReadyTimerTimer();
    // Controls.
    void GroupClick(int position);
    void DBGrid2CellClick(int row);
    void DBGrid2DblClick(int row);
    void trackChange(int position);
    void btnEatClick();
    void InsertClick();
    void DeleteClick();
    void EditClick();
    void PostClick();

    bool Chosen() const { return m_chosen; }
    bool Ready() const { return m_ready; }
    double Servings() const { return m_servings; }
    MealLine Result() const { return m_result; }
    TFoodResults& Results() { return *m_results; }
    QTimer* SearchTimer() const { return m_searchTimer; }

  protected:
    void done(int result) override;

  private:
    void searchTextChanged();
    void setReadOnlyGrid();
    void report(const std::exception& e);
    int currentRow() const;

    TFoodResults* m_results;
    AddFoodDialog m_addFood;
    bool m_chosen = false;
    bool m_ready = false;
    double m_servings = 1;
    MealLine m_result;

    QLineEdit* Search_Keyword;
    QToolButton* Search_button;
    QListWidget* Group;
    QTableView* DBGrid2;
    QWidget* DBNavigator1;
    QDoubleSpinBox* multiple;
    QLabel* lblServing;
    QLabel* lblFoodName;
    QLabel* grams_label;
    QLabel* Calories_Label;
    QPushButton* btnEat;
    QSlider* track;
    QTimer* m_searchTimer;
    QTimer* m_readyTimer;
};

} // namespace fitness
