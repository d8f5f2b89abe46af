#include "planner/Agenda.h"

#include "foundation/DateFormat.h"
#include "foundation/TextFile.h"
#include "planner/DayPage.h"
#include "planner/ProjectPages.h"

#include <QList>
#include <QVarLengthArray>

namespace taldrin {

int AgendaRangeDays(int sliderPosition)
{
    return 7 * sliderPosition;
}

QString AgendaRangeLabel(int days)
{
    return QString::number(days) + QStringLiteral(" days");
}

namespace {

// "mmm-dd-yyy " + the short weekday's first two letters + TAB, the date text being the
// day's file name without ".txt": the prefix names the page its line came from.
QString prefixOf(const QString& fileName, const QString& weekday)
{
    return fileName.chopped(4) + u' ' + weekday + u'\t';
}

QString weekdayOf(const QDate& day)
{
    return FormatDate(QStringLiteral("ddd"), day).left(2);
}

} // namespace

QString AgendaPrefix(const QDate& day)
{
    return prefixOf(DayFileName(day), weekdayOf(day));
}

namespace {

QString dayTitle(const QDate& day)
{
    return FormatDate(QStringLiteral("mmm d"), day);
}

QString listTitle(const char* name, const QDate& first, const QDate& last)
{
    return QLatin1String(name) + QStringLiteral("   (") + dayTitle(first) + QStringLiteral(" to ") +
           dayTitle(last) + u')';
}

struct AgendaDay {
    QString text;
    QString prefix;   // only for days with text
};

// The pages of the range, each read once, in date order.
QList<AgendaDay> readDays(const QString& folder, const QDate& first, const QDate& last)
{
    QString weekdays[8];
    for (int i = 0; i < 7; ++i) {
        const QDate d = first.addDays(i);
        weekdays[d.dayOfWeek()] = weekdayOf(d);
    }
    QList<AgendaDay> days;
    days.reserve(first.daysTo(last) + 1);
    QString path = folder;
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        const QString fileName = DayFileName(d);
        path.resize(folder.size());
        path += fileName;
        AgendaDay day{ReadDayPage(path).text, QString()};
        if (!day.text.isEmpty())
            day.prefix = prefixOf(fileName, weekdays[d.dayOfWeek()]);
        days.append(std::move(day));
    }
    return days;
}

void appendOpen(AgendaList& list, const AgendaDay& day, bool reversed)
{
    if (day.text.isEmpty())
        return;
    if (!reversed) {
        ForEachLine(day.text, [&](QStringView line) {
            if (!IsBlank(line) && !HoldsCompletedMarker(line))
                list.append(day.prefix, line.trimmed());
        });
        return;
    }
    QVarLengthArray<QStringView, 32> lines;
    ForEachLine(day.text, [&](QStringView line) { lines.append(line); });
    for (qsizetype k = lines.size() - 1; k >= 0; --k) {
        if (!IsBlank(lines[k]) && !HoldsCompletedMarker(lines[k]))
            list.append(day.prefix, lines[k].trimmed());
    }
}

void appendCompleted(AgendaList& list, const AgendaDay& day)
{
    ForEachLine(day.text, [&](QStringView line) {
        if (!HoldsCompletedMarker(line))
            return;
        // The item trimmed, then every "//" dropped.
        const QStringView item = line.trimmed();
        list.append(day.prefix, QStringView());
        qsizetype from = 0;
        for (qsizetype at = IndexOfMarker(item); at >= 0; at = IndexOfMarker(item, from)) {
            list.text += item.mid(from, at - from);
            from = at + 2;
        }
        list.text += item.mid(from);
    });
}

} // namespace

AgendaLists BuildAgenda(const TDir& dir, const QString& project, int days, const QDateTime& now)
{
    const QDate today = now.date();
    const QDate first = today.addDays(-days);
    const QDate last = today.addDays(days);
    AgendaLists lists;
    lists.completed.title = listTitle("Completed Items", first, last);
    lists.upcoming.title = listTitle("Upcoming Items", today, last);
    lists.pastDue.title = listTitle("Past Due Items", first, today);
    if (!IsUsableProjectName(project) || days < 0)
        return lists;

    // Index i holds the day first + i; today sits at index `days`.
    const QList<AgendaDay> pages = readDays(ProjectCalendarFolder(dir, project), first, last);

    qsizetype size = 0;
    for (const AgendaDay& day : pages)
        size += day.text.size() + day.text.size() / 2;
    for (AgendaList* list : {&lists.completed, &lists.upcoming, &lists.pastDue})
        list->text.reserve(size / 2);

    for (qsizetype i = pages.size() - 1; i >= 0; --i)
        appendCompleted(lists.completed, pages.at(i));

    appendOpen(lists.upcoming, pages.at(days), true);
    for (qsizetype i = pages.size() - 1; i > days; --i)
        appendOpen(lists.upcoming, pages.at(i), false);

    for (qsizetype i = 0; i < days; ++i)
        appendOpen(lists.pastDue, pages.at(i), true);
    return lists;
}

QStringList AgendaList::lines() const
{
    return count == 0 ? QStringList() : text.split(u'\n');
}

void AgendaList::append(const QString& prefix, QStringView item)
{
    if (count > 0)
        text += u'\n';
    text += prefix;
    text += item;
    ++count;
}

namespace {

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

qsizetype findAgendaItem(const QStringList& lines, const QString& item)
{
    const QString ticked = QStringLiteral("//") + item;
    for (const QString& wanted : {item, ticked}) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (sameText(lines.at(i), wanted))
                return i;
        }
    }
    // The completed list shows items with their "//" removed (a web address's too), and
    // every list shows them trimmed: match the page line read the same way.
    const QString shown = item.trimmed();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (sameText(QString(lines.at(i)).remove(QStringLiteral("//")).trimmed(), shown))
            return i;
    }
    return -1;
}

} // namespace

bool ToggleAgendaLine(const TDir& dir, const QString& project, const QString& agendaLine,
                      QString* error)
{
    if (IsBlankLine(agendaLine) || !IsUsableProjectName(project))
        return false;
    // The prefix ends at the first TAB; its last blank-separated field is the weekday, the
    // rest is the day's file name (as long as the locale's month names make it).
    const qsizetype tab = agendaLine.indexOf(u'\t');
    if (tab < 0)
        return false;
    const QString head = agendaLine.left(tab).trimmed();
    const qsizetype blank = head.lastIndexOf(u' ');
    if (blank <= 0)
        return false;
    const QString dateText = head.left(blank).remove(QStringLiteral("//")).trimmed();
    if (dateText.isEmpty() || dateText.contains(u'/'))
        return false;
    const QString item = QString(agendaLine.mid(tab + 1)).remove(QStringLiteral("//"));
    qsizetype itemEnd = item.size();
    while (itemEnd > 0 && item.at(itemEnd - 1).isSpace())
        --itemEnd;
    const QString itemText = item.left(itemEnd);
    if (IsBlankLine(itemText))
        return false;

    const QString path = ProjectCalendarFolder(dir, project) + dateText + QStringLiteral(".txt");
    const DayPageText page = ReadDayPage(path);
    if (!page.exists)
        return false;
    QStringList lines = TextFile::splitLines(page.text);
    const qsizetype at = findAgendaItem(lines, itemText);
    if (at < 0)
        return false;
    lines[at] = ToggleCompleted(lines.at(at));
    if (!SaveDayPage(path, lines)) {
        if (error)
            *error = NotSavedMessage(path);
        return false;
    }
    return true;
}

QString CheckAllPastDueQuestion(int count)
{
    return QStringLiteral("Should I mark all ") + QString::number(count) +
           QStringLiteral(" past due items as being completed?");
}

QString DeleteAllPastDueQuestion(int count)
{
    return QStringLiteral("Should I delete the ") + QString::number(count) +
           QStringLiteral(" remaining \"Past Due\" items still on the list?") + u'\n' +
           QStringLiteral("Checkmark an item to move it to the completed list. You can then "
                          "delete the rest. ");
}

namespace {

template <typename Rewrite>
QStringList rewritePastDays(const TDir& dir, const QString& project, int days,
                            const QDateTime& now, Rewrite rewrite)
{
    QStringList messages;
    if (!IsUsableProjectName(project))
        return messages;
    const QString folder = ProjectCalendarFolder(dir, project);
    const QDate today = now.date();
    for (int i = 1; i <= days; ++i) {
        const QString path = folder + DayFileName(today.addDays(-i));
        const DayPageText page = ReadDayPage(path);
        if (page.text.isEmpty())
            continue;
        if (!RewriteDayPage(path, page.text, rewrite(page.text)))
            messages.append(NotSavedMessage(path));
    }
    return messages;
}

} // namespace

QStringList CheckAllPastDue(const TDir& dir, const QString& project, int days,
                            const QDateTime& now)
{
    return rewritePastDays(dir, project, days, now, [](const QString& text) {
        QStringList out;
        ForEachLine(text, [&](QStringView line) {
            if (HoldsCompletedMarker(line))
                out.append(line.trimmed().toString());
            else if (!IsBlank(line))
                out.append(MarkCompleted(line.toString()));
        });
        return out;
    });
}

QStringList DeleteAllPastDue(const TDir& dir, const QString& project, int days,
                             const QDateTime& now)
{
    return rewritePastDays(dir, project, days, now,
                           [](const QString& text) { return CompletedLinesTrimmed(text); });
}

QString AgendaPrintTitle(const QString& project, const QString& listName)
{
    return u'\'' + project + u'>' + listName + u'\'';
}

QString AgendaMailSubject(const QString& project, const QString& listTitle)
{
    return project + QStringLiteral(": ") + listTitle;
}

} // namespace taldrin
