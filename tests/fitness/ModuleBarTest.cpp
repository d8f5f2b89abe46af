/*
 * Checks the module bar layout. The room right of the date bar is split into equal slots capped at
 * 120 pixels. Each visible button and label is centred in its slot using integer division, and
 * hidden items take no slot.
 */
#include "fitness/ModuleBar.h"

#include <gtest/gtest.h>

using namespace fitness;

TEST(ModuleBar, SlotsAreCappedAt120)
{
    // 972 wide, date bar ending at 297: (972 - 297) / 5 = 135, capped to 120.
    EXPECT_EQ(ModuleSlotWidth(972, 297, 5), 120);
    EXPECT_EQ(ModuleSlotWidth(800, 297, 5), 100); // (503 / 5) truncated
    const QList<ModuleBarItem> items(5, ModuleBarItem{48, 30, true});
    const auto placed = LayoutModuleBar(972, 297, 5, items);
    ASSERT_EQ(placed.size(), 5);
    EXPECT_EQ(placed[0].buttonLeft, 297 + (120 - 48) / 2);
    EXPECT_EQ(placed[0].labelLeft, 297 + (120 - 30) / 2);
    // The fifth slot starts four slots on, at 297 + 4 * 120 = 777.
    EXPECT_EQ(placed[4].buttonLeft, 777 + (120 - 48) / 2);
}

TEST(ModuleBar, HiddenButtonTakesNoSlotAndOddWidthsTruncate)
{
    QList<ModuleBarItem> items{{48, 41, true}, {48, 41, false}, {49, 70, true}};
    const auto placed = LayoutModuleBar(972, 297, 5, items);
    EXPECT_TRUE(placed[0].placed);
    // The hidden item is reported as not placed, and the item after it takes the slot it would
    // have used.
    EXPECT_FALSE(placed[1].placed);
    EXPECT_EQ(placed[0].labelLeft, 297 + 39);  // (120 - 41) / 2 = 39
    EXPECT_EQ(placed[2].buttonLeft, 417 + 35); // second slot, (120 - 49) / 2 = 35
    EXPECT_EQ(placed[2].labelLeft, 417 + 25);
}
