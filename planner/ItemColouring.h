#pragma once

#include <QList>
#include <QString>

namespace taldrin
{

// The colouring of a day editor's lines. Its comment style marks completed items: from "//"
// to the end of the line. Text in braces and between "(*" and "*)" is comment as well, and
// may run over several lines; numbers and symbols get their own colours.
enum class ItemSpanKind { Comment, Number, Symbol };

struct ItemSpan {
    int start = 0;
    int length = 0;
    ItemSpanKind kind = ItemSpanKind::Comment;
    bool operator==(const ItemSpan&) const = default;
};

// What a line leaves open for the next one.
enum class ItemColourState { Plain = 0, InBraces = 1, InParenStar = 2 };

QList<ItemSpan> ItemColourSpans(const QString& line, ItemColourState in, ItemColourState* out);

} // namespace taldrin
