/*
 * Checks the picture-row geometry. A slot width is derived from the room right of the date bar,
 * and buttons are centred in consecutive slots. Captions are centred under their pictures with
 * halves rounded down. The heading shows only when it lies wholly right of the files button.
 */
#include "planner/ButtonLayout.h"

#include <gtest/gtest.h>

using namespace taldrin;

TEST(ButtonLayout, SlotIsTheWholeTwelfthOfTheRoomRightOfTheDateBarPlusOne)
{
    // (1280 - 260) / 12 = 85, plus 1.
    EXPECT_EQ(PictureButtonSlot(1280, 260), 86);
    // 100 / 12 = 8.33: the fraction is dropped.
    EXPECT_EQ(PictureButtonSlot(360, 260), 9);
}

TEST(ButtonLayout, ButtonsAreCentredInConsecutiveSlotsAfterTheDateBar)
{
    // With an 86-wide slot, the row holds nine buttons.
    const PictureRowLayout row = LayPictureRow(1280, 260, 50);
    ASSERT_EQ(row.buttonLeft.size(), 9);
    // Slot 1 starts at 10 + 260; a 50 wide button in an 86 wide slot is 18 in.
    EXPECT_EQ(row.buttonLeft.at(0), 270 + 18);
    // The ninth button sits eight whole slots (8 * 86) past the first.
    EXPECT_EQ(row.buttonLeft.at(8), 270 + 8 * 86 + 18);
}

TEST(ButtonLayout, CaptionIsCentredUnderItsPictureWithHalvesRoundedDown)
{
    // 100 + 25 - 30 (61 / 2 without its fraction).
    EXPECT_EQ(CaptionLeft(100, 51, 61), 95);
}

// The heading's left edge must be strictly greater than the files button's right edge: 1059 shows,
// 1060 hides.
TEST(ButtonLayout, HeadingShowsOnlyWhollyRightOfTheFilesButton)
{
    const int left = HeadingLeft(1280, 200);
    EXPECT_EQ(left, 1060);
    EXPECT_TRUE(HeadingVisible(left, 1059));
    EXPECT_FALSE(HeadingVisible(left, 1060));
    // In a 700-wide window the heading's left edge falls at or before 600, so it is hidden.
    EXPECT_FALSE(HeadingVisible(HeadingLeft(700, 200), 600));
}
