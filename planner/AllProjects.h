#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace taldrin
{

class TDir;

// The all-projects list of a day: for every project-list entry in list order whose day page
// is there and not blank, "[" + the entry as listed + "]", a CR, then the page's text without
// leading and trailing blanks and line breaks (its own CR LF breaks kept); blocks joined by
// two CRs. Blank names and entries without a folder give nothing. The caller saves the
// editor group first.
QString AllProjectsList(const TDir& dir, const QStringList& entries, const QDate& day);

// The same list as lines, for printing (split at every kind of line end).
QStringList AllProjectsLines(const TDir& dir, const QStringList& entries, const QDate& day);

// "Email/Text your todo list ": the subject, and the message once the list went to the sender.
QString TodoListSubject(const QDate& day);
QString TodoListSentMessage(const QDate& day);
// The title of the printed day list ("dddd mmmm d").
QString DayListTitle(const QDateTime& now);

} // namespace taldrin
