#pragma once

#include <QDate>
#include <QString>

namespace fitness
{

class TDayNotes;
class TViewPage;

// View keys of the main window, compared case-sensitively.
namespace View
{
inline const QString Eat = QStringLiteral("eat");
inline const QString Exercise = QStringLiteral("exercise");
inline const QString Weight = QStringLiteral("weight");
inline const QString Heart = QStringLiteral("heart");
inline const QString Note = QStringLiteral("note");
} // namespace View

// Whether a year-table cell counts as data for the view's marker.
bool YearCellMarks(const QString& view, const QString& cell);

// Whether the month grid marks the day in the view. The note view asks the notes; the
// diary, exercise and weight views ask their page's year table (row = day of the year);
// blood pressure never marks. A missing page, one without a loaded day or one holding
// another year marks nothing.
bool DayMarked(const QString& view, const QDate& day, const TDayNotes& notes,
               const TViewPage* page);

} // namespace fitness
