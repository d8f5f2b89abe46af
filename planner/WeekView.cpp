/*
 * Holds the pure layout arithmetic of the week view, with no state shared between functions: which
 * tag each of the fourteen editors carries, the date each column shows for a given offset, the
 * offset for a picked date, weekend colouring, and the label patterns, font sizes and editor sizes
 * chosen from the available space.
 */
#include "planner/WeekView.h"

#include "foundation/DateFormat.h"

namespace taldrin
{

const std::array<int, kEditorCount>& EditorGroupTags()
{
    // The general week's last two positions carry tags 7 and 6, and the project week runs 7 down
    // to 1, so position 5 shows today + offset + 6 and position 13 shows today + offset.
    static const std::array<int, kEditorCount> tags = {1, 2, 3, 4, 5, 7, 6, 7, 6, 5, 4, 3, 2, 1};
    return tags;
}

QDate EditorDate(const QDate& today, int offset, int tag)
{
    // The offset is widened to qint64 before the sum. Example: offset -2 and tag 3 give today + 0.
    return today.addDays(qint64(offset) + tag - 1);
}

int OffsetForPickedDate(const QDate& picked, const QDate& today)
{
    // A date three days ahead gives 3, and EditorDate then puts it under tag 1, since tag 1 adds
    // offset + 0.
    return int(today.daysTo(picked));
}

bool IsWeekendDay(const QDate& day)
{
    // Qt numbers Monday 1 through Sunday 7, so this holds for Saturday (6) and Sunday (7).
    return day.dayOfWeek() >= Qt::Saturday;
}

DayLabelStyle LabelStyleForWidth(int width)
{
    DayLabelStyle s;
    // A width of 90 gets label font 9 and 110 gets 10. From 125 up the long default patterns stay,
    // and above 2000 both fonts stay nullopt, which keeps the current fonts.
    if (width < 125) {
        s.weekdayPattern = QStringLiteral("ddd");
        s.monthPattern = QStringLiteral("mmm yyyy");
        s.dayNumberFont = 25;
        s.labelFont = width < 100 ? 9 : 10;
    } else if (width < 150) {
        s.dayNumberFont = 20;
        s.labelFont = 8;
    } else if (width < 175) {
        s.dayNumberFont = 22;
        s.labelFont = 8;
    } else if (width <= 2000) {
        s.dayNumberFont = 26;
        s.labelFont = 9;
    }
    return s;
}

DayTexts DayTextsFor(const QDate& day, const DayLabelStyle& style)
{
    DayTexts t;
    t.shortDate = FormatDate(QStringLiteral("ddd, mmm d"), day);
    t.longDate = FormatDate(QStringLiteral("dddd mmmm d"), day);
    t.dayNumber = FormatDate(QStringLiteral("d"), day);
    t.weekday = FormatDate(style.weekdayPattern, day);
    t.month = FormatDate(style.monthPattern, day);
    return t;
}

EditorSize GeneralWeekEditorSize(int windowWidth, int windowHeight)
{
    // Example: a 1400 by 900 window gives editors 200 wide and 768 high.
    return {windowWidth / 7, windowHeight - 132};
}

EditorSize ProjectWeekEditorSize(int areaWidth, int areaHeight)
{
    return {areaWidth / 7, areaHeight - 25};
}

} // namespace taldrin
