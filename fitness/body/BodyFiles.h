#pragma once

#include "foundation/GridTable.h"
#include "foundation/YearTable.h"

#include <QString>
#include <QStringList>

namespace fitness
{

// What a save could not write: one message a file, each naming it. Empty when everything
// was written.
struct SaveReport {
    QStringList errors;

    bool ok() const { return errors.isEmpty(); }
    void Add(const QString& text) { errors << text; }
    void Add(const SaveReport& other) { errors << other.errors; }
    QString Text() const { return errors.join(u'\n'); }
};

QString SaveFailedText(const QString& path, const QString& error);
// A file that exists and could not be read is never written over.
QString UnreadableText(const QString& path);

// A year file of the body views: row r is day r, column 0 the date as "mmmm d". A missing
// file gives the header and the dates; a read file keeps what it holds and gets the dates of
// rows it did not have (December 31 of a leap year in older files).
YearTable::FileState LoadDatedYear(GridTable& table, const QString& path, int year, int columns,
                                   const QStringList& header);

// Writes a year table unless its file could not be read; every failure goes into report.
bool SaveYearFile(const GridTable& table, const QString& path, YearTable::FileState state,
                  SaveReport& report);

} // namespace fitness
