/*
 * Builds the text of one day's all-projects list by reading each listed project's page for that
 * day through its folders. Each usable project whose page has text contributes one block, and the
 * blocks are joined into a single string. The same text is also offered split into lines, together
 * with the date-formatted subject, confirmation and title strings used when sending or printing
 * the list.
 */
#include "planner/AllProjects.h"

#include "foundation/DateFormat.h"
#include "foundation/TextFile.h"
#include "planner/ProjectFolders.h"
#include "planner/ProjectList.h"
#include "planner/ProjectPages.h"

namespace taldrin
{

QString AllProjectsList(const TDir& dir, const QStringList& entries, const QDate& day)
{
    QStringList blocks;
    for (const QString& entry : entries) {
        // The entry as listed is kept for the bracketed heading; only the name made from it
        // decides usability and which folder is read.
        const QString name = ProjectName(entry);
        if (!IsUsableProjectName(name))
            continue;
        // No folder means no page: the page read alone decides.
        const QString text = ProjectFolders(dir, name).Pages().ReadText(day).trimmed();
        if (text.isEmpty())
            continue;
        // An entry "Home" whose page reads "Buy milk" gives "[Home]\rBuy milk".
        blocks.append(u'[' + entry + u']' + u'\r' + text);
    }
    // Two CRs leave one empty line between projects; with no blocks the result is an empty string.
    return blocks.join(QStringLiteral("\r\r"));
}

QStringList AllProjectsLines(const TDir& dir, const QStringList& entries, const QDate& day)
{
    // The CRs of the headings and joins and the pages' own CR LF breaks all become line breaks
    // here.
    return TextFile::splitLines(AllProjectsList(dir, entries, day));
}

QString TodoListSubject(const QDate& day)
{
    return QStringLiteral("Your todo: ") + FormatDate(QStringLiteral("ddd mmm d,"), day);
}

QString TodoListSentMessage(const QDate& day)
{
    return QStringLiteral("To Do list for the selected date: ") +
           FormatDate(QStringLiteral("ddd mmm, d"), day) + QStringLiteral(" has been sent");
}

QString DayListTitle(const QDateTime& now)
{
    return FormatDate(QStringLiteral("dddd mmmm d"), now);
}

} // namespace taldrin
