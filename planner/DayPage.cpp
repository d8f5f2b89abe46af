#include "planner/DayPage.h"

#include "foundation/DateFormat.h"
#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"

namespace taldrin {

namespace {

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

} // namespace

QString DayFileName(const QDate& day)
{
    // The views name hundreds of pages a refresh: the "mmm-dd-yyy" form is built directly,
    // with the locale's month abbreviations looked up once per locale.
    thread_local QLocale cachedLocale;
    thread_local QString months[13];
    const QLocale locale;
    if (months[1].isEmpty() || !(locale == cachedLocale)) {
        cachedLocale = locale;
        for (int m = 1; m <= 12; ++m)
            months[m] = locale.monthName(m, QLocale::ShortFormat);
    }
    int y = 0, m = 0, d = 0;
    day.getDate(&y, &m, &d);
    if (y < 0 || m < 1)
        return FormatDate(QStringLiteral("mmm-dd-yyy"), day) + QStringLiteral(".txt");
    QString name;
    name.reserve(months[m].size() + 13);
    name += months[m];
    name += u'-';
    appendDigits(name, d, 2);
    name += u'-';
    appendDigits(name, y, 4);
    name += QStringLiteral(".txt");
    return name;
}

QString DayPagePath(const TDir& dir, const QString& project, const QDate& day)
{
    return dir.ProjectCalendarDir(project) + DayFileName(day);
}

QString StripCompletedMarkers(const QString& line)
{
    qsizetype i = 0;
    while (i < line.size() && line.at(i) == u' ')
        ++i;
    qsizetype j = i;
    while (j + 1 < line.size() && line.at(j) == u'/' && line.at(j + 1) == u'/')
        j += 2;
    if (j == i)
        return line;
    return line.left(i) + line.mid(j);
}

QString ToggleCompleted(const QString& line)
{
    if (line.startsWith(u'/'))
        return StripCompletedMarkers(line);
    return QStringLiteral("//") + line;
}

QString MarkCompleted(const QString& line)
{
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

bool IsCompletedInAgenda(const QString& line)
{
    return line.contains(QStringLiteral("//"));
}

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

QString ItemDetailsPath(const TDir& dir, const QString& project, const QString& line)
{
    return dir.ProjectCalendarDir(project) + ItemKey(line) + QStringLiteral(".txt");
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
