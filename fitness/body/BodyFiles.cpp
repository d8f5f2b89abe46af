/*
 * Shared helpers for the body views' year files: message texts for failed and unreadable files, a
 * loader that fills in the header and the date column, and a saver that records each failure in a
 * SaveReport. The state that LoadDatedYear returns must be kept and passed to SaveYearFile, which
 * uses it to refuse to write over an unreadable file.
 */
#include "fitness/body/BodyFiles.h"

#include "foundation/DateFormat.h"

namespace fitness
{

QString SaveFailedText(const QString& path, const QString& error)
{
    return QStringLiteral("Could not save %1: %2").arg(path, error);
}

QString UnreadableText(const QString& path)
{
    return QStringLiteral("%1 could not be read, so it was not written over; the changes "
                          "are not saved.")
        .arg(path);
}

YearTable::FileState LoadDatedYear(GridTable& table, const QString& path, int year, int columns,
                                   const QStringList& header)
{
    const YearTable::FileState state = YearTable::Load(table, path, year, columns);
    // The header is set only when the file was not read, so a read file keeps its own header row.
    if (state != YearTable::FileState::Read) {
        for (int c = 0; c < header.size(); ++c)
            table.setCell(0, c, header.at(c));
    }
    // Rows 1 .. RowCount - 1 are the year's days. Only empty date cells are filled, so dates
    // already in the file stay as they were written.
    const int days = YearTable::RowCount(year) - 1;
    for (int row = 1; row <= days; ++row) {
        if (table.cell(row, 0).isEmpty())
            table.setCell(row, 0,
                          FormatDate(QStringLiteral("mmmm d"), YearTable::DateOf(year, row)));
    }
    return state;
}

bool SaveYearFile(const GridTable& table, const QString& path, YearTable::FileState state,
                  SaveReport& report)
{
    if (state == YearTable::FileState::Unreadable) {
        report.Add(UnreadableText(path));
        return false;
    }
    QString error;
    if (!SaveGridTable(table, path, &error)) {
        report.Add(SaveFailedText(path, error));
        return false;
    }
    return true;
}

} // namespace fitness
