/*
 * Builds and edits the day editor's other-projects pane, which shows each neighbouring project's
 * page for the same day under a "[name]" header. OtherProjectsPaneText reads the pages through
 * ProjectFolders and DayPageFolder. The pane actions map a pane line back to its project through
 * the nearest header and ProjectOfHeader. They then patch that project's day page with
 * replaceInPage and TextFile::writeText.
 */
#include "planner/OtherProjects.h"

#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"
#include "planner/DayPage.h"
#include "planner/ProjectFolders.h"
#include "planner/ProjectList.h"
#include "planner/ProjectPages.h"

namespace taldrin
{

namespace
{

// Appends "\n" and then the page's lines joined by "\n" (its CR LF, CR and LF breaks made
// "\n"; a final line end adds no line), copying the text once.
void appendLines(QString& pane, QStringView text)
{
    // The buffer is grown to the worst case, one "\n" plus every input character, and then written
    // in place; each CR LF pair shrinks to one "\n", and truncate cuts the surplus.
    const qsizetype start = pane.size();
    pane.resize(start + 1 + text.size());
    QChar* const begin = pane.data() + start;
    QChar* out = begin;
    *out++ = u'\n';
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            if (i + 1 < n && text[i + 1] == u'\n')
                ++i;
            *out++ = u'\n';
        } else {
            *out++ = c;
        }
    }
    // Only a trailing break is dropped, never the leading "\n": "a\r\nb\r\n" becomes "\na\nb", and
    // an empty text still adds the "\n".
    if (out - begin > 1 && (out[-1] == u'\n'))
        --out;
    pane.truncate(start + (out - begin));
}

} // namespace

QString OtherProjectsPaneText(const TDir& dir, const QStringList& entries, int selected,
                              const QDate& day, const QString& ownPagePath)
{
    QString pane;
    // A negative selection starts at the first entry. The loop stops at the next "@" entry after
    // the start, so a selected category lists the projects below it.
    const qsizetype start = selected < 0 ? 0 : selected;
    // The editor's own page is the day's page in its own folder.
    const QStringView ownFolder = QStringView(ownPagePath).left(ownPagePath.lastIndexOf(u'/') + 1);
    for (qsizetype i = start; i < entries.size(); ++i) {
        const QString name = ProjectName(entries.at(i));
        if (i != start && name.contains(u'@'))
            break;
        if (!IsUsableProjectName(name))
            continue;
        DayPageFolder pages = ProjectFolders(dir, name).Pages();
        // The size check rejects most folders before any text comparison; a match without regard
        // to case counts only when FoundFolder() equals the own folder.
        if (pages.Folder().size() == ownFolder.size() &&
            (pages.Folder() == ownFolder ||
             (pages.Folder().compare(ownFolder, Qt::CaseInsensitive) == 0 &&
              pages.FoundFolder() == ownFolder)))
            continue;
        const QString text = pages.ReadText(day);
        if (text.isEmpty())
            continue;
        // Blocks are joined by a single "\n" and appendLines adds the break after the header, so
        // no blank line separates blocks.
        if (!pane.isEmpty())
            pane += u'\n';
        pane += u'[';
        // Category headers lose every "@", and ProjectOfHeader undoes this when mapping a header
        // back.
        for (const QChar c : name) {
            if (c != u'@')
                pane += c;
        }
        pane += u']';
        appendLines(pane, text);
    }
    return pane;
}

QStringList OtherProjectsPane(const TDir& dir, const QStringList& entries, int selected,
                              const QDate& day, const QString& ownPagePath)
{
    const QString text = OtherProjectsPaneText(dir, entries, selected, day, ownPagePath);
    // An empty pane gives no lines rather than one empty line.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

QString ProjectOfHeader(const QStringList& entries, const QString& header)
{
    // An exact entry match wins over one found only after removing "@".
    for (const QString& entry : entries) {
        if (ProjectName(entry) == header)
            return header;
    }
    for (const QString& entry : entries) {
        const QString name = ProjectName(entry);
        if (QString(name).remove(u'@') == header)
            return name;
    }
    return header;
}

namespace
{

QString withoutBrackets(QString text)
{
    text.remove(u'[');
    text.remove(u']');
    return text;
}

// Replaces the first line equal to oldText, else the first occurrence of oldText.
bool replaceInPage(QString& text, const QString& oldText, const QString& newText)
{
    qsizetype from = 0;
    // Each CR or LF ends a line, so a CR LF pair yields an empty segment between them, which never
    // matches because callers pass non-empty oldText. The `<=` lets the empty line after a
    // trailing break be checked.
    while (from <= text.size()) {
        qsizetype end = from;
        while (end < text.size() && text.at(end) != u'\r' && text.at(end) != u'\n')
            ++end;
        if (QStringView(text).mid(from, end - from) == oldText) {
            text.replace(from, end - from, newText);
            return true;
        }
        if (end >= text.size())
            break;
        from = end + 1;
    }
    // Falls back to a plain substring match, so an item whose page line carries more text is still
    // found.
    const qsizetype at = text.indexOf(oldText);
    if (at < 0)
        return false;
    text.replace(at, oldText.size(), newText);
    return true;
}

} // namespace

PaneToggle ToggleOtherProjectsLine(const TDir& dir, const QStringList& entries,
                                   const QStringList& paneLines, int line, const QDate& day)
{
    PaneToggle result;
    result.paneLines = paneLines;
    if (line < 0 || line >= paneLines.size())
        return result;
    QString oldText = paneLines.at(line);
    if (oldText.startsWith(u' '))
        oldText.remove(0, 1);
    if (IsBlankLine(oldText) || oldText.startsWith(u'['))
        return result;
    const QString newText = ToggleCompleted(oldText);

    QString header;
    // Walks up from the clicked line to the nearest line containing "["; with none, header stays
    // empty and ProjectOfHeader returns it unchanged.
    for (int i = line; i >= 0; --i) {
        if (paneLines.at(i).contains(u'[')) {
            header = withoutBrackets(paneLines.at(i));
            break;
        }
    }
    // The pane shows the toggle even when the project's page cannot be found or written;
    // pageWritten tells the caller which happened.
    result.toggled = true;
    result.paneLines[line] = newText;
    result.project = ProjectOfHeader(entries, header);
    if (!IsUsableProjectName(result.project))
        return result;

    const DayPageText page =
        ProjectFolders(dir, result.project).Pages().Read(day, &result.pagePath);
    if (!page.exists || oldText.isEmpty())
        return result;
    QString text = page.text;
    if (replaceInPage(text, oldText, newText))
        result.pageWritten = TextFile::writeText(result.pagePath, text);
    return result;
}

PaneRename RenameInProjectPage(const TDir& dir, const QString& project, const QDate& day,
                               const QString& oldText, const QString& newText)
{
    PaneRename result;
    // An unusable name, empty old text or no change returns at once, without reading the page.
    if (!IsUsableProjectName(project) || oldText.isEmpty() || oldText == newText)
        return result;
    const DayPageText page = ProjectFolders(dir, project).Pages().Read(day, &result.pagePath);
    // A page that is missing or could not be read is never written.
    if (!page.exists || !page.ok)
        return result;
    QString text = page.text;
    result.found = replaceInPage(text, oldText, newText);
    if (result.found)
        result.written = TextFile::writeText(result.pagePath, text);
    return result;
}

int FindProjectEntry(const QStringList& entries, const QString& caretLine)
{
    const QString wanted = withoutBrackets(caretLine).trimmed();
    if (wanted.isEmpty())
        return -1;
    // The bare name is tried against every entry before the "@" form, so a project beats a
    // category with the same text.
    for (const QString& candidate : {wanted, u'@' + wanted}) {
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (ProjectName(entries.at(i)).compare(candidate, Qt::CaseInsensitive) == 0)
                return int(i);
        }
    }
    return -1;
}

QString PaneProjectOfLine(const QStringList& entries, const QStringList& paneLines,
                          const QString& caretLine)
{
    QString header;
    for (const QString& line : paneLines) {
        // Stops at the first line equal to the caret line, so a duplicate item further down
        // resolves to the block of its first copy.
        if (line == caretLine)
            break;
        if (line.contains(u'[') && line.contains(u']'))
            header = withoutBrackets(line);
    }
    return header.isEmpty() ? QString() : ProjectOfHeader(entries, header);
}

} // namespace taldrin
