#pragma once

#include "fitness/food/FoodResults.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace fitness
{

// "Add Food": the values of a new food for the food table.
class TfrmAddFood : public QDialog
{
    Q_OBJECT
  public:
    explicit TfrmAddFood(QWidget* parent = nullptr);
    NewFood Values() const;

  private:
    QSpinBox* number(const char* name);

    QLineEdit* Foodname;
    QComboBox* Group;
    QLineEdit* amount;
    QSpinBox* Weight;
    QSpinBox* Calories;
    QSpinBox* Carbs;
    QSpinBox* Protein;
    QSpinBox* Fat;
};

} // namespace fitness
