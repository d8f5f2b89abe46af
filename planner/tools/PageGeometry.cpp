/*
 * Turns a printer's measurements and a preset of margins in inches into the device-unit rectangles
 * each page uses: the text area, a header band above it and a footer band below it, plus the step
 * between lines. Margins are clamped to the printable area, and the result is shifted into that
 * area's coordinates. The small figure functions then place the rules and texts inside the bands.
 */
#include "planner/tools/PageGeometry.h"

#include "foundation/Error.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace taldrin {

int RoundHalfEven(double value)
{
    // lrint follows the current rounding mode, which is to-nearest-even unless changed.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long r = std::lrint(value);
    std::fesetround(saved);
    return static_cast<int>(r);
}

QString MarginsTooLargeText()
{
    return QStringLiteral("PrintString: the supplied margins are too large, there is no area "
                          "to print left on the page.");
}

PageGeometry ComputePageGeometry(const PrintDevice& d, const PageLayoutPreset& layout)
{
    // Margins are single precision, as the presets hold them.
    const auto inUnits = [](int dpi, float inches) {
        return RoundHalfEven(double(dpi) * double(inches));
    };
    // Each edge is the margin or the printable edge, whichever lies further in. At 600 dpi a 0.75
    // in left margin is 450, which beats an offset of 100, and the shift below turns it into 350.
    int left = std::max(inUnits(d.dpiX, layout.left), d.offsetX);
    int top = std::max(inUnits(d.dpiY, layout.top), d.offsetY);
    int right = std::min(d.pageWidth - inUnits(d.dpiX, layout.right),
                         d.printableWidth + d.offsetX);
    int bottom = std::min(d.pageHeight - inUnits(d.dpiY, layout.bottom),
                          d.printableHeight + d.offsetY);
    if (left >= right || top >= bottom)
        throw TError(MarginsTooLargeText());

    left -= d.offsetX;
    right -= d.offsetX;
    top -= d.offsetY;
    bottom -= d.offsetY;

    PageGeometry g;
    g.area = {left, top, right, bottom};
    g.header = {left, 0, right, top};
    g.footer = {left, bottom, right, d.printableHeight};
    g.lineStep = RoundHalfEven(double(d.dpiY) / double(layout.linesPerInch));
    return g;
}

int LinesPerPage(const PageGeometry& g, int textHeight)
{
    const int lastTop = g.area.bottom - textHeight;
    if (g.lineStep <= 0 || lastTop < g.area.top)
        return 0;
    // With top 0, bottom 1000, text height 120 and step 100, lastTop is 880 and 9 lines fit. This
    // is the same count PrintString's inner loop draws.
    return (lastTop - g.area.top) / g.lineStep + 1;
}

int RuleWidth(int dpiY)
{
    return RoundHalfEven(double(dpiY) / 72.0);
}

int HeaderRuleY(const PrintBand& header, int dpiY)
{
    return header.bottom - dpiY / 18;
}

int HeaderTitleTop(const PrintBand& header, int dpiY, int titleHeight)
{
    return header.bottom - dpiY / 10 - titleHeight;
}

int FooterRuleY(const PrintBand& footer)
{
    return footer.top;
}

int FooterTextTop(const PrintBand& footer, int dpiY)
{
    return footer.top + dpiY / 18;
}

int FooterTextLeft(const PrintBand& footer, int textWidth)
{
    return footer.right - textWidth;
}

} // namespace taldrin
