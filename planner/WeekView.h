#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace taldrin
{

// The editor group: fourteen day editors, the general week first (positions 0..6), then the
// project week (positions 7..13), each carrying its panel's tag (1..7, the column).
constexpr int kEditorCount = 14;
constexpr int kProjectWeekStart = 7;
const std::array<int, kEditorCount>& EditorGroupTags();
inline bool IsProjectWeekPosition(int position)
{
    return position >= kProjectWeekStart;
}

// The column with tag t shows today + offset + (t - 1).
QDate EditorDate(const QDate& today, int offset, int tag);
// The offset that puts the picked date into the first column.
int OffsetForPickedDate(const QDate& picked, const QDate& today);

// Saturdays and Sundays get the ivory background.
bool IsWeekendDay(const QDate& day);
constexpr unsigned kWeekendRgb = 0xFFFFF0; // ivory
constexpr unsigned kWeekdayRgb = 0xFFFFFF;

// The labels of a day editor's date strip, chosen by the editor's width.
struct DayLabelStyle {
    QString weekdayPattern = QStringLiteral("dddd");
    QString monthPattern = QStringLiteral("mmmm yyyy");
    std::optional<int> dayNumberFont; // point sizes; nullopt keeps the current font
    std::optional<int> labelFont;
};
DayLabelStyle LabelStyleForWidth(int width);

// The texts a day editor shows for its date.
struct DayTexts {
    QString shortDate; // "ddd, mmm d", used for titles
    QString longDate;  // "dddd mmmm d"
    QString dayNumber; // "d"
    QString weekday;
    QString month;
};
DayTexts DayTextsFor(const QDate& day, const DayLabelStyle& style);

struct EditorSize {
    int width = 0;
    int height = 0;
};
// General week: a seventh of the main window's width, its height less 132.
EditorSize GeneralWeekEditorSize(int windowWidth, int windowHeight);
// Project week: a seventh of the project area's width, its height less 25.
EditorSize ProjectWeekEditorSize(int areaWidth, int areaHeight);

} // namespace taldrin
