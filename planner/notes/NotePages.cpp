/*
 * Maps note boxes to file names, trims note text, gathers a box's pages from all projects into a
 * summary, and binds a NotePage to one file. Select must run before Save: it sets m_bound,
 * m_onDisk and m_summary, which Save uses to decide whether to write. A summary page is written to
 * SummaryPath during selection but leaves m_bound empty, so Save never writes an edited summary
 * anywhere.
 */
#include "planner/notes/NotePages.h"

#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"
#include "planner/ProjectFolders.h"
#include "planner/ProjectList.h"
#include "planner/ProjectPages.h"

#include <QFileInfo>

namespace taldrin
{

QString NoteBaseName(NoteBox box)
{
    // Every enumerator returns here; the empty return after the switch is reached only for a value
    // outside the enum.
    switch (box) {
    case NoteBox::ToDo:
        return QStringLiteral("ToDo");
    case NoteBox::OnHold:
        return QStringLiteral("OnHold");
    case NoteBox::Done:
        return QStringLiteral("Done");
    case NoteBox::SomeDay:
        return QStringLiteral("SomeDay");
    case NoteBox::BuyItem:
        return QStringLiteral("BuyItem");
    case NoteBox::Links:
        return QStringLiteral("Links");
    case NoteBox::Actions:
        return QStringLiteral("Actions");
    }
    return {};
}

QStringList TrimNoteLines(const QStringList& lines)
{
    // Trimming the joined text removes blank leading and trailing lines and the blanks at the
    // outer ends in one pass, and leaves inner lines alone. For example, {"", "  a", "b  ", ""}
    // joins to "\n  a\nb  \n" and becomes {"a", "b"}.
    const QString text = lines.join(u'\n');
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    if (begin == end)
        return {};
    // Input that needs no trimming is returned as given.
    if (begin == 0 && end == text.size())
        return lines;
    return text.mid(begin, end - begin).split(u'\n');
}

QStringList BuildSummaryPage(const TDir& dir, const QStringList& entries, NoteBox box)
{
    QStringList page;
    const QString file = NoteBaseName(box) + QStringLiteral(".txt");
    // The loop starts at 1, so the first entry is never gathered.
    for (int i = 1; i < entries.size(); ++i) {
        const QString name = ProjectName(entries.at(i));
        // Entries whose names FolderNameProblem rejects are skipped, as are projects with no data
        // folder.
        if (!FolderNameProblem(name).isEmpty())
            continue;
        const QString dataDir = ProjectFolders(dir, name).DataDir();
        if (dataDir.isEmpty())
            continue;
        const QStringList lines = TextFile::readLines(dataDir + file);
        if (lines.isEmpty())
            continue;
        if (!page.isEmpty())
            page << QString();
        page << u'[' + name + u']';
        for (const QString& line : lines) {
            // Blank lines are dropped, so a file of only blank lines still gets its "[name]"
            // heading with nothing under it.
            if (!line.trimmed().isEmpty())
                page << QStringLiteral("   ") + line;
        }
    }
    return page;
}

QString SummaryPath(const TDir& dir, NoteBox box)
{
    return dir.DocumentsDir + NoteBaseName(box) + QStringLiteral(".txt");
}

QString LinkToOpen(const QString& line)
{
    return line.trimmed();
}

QStringList NotePage::Select(const TDir& dir, const QString& project, const QStringList& entries,
                             QString* status)
{
    // Everything is cleared first, so each early return leaves the box unbound and a later Save
    // does nothing.
    m_bound.clear();
    m_onDisk.clear();
    m_summary = project == kSummaryProject;
    if (project.isEmpty())
        return {};
    if (m_summary) {
        // Rebuilt at every selection; edits in it are never written back anywhere.
        const QStringList page = BuildSummaryPage(dir, entries, m_box);
        const QString path = SummaryPath(dir, m_box);
        // A failed summary write is only reported; the gathered page is still returned for
        // display.
        if (!TextFile::writeLines(path, page) && status)
            *status = NotSavedMessage(path);
        return page;
    }
    const QString dataDir = ProjectFolders(dir, project).DataDir();
    if (dataDir.isEmpty())
        return {};
    // The data folder is created before reading, so a later Save can write the file there.
    TDir::EnsureFolder(dataDir);
    m_bound = dataDir + NoteBaseName(m_box) + QStringLiteral(".txt");
    const TextFile::ReadResult read = TextFile::read(m_bound);
    if (read.exists && !read.ok) {
        // Never written over what could not be read.
        if (status)
            *status = QStringLiteral("not read: ") + m_bound;
        m_bound.clear();
        return {};
    }
    // The text as read is kept so that Save can tell whether the user changed anything.
    m_onDisk = read.exists ? read.text : QString();
    return TextFile::splitLines(m_onDisk);
}

bool NotePage::Save(const QStringList& lines, QString* failedPath)
{
    if (m_bound.isEmpty())
        return true;
    // A page the user did not change keeps its bytes (an old file's encoding and line ends).
    if (QFileInfo::exists(m_bound) && TextFile::splitLines(m_onDisk) == lines)
        return true;
    // Every line, including the last, ends in CRLF: {"a", "b"} becomes "a\r\nb\r\n".
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    if (!TextFile::writeText(m_bound, text)) {
        if (failedPath)
            *failedPath = m_bound;
        return false;
    }
    // m_onDisk changes only after a successful write, so the next Save with the same lines skips,
    // while a failed write is tried again.
    m_onDisk = text;
    return true;
}

} // namespace taldrin
