#pragma once

#include <QWidget>

class QLabel;

namespace fitness
{

struct MealFigures;

// The nutrition-facts panel: the day's figures written over a drawn nutrition label.
class TNutritionLabel : public QWidget
{
  public:
    explicit TNutritionLabel(QWidget* parent = nullptr);
    void ShowFigures(const MealFigures& figures);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* value(const char* name, int x, int y, bool bold, Qt::Alignment align = Qt::AlignLeft);

    QLabel* Fact_Calories;
    QLabel* Fact_FatCalories;
    QLabel* Fact_Fat;
    QLabel* Fact_FatP;
    QLabel* Fact_Carbs;
    QLabel* Fact_CarbsP;
    QLabel* Fact_PRo;
    QLabel* Fact_ProP;
};

} // namespace fitness
