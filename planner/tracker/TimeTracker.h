#pragma once

#include "foundation/GridTable.h"
#include "foundation/YearTable.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <map>

namespace taldrin
{

// The columns of a tracker year table: one row per day of the year, row 0 the header.
namespace TrackerColumn
{
constexpr int Date = 0;      // "mmmm d", filled when the table is made
constexpr int ShortDate = 1; // "mmm d", written with the hours
constexpr int Hours = 2;     // the day's hours, "0.0"; empty while the day was never touched
constexpr int Count = 59;
// Slot 1 .. 48 of the day: "*" when marked.
constexpr int Slot(int slot)
{
    return 10 + slot;
}
} // namespace TrackerColumn

// The month view: 31 days ending on the month's last day, then the next month's first two.
constexpr int kViewColumns = 33;
QDate MonthViewFirstDate(const QDate& opened);

QString TrackerYearFileName(int year);
QString TrackerNoteFileName(const QDate& day);
// A year without a file: the header and every day's date in column 0.
GridTable NewTrackerYear(int year);

// The texts the tracker shows.
QString HoursText(double hours);           // "7.5", the locale's decimal separator
QString HoursLabelText(double hours);      // "7.5 hours"
QString TimeLabelText(const QDate& day);   // "Jun 19, 2012 Time Total: "
QString NoteLabelText(const QDate& day);   // "Jun 19, 2012 Note"
QString AverageLabelText(double average);  // "30 day average : 0.5 hours/day"
QString ChartRangeText(const QDate& day);  // "May 20 - Jun 19"
QString StopWatchText(qint64 seconds);     // "Time: 01:05:09", hours not wrapped
QString NotReadMessage(const QString& path);

// One project's time tracker: the year table of the opened date, the month view around it
// and the marks, totals and figures, each year kept in its own year file. Marks for a date
// of another year (January in a December view, today while another year is open) go to that
// year's file. A year file that exists but cannot be read is never written: its days show no
// marks and refuse toggles.
class TimeTracker
{
  public:
    // What a toggle or a stop-watch mark did; messages are for the status line.
    struct Change {
        bool done = false;
        QDate day;
        int slot = 0;
        bool marked = false;
        double hours = 0;
        QStringList messages;
    };

    // Writes what the open project holds, then opens the year of `day` in the data folder
    // (with the next year when the view reaches into it). An empty folder opens nothing.
    // Returns the failures to report.
    QStringList OpenDay(const QString& dataDir, const QDate& day);
    // Writes every year table changed since its last write; a table that cannot be written
    // stays changed in memory and is tried again at the next save.
    QStringList SaveTracker();

    bool Loaded() const { return m_loaded; }
    const QString& DataDir() const { return m_dataDir; }
    int OpenYear() const { return m_openYear; }
    QString YearPath(int year) const;
    QDate FirstDate() const { return m_first; }
    // Column 1 .. 33 of the view.
    QDate ColumnDate(int column) const { return m_first.addDays(column - 1); }
    // The view column of a date; 0 outside the view.
    int ColumnOf(const QDate& day) const;
    QDate SelectedDate() const { return m_selected; }
    void SetSelectedDate(const QDate& day) { m_selected = day; }
    QString NotePath(const QDate& day) const;

    // Whether the year's file could be read (a missing file reads as an empty year).
    bool Readable(int year);
    bool IsMarked(const QDate& day, int slot);
    // Column 2 of the day's row, as the file has it.
    QString HoursCell(const QDate& day);

    // Marks or unmarks a slot of a view column and writes its year file.
    Change Toggle(int column, int slot);
    Change ToggleDay(const QDate& day, int slot);
    // The stop-watch's mark: the slot of `now` in its day, marked (never unmarked).
    Change MarkNow(const QDateTime& now);

    // The day's hours: 0.5 per marked slot.
    double DayHours(const QDate& day);
    // The day and the 30 before it, summed and divided by 30.
    double ThirtyDayAverage(const QDate& day);
    // The days from `from` to `to`, both included, each from its own year; 0 when from > to.
    double RangeTotal(const QDate& from, const QDate& to);
    // Monday .. Sunday: the average of the values among the day and the 30 before it that
    // fall on that weekday; a day without a value does not count, "0.0" counts as 0.
    std::array<double, 7> WeekdayAverages(const QDate& day);

  private:
    struct Year {
        int year = 0;
        GridTable table;
        YearTable::FileState state = YearTable::FileState::Missing;
        bool dirty = false;
    };
    // The year of the data folder, read when not held yet.
    Year& Held(int year);
    Change SetSlot(const QDate& day, int slot, bool toggle);
    double DayValue(const QDate& day);

    QString m_dataDir;
    bool m_loaded = false;
    int m_openYear = 0;
    QDate m_first;
    QDate m_selected;
    // By file path, so a table kept after a failed write never lands in another folder.
    std::map<QString, Year> m_years;
};

} // namespace taldrin
