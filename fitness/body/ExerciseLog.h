#pragma once

#include "fitness/body/BodyFiles.h"
#include "foundation/GridTable.h"
#include "foundation/YearTable.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace fitness
{

// One day of the workout log as its controls hold it.
struct ExerciseDay {
    int hours = 0;
    int minutes = 0;
    int intensity = 0; // slider step 0 .. 10
    int calories = 0;
    QStringList activities; // the checked names, in list order
    QString workout;
    double run = 0;
    double bike = 0;
    double swim = 0;
    double climb = 0;
    bool operator==(const ExerciseDay&) const = default;
};

// The year table's columns.
namespace ExerciseColumn
{
enum {
    Date,
    Hours,
    Minutes,
    Intensity,
    Activities,
    Calories,
    Workout,
    Run,
    Bike,
    Swim,
    Climb,
    Count
};
}

constexpr int kMaxCalories = 10000;
constexpr int kMaxIntensity = 10;

// Calories for the workout time at the intensity step, at most what the calories box holds.
int Estimate(int hours, int minutes, int intensity);
// The line under the intensity slider.
QString StepLine(int intensity);
// The checked activities joined by " and ".
QString WorkoutText(const QStringList& checked);
// The day's activities to store: the checked ones, then those the day holds that the list
// no longer has (deleted from the list or added elsewhere), so no check box can lose them.
QStringList ActivitiesToStore(const QStringList& checked, const QStringList& stored,
                              const QStringList& listed);

// The activity list: the user's file, else the shipped one, else the built-in names.
class TActivityList
{
  public:
    static const QStringList& BuiltIn();

    const QStringList& Names() const { return m_names; }
    void Load(const QString& configDir, const QString& programConfigDir);
    bool Save(const QString& configDir, SaveReport& report) const;
    // Appends the trimmed answer unless it is empty, "Activity", or listed in any letter case.
    bool Add(const QString& answer);
    void Remove(int index);

  private:
    QStringList m_names = BuiltIn();
};

// One bar of the calories chart.
struct DayBar {
    QDate day;
    int calories = 0;
    bool operator==(const DayBar&) const = default;
};

// The figures of the calories and distance tables, as shown: row 0 the header.
struct ExerciseTotals {
    QList<QStringList> calories;  // 3 rows of 4
    QList<QStringList> distances; // 5 rows of 4
};

// The exercise view's records: the year table of the open date's year and the day notes,
// all in ExerciseDir.
class TExerciseLog
{
  public:
    explicit TExerciseLog(QString exerciseDir);

    static const QStringList& Header();

    // Loads the year and the note of the day. Writes nothing.
    void OpenDate(const QDate& day);
    bool Opened() const { return m_opened; }
    QDate OpenDay() const { return m_day; }
    // The open day as the file holds it, for the controls.
    ExerciseDay Day() const;
    QStringList NoteLines() const { return m_note; }
    QString NotePath() const;
    QString YearFilePath() const;
    const GridTable& YearTable() const { return m_table; }

    // Writes the day into its row and the year file, and the note (an emptied note removes
    // its file). Only after OpenDate.
    SaveReport SaveDay(const ExerciseDay& day, const QStringList& noteLines);
    // Writes the note only, when it differs from its file.
    SaveReport SaveNote(const QStringList& noteLines);
    // Whether the day or the note differ from what the files hold.
    bool Changed(const ExerciseDay& day, const QStringList& noteLines) const;

    // Eight bars, today and the seven days before, oldest first; a day outside the open year
    // has no row and shows 0.
    QList<DayBar> DrawWeek(const QDate& today) const;
    ExerciseTotals Totals(const QDate& today) const;

  private:
    void writeRow(const ExerciseDay& day);

    QString m_dir;
    GridTable m_table;
    YearTable::FileState m_state = YearTable::FileState::Missing;
    QDate m_day;
    bool m_opened = false;
    QStringList m_note;
    bool m_noteUnreadable = false;
};

} // namespace fitness
