#pragma once

#include "fitness/body/BodyFiles.h"
#include "foundation/GridTable.h"
#include "foundation/IniFile.h"
#include "foundation/YearTable.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <memory>
#include <optional>

namespace fitness
{

struct DatePoint {
    QDateTime x;
    double y = 0;
    bool operator==(const DatePoint&) const = default;
};

// The target chart: the level of today's weight and the projected weights, one point a day.
struct TargetSeries {
    QList<DatePoint> level;
    QList<DatePoint> projection;
};
TargetSeries PlanTarget(double weight, double goal, int days, const QDateTime& now);

// The plan sentences. `first` is empty when the goal is reached: the first line then keeps
// what it showed.
struct PlanLines {
    std::optional<QString> first;
    QString calories;
};
PlanLines PlanText(double weight, double goal, int days, const QString& measureUnits);

// The index from the height and weight boxes, and the arrow's place on the BMI picture.
struct BmiResult {
    bool ok = false; // false: the figures gave no index (nothing is shown)
    int bmi = 0;
    QString category;     // "Ideal weight", ..., or empty
    QString categoryText; // "> " + category
    int arrowTop = 0;
    int arrowLeft = 0;
};
BmiResult ComputeBMI(double height, double weight, const QString& measureUnits);

// A typed weight pulls the goal up to five below it.
double GoalAfterWeight(double weight, double goal);

// The weight view's records: the year table of the open date's year (column 1 the weight)
// and the month file holding the goal, both in WeightDir.
class TWeightLog
{
  public:
    explicit TWeightLog(QString weightDir);

    static constexpr int kColumns = 10;
    static constexpr double kDefaultGoal = 150;

    // The month file named after the day; it stays the one for the whole run.
    void OpenMonthFile(const QDate& day);
    bool MonthFileOpen() const { return m_month != nullptr; }
    QString MonthFilePath() const;

    // Loads the goal and the year of the day. Writes nothing.
    void OpenDate(const QDate& day);
    bool Opened() const { return m_opened; }
    QDate OpenDay() const { return m_day; }
    // As read by OpenDate (or last saved).
    double Goal() const { return m_goal; }
    double Weight() const { return m_weight; }

    const GridTable& YearTable() const { return m_table; }
    QString YearFilePath() const;
    // The weights of the open year, one point a day that has one.
    QList<DatePoint> History() const;

    // Writes the weight and the goal of the open day to the month file and the year file.
    // Only after OpenDate.
    SaveReport SaveDay(double weight, double goal);
    // The day's weight becomes 0 (written with the next save).
    void ClearDay();
    // Whether these figures differ from what the open day holds on disk.
    bool Changed(double weight, double goal) const;

    // The weight cell's text for a weight box value.
    static QString WeightText(double weight);

  private:
    QString m_dir;
    std::unique_ptr<IniFile> m_month;
    GridTable m_table;
    YearTable::FileState m_state = YearTable::FileState::Missing;
    QDate m_day;
    bool m_opened = false;
    bool m_cleared = false;
    double m_goal = kDefaultGoal;
    double m_weight = 0;
};

} // namespace fitness
