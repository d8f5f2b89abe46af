/*
 * Decides whether a day in the date grid carries a marker for the current view: note days come
 * from the day notes, other views from one column of the year table their page holds, read only
 * when that page has the day's year loaded.
 */
#include "fitness/DayMarkers.h"

#include "fitness/DayNotes.h"
#include "fitness/ViewPage.h"

namespace fitness
{

namespace
{

int yearTableColumn(const QString& view)
{
    if (view == View::Eat || view == View::Weight)
        return 1;
    if (view == View::Exercise)
        return 5;
    return -1;
}

} // namespace

// Eat counts any text; exercise also treats "0" as empty, and weight "0" and "0.0", all after
// trimming.
bool YearCellMarks(const QString& view, const QString& cell)
{
    const QString t = cell.trimmed();
    if (view == View::Eat)
        return !t.isEmpty();
    if (view == View::Exercise)
        return !t.isEmpty() && t != QStringLiteral("0");
    if (view == View::Weight)
        return !t.isEmpty() && t != QStringLiteral("0") && t != QStringLiteral("0.0");
    return false;
}

bool DayMarked(const QString& view, const QDate& day, const TDayNotes& notes, const TViewPage* page)
{
    if (!day.isValid())
        return false;
    if (view == View::Note)
        return notes.HasNote(day);
    const int column = yearTableColumn(view);
    // The grid can show another year than the page holds; its table says nothing of that year.
    if (column < 0 || !page || page->LoadedYear() != day.year())
        return false;
    return YearCellMarks(view, page->YearTableCell(day.dayOfYear(), column));
}

} // namespace fitness
