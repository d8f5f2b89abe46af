/*
 * Word-wraps lines of text for an index card and joins them into one CR LF text. WrapText walks
 * the line once, character by character, tracking the start of the current part, the last break
 * character seen and whether it is inside quotes. It cuts a part only outside quotes. FormatList
 * prefixes each wrapped line with its number.
 */
#include "planner/tools/FormatList.h"

namespace taldrin {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool IsBreakChar(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'-';
}

bool IsQuote(QChar c)
{
    return c == u'\'' || c == u'"';
}

bool IsLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// An apostrophe with no partner later in the line ("don't") protects nothing.
bool HasClosingQuote(const QString& line, qsizetype from, QChar quote)
{
    for (qsizetype i = from; i < line.size() && !IsLineBreak(line[i]); ++i) {
        if (line[i] == quote)
            return true;
    }
    return false;
}

} // namespace

QString WrapText(const QString& line, int width)
{
    QString result;
    qsizetype partStart = 0;
    // Example with width 5 and "ab cd ef": the space at index 5 moves breakAt, pos reaches 6 > 5,
    // so "ab cd " is cut (break character kept) and "ef" follows, giving "ab cd \r\nef".
    qsizetype breakAt = -1; // index of the last break character of the current part
    QChar quote;            // null while outside quotes
    qsizetype pos = 0;
    while (pos < line.size()) {
        const QChar c = line[pos];
        if (IsLineBreak(c) && quote.isNull()) {
            result += line.mid(partStart, pos - partStart) + kCrLf;
            if (c == u'\r' && pos + 1 < line.size() && line[pos + 1] == u'\n')
                ++pos;
            ++pos;
            partStart = pos;
            breakAt = -1;
            continue;
        }
        if (IsQuote(c)) {
            if (c == quote)
                quote = QChar();
            else if (quote.isNull() && HasClosingQuote(line, pos + 1, c))
                quote = c;
        } else if (IsBreakChar(c) && quote.isNull()) {
            breakAt = pos;
        }
        ++pos;
        // The check on breakAt + 1 skips a cut after a final break character, which would leave an
        // empty last part.
        if (quote.isNull() && pos - partStart > width && breakAt >= partStart &&
            breakAt + 1 < line.size()) {
            result += line.mid(partStart, breakAt + 1 - partStart) + kCrLf;
            partStart = breakAt + 1;
            breakAt = -1;
        }
    }
    result += line.mid(partStart);
    return result;
}

QString FormatList(const QStringList& lines, bool numbered, int width)
{
    QString result;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString number = numbered ? QString::number(i + 1) : QString();
        // An unnumbered line starts with a lone space; CR LF ends the wrapped text, so its last
        // part also gets a line end.
        result += number + u' ' + WrapText(lines[i], width) + kCrLf;
    }
    return result;
}

} // namespace taldrin
