#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTime>

namespace taldrin
{

// The day editor's commands on its lines. Each takes the editor's lines and returns the new
// ones; the editor shows the result and saves as usual.

// "Check All": every line that is not blank, holds no "//" and no "[" is ticked.
QStringList CheckAllLines(const QStringList& lines);
// "Uncheck All": the run of "//" markers at each line's start (after leading blanks) is
// removed; a "//" further on, as in a web address, stays.
QStringList UncheckAllLines(const QStringList& lines);
// The "Check All" item is a toggle: while it is checked it unchecks every line and goes off,
// otherwise it checks the lines and goes on.
struct CheckAllStep {
    QStringList lines;
    bool checked = false;
};
CheckAllStep CheckAllToggle(const QStringList& lines, bool checked);

// "Show All Categories" opens the other-projects pane in steps: closed (state 1), two fifths
// of the editor's height (2), three quarters (3), closed again. Height 0 means closed.
struct PaneStep {
    int state = 1;
    int height = 0;
};
PaneStep NextPaneStep(int state, int editorHeight);

// "Sort": open items, then completed items (first character "/"), each sorted by the
// locale's collation without regard to case; lines equal without regard to case collapse
// into the first one met; blank lines are dropped.
QStringList SortLines(const QStringList& lines, const QLocale& locale = QLocale());

// Time lines: the slots per day are 24, 48 or 96 (0 means none).
// The editor's text with leading and trailing blank lines and blanks removed, as lines.
QStringList TrimmedLines(const QStringList& lines);
// The first of the day's slots at or after the time of day.
int TimeLineStartSlot(int slotCount, const QTime& timeOfDay);
// The same for an answered start hour (0 to 24; any hour outside clamps to the day).
int TimeLineStartSlotForHour(int slotCount, int hour);
// The start hour typed into the input box: a whole number, 0 when it is not one.
int StartHourFromAnswer(const QString& answer);
// The prefilled answer: the current hour without a leading zero.
QString StartHourPrompt(const QTime& now);
// Asks "Starting Now?"; on No, the start hour (an input box captioned "Enter Start Hour
// (1..24)" with the prompt "Start Hour", prefilled with the current hour; a cancelled box
// keeps that hour). Returns the start slot.
int AskTimeLineStartSlot(int slotCount, const QTime& now);
// The line for a slot: the slot's clock time as "hh:mm ampm", lower case, without "m" and
// blanks, a leading "0" made a blank, then "|" (9:30 in the morning: " 9:30a|"). Slots past
// the day's end wrap to the next day's clock.
QString TimeLineText(int slot, int slotCount);
// The lines trimmed, then one time line per slot from startSlot until the page has `slotCount`
// lines (none when it already has that many).
QStringList AddTimeLines(const QStringList& lines, int slotCount, int startSlot);

// Stop-watch: the running label ("12:05") and the note left when it stops ("2 min").
QString StopWatchLabel(int seconds);
QString StopWatchNote(int seconds);
// Places the note: caretLine counts from 1; on the last line or beyond the note becomes a new
// last line, otherwise it is appended to the line below the caret line.
QStringList PlaceStopWatchNote(const QStringList& lines, int caretLine, const QString& note);

// "Move Unchecked": the source days of "from last day/week/month/year" (the day before down
// to n days before) and of "from next week" (the day after).
QList<QDate> DaysBefore(const QDate& day, int n);
QList<QDate> DayAfter(const QDate& day);
// Days of the "from last ..." menu items.
enum class MoveSpan { LastDay = 1, LastWeek = 7, LastMonth = 31, LastYear = 365 };

struct MoveUncheckedResult {
    bool moved = false;         // false: the editor's page could not be written, nothing moved
    QStringList editorLines;    // the editor's new text
    QStringList statusMessages; // "not saved: " + path, for the status line
};
// Moves the open items of the pages of sourceDays (in calendarFolder, in that order, each in
// page order, trimmed) to the end of the editor's trimmed text, writes the editor's page and
// then leaves each source page with only its completed lines (trimmed). The editor's page is
// written first: when that fails nothing is taken from the sources. The caller saves the
// editor group before and reloads the editors whose pages exist after.
MoveUncheckedResult MoveUnchecked(const QString& calendarFolder, const QList<QDate>& sourceDays,
                                  const QStringList& editorLines, const QString& editorPagePath);

} // namespace taldrin
