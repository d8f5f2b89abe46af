/*
 * Implements the day editor's line commands as pure transformations of a QStringList, plus two
 * that reach outside: AskTimeLineStartSlot asks through desktop() dialogs, and MoveUnchecked reads
 * and writes day pages. The time-line helpers work as a chain. AskTimeLineStartSlot picks a start
 * slot, TimeLineText renders one slot's clock label, and AddTimeLines fills the trimmed page up to
 * slotCount lines from that slot. MoveUnchecked writes the editor's page before rewriting any
 * source page, so a failed save leaves every source untouched.
 */
#include "planner/EditorCommands.h"

#include "foundation/DateFormat.h"
#include "foundation/Desktop.h"
#include "planner/DayPage.h"
#include "planner/DayPageFolder.h"
#include "planner/ProjectPages.h"

#include <QCollator>

#include <algorithm>

namespace taldrin
{

QStringList CheckAllLines(const QStringList& lines)
{
    QStringList out;
    out.reserve(lines.size());
    for (const QString& line : lines) {
        // Lines that already hold "//" or any "[" are kept as they are; only the remaining
        // non-blank lines go through ToggleCompleted.
        if (IsBlankLine(line) || line.contains(QStringLiteral("//")) || line.contains(u'['))
            out.append(line);
        else
            out.append(ToggleCompleted(line));
    }
    return out;
}

QStringList UncheckAllLines(const QStringList& lines)
{
    QStringList out;
    out.reserve(lines.size());
    for (const QString& line : lines)
        out.append(StripCompletedMarkers(line));
    return out;
}

CheckAllStep CheckAllToggle(const QStringList& lines, bool checked)
{
    // The returned flag is the toggle's new state: false after unchecking, true after checking.
    if (checked)
        return {UncheckAllLines(lines), false};
    return {CheckAllLines(lines), true};
}

PaneStep NextPaneStep(int state, int editorHeight)
{
    // With editorHeight 500, state 1 gives {2, 200} and state 2 gives {3, 375}. State 3, or any
    // other value, gives {1, 0}. int() truncates, so a height of 7 in state 1 gives 7 / 2.5 = 2.8,
    // which becomes 2.
    switch (state) {
    case 1:
        return {2, int(editorHeight / 2.5)};
    case 2:
        return {3, int(editorHeight * 0.75)};
    default:
        return {1, 0};
    }
}

namespace
{

QStringList sortedWithoutCaseDuplicates(const QStringList& lines, const QCollator& collator)
{
    // Stable sort keeps the first-met line in front of its case-insensitive equals, so the
    // collapse below keeps the first one added.
    QStringList sorted = lines;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const QString& a, const QString& b) {
        return collator.compare(a, b) < 0;
    });
    QStringList out;
    for (const QString& line : sorted) {
        // After sorting, equal-collating lines sit next to each other, so comparing with the last
        // kept line is enough; "Milk" then "milk" keeps only "Milk".
        if (out.isEmpty() || collator.compare(out.last(), line) != 0)
            out.append(line);
    }
    return out;
}

} // namespace

QStringList SortLines(const QStringList& lines, const QLocale& locale)
{
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList open;
    QStringList completed;
    // Blank lines are dropped before grouping. IsCompletedInEditor picks the group, and open items
    // always come before completed ones, whatever their collation.
    for (const QString& line : lines) {
        if (IsBlankLine(line))
            continue;
        (IsCompletedInEditor(line) ? completed : open).append(line);
    }
    return sortedWithoutCaseDuplicates(open, collator) +
           sortedWithoutCaseDuplicates(completed, collator);
}

QStringList TrimmedLines(const QStringList& lines)
{
    // Joining and then trimming removes leading and trailing blank lines and the outer whitespace,
    // but keeps inner blank lines; all-blank input gives an empty list rather than one empty line.
    const QString text = lines.join(u'\n').trimmed();
    if (text.isEmpty())
        return {};
    return text.split(u'\n');
}

int TimeLineStartSlot(int slotCount, const QTime& timeOfDay)
{
    // Slot j starts at j / slotCount of a day; count those before the time (exact in msecs).
    const qint64 msecs = timeOfDay.isValid() ? timeOfDay.msecsSinceStartOfDay() : 0;
    int k = 0;
    // Example with 48 slots at 9:10 (33 000 000 ms): 18 × 86 400 000 is below 33 000 000 × 48, but
    // 19 × 86 400 000 is not, so the result is slot 19, which is 9:30. An invalid time counts as
    // midnight and gives slot 0.
    while (k < slotCount && qint64(k) * 86400000 < msecs * slotCount)
        ++k;
    return k;
}

int TimeLineStartSlotForHour(int slotCount, int hour)
{
    int k = 0;
    // Slot k starts at hour 24k / slotCount. Hour 9 with 96 slots gives 36; an hour of 0 or below
    // gives 0, and 24 or above gives slotCount.
    while (k < slotCount && qint64(k) * 24 < qint64(hour) * slotCount)
        ++k;
    return k;
}

int StartHourFromAnswer(const QString& answer)
{
    bool ok = false;
    // The text is trimmed first, so " 7 " parses as 7; "-3" is kept as -3, which
    // TimeLineStartSlotForHour turns into slot 0.
    const int hour = answer.trimmed().toInt(&ok);
    return ok ? hour : 0;
}

QString StartHourPrompt(const QTime& now)
{
    return QString::number(now.hour());
}

int AskTimeLineStartSlot(int slotCount, const QTime& now)
{
    // Yes starts from the current time's slot; any other answer falls through to asking for an
    // hour.
    if (desktop().ask(QStringLiteral("Starting Now?"), Desktop::Icon::Question,
                      Desktop::Buttons::YesNo) == Desktop::Answer::Yes)
        return TimeLineStartSlot(slotCount, now);
    const QString initial = StartHourPrompt(now);
    const std::optional<QString> answer = desktop().input(
        QStringLiteral("Enter Start Hour (1..24)"), QStringLiteral("Start Hour"), initial);
    return TimeLineStartSlotForHour(slotCount, StartHourFromAnswer(answer.value_or(initial)));
}

QString TimeLineText(int slot, int slotCount)
{
    if (slotCount <= 0)
        return QString();
    // The slot becomes minutes of the day, wrapped with % 1440: with 48 slots, slot 19 gives 19 ×
    // 1440 / 48 = 570, which is 9:30, and slot 50 gives 1500 % 1440 = 60, which is 1:00.
    const int minutes = int((qint64(slot) * 1440 / slotCount) % 1440);
    const QTime time(minutes / 60, minutes % 60);
    QString text =
        FormatDate(QStringLiteral("hh:mm ampm"), QDateTime(QDate(2000, 1, 1), time)).toLower();
    // Removing every "m" and blank turns a lower-cased "09:30 am" into "09:30a"; the leading zero
    // then becomes a blank.
    text.remove(u'm');
    text.remove(u' ');
    if (text.startsWith(u'0'))
        text[0] = u' ';
    return text + u'|';
}

QStringList AddTimeLines(const QStringList& lines, int slotCount, int startSlot)
{
    if (slotCount <= 0)
        return lines;
    QStringList out = TrimmedLines(lines);
    // missing is zero or negative when the trimmed page already has slotCount lines, and then
    // nothing is added. For example, 5 lines with 24 slots add 19 labels, for slots startSlot to
    // startSlot + 18.
    const int missing = slotCount - int(out.size());
    for (int i = 0; i < missing; ++i)
        out.append(TimeLineText(startSlot + i, slotCount));
    return out;
}

QString StopWatchLabel(int seconds)
{
    // 125 seconds give "2:05"; minutes are never wrapped into hours, so 3725 seconds give "62:05".
    return QString::number(seconds / 60) + u':' +
           QString::number(seconds % 60).rightJustified(2, u'0');
}

QString StopWatchNote(int seconds)
{
    // Minutes are truncated: 119 seconds give "1 min".
    return QString::number(seconds / 60) + QStringLiteral(" min");
}

QStringList PlaceStopWatchNote(const QStringList& lines, int caretLine, const QString& note)
{
    QStringList out = lines;
    // With 3 lines, caretLine 1 appends to lines[1] and caretLine 3 adds a fourth line; a negative
    // caretLine is clamped, so the note joins the first line.
    if (caretLine >= out.size())
        out.append(note);
    else
        out[std::max(caretLine, 0)] += note; // index caretLine is the line below the caret
    return out;
}

QList<QDate> DaysBefore(const QDate& day, int n)
{
    QList<QDate> days;
    // Nearest day first: DaysBefore(d, 3) gives d−1, d−2, d−3; n of 0 or less gives an empty list.
    for (int i = 1; i <= n; ++i)
        days.append(day.addDays(-i));
    return days;
}

QList<QDate> DayAfter(const QDate& day)
{
    return {day.addDays(1)};
}

MoveUncheckedResult MoveUnchecked(const QString& calendarFolder, const QList<QDate>& sourceDays,
                                  const QStringList& editorLines, const QString& editorPagePath)
{
    struct Source {
        QString path;
        QString text;
    };
    QList<Source> sources;
    QStringList gathered;
    DayPageFolder folder(calendarFolder);
    for (const QDate& day : sourceDays) {
        QString path;
        QString text = folder.ReadText(day, &path);
        // A day whose page reads as empty is skipped entirely: nothing is gathered from it and it
        // is never rewritten.
        if (text.isEmpty())
            continue;
        gathered += OpenItems(text);
        sources.append({path, std::move(text)});
    }

    MoveUncheckedResult result;
    result.editorLines = TrimmedLines(editorLines) + gathered;
    // On a failed save, the caller gets the untrimmed editor lines back unchanged and no source
    // page is touched.
    if (!SaveDayPage(editorPagePath, result.editorLines)) {
        result.editorLines = editorLines;
        result.statusMessages.append(NotSavedMessage(editorPagePath));
        return result;
    }
    result.moved = true;
    // Sources are rewritten only once the editor's page holds their items; a source that cannot be
    // rewritten keeps its open items and is only reported.
    for (const Source& source : sources) {
        if (!RewriteDayPage(source.path, source.text, CompletedLinesTrimmed(source.text)))
            result.statusMessages.append(NotSavedMessage(source.path));
    }
    return result;
}

} // namespace taldrin
