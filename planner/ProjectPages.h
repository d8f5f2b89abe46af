#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace taldrin
{

// Read-side helpers for the day pages of the project-list entries (ProjectFolders and
// DayPageFolder find the pages). Nothing here creates folders: the views that only look at
// pages (agenda, other-projects pane, all-projects list) leave the documents tree as it is.
// These views read hundreds of pages at a time, so they work on the page's text and make
// strings only for what they keep.

// A project name that can be a folder under DocumentsDir (FolderNameProblem finds nothing);
// pages of any other name are never read or written.
bool IsUsableProjectName(const QString& name);

// One day page read whole (DayPageFolder::Read). A page with text has at least one line.
struct DayPageText {
    bool exists = false;
    bool ok = true; // false: the page is there but could not be read (never write over it)
    QString text;
};

// Calls fn(QStringView line) for every line of text (CR LF, CR or LF ends a line; a final
// line end adds no line), as TextFile::splitLines splits it.
template <typename Fn> void ForEachLine(QStringView text, Fn&& fn)
{
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        fn(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        fn(text.mid(start));
}

inline bool IsBlank(QStringView line)
{
    return line.trimmed().isEmpty();
}
// Where the next "//" starts, or -1 (a plain scan: pages hold short lines).
inline qsizetype IndexOfMarker(QStringView line, qsizetype from = 0)
{
    const QChar* data = line.data();
    for (qsizetype i = from, n = line.size(); i + 1 < n; ++i) {
        if (data[i] == u'/' && data[i + 1] == u'/')
            return i;
    }
    return -1;
}
inline bool HoldsCompletedMarker(QStringView line)
{
    return IndexOfMarker(line) >= 0;
}

// The open items of a page for the gathering views: non-blank lines without "//", trimmed.
QStringList OpenItems(QStringView text);
// What a gathering view leaves on a source page: its lines holding "//", trimmed.
QStringList CompletedLinesTrimmed(QStringView text);

// Whether the text is exactly what writing the lines gives (each line ended by CR LF).
bool PageReadsAs(const QString& text, const QStringList& lines);
// Writes the lines to the page unless its text (oldText) already reads exactly so. Returns
// false and sets *error on a failed write.
bool RewriteDayPage(const QString& path, const QString& oldText, const QStringList& lines,
                    QString* error = nullptr);

// The status-line text for a page that could not be written.
QString NotSavedMessage(const QString& path);

} // namespace taldrin
