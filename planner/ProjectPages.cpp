#include "planner/ProjectPages.h"

#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"
#include "planner/DayPage.h"
#include "planner/ProjectList.h"

namespace taldrin {

bool IsUsableProjectName(const QString& name)
{
    return FolderNameProblem(name).isEmpty();
}

QString ProjectCalendarFolder(const TDir& dir, const QString& name)
{
    return dir.DocumentsDir + name + QStringLiteral("/calendar/");
}

DayPageText ReadDayPage(const QString& path)
{
    TextFile::ReadResult r = TextFile::read(path);
    DayPageText page;
    page.exists = r.exists;
    page.lines = TextFile::splitLines(r.text);
    page.text = std::move(r.text);
    return page;
}

QStringList OpenItems(const QStringList& lines)
{
    QStringList items;
    for (const QString& line : lines) {
        if (!IsBlankLine(line) && !IsCompletedInAgenda(line))
            items.append(line.trimmed());
    }
    return items;
}

QStringList CompletedLinesTrimmed(const QStringList& lines)
{
    QStringList kept;
    for (const QString& line : lines) {
        if (IsCompletedInAgenda(line))
            kept.append(line.trimmed());
    }
    return kept;
}

bool RewriteDayPage(const QString& path, const QStringList& oldLines, const QStringList& lines,
                    QString* error)
{
    // An unchanged page is not written again: same text, no needless disk work.
    if (lines == oldLines)
        return true;
    return SaveDayPage(path, lines, error);
}

QString NotSavedMessage(const QString& path)
{
    return QStringLiteral("not saved: ") + path;
}

} // namespace taldrin
