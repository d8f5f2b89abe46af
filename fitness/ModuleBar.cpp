/*
 * Lays out module buttons in equal slots to the right of the date bar.
 */
#include "fitness/ModuleBar.h"

#include <algorithm>

namespace fitness
{

int ModuleSlotWidth(int windowWidth, int dateBarRight, int moduleIconCount)
{
    if (moduleIconCount <= 0)
        return 0;
    // Example: window 800, date bar right edge 200 and 4 icons give 150 per slot, which the cap
    // cuts to 120.
    return std::min((windowWidth - dateBarRight) / moduleIconCount, kModuleSlotCap);
}

QList<ModuleBarPlacement> LayoutModuleBar(int windowWidth, int dateBarRight, int moduleIconCount,
                                          const QList<ModuleBarItem>& items)
{
    const int slot = ModuleSlotWidth(windowWidth, dateBarRight, moduleIconCount);
    QList<ModuleBarPlacement> out;
    // Slots are counted from 1, and hidden items do not advance the count, so visible buttons
    // close up with no gap between them.
    int nextIconSlot = 1;
    for (const ModuleBarItem& item : items) {
        ModuleBarPlacement p;
        if (item.visible) {
            const int x = dateBarRight + slot * (nextIconSlot - 1);
            p.placed = true;
            // Example: a 120 slot and a 40 button put the button 40 pixels into its slot.
            p.buttonLeft = x + (slot - item.buttonWidth) / 2;
            p.labelLeft = x + (slot - item.labelWidth) / 2;
            ++nextIconSlot;
        }
        out.append(p);
    }
    return out;
}

} // namespace fitness
