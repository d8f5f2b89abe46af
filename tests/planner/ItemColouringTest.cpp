/*
 * Checks that ItemColourSpans cuts one line of item text into coloured spans, each given as start,
 * length and kind. It also checks that an unclosed "{" or "(*" comment hands its state out to the
 * call for the next line.
 */
#include "planner/ItemColouring.h"

#include <gtest/gtest.h>

using namespace taldrin;

namespace
{
QList<ItemSpan> Spans(const QString& line, ItemColourState in = ItemColourState::Plain,
                      ItemColourState* out = nullptr)
{
    // The ending state still has to be written somewhere, so it goes into this local when the test
    // does not ask for it.
    ItemColourState dummy;
    return ItemColourSpans(line, in, out ? out : &dummy);
}
// Each expected span reads {start, length, kind}, so these one-letter kinds keep the lists short.
constexpr auto C = ItemSpanKind::Comment;
constexpr auto N = ItemSpanKind::Number;
constexpr auto S = ItemSpanKind::Symbol;
} // namespace

TEST(ItemColouring, CompletedItemIsCommentFromTheSlashesToTheEnd)
{
    EXPECT_EQ(Spans(QStringLiteral("//Buy milk")), (QList<ItemSpan>{{0, 10, C}}));
    EXPECT_EQ(Spans(QStringLiteral(" //late")), (QList<ItemSpan>{{1, 6, C}}));
    // A web address in an open item: its "//" starts the comment.
    EXPECT_EQ(Spans(QStringLiteral("see http://x")), (QList<ItemSpan>{{8, 1, S}, {9, 3, C}}));
}

TEST(ItemColouring, NumbersAndSymbolsButNotDigitsInsideWords)
{
    // "12.50" starts at index 4 and runs 5 characters, and the comma at 9 is a symbol. The "1" in
    // "Project1" is part of a word, so it gets no span.
    EXPECT_EQ(Spans(QStringLiteral("Pay 12.50, Project1")),
              (QList<ItemSpan>{{4, 5, N}, {9, 1, S}}));
    EXPECT_EQ(Spans(QStringLiteral("Buy milk")), QList<ItemSpan>{});
}

TEST(ItemColouring, BraceAndParenStarCommentsRunOverLines)
{
    ItemColourState out;
    // The brace at index 2 opens a comment that runs the 5 characters to the end of the line.
    // Because it is not closed, the state goes out as InBraces.
    EXPECT_EQ(Spans(QStringLiteral("a {note"), ItemColourState::Plain, &out),
              (QList<ItemSpan>{{2, 5, C}}));
    EXPECT_EQ(out, ItemColourState::InBraces);
    // Started InBraces, "more}" is a comment over 5 characters, which ends the braces, and the "5"
    // at index 6 is a number again.
    EXPECT_EQ(Spans(QStringLiteral("more} 5"), ItemColourState::InBraces, &out),
              (QList<ItemSpan>{{0, 5, C}, {6, 1, N}}));
    EXPECT_EQ(out, ItemColourState::Plain);
    // The seven characters "(* x *)" close on the same line, so the state stays Plain and " y"
    // gets no span.
    EXPECT_EQ(Spans(QStringLiteral("(* x *) y"), ItemColourState::Plain, &out),
              (QList<ItemSpan>{{0, 7, C}}));
    EXPECT_EQ(out, ItemColourState::Plain);
    Spans(QStringLiteral("(* open"), ItemColourState::Plain, &out);
    EXPECT_EQ(out, ItemColourState::InParenStar);
}
