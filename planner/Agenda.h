#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace taldrin
{

class TDir;

// The agenda: one project's completed, upcoming and past-due items over N days around today,
// built from its day pages. An agenda line is the day's prefix ("mmm-dd-yyy " + the first two
// letters of the short weekday + TAB) followed by the item.

// Days shown for the slider position (1 to 54): 7 per step.
int AgendaRangeDays(int sliderPosition);
// The label above the slider: N + " days".
QString AgendaRangeLabel(int days);
// The prefix of a day's agenda lines, in the default locale.
QString AgendaPrefix(const QDate& day);

// A list's lines are kept as one text, lines separated by "\n" (no final line end): the
// form shows it as it is, and a refresh makes no string per line.
struct AgendaList {
    QString title;
    QString text;
    int count = 0; // the number of lines

    QStringList lines() const;
};

struct AgendaLists {
    AgendaList completed;
    AgendaList upcoming;
    AgendaList pastDue;
};

// The three lists of project `project` for `days` days around now's date. Each day page in
// the range is read once.
AgendaLists BuildAgenda(const TDir& dir, const QString& project, int days, const QDateTime& now);

// A check-box click on an agenda line: the day comes from the line's own prefix, the item is
// what follows it. In that day's page the first line equal to the item (without regard to
// case) is toggled; failing that, the line "//" + item; failing that, the first line that
// reads as the item once its "//" are removed and it is trimmed. Returns true when the page
// was changed; false when the line is blank, the item is gone or the page could not be
// written (*error then holds the status-line text).
bool ToggleAgendaLine(const TDir& dir, const QString& project, const QString& agendaLine,
                      QString* error = nullptr);

// "Check All" and "Delete All" over the past-due days (the day before now's date down to
// `days` days before): the questions asked first, and the page rewrites. Both return the
// status-line texts of pages that could not be written; the other pages are still done.
QString CheckAllPastDueQuestion(int count);
QString DeleteAllPastDueQuestion(int count);
QStringList CheckAllPastDue(const TDir& dir, const QString& project, int days,
                            const QDateTime& now);
QStringList DeleteAllPastDue(const TDir& dir, const QString& project, int days,
                             const QDateTime& now);

// "Print": the title handed to the printer, and "Email": the subject of a list.
QString AgendaPrintTitle(const QString& project, const QString& listName);
QString AgendaMailSubject(const QString& project, const QString& listTitle);

} // namespace taldrin
