#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace taldrin {

// A day page: one project's items of one day, one item per line, completed items marked
// with "//" at the start of the line.

// The name a new page gets: "mmm-dd-yyy" + ".txt" with the English month names, whatever the
// locale (31 December 1999: Dec-31-1999.txt). Pages under other names are found by
// DayPageFolder.
QString DayFileName(const QDate& day);
// Appends DayFileName to a path (the readers of many pages build each path in one buffer).
void AppendDayFileName(QString& path, const QDate& day);
// "mmm-dd-yyy" with the locale's short month names, as the views show a day.
QString DayDisplayName(const QDate& day);
void AppendDayDisplayName(QString& text, const QDate& day);

// Ticks an open line ("//" put in front) or unticks a line starting with "/" (the run of
// "//" markers at its start, after any leading blanks, is removed; a "//" further on, as in
// a web address, stays). A line starting with a single "/" and no "//" stays as it is.
QString ToggleCompleted(const QString& line);
// "//" + the line trimmed.
QString MarkCompleted(const QString& line);
// Removes the run of "//" markers at the start of the line (after leading blanks).
QString StripCompletedMarkers(const QString& line);

bool IsBlankLine(const QString& line);
// The day editor's test: the first character is "/". (The gathering views look for "//"
// anywhere: HoldsCompletedMarker.)
bool IsCompletedInEditor(const QString& line);

// The line without blanks and without / \ : | < > (an item and its ticked form share a key;
// ProjectFolders::ItemDetailsPath names the item's details file with it).
QString ItemKey(const QString& line);

// The page's lines; no lines when the file is missing.
QStringList LoadDayPage(const QString& path, bool* ok = nullptr);
// Replaces the file with the lines (an empty list writes an empty file).
bool SaveDayPage(const QString& path, const QStringList& lines, QString* error = nullptr);

} // namespace taldrin
