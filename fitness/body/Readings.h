#pragma once

#include "fitness/body/BodyFiles.h"
#include "foundation/GridTable.h"

#include <QDate>
#include <QDateTime>
#include <QList>

namespace fitness
{

// One point of a pressure line: its place on the line, the value, and the table row it
// came from (the point's label).
struct PressurePoint {
    int index = 0;
    int value = 0;
    int row = 0;
    bool operator==(const PressurePoint&) const = default;
};

struct PressureLines {
    QList<PressurePoint> systolic;
    QList<PressurePoint> diastolic;
    QList<PressurePoint> pulse;
};

// The graph of a readings table: rows with a systolic cell, each value that is a whole
// number in its range (systolic and pulse 50 .. 230, diastolic 10 .. 140).
PressureLines DrawPressure(const GridTable& readings);

// The blood-pressure readings, newest on row 1, in one file per run: HeartDir +
// "Y<year>-pressure.txt" of the date the view opened with.
class TReadings
{
  public:
    explicit TReadings(QString heartDir);

    static constexpr int kColumns = 5;
    static constexpr int kRows = 365;
    enum Column { Date, Time, Systolic, Diastolic, Pulse };

    // Chooses the file from the day's year and loads it.
    void OpenReadings(const QDate& day);
    bool Opened() const { return !m_path.isEmpty(); }
    // The date a new reading gets; the table is not reloaded.
    void ShowDate(const QDate& day) { m_day = day; }
    QDate OpenDate() const { return m_day; }
    QString FilePath() const { return m_path; }

    const GridTable& Table() const { return m_table; }
    void SetCell(int row, int column, const QString& text);
    // A new row 1 with the open date and the clock's time; the old rows move down.
    void InsertReading(const QDateTime& now);
    // Row r (1 or more) goes; the rows below move up.
    void DeleteReading(int row);

    // Whether the table differs from its file.
    bool Changed() const { return m_changed; }
    // Writes the table when it changed. A file that could not be read is never written.
    SaveReport SaveReadings();

  private:
    QString m_dir;
    QString m_path;
    QDate m_day;
    GridTable m_table;
    bool m_unreadable = false;
    bool m_changed = false;
};

} // namespace fitness
