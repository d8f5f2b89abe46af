#pragma once

#include <QList>

namespace fitness
{

// One module button with the label under it, as the module bar lays them out.
struct ModuleBarItem {
    int buttonWidth = 0;
    int labelWidth = 0;
    bool visible = true;
};

struct ModuleBarPlacement {
    bool placed = false; // false for a hidden button: it takes no slot
    int buttonLeft = 0;
    int labelLeft = 0;
};

constexpr int kModuleSlotCap = 120;

// Width of one slot between the date bar's right edge and the window's right edge.
int ModuleSlotWidth(int windowWidth, int dateBarRight, int moduleIconCount);

// Centres each visible button and its label in the next slot, left to right.
QList<ModuleBarPlacement> LayoutModuleBar(int windowWidth, int dateBarRight, int moduleIconCount,
                                          const QList<ModuleBarItem>& items);

} // namespace fitness
