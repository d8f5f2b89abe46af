/*
 * Splits one editor line into spans for comments, numbers and symbols. Brace and "(*" comments can
 * stay open across lines: the state is read from `in` and written to *out. A caller colours line
 * by line, passing each line's out state as the next line's in state. Words and whitespace get no
 * span.
 */
#include "planner/ItemColouring.h"

namespace taldrin
{

namespace
{

bool IsSymbol(QChar c)
{
    // The underscore belongs to words, so it is excluded here; non-printing characters get no
    // span.
    return !c.isSpace() && !c.isLetterOrNumber() && c != u'_' && c.isPrint();
}

} // namespace

QList<ItemSpan> ItemColourSpans(const QString& line, ItemColourState in, ItemColourState* out)
{
    QList<ItemSpan> spans;
    const int n = int(line.size());
    int i = 0;
    ItemColourState state = in;

    auto closeComment = [&](int from) {
        // Runs an open comment from `from` to its end marker (or the line's end).
        int end = n;
        if (state == ItemColourState::InBraces) {
            const int close = int(line.indexOf(u'}', from));
            if (close >= 0) {
                end = close + 1;
                state = ItemColourState::Plain;
            }
        } else {
            const int close = int(line.indexOf(QStringLiteral("*)"), from));
            if (close >= 0) {
                end = close + 2;
                state = ItemColourState::Plain;
            }
        }
        return end;
    };

    // A comment left open by the previous line covers this line from its start to the end marker,
    // or the whole line when there is none.
    if (state != ItemColourState::Plain) {
        const int end = closeComment(0);
        spans.append({0, end, ItemSpanKind::Comment});
        i = end;
    }

    while (i < n) {
        const QChar c = line.at(i);
        // "//" colours the rest of the line and leaves the state unchanged, so it never carries
        // over to the next line.
        if (c == u'/' && i + 1 < n && line.at(i + 1) == u'/') {
            spans.append({i, n - i, ItemSpanKind::Comment});
            i = n;
        } else if (c == u'{') {
            state = ItemColourState::InBraces;
            const int end = closeComment(i + 1);
            spans.append({i, end - i, ItemSpanKind::Comment});
            i = end;
        } else if (c == u'(' && i + 1 < n && line.at(i + 1) == u'*') {
            state = ItemColourState::InParenStar;
            const int end = closeComment(i + 2);
            spans.append({i, end - i, ItemSpanKind::Comment});
            i = end;
        } else if (c.isLetter() || c == u'_') {
            // A word, digits inside it included ("Project1" is no number).
            while (i < n && (line.at(i).isLetterOrNumber() || line.at(i) == u'_'))
                ++i;
        } else if (c.isDigit()) {
            const int start = i;
            while (i < n && line.at(i).isDigit())
                ++i;
            // A fraction needs a digit after the dot: "3.5" is one number span, while "3." is a
            // number followed by a symbol.
            if (i + 1 < n && line.at(i) == u'.' && line.at(i + 1).isDigit()) {
                ++i;
                while (i < n && line.at(i).isDigit())
                    ++i;
            }
            spans.append({start, i - start, ItemSpanKind::Number});
        } else if (IsSymbol(c)) {
            const int start = i;
            // A symbol run stops before "{", "//" or "(*", so the next pass can open the comment:
            // "+{" gives a "+" symbol, then a brace comment.
            while (i < n && IsSymbol(line.at(i)) && line.at(i) != u'{' &&
                   !(line.at(i) == u'/' && i + 1 < n && line.at(i + 1) == u'/') &&
                   !(line.at(i) == u'(' && i + 1 < n && line.at(i + 1) == u'*'))
                ++i;
            if (i == start)
                ++i;
            spans.append({start, i - start, ItemSpanKind::Symbol});
        } else {
            ++i;
        }
    }
    // out receives the state still open at the line's end: Plain unless a brace or "(*" comment
    // did not close.
    if (out)
        *out = state;
    return spans;
}

} // namespace taldrin
