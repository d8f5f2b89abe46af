/*
 * Loads, edits and saves one year's blood-pressure table, and turns it into three graph lines.
 * OpenReadings must come first because it picks the file and resets the table. Each edit sets
 * m_changed, so SaveReadings writes only when something changed since the load or the last good
 * save.
 */
#include "fitness/body/Readings.h"

#include "foundation/DateFormat.h"
#include "foundation/TextFile.h"

namespace fitness
{

namespace
{

// -1 marks a cell that is not a whole number. It lies outside every range DrawPressure accepts, so
// that value is left off its line.
int wholeOrMinusOne(const QString& cell)
{
    bool ok = false;
    const int v = cell.trimmed().toInt(&ok);
    return ok ? v : -1;
}

} // namespace

PressureLines DrawPressure(const GridTable& readings)
{
    PressureLines lines;
    for (int row = 1; row < readings.rowCount(); ++row) {
        // A row without a systolic value is skipped entirely, even when it holds a pulse.
        if (readings.cell(row, TReadings::Systolic).trimmed().isEmpty())
            continue;
        const int systolic = wholeOrMinusOne(readings.cell(row, TReadings::Systolic));
        const int diastolic = wholeOrMinusOne(readings.cell(row, TReadings::Diastolic));
        const int pulse = wholeOrMinusOne(readings.cell(row, TReadings::Pulse));
        // A point's index is its line's length before the append, so each line numbers its points
        // 0, 1, 2 with no gaps, even when values were dropped.
        auto add = [row](QList<PressurePoint>& line, int value, int low, int high) {
            if (value >= low && value <= high)
                line.append({static_cast<int>(line.size()), value, row});
        };
        add(lines.systolic, systolic, 50, 230);
        add(lines.diastolic, diastolic, 10, 140);
        add(lines.pulse, pulse, 50, 230);
    }
    return lines;
}

TReadings::TReadings(QString heartDir) : m_dir(std::move(heartDir)) {}

void TReadings::OpenReadings(const QDate& day)
{
    m_day = day;
    m_path =
        m_dir + QStringLiteral("Y") + QString::number(day.year()) + QStringLiteral("-pressure.txt");
    // A fresh table for each open drops the rows of the previously loaded file. The header is set
    // before loading, so a file that does not load still shows the header row.
    m_table = GridTable(kRows, kColumns);
    const QStringList header = {QStringLiteral("Date"), QStringLiteral("Time Taken"),
                                QStringLiteral("Systolic"), QStringLiteral("Diastolic"),
                                QStringLiteral("Pulse")};
    m_table.setRow(0, header);
    m_unreadable = false;
    // The file is probed only when loading fails, to tell a missing file, which is written as new
    // on save, from one that exists but cannot be read, which is never written.
    if (!LoadGridTable(m_table, m_path)) {
        const TextFile::ReadResult probe = TextFile::read(m_path);
        m_unreadable = probe.exists && !probe.ok;
    }
    // A row under the header to type into, whatever the file held.
    m_table.ensureSize(2, kColumns);
    m_changed = false;
}

void TReadings::SetCell(int row, int column, const QString& text)
{
    // Writing the same text again does not mark the table changed. Row 0, the header, cannot be
    // edited here.
    if (row < 1 || column < 0 || column >= kColumns || m_table.cell(row, column) == text)
        return;
    m_table.setCell(row, column, text);
    m_changed = true;
}

void TReadings::InsertReading(const QDateTime& now)
{
    InsertGridRow(m_table, 1);
    m_table.setCell(1, Date, FormatDate(QStringLiteral("mmm d, yyyy"), m_day));
    m_table.setCell(1, Time, FormatDate(QStringLiteral("h:mm ampm"), now));
    m_table.setCurrentRow(1);
    m_changed = true;
}

void TReadings::DeleteReading(int row)
{
    if (row < 1 || row >= m_table.rowCount())
        return;
    DeleteGridRow(m_table, row);
    m_changed = true;
}

SaveReport TReadings::SaveReadings()
{
    SaveReport report;
    // An empty m_path means OpenReadings has not run.
    if (!m_changed || m_path.isEmpty())
        return report;
    if (m_unreadable) {
        report.Add(UnreadableText(m_path));
        return report;
    }
    QString error;
    if (SaveGridTable(m_table, m_path, &error))
        m_changed = false;
    else
        report.Add(SaveFailedText(m_path, error));
    return report;
}

} // namespace fitness
