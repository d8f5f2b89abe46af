#pragma once

#include <QString>

namespace taldrin {

// A rectangle as the page printer draws it: right and bottom are the first coordinates
// past the area, in device units.
struct PrintBand {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const PrintBand&) const = default;
};

// What PrintString reads from the printer, all in device units.
struct PrintDevice {
    int dpiX = 0;
    int dpiY = 0;
    int offsetX = 0; // physical offset of the printable area
    int offsetY = 0;
    int pageWidth = 0; // physical page
    int pageHeight = 0;
    int printableWidth = 0;
    int printableHeight = 0;
};

// Margins in inches and the line spacing in lines per inch.
struct PageLayoutPreset {
    float left;
    float right;
    float top;
    float bottom;
    float linesPerInch;
};

inline constexpr PageLayoutPreset kIndexCardPreset{0.2f, 0.25f, 0.75f, 0.5f, 5.5f};
inline constexpr PageLayoutPreset kFullPagePreset{0.75f, 0.25f, 0.75f, 1.0f, 6.0f};

// Paper sizes in inches.
inline constexpr double kCardWidthInches = 3;
inline constexpr double kCardLengthInches = 5;
inline constexpr double kPageWidthInches = 8;
inline constexpr double kPageLengthInches = 11;

// The layout of every page, in the printable area's coordinates (origin at its top-left).
struct PageGeometry {
    PrintBand area;   // where the lines go
    PrintBand header; // (area left, 0, area right, area top)
    PrintBand footer; // (area left, area bottom, area right, printable height)
    int lineStep = 0;
};

// Rounds to the nearest integer, halves to even.
int RoundHalfEven(double value);

// Raises TError when the margins leave no area to print on.
PageGeometry ComputePageGeometry(const PrintDevice& device, const PageLayoutPreset& layout);

QString MarginsTooLargeText();

// How many lines of the given text height one page takes (0 when not even one fits).
int LinesPerPage(const PageGeometry& geometry, int textHeight);

// Figures of the header and footer drawers for a band and the device's vertical resolution.
int RuleWidth(int dpiY);
int HeaderRuleY(const PrintBand& header, int dpiY);
int HeaderTitleTop(const PrintBand& header, int dpiY, int titleHeight);
int FooterRuleY(const PrintBand& footer);
int FooterTextTop(const PrintBand& footer, int dpiY);
int FooterTextLeft(const PrintBand& footer, int textWidth);

} // namespace taldrin
