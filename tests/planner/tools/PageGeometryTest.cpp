#include "foundation/Error.h"
#include "planner/tools/PageGeometry.h"

#include <gtest/gtest.h>

using namespace taldrin;

namespace {
// 300 dots per inch, no physical offsets, a 3 x 5 in card.
const PrintDevice kCard300{300, 300, 0, 0, 900, 1500, 900, 1500};
} // namespace

TEST(PageGeometry, IndexCardAtThreeHundredDotsPerInch)
{
    const PageGeometry g = ComputePageGeometry(kCard300, kIndexCardPreset);
    EXPECT_EQ(g.lineStep, 55);
    EXPECT_EQ(g.area, (PrintBand{60, 225, 825, 1350}));
    EXPECT_EQ(g.header, (PrintBand{60, 0, 825, 225}));
    EXPECT_EQ(g.footer, (PrintBand{60, 1350, 825, 1500}));
    EXPECT_EQ(HeaderRuleY(g.header, 300), 209);
    EXPECT_EQ(FooterTextTop(g.footer, 300), 1366);
    EXPECT_EQ(FooterRuleY(g.footer), 1350);
    EXPECT_EQ(RuleWidth(300), 4);
    EXPECT_EQ(HeaderTitleTop(g.header, 300, 60), 225 - 30 - 60);
    EXPECT_EQ(FooterTextLeft(g.footer, 100), 725);
    // Lines start at 225, 280, ... while their top is at most 1350 - h.
    EXPECT_EQ(LinesPerPage(g, 40), 20);
    EXPECT_EQ(LinesPerPage(g, 80), 20); // the 20th line's top, 1270, is 1350 - 80
    EXPECT_EQ(LinesPerPage(g, 81), 19);
}

TEST(PageGeometry, OffsetsClampTheAreaAndShiftItIntoThePrintableArea)
{
    // An 8 x 11 in page at 600 dpi whose printable area starts 100 units in from each side
    // and ends 100 units before the right and bottom edges.
    const PrintDevice d{600, 600, 100, 100, 4800, 6600, 4600, 6400};
    const PageGeometry g = ComputePageGeometry(d, kFullPagePreset);
    // left = max(450, 100) - 100; right = min(4800 - 150, 4700) - 100
    // top = max(450, 100) - 100; bottom = min(6600 - 600, 6500) - 100
    EXPECT_EQ(g.area, (PrintBand{350, 350, 4550, 5900}));
    EXPECT_EQ(g.header, (PrintBand{350, 0, 4550, 350}));
    EXPECT_EQ(g.footer, (PrintBand{350, 5900, 4550, 6400}));
    EXPECT_EQ(g.lineStep, 100);

    // Margins smaller than the unprintable edge give way to it.
    const PageGeometry tight = ComputePageGeometry(d, {0.1f, 0.1f, 0.1f, 0.1f, 6});
    EXPECT_EQ(tight.area, (PrintBand{0, 0, 4600, 6400}));
}

TEST(PageGeometry, MarginsLeavingNoAreaRaiseThePrinterError)
{
    try {
        ComputePageGeometry(kCard300, {1.5f, 1.5f, 0.5f, 0.5f, 6});
        FAIL() << "no error";
    } catch (const TError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("PrintString: the supplied margins are too large, "
                                           "there is no area to print left on the page."));
    }
    EXPECT_THROW(ComputePageGeometry(kCard300, {0.1f, 0.1f, 3.0f, 2.0f, 6}), TError);
    const PageGeometry thin = ComputePageGeometry(kCard300, {0.1f, 0.1f, 2.45f, 2.45f, 6});
    EXPECT_EQ(LinesPerPage(thin, 40), 0);
}

TEST(PageGeometry, RoundingIsToNearestWithHalvesToEven)
{
    EXPECT_EQ(RoundHalfEven(54.5454), 55);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-0.5), 0);
    // 0.125 in at 300 dpi is 37.5 units: the even neighbour.
    const PageGeometry g = ComputePageGeometry(kCard300, {0.125f, 0.125f, 0.75f, 0.5f, 6});
    EXPECT_EQ(g.area.left, 38);
    EXPECT_EQ(g.area.right, 900 - 38);
}
