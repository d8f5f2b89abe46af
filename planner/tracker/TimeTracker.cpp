/*
 * Holds the tracker's per-year tables, one text file per year in the data folder, and builds the
 * label and file-name texts its view shows. Held loads tables lazily and caches them by path in
 * m_years. A slot change marks its table dirty and saves at once through SaveTracker. OpenDay must
 * run first: until it sets a data folder and a valid day, reads give empty or zero results and
 * changes do nothing.
 */
#include "planner/tracker/TimeTracker.h"

#include "foundation/DateFormat.h"
#include "planner/ProjectPages.h"
#include "planner/tracker/TimeSlots.h"

#include <QFileInfo>
#include <QLocale>

namespace taldrin
{

QDate MonthViewFirstDate(const QDate& opened)
{
    // The month's last day minus 30 days: the 1st in a 31-day month, or the previous month's last
    // day in a 30-day month.
    return QDate(opened.year(), opened.month(), opened.daysInMonth()).addDays(-30);
}

QString TrackerYearFileName(int year)
{
    return QString::number(year) + QStringLiteral("-time.txt");
}

QString TrackerNoteFileName(const QDate& day)
{
    return DayKey(day) + QStringLiteral("-note.txt");
}

GridTable NewTrackerYear(int year)
{
    GridTable table(YearTable::RowCount(year), TrackerColumn::Count);
    table.setRow(0, {QStringLiteral("Date"), QStringLiteral("Farenheit"),
                     QStringLiteral("Celsius"), QStringLiteral("BarHeight"),
                     QStringLiteral("Time")});
    for (int row = 1; row < table.rowCount(); ++row)
        table.setCell(row, TrackerColumn::Date,
                      FormatDate(QStringLiteral("mmmm d"), YearTable::DateOf(year, row)));
    return table;
}

QString HoursText(double hours)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(hours, 'f', 1);
}

QString HoursLabelText(double hours)
{
    return HoursText(hours) + QStringLiteral(" hours");
}

QString TimeLabelText(const QDate& day)
{
    return FormatDate(QStringLiteral("mmm d, yyyy"), day) + QStringLiteral(" Time Total: ");
}

QString NoteLabelText(const QDate& day)
{
    return FormatDate(QStringLiteral("mmm d, yyyy"), day) + QStringLiteral(" Note");
}

QString AverageLabelText(double average)
{
    return QStringLiteral("30 day average : ") + HoursText(average) + QStringLiteral(" hours/day");
}

QString ChartRangeText(const QDate& day)
{
    return FormatDate(QStringLiteral("mmm d"), day.addDays(-30)) + QStringLiteral(" - ") +
           FormatDate(QStringLiteral("mmm d"), day);
}

QString StopWatchText(qint64 seconds)
{
    const auto two = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // Hours are not wrapped at 24: 3725 s gives 01:02:05 and 90000 s gives 25:00:00.
    return QStringLiteral("Time: ") + two(seconds / 3600) + u':' + two(seconds / 60 % 60) + u':' +
           two(seconds % 60);
}

QString NotReadMessage(const QString& path)
{
    return QStringLiteral("could not be read: ") + path;
}

// ---- the tracker -------------------------------------------------------------------------

QString TimeTracker::YearPath(int year) const
{
    // The folder is joined with no separator added, so it is expected to end with one; no folder
    // gives an empty path.
    return m_dataDir.isEmpty() ? QString() : m_dataDir + TrackerYearFileName(year);
}

QString TimeTracker::NotePath(const QDate& day) const
{
    return m_dataDir.isEmpty() ? QString() : m_dataDir + TrackerNoteFileName(day);
}

int TimeTracker::ColumnOf(const QDate& day) const
{
    if (!m_first.isValid() || !day.isValid())
        return 0;
    const qint64 column = m_first.daysTo(day) + 1;
    return column >= 1 && column <= kViewColumns ? int(column) : 0;
}

QStringList TimeTracker::SaveTracker()
{
    QStringList failures;
    if (!m_loaded)
        return failures;
    for (auto& [path, held] : m_years) {
        // An unreadable file is never written over, and a clean table has nothing to write. A
        // saved table counts as read from then on.
        if (!held.dirty || held.state == YearTable::FileState::Unreadable)
            continue;
        if (SaveGridTable(held.table, path)) {
            held.dirty = false;
            held.state = YearTable::FileState::Read;
        } else {
            failures << NotSavedMessage(path);
        }
    }
    return failures;
}

QStringList TimeTracker::OpenDay(const QString& dataDir, const QDate& day)
{
    QStringList messages = SaveTracker();
    // Tables that could not be written stay for the next save; the rest is read afresh.
    std::erase_if(m_years, [](const auto& entry) { return !entry.second.dirty; });
    m_dataDir = dataDir;
    m_selected = day;
    m_openYear = day.year();
    m_first = MonthViewFirstDate(day);
    m_loaded = !dataDir.isEmpty() && day.isValid();
    if (!m_loaded)
        return messages;
    // The view can reach into the next year, so the last column's year is checked too. The
    // contains test keeps a single message when both years are the same.
    for (int year : {m_openYear, ColumnDate(kViewColumns).year()}) {
        if (Held(year).state == YearTable::FileState::Unreadable &&
            !messages.contains(NotReadMessage(YearPath(year))))
            messages << NotReadMessage(YearPath(year));
    }
    return messages;
}

TimeTracker::Year& TimeTracker::Held(int year)
{
    const QString path = YearPath(year);
    auto found = m_years.find(path);
    if (found != m_years.end())
        return found->second;
    Year held;
    held.year = year;
    // A missing file gets a fresh table with headings and dates, which is written only once a slot
    // in it changes.
    held.state = YearTable::Load(held.table, path, year, TrackerColumn::Count);
    if (held.state == YearTable::FileState::Missing)
        held.table = NewTrackerYear(year);
    return m_years.emplace(path, std::move(held)).first->second;
}

bool TimeTracker::Readable(int year)
{
    return m_loaded && Held(year).state != YearTable::FileState::Unreadable;
}

bool TimeTracker::IsMarked(const QDate& day, int slot)
{
    if (!m_loaded || !day.isValid())
        return false;
    return Held(day.year()).table.cell(YearTable::RowOf(day), TrackerColumn::Slot(slot)) ==
           QStringLiteral("*");
}

QString TimeTracker::HoursCell(const QDate& day)
{
    if (!m_loaded || !day.isValid())
        return {};
    return Held(day.year()).table.cell(YearTable::RowOf(day), TrackerColumn::Hours);
}

TimeTracker::Change TimeTracker::Toggle(int column, int slot)
{
    if (column < 1 || column > kViewColumns)
        return {};
    return ToggleDay(ColumnDate(column), slot);
}

TimeTracker::Change TimeTracker::ToggleDay(const QDate& day, int slot)
{
    return SetSlot(day, slot, true);
}

TimeTracker::Change TimeTracker::MarkNow(const QDateTime& now)
{
    return SetSlot(now.date(), SlotOfTime(now.time()), false);
}

TimeTracker::Change TimeTracker::SetSlot(const QDate& day, int slot, bool toggle)
{
    Change change;
    if (!m_loaded || !day.isValid() || slot < 1 || slot > kSlotsPerDay)
        return change;
    Year& held = Held(day.year());
    if (held.state == YearTable::FileState::Unreadable) {
        change.messages << NotReadMessage(YearPath(day.year()));
        return change;
    }
    const int row = YearTable::RowOf(day);
    const int column = TrackerColumn::Slot(slot);
    // Toggling clears a marked slot and marks any other; MarkNow passes toggle false and so always
    // marks.
    change.marked = !(toggle && held.table.cell(row, column) == QStringLiteral("*"));
    held.table.setCell(row, column, change.marked ? QStringLiteral("*") : QString());
    int marks = 0;
    // All slots are recounted rather than adjusted, so the hours cell always matches the marks: 5
    // marks give 2.5.
    for (int s = 1; s <= kSlotsPerDay; ++s)
        marks += held.table.cell(row, TrackerColumn::Slot(s)) == QStringLiteral("*");
    change.hours = 0.5 * marks;
    held.table.setCell(row, TrackerColumn::Hours, HoursText(change.hours));
    held.table.setCell(row, TrackerColumn::ShortDate, FormatDate(QStringLiteral("mmm d"), day));
    held.dirty = true;
    change.done = true;
    change.day = day;
    change.slot = slot;
    // A failed save leaves the table dirty for the next save, and its message goes back with the
    // change.
    change.messages << SaveTracker();
    return change;
}

double TimeTracker::DayValue(const QDate& day)
{
    return GridCellValue(HoursCell(day));
}

double TimeTracker::DayHours(const QDate& day)
{
    int marks = 0;
    // Counts the marks themselves, unlike DayValue, which reads the stored hours cell.
    for (int s = 1; s <= kSlotsPerDay; ++s)
        marks += IsMarked(day, s);
    return 0.5 * marks;
}

double TimeTracker::RangeTotal(const QDate& from, const QDate& to)
{
    if (!m_loaded || !from.isValid() || !to.isValid() || from > to)
        return 0;
    double total = 0;
    for (int year = from.year(); year <= to.year(); ++year) {
        // A year without a file adds nothing; no table is made for it.
        if (!m_years.count(YearPath(year)) && !QFileInfo::exists(YearPath(year)))
            continue;
        const int first = year == from.year() ? YearTable::RowOf(from) : 1;
        const int last = year == to.year() ? YearTable::RowOf(to) : QDate(year, 1, 1).daysInYear();
        total += ColumnSum(Held(year).table, TrackerColumn::Hours, first, last);
    }
    return total;
}

double TimeTracker::ThirtyDayAverage(const QDate& day)
{
    return RangeTotal(day.addDays(-30), day) / 30;
}

std::array<double, 7> TimeTracker::WeekdayAverages(const QDate& day)
{
    std::array<double, 7> sums{};
    std::array<int, 7> counts{};
    for (QDate d = day.addDays(-30); d <= day; d = d.addDays(1)) {
        const double v = DayValue(d);
        if (v >= 0) {
            // dayOfWeek runs from 1 for Monday to 7 for Sunday, so index 0 is Monday. Negative
            // values are left out of both sum and count.
            sums[d.dayOfWeek() - 1] += v;
            ++counts[d.dayOfWeek() - 1];
        }
    }
    std::array<double, 7> averages{};
    for (int i = 0; i < 7; ++i)
        averages[i] = counts[i] ? sums[i] / counts[i] : 0;
    return averages;
}

} // namespace taldrin
