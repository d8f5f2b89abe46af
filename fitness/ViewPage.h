#pragma once

#include <QDate>
#include <QString>

namespace fitness
{

// What the main window needs from a module page (diet diary, exercise, weight, blood
// pressure): take a date, and answer the month grid's marker questions from its year table.
class TViewPage
{
  public:
    virtual ~TViewPage() = default;

    // The page's part of RefreshDay: save the open day as the page does, then show the day.
    virtual void ShowDay(const QDate& day) = 0;
    // The year the page's year table holds: that of the day it loaded, 0 before any.
    virtual int LoadedYear() const = 0;
    bool HasLoadedDay() const { return LoadedYear() != 0; }
    // The text of a cell of the page's year table; empty when there is none.
    virtual QString YearTableCell(int row, int column) const = 0;
    // Run by the main window when the program closes: writes what the page holds and has
    // not saved yet. False when something could not be written (the page has told the user).
    virtual bool CloseView() { return true; }
};

} // namespace fitness
