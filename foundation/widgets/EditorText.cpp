#include "foundation/widgets/EditorText.h"

#include "foundation/TextFile.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace EditorText {

namespace {

// Characters that inserting text turns into block breaks; shown as a visible stand-in.
bool breaksBlock(QChar c)
{
    return c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

QString markerFor(qsizetype hidden)
{
    return QStringLiteral(" \u2026 (%1 more characters, kept in the file)").arg(hidden);
}

// The line as loaded, kept with its block when what is shown differs from it.
class OriginalLine final : public QTextBlockUserData
{
public:
    explicit OriginalLine(QString line) : text(std::move(line)) {}
    const QString text;
};

// One insertion for the whole text (block by block is far slower for long pages), then
// the originals attached to the few blocks that show something else.
void insertLines(QTextCursor& cursor, const QStringList& lines)
{
    QStringList shown;
    shown.reserve(lines.size());
    QList<qsizetype> differing;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        shown.append(shownLine(lines.at(i)));
        if (shown.last() != lines.at(i))
            differing.append(i);
    }
    const int firstBlock = cursor.blockNumber();
    cursor.insertText(shown.join(u'\n'));
    QTextDocument* doc = cursor.document();
    for (qsizetype i : differing)
        doc->findBlockByNumber(firstBlock + static_cast<int>(i))
            .setUserData(new OriginalLine(lines.at(i)));
}

} // namespace

QString shownLine(const QString& line)
{
    QString shown = line.size() > kLongLine ? line.left(kLongLine) : line;
    for (QChar& c : shown)
        if (breaksBlock(c))
            c = QChar(0xB6);
    if (line.size() > kLongLine)
        shown += markerFor(line.size() - kLongLine);
    return shown;
}

QString savedLine(const QString& shown, const QString& original)
{
    if (shown == shownLine(original))
        return original;
    if (original.size() > kLongLine) {
        // Edited in its shown part: the hidden rest stays, unless the marker was removed.
        const QString marker = markerFor(original.size() - kLongLine);
        if (shown.endsWith(marker))
            return shown.chopped(marker.size()) + original.mid(kLongLine);
    }
    return shown;
}

void setLines(QPlainTextEdit* editor, const QStringList& lines)
{
    QTextDocument* doc = editor->document();
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    doc->clear();
    QTextCursor cursor(doc);
    insertLines(cursor, lines);
    doc->setUndoRedoEnabled(undo);
    doc->setModified(false);
    editor->moveCursor(QTextCursor::Start);
}

void replaceLines(QPlainTextEdit* editor, const QStringList& lines)
{
    QTextCursor cursor(editor->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    insertLines(cursor, lines);
    cursor.endEditBlock();
}

bool changeLine(QPlainTextEdit* editor, int line,
                const std::function<QString(const QString&)>& change)
{
    const QTextBlock block = editor->document()->findBlockByNumber(line);
    if (!block.isValid())
        return false;
    const QString changed = change(block.text());
    if (changed == block.text())
        return false;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(changed);
    return true;
}

QStringList lines(const QPlainTextEdit* editor)
{
    const QTextDocument* doc = editor->document();
    QStringList out;
    if (doc->isEmpty())
        return out;
    out.reserve(doc->blockCount());
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const auto* original = static_cast<const OriginalLine*>(b.userData());
        out.append(original ? savedLine(b.text(), original->text) : b.text());
    }
    return out;
}

void setText(QPlainTextEdit* editor, const QString& text)
{
    QStringList split = TextFile::splitLines(text);
    // A final line end leaves an empty last line in an editor, as it does when typed.
    if (text.endsWith(u'\n') || text.endsWith(u'\r'))
        split.append(QString());
    setLines(editor, split);
}

QString text(const QPlainTextEdit* editor)
{
    return lines(editor).join(u'\n');
}

} // namespace EditorText
