/*
 * Fills the weight, exercise and heart directories with a month of data by driving TWeightLog,
 * TExerciseLog and TReadings directly, so the files match what the views write. Each day from May
 * 20 to June 19, 2012 is opened, filled from formulas of its offset i, and saved. Every save's
 * result is checked.
 */
#include "tests/fitness/body/widgets/BodyWindow.h"

#include "fitness/body/ExerciseLog.h"
#include "fitness/body/Readings.h"
#include "fitness/body/WeightLog.h"

#include <QDir>
#include <cmath>

using namespace fitness;

void BodyWindow::plantMonth() const
{
    for (const QString& dir : {weightDir(), exerciseDir(), heartDir()})
        QDir().mkpath(dir);
    const QDate last(2012, 6, 19);
    TWeightLog weight(weightDir());
    weight.OpenMonthFile(QDate(2012, 6, 1));
    TExerciseLog exercise(exerciseDir());
    // i counts down from 30 to 0, so days run forward from May 20 to June 19.
    for (int i = 30; i >= 0; --i) {
        const QDate day = last.addDays(-i);
        // Down from 186 lbs with a weekly wobble; no weight on Sundays.
        if (day.dayOfWeek() != 7) {
            weight.OpenDate(day);
            // Loses about 0.22 lbs a day plus a sine wobble of up to 0.8, rounded to one decimal
            // when saved, with a goal of 175.
            const double w = 186 - (30 - i) * 0.22 + std::sin(i * 0.9) * 0.8;
            EXPECT_TRUE(weight.SaveDay(std::round(w * 10) / 10, 175).ok());
        }
        exercise.OpenDate(day);
        ExerciseDay d;
        // Days whose weekday number divides by 3 (Wednesday and Saturday) save an empty
        // ExerciseDay.
        if (day.dayOfWeek() % 3 != 0) {
            d.hours = i % 4 == 0 ? 1 : 0;
            d.minutes = 20 + (i * 7) % 40;
            d.intensity = 3 + i % 5;
            d.calories = Estimate(d.hours, d.minutes, d.intensity);
            d.activities = i % 2 ? QStringList{"Running"} : QStringList{"Bicycling", "Yoga"};
            d.workout = WorkoutText(d.activities);
            // Odd offsets are runs of 2.5 to 3.5, and even offsets are bike rides of 8 to 12.
            d.run = i % 2 ? 2.5 + (i % 3) * 0.5 : 0;
            d.bike = i % 2 ? 0 : 8 + i % 5;
            d.swim = i % 5 == 0 ? 600 : 0;
        }
        EXPECT_TRUE(exercise.SaveDay(d, {}).ok());
    }
    TReadings readings(heartDir());
    readings.OpenReadings(QDate(2012, 5, 20));
    for (int i = 0; i < 24; ++i) {
        // i + i/4 skips one day after every four readings, so the 24 readings span May 20 to June
        // 17.
        const QDate day = QDate(2012, 5, 20).addDays(i + i / 4);
        readings.ShowDate(day);
        // Times cycle through 7, 13 and 19 hours, with minutes from 0 to 55.
        readings.InsertReading(QDateTime(day, QTime(7 + (i % 3) * 6, 5 * (i % 12))));
        readings.SetCell(1, TReadings::Systolic, QString::number(128 - i / 2 + (i * 5) % 9));
        readings.SetCell(1, TReadings::Diastolic, QString::number(84 - i / 3 + (i * 3) % 7));
        readings.SetCell(1, TReadings::Pulse, QString::number(70 + (i * 11) % 15));
    }
    // All readings are written in one save at the end.
    EXPECT_TRUE(readings.SaveReadings().ok());
}
