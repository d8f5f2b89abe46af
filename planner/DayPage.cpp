#include "planner/DayPage.h"

#include "foundation/DateFormat.h"
#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"

namespace taldrin {

QString DayFileName(const QDate& day)
{
    QString name = FormatDate(QStringLiteral("mmm-dd-yyy"), day);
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
