/*
 * Turns a day page's text into lists with the line helpers. OpenItems takes what a gathering view
 * moves, and CompletedLinesTrimmed takes what it leaves behind. PageReadsAs lets RewriteDayPage
 * skip a write when the page's text already matches the lines to be written.
 */
#include "planner/ProjectPages.h"

#include "foundation/TextFile.h"
#include "planner/DayPage.h"
#include "planner/ProjectList.h"

namespace taldrin
{

bool IsUsableProjectName(const QString& name)
{
    return FolderNameProblem(name).isEmpty();
}

QStringList OpenItems(QStringView text)
{
    QStringList items;
    ForEachLine(text, [&](QStringView line) {
        if (!IsBlank(line) && !HoldsCompletedMarker(line))
            items.append(line.trimmed().toString());
    });
    return items;
}

QStringList CompletedLinesTrimmed(QStringView text)
{
    QStringList kept;
    ForEachLine(text, [&](QStringView line) {
        if (HoldsCompletedMarker(line))
            kept.append(line.trimmed().toString());
    });
    return kept;
}

bool PageReadsAs(const QString& text, const QStringList& lines)
{
    // The expected length is summed first, counting two characters per CR LF, so a page of another
    // length is refused without comparing text: ["a", "bc"] needs exactly the 7 characters
    // "a\r\nbc\r\n".
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    if (size != text.size())
        return false;
    qsizetype at = 0;
    for (const QString& line : lines) {
        if (QStringView(text).mid(at, line.size()) != line ||
            QStringView(text).mid(at + line.size(), 2) != u"\r\n")
            return false;
        at += line.size() + 2;
    }
    return true;
}

bool RewriteDayPage(const QString& path, const QString& oldText, const QStringList& lines,
                    QString* error)
{
    // A page that already reads so is not written again.
    if (PageReadsAs(oldText, lines))
        return true;
    return SaveDayPage(path, lines, error);
}

QString NotSavedMessage(const QString& path)
{
    return QStringLiteral("not saved: ") + path;
}

} // namespace taldrin
