#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace taldrin
{

class TDir;

// The day editor's other-projects pane: the same day's items of the neighbouring projects.
// `entries` is the project list as listed (a category entry holds "@", blank entries are gaps).

// The pane's lines for a day: from the selected entry (the first when selected < 0) down to
// the next category, each entry whose page for the day is there and not empty gives a header
// "[" + its name without "@" + "]" and then the page's lines. The page at ownPagePath (the
// editor's own) is left out. The text has its lines separated by "\n", ready for the pane
// (made without a string per line); OtherProjectsPane gives the same as lines.
QString OtherProjectsPaneText(const TDir& dir, const QStringList& entries, int selected,
                              const QDate& day, const QString& ownPagePath);
QStringList OtherProjectsPane(const TDir& dir, const QStringList& entries, int selected,
                              const QDate& day, const QString& ownPagePath);

// The project name behind a pane header's text (brackets removed): the entry of that name,
// else the entry that reads so once its "@" are removed (headers drop the "@" of categories),
// else the text itself.
QString ProjectOfHeader(const QStringList& entries, const QString& header);

struct PaneToggle {
    bool toggled = false;  // false: a blank or header line, nothing changed
    QStringList paneLines; // the pane with the toggled line
    QString project;       // the project whose page was (to be) changed
    QString pagePath;      // that page's file
    bool pageWritten = false;
};
// A click in the pane's gutter on line `line` (from 0): the line (its first blank dropped) is
// toggled in the pane and in the day page of the project of the nearest header above it.
// In the page the first line equal to the old text is replaced; failing that, the first
// occurrence of the old text. Write errors are silent.
PaneToggle ToggleOtherProjectsLine(const TDir& dir, const QStringList& entries,
                                   const QStringList& paneLines, int line, const QDate& day);

// An item of the pane renamed in its details: the first line equal to oldText (else its first
// occurrence) in the project's page of the day becomes newText.
struct PaneRename {
    QString pagePath;     // the project's page of the day
    bool found = false;   // the page holds the old text
    bool written = false; // ... and was written with the new one
};
PaneRename RenameInProjectPage(const TDir& dir, const QString& project, const QDate& day,
                               const QString& oldText, const QString& newText);

// Double click in the pane: the caret line with "[" and "]" removed and trimmed, looked up in
// the project list (whole entry, without regard to case), then with "@" in front. The index
// of the entry, or -1.
int FindProjectEntry(const QStringList& entries, const QString& caretLine);
// When that finds nothing: the project whose block holds the caret line (the last header
// above the first line equal to it), or an empty text.
QString PaneProjectOfLine(const QStringList& entries, const QStringList& paneLines,
                          const QString& caretLine);

} // namespace taldrin
