#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QPlainTextEdit;

// Lines in and out of a plain-text editor without changing a character the user did not
// touch. QPlainTextEdit::toPlainText() turns no-break spaces into spaces and line separators
// into line breaks, and inserting text splits it at paragraph separators; here every line is
// one block and comes back as it went in.
//
// A line longer than kLongLine characters would freeze the editor in text layout, so it is
// shown cut short, followed by a marker; the whole line is kept aside and written back
// unless the user removes the marker.
namespace EditorText {

constexpr int kLongLine = 4000;

void setLines(QPlainTextEdit* editor, const QStringList& lines);
// As setLines, as one undoable edit that keeps the editor's undo history.
void replaceLines(QPlainTextEdit* editor, const QStringList& lines);
// No lines for an empty editor.
QStringList lines(const QPlainTextEdit* editor);

// Replaces the text of one line (a block) with change(its text), as one undoable edit;
// false, with nothing changed, for a line that does not exist or that change leaves as is.
bool changeLine(QPlainTextEdit* editor, int line,
                const std::function<QString(const QString&)>& change);

// Text with lines joined by "\n" (a file's own line ends are not kept).
void setText(QPlainTextEdit* editor, const QString& text);
QString text(const QPlainTextEdit* editor);

// What the editor shows for a line: the line itself, or its shortened form.
QString shownLine(const QString& line);
// The line to save for a block showing `shown`, loaded from `original`.
QString savedLine(const QString& shown, const QString& original);

} // namespace EditorText
