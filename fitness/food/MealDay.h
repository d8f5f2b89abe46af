#pragma once

#include "foundation/GridTable.h"

#include <QDate>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <array>

namespace fitness
{

// A food line handed to a meal by a picker.
struct MealLine {
    QString name;
    QString calories;
    QString carbs;
    QString protein;
    QString fat;
    QStringList cells() const { return {name, calories, carbs, protein, fat}; }
};

// What RecalcMealDay gives the diary's pages to show.
struct MealFigures {
    std::array<QString, 4> mealLabels;   // "Breakfast: 300 Calories or 30% of Day Total ..."
    std::array<qint64, 4> mealCalories{};
    std::array<int, 4> energyBars{};     // each meal's whole percent of the day's calories
    QString factCalories;
    QString factFatCalories;
    QString factFat;
    QString factCarbs;
    QString factProtein;
    QString factFatPercent;
    QString factCarbsPercent;
    QString factProteinPercent;
};

// The history graph's two series: the year average and the day calories, points labelled
// 1, 2, ... from the shown day back into the past.
struct HistoryGraph {
    qint64 average = 0;
    QList<QPointF> averagePoints;
    QList<QPointF> dayPoints;
};

// The diet diary of one day: four meal tables, the day totals, the calorie sources and the
// year history, each a grid table file in FoodDir. Nothing else reads or writes them.
class TMealDay
{
  public:
    enum Table { Breakfast, Lunch, Dinner, Snack, Total, Sum, History, TableCount };
    static constexpr int kMealRows = 25;
    static constexpr int kColumns = 5;
    // Energy per gram: carbohydrate and protein 4 kcal, fat 9 kcal.
    static constexpr int kCarbKcal = 4;
    static constexpr int kProteinKcal = 4;
    static constexpr int kFatKcal = 9;

    explicit TMealDay(QString foodDir);

    static QString MealName(int meal); // "Breakfast" .. "Snack"
    static QString TableName(int table); // the name in its file name ("Treat" for both totals)
    static QStringList MealHeader();
    static QString PercentText(double part, double whole);

    // "Y2012M6D19-Breakfast.txt" in FoodDir; the history: "2012History.txt".
    QString MealFileName(const QDate& day, int table) const;
    QString HistoryFileName(int year) const;

    // Loads the day's tables and the history of its year; missing files leave their table
    // empty but for its header. Returns the files that exist but could not be read: they are
    // shown empty and never written over.
    QStringList LoadMealDay(const QDate& day);
    // Writes every table of the day; returns an error per file that could not be written
    // (naming the file). Clears the unsaved-changes flag when everything was written.
    QStringList SaveMealDay();
    MealFigures RecalcMealDay();
    HistoryGraph DrawHistoryGraph(int days) const;

    // A picked food: inserted as row 1 (the lines below move down, the table grows) or put
    // over the given row.
    void PutPick(int meal, const MealLine& line, bool insertAtTop, int row);
    // Empties the five cells of the row (row 1 when the header is given); nothing moves.
    void DeleteLine(int meal, int row);
    // The row buttons; return the new current row.
    int MoveLineUp(int meal, int row);
    int MoveLineDown(int meal, int row);

    GridTable& table(int t) { return m_tables[t]; }
    const GridTable& table(int t) const { return m_tables[t]; }
    const QDate& Date() const { return m_date; }
    bool Loaded() const { return m_loaded; }
    bool Unsaved() const { return m_unsaved; }
    void SetUnsaved(bool unsaved) { m_unsaved = unsaved; }
    // The first line of the breakfast table whose food name is empty, after loading.
    int FirstFreeBreakfastRow() const { return m_firstFreeBreakfast; }

  private:
    QString pathOf(int table) const;
    void setHeader(int table);

    QString m_foodDir;
    QDate m_date;
    bool m_loaded = false;
    bool m_unsaved = false;
    int m_firstFreeBreakfast = 1;
    std::array<GridTable, TableCount> m_tables;
    QStringList m_unreadable; // paths never to write over
};

} // namespace fitness
