/*
 * Builds one project's three agenda lists from its day pages, and applies check-box clicks and
 * bulk past-due actions back to those pages. BuildAgenda calls readDays, which reads each page in
 * the range once and records its trimmed non-blank lines as views into the page text. Each list is
 * gathered in a ListText and written out in one pass. ToggleAgendaLine parses the day back out of
 * an agenda line's prefix before finding and toggling the matching page line. CheckAllPastDue and
 * DeleteAllPastDue share rewritePastDays and differ only in how a page's lines are rewritten.
 */
#include "planner/Agenda.h"

#include "foundation/DateFormat.h"
#include "foundation/TextFile.h"
#include "planner/DayPage.h"
#include "planner/ProjectFolders.h"
#include "planner/ProjectPages.h"

#include <QList>

#include <algorithm>
#include <vector>

namespace taldrin
{

int AgendaRangeDays(int sliderPosition)
{
    // Position 3 gives 21 days. Nothing is clamped here: position 0 gives 0 days (today only), and
    // a negative count makes BuildAgenda return empty lists.
    return 7 * sliderPosition;
}

QString AgendaRangeLabel(int days)
{
    return QString::number(days) + QStringLiteral(" days");
}

namespace
{

// "mmm-dd-yyy " (the locale's month names) + the short weekday's first two letters + TAB.
QString prefixOf(const QDate& day, const QString& weekday)
{
    QString prefix;
    prefix.reserve(16 + weekday.size());
    AppendDayDisplayName(prefix, day);
    // The TAB ends the prefix; ToggleAgendaLine splits an agenda line at its first TAB to recover
    // the day.
    prefix.append(u' ').append(weekday).append(u'\t');
    return prefix;
}

QString weekdayOf(const QDate& day)
{
    // Only the first two characters of the locale's short weekday name are kept, so the prefix
    // stays narrow.
    return FormatDate(QStringLiteral("ddd"), day).left(2);
}

} // namespace

QString AgendaPrefix(const QDate& day)
{
    return prefixOf(day, weekdayOf(day));
}

namespace
{

QString dayTitle(const QDate& day)
{
    return FormatDate(QStringLiteral("mmm d"), day);
}

QString listTitle(const char* name, const QDate& first, const QDate& last)
{
    // With `name` "Upcoming Items", this reads "Upcoming Items   (" followed by the first day, "
    // to ", the last day and ")".
    return QLatin1String(name) + QStringLiteral("   (") + dayTitle(first) + QStringLiteral(" to ") +
           dayTitle(last) + u')';
}

// A non-blank page line, trimmed, and whether it counts as completed ("//" anywhere).
struct ItemLine {
    // A view into the owning AgendaDay::text, so it is valid only while that AgendaPages lives.
    QStringView item;
    bool completed;
};

struct AgendaDay {
    QString text;
    QString prefix;      // only for days with text
    // first and last form a half-open range [first, last); a day with no text has first == last.
    qsizetype first = 0; // the day's lines in the shared line list
    qsizetype last = 0;
};

struct AgendaPages {
    QList<AgendaDay> days; // in date order
    std::vector<ItemLine> lines;
};

// The pages of the range, each read once and its lines sorted out once.
AgendaPages readDays(DayPageFolder& folder, const QDate& first, const QDate& last)
{
    // Indexed by dayOfWeek (1 to 7), so slot 0 stays unused. Any seven consecutive days cover
    // every weekday, so each name is formatted once rather than once per day in the range.
    QString weekdays[8];
    for (int i = 0; i < 7; ++i) {
        const QDate d = first.addDays(i);
        weekdays[d.dayOfWeek()] = weekdayOf(d);
    }
    AgendaPages pages;
    pages.days.reserve(first.daysTo(last) + 1);
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        pages.days.append(AgendaDay{folder.ReadText(d), QString(), 0, 0});
        AgendaDay& day = pages.days.last();
        day.first = qsizetype(pages.lines.size());
        if (!day.text.isEmpty()) {
            day.prefix = prefixOf(d, weekdays[d.dayOfWeek()]);
            // The reservation is made once, at the first day with text: 12 lines per day of the
            // range.
            if (pages.lines.capacity() == 0)
                pages.lines.reserve(qsizetype(first.daysTo(last) + 1) * 12);
            // The QString keeps its buffer when the list moves it, so the views stay valid.
            ForEachLine(day.text, [&](QStringView line) {
                const QStringView item = line.trimmed();
                if (!item.isEmpty())
                    pages.lines.push_back({item, HoldsCompletedMarker(item)});
            });
        }
        // The range is recorded even for an empty page, so addOpen and addCompleted just see zero
        // lines.
        day.last = qsizetype(pages.lines.size());
    }
    return pages;
}

// Gathers a list's lines as views into the day pages and writes the text in one go.
class ListText
{
  public:
    explicit ListText(qsizetype expectedLines) { m_pieces.reserve(expectedLines); }

    void add(const QString& prefix, QStringView item, bool dropMarkers = false)
    {
        // Only a pointer to the prefix is kept, so the AgendaDay it belongs to must outlive
        // writeTo.
        m_pieces.push_back({&prefix, item, dropMarkers});
        // The +1 counts the "\n" separator, so m_size is an upper bound. The last piece has no
        // separator and dropped markers shorten the text, which is why writeTo truncates
        // afterwards.
        m_size += prefix.size() + item.size() + 1;
    }

    void writeTo(AgendaList& list) const
    {
        list.count = int(m_pieces.size());
        list.text.resize(m_size);
        QChar* const begin = list.text.data();
        QChar* out = begin;
        for (const Piece& piece : m_pieces) {
            // A separator goes before every piece but the first, so the text has no final line
            // end.
            if (&piece != m_pieces.data())
                *out++ = u'\n';
            out = std::copy(piece.prefix->cbegin(), piece.prefix->cend(), out);
            if (!piece.dropMarkers) {
                out = std::copy(piece.item.begin(), piece.item.end(), out);
                continue;
            }
            qsizetype from = 0;
            // Each marker found is skipped by advancing two characters past it. For example,
            // "//Call Bob" copies nothing before index 0, then resumes at index 2, giving "Call
            // Bob".
            for (qsizetype at = IndexOfMarker(piece.item); at >= 0;
                 at = IndexOfMarker(piece.item, from)) {
                out = std::copy(piece.item.begin() + from, piece.item.begin() + at, out);
                from = at + 2;
            }
            out = std::copy(piece.item.begin() + from, piece.item.end(), out);
        }
        // Cuts off the unused tail of the upper-bound size computed in add.
        list.text.truncate(out - begin);
    }

  private:
    struct Piece {
        const QString* prefix;
        QStringView item;
        bool dropMarkers;
    };
    std::vector<Piece> m_pieces;
    qsizetype m_size = 0;
};

void addOpen(ListText& list, const AgendaPages& pages, const AgendaDay& day, bool reversed)
{
    for (qsizetype k = 0, n = day.last - day.first; k < n; ++k) {
        const ItemLine& line = pages.lines[std::size_t(day.first + (reversed ? n - 1 - k : k))];
        if (!line.completed)
            list.add(day.prefix, line.item);
    }
}

// The item trimmed, then every "//" dropped.
void addCompleted(ListText& list, const AgendaPages& pages, const AgendaDay& day)
{
    for (qsizetype k = day.first; k < day.last; ++k) {
        const ItemLine& line = pages.lines[std::size_t(k)];
        if (line.completed)
            list.add(day.prefix, line.item, true);
    }
}

} // namespace

AgendaLists BuildAgenda(const TDir& dir, const QString& project, int days, const QDateTime& now)
{
    const QDate today = now.date();
    // With days 7 the range is 15 pages: index 0 is seven days back, index 7 is today and index 14
    // is the last day.
    const QDate first = today.addDays(-days);
    const QDate last = today.addDays(days);
    AgendaLists lists;
    lists.completed.title = listTitle("Completed Items", first, last);
    lists.upcoming.title = listTitle("Upcoming Items", today, last);
    lists.pastDue.title = listTitle("Past Due Items", first, today);
    // The titles are already set, so an unusable project or a negative range still gives three
    // titled empty lists.
    if (!IsUsableProjectName(project) || days < 0)
        return lists;

    // Day i is first + i; today is day `days`.
    DayPageFolder folder = ProjectFolders(dir, project).Pages();
    const AgendaPages pages = readDays(folder, first, last);
    const QList<AgendaDay>& byDate = pages.days;
    const qsizetype lineCount = qsizetype(pages.lines.size());

    ListText completed(lineCount);
    // Newest day first, each day's completed lines in page order.
    for (qsizetype i = byDate.size() - 1; i >= 0; --i)
        addCompleted(completed, pages, byDate.at(i));
    completed.writeTo(lists.completed);

    ListText upcoming(lineCount / 2);
    // Today's open items come first, bottom of the page up. Then the later days follow from the
    // last day back toward tomorrow, each in page order.
    addOpen(upcoming, pages, byDate.at(days), true);
    for (qsizetype i = byDate.size() - 1; i > days; --i)
        addOpen(upcoming, pages, byDate.at(i), false);
    upcoming.writeTo(lists.upcoming);

    ListText pastDue(lineCount / 2);
    // Only days before today (indices 0 to days − 1), oldest first, each read from the bottom up.
    // Today's open items belong to the upcoming list only.
    for (qsizetype i = 0; i < days; ++i)
        addOpen(pastDue, pages, byDate.at(i), true);
    pastDue.writeTo(lists.pastDue);
    return lists;
}

QStringList AgendaList::lines() const
{
    // Splitting an empty text would yield one empty line, so a count of 0 yields no lines instead.
    return count == 0 ? QStringList() : text.split(u'\n');
}

namespace
{

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

qsizetype findAgendaItem(const QStringList& lines, const QString& item)
{
    const QString ticked = QStringLiteral("//") + item;
    // The whole page is searched for the plain item before the "//" form is tried, so an unticked
    // match wins even when a ticked line comes earlier.
    for (const QString& wanted : {item, ticked}) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (sameText(lines.at(i), wanted))
                return i;
        }
    }
    // The completed list shows items with their "//" removed (a web address's too), and
    // every list shows them trimmed: match the page line read the same way.
    const QString shown = item.trimmed();
    // Last resort: each line with all "//" removed and trimmed, matching how the lists display
    // items.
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
    // rest is the day (as long as the locale's month names make it).
    const qsizetype tab = agendaLine.indexOf(u'\t');
    if (tab < 0)
        return false;
    const QString head = agendaLine.left(tab).trimmed();
    const qsizetype blank = head.lastIndexOf(u' ');
    // blank <= 0 means the head has no day text before the weekday field, so there is no date to
    // parse.
    if (blank <= 0)
        return false;
    const QString dateText = head.left(blank).remove(QStringLiteral("//")).trimmed();
    const QDate day = DayPageFolder::DayOfName(dateText);
    if (!day.isValid())
        return false;
    // All "//" are removed and trailing blanks stripped, but leading blanks are kept; an exact
    // match therefore needs the page line to start the same way.
    const QString item = QString(agendaLine.mid(tab + 1)).remove(QStringLiteral("//"));
    qsizetype itemEnd = item.size();
    while (itemEnd > 0 && item.at(itemEnd - 1).isSpace())
        --itemEnd;
    const QString itemText = item.left(itemEnd);
    if (IsBlankLine(itemText))
        return false;

    QString path;
    const DayPageText page = ProjectFolders(dir, project).Pages().Read(day, &path);
    // A missing page is never created here; the click just returns false.
    if (!page.exists)
        return false;
    QStringList lines = TextFile::splitLines(page.text);
    const qsizetype at = findAgendaItem(lines, itemText);
    if (at < 0)
        return false;
    lines[at] = ToggleCompleted(lines.at(at));
    if (!SaveDayPage(path, lines)) {
        // error is optional; the failure is reported through the return value either way.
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

namespace
{

template <typename Rewrite>
QStringList rewritePastDays(const TDir& dir, const QString& project, int days, const QDateTime& now,
                            Rewrite rewrite)
{
    QStringList messages;
    if (!IsUsableProjectName(project))
        return messages;
    DayPageFolder folder = ProjectFolders(dir, project).Pages();
    const QDate today = now.date();
    // Counting starts at 1, so today's page is never rewritten; a days value of 0 or less touches
    // no page.
    for (int i = 1; i <= days; ++i) {
        QString path;
        const DayPageText page = folder.Read(today.addDays(-i), &path);
        // Missing and empty pages alike are skipped without a write.
        if (page.text.isEmpty())
            continue;
        // A failed save is recorded and the loop goes on to the remaining days.
        if (!RewriteDayPage(path, page.text, rewrite(page.text)))
            messages.append(NotSavedMessage(path));
    }
    return messages;
}

} // namespace

QStringList CheckAllPastDue(const TDir& dir, const QString& project, int days, const QDateTime& now)
{
    return rewritePastDays(dir, project, days, now, [](const QString& text) {
        QStringList out;
        // Completed lines are kept trimmed and blank lines are dropped; every other line is marked
        // completed.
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
    // The page's lines are replaced by what CompletedLinesTrimmed returns for its text.
    return rewritePastDays(dir, project, days, now,
                           [](const QString& text) { return CompletedLinesTrimmed(text); });
}

QString AgendaPrintTitle(const QString& project, const QString& listName)
{
    // Project "Home" with list "Upcoming" gives 'Home>Upcoming'.
    return u'\'' + project + u'>' + listName + u'\'';
}

QString AgendaMailSubject(const QString& project, const QString& listTitle)
{
    return project + QStringLiteral(": ") + listTitle;
}

} // namespace taldrin
