#include "planner/tools/FormatList.h"

#include <gtest/gtest.h>

using namespace taldrin;

TEST(FormatList, NumbersAndWrapsEachLineAtThirtyEightCharacters)
{
    struct Case {
        QStringList lines;
        bool numbered;
        QString expected;
    };
    const Case cases[] = {
        {{"Call the garage about the brakes and the tyres", "Milk"},
         true,
         "1 Call the garage about the brakes and \r\nthe tyres\r\n2 Milk\r\n"},
        {{"Milk", "", "Eggs"}, false, " Milk\r\n \r\n Eggs\r\n"},
        {{}, true, ""},
        // One past the width is cut; exactly the width is not.
        {{"aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd"}, true,
         "1 aaaaaaaaa bbbbbbbbb ccccccccc \r\nddddddddd\r\n"},
        {{"aaaaaaaaa bbbbbbbbb ccccccccc dddddddd"}, true,
         "1 aaaaaaaaa bbbbbbbbb ccccccccc dddddddd\r\n"},
        // A hyphen or a tab ends the first part.
        {{"Pick up the well-known dry-cleaning ticket today"}, false,
         " Pick up the well-known dry-cleaning \r\nticket today\r\n"},
        {{"Pick up the well-known dry-cleaning-ticket today"}, false,
         " Pick up the well-known dry-cleaning-\r\nticket today\r\n"},
        {{"aaaaaaaaaaaaaaaaaaaa\tbbbbbbbbbbbbbbbbbbbbbbbbb"}, false,
         " aaaaaaaaaaaaaaaaaaaa\t\r\nbbbbbbbbbbbbbbbbbbbbbbbbb\r\n"},
        // A long run without a break character is not cut until one follows.
        {{"https://example.org/a/very/long/address/without/any/break then more"}, false,
         " https://example.org/a/very/long/address/without/any/break \r\nthen more\r\n"},
        // Text between matching quotes is never cut: the quoted run moves on whole.
        {{"Read \"the whole title of that book that has a long name\" soon please ok"}, false,
         " Read \r\n\"the whole title of that book that has a long name\" \r\nsoon please ok\r\n"},
        // An apostrophe without a partner protects nothing.
        {{"Don't forget to call the garage about the brakes"}, true,
         "1 Don't forget to call the garage about \r\nthe brakes\r\n"},
        // The remainder is wrapped the same way.
        {{"one two three four five six seven eight nine ten eleven twelve thirteen fourteen "
          "fifteen"},
         false,
         " one two three four five six seven \r\neight nine ten eleven twelve thirteen \r\n"
         "fourteen fifteen\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatList(c.lines, c.numbered, 38), c.expected)
            << c.lines.join('|').toStdString();
}

TEST(FormatList, ExistingLineBreakEndsAPart)
{
    EXPECT_EQ(WrapText("first\r\nsecond\nthird", 38), "first\r\nsecond\r\nthird");
}
