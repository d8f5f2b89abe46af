/*
 * Names day page files and the on-screen form of a day, and edits single lines for the "//"
 * completed marker. File names always use the fixed English month names, while display names use
 * the current locale's short names, cached per thread. Dates that are invalid or fall before year
 * 0 go through FormatDate instead. Loading and saving pass straight to TextFile.
 */
#include "planner/DayPage.h"

#include "foundation/DateFormat.h"
#include "foundation/TextFile.h"

namespace taldrin {

namespace {

// Writes the value in decimal, zero-padded on the left to width: digits are gathered least
// significant first, then appended in reverse. Day 5 with width 2 gives "05". Callers pass only
// non-negative values, since plainDay keeps negative years out.
void appendDigits(QString& out, int value, int width)
{
    char digits[12];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 11);
    for (int i = n; i < width; ++i)
        out += u'0';
    while (n > 0)
        out += QLatin1Char(digits[--n]);
}

// Appends "mmm-dd-yyy" with the given month names (index 1..12), built directly: the views
// name hundreds of days a refresh.
void appendDayName(QString& out, const QString* months, const QDate& day, QStringView suffix)
{
    int y = 0, m = 0, d = 0;
    day.getDate(&y, &m, &d);
    // The 11 covers two dashes, two day digits and a year of up to seven digits.
    out.reserve(out.size() + months[m].size() + 11 + suffix.size());
    out += months[m];
    out += u'-';
    // 14 September 2011 with the English names gives "Sep-14-2011".
    appendDigits(out, d, 2);
    out += u'-';
    appendDigits(out, y, 4);
    out += suffix;
}

QString dayName(const QString* months, const QDate& day, QStringView suffix)
{
    QString name;
    appendDayName(name, months, day, suffix);
    return name;
}

// Fixed English names: a page made today is found again under any later locale.
// clang-format off
const QString kEnglishMonths[13] = {
    QString(),             QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
    QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"),
    QStringLiteral("Aug"), QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"),
    QStringLiteral("Dec")};
// clang-format on

bool plainDay(const QDate& day)
{
    return day.isValid() && day.year() >= 0;
}

} // namespace

QString DayFileName(const QDate& day)
{
    if (!plainDay(day))
        return FormatDate(QStringLiteral("mmm-dd-yyy"), day, QLocale::c()) + QStringLiteral(".txt");
    return dayName(kEnglishMonths, day, u".txt");
}

void AppendDayFileName(QString& path, const QDate& day)
{
    if (plainDay(day))
        appendDayName(path, kEnglishMonths, day, u".txt");
    else
        path += DayFileName(day);
}

void AppendDayDisplayName(QString& text, const QDate& day)
{
    // The short names are rebuilt on first use, while months[1] is still empty, and whenever the
    // default locale differs from the one cached.
    thread_local QLocale cachedLocale;
    thread_local QString months[13];
    const QLocale locale;
    if (months[1].isEmpty() || !(locale == cachedLocale)) {
        cachedLocale = locale;
        for (int m = 1; m <= 12; ++m)
            months[m] = locale.monthName(m, QLocale::ShortFormat);
    }
    if (plainDay(day))
        appendDayName(text, months, day, u"");
    else
        text += FormatDate(QStringLiteral("mmm-dd-yyy"), day);
}

QString DayDisplayName(const QDate& day)
{
    QString name;
    AppendDayDisplayName(name, day);
    return name;
}

QString StripCompletedMarkers(const QString& line)
{
    // "  ////Call" gives i = 2 and j = 6, so the result is "  Call". "///x" stops at j = 2 and
    // keeps "/x".
    qsizetype i = 0;
    while (i < line.size() && line.at(i) == u' ')
        ++i;
    qsizetype j = i;
    while (j + 1 < line.size() && line.at(j) == u'/' && line.at(j + 1) == u'/')
        j += 2;
    // No "//" right after the blanks: the line is returned as it was.
    if (j == i)
        return line;
    return line.left(i) + line.mid(j);
}

QString ToggleCompleted(const QString& line)
{
    // Only a line whose very first character is "/" is unticked; " //a" does not start with "/"
    // and becomes "// //a".
    if (line.startsWith(u'/'))
        return StripCompletedMarkers(line);
    return QStringLiteral("//") + line;
}

QString MarkCompleted(const QString& line)
{
    // "  Call Bob " becomes "//Call Bob".
    return QStringLiteral("//") + line.trimmed();
}

bool IsBlankLine(const QString& line)
{
    return line.trimmed().isEmpty();
}

bool IsCompletedInEditor(const QString& line)
{
    return line.startsWith(u'/');
}

// "//Call Bob" and "Call Bob" both give the key "CallBob".
QString ItemKey(const QString& line)
{
    QString key;
    key.reserve(line.size());
    for (const QChar c : line) {
        switch (c.unicode()) {
        case ' ': case '/': case '\\': case ':': case '|': case '<': case '>':
            break;
        default:
            key.append(c);
        }
    }
    return key;
}

QStringList LoadDayPage(const QString& path, bool* ok)
{
    return TextFile::readLines(path, ok);
}

bool SaveDayPage(const QString& path, const QStringList& lines, QString* error)
{
    return TextFile::writeLines(path, lines, error);
}

} // namespace taldrin
