/*
 * Integer arithmetic placing nine picture buttons in equal slots to the right of the date bar,
 * plus the right-aligned heading; LayPictureRow works out the slot width once and centres each
 * button in its own slot.
 */
#include "planner/ButtonLayout.h"

namespace taldrin
{

// Window 1000 and date bar 160 give 840 / 12 = 70, plus 1, so a slot of 71.
int PictureButtonSlot(int windowWidth, int dateBarWidth)
{
    // C++ division truncates toward zero, like the whole-part rule.
    return (windowWidth - dateBarWidth) / 12 + 1;
}

int PictureSlotLeft(int k, int dateBarWidth, int slot)
{
    // Slot 1 starts right after the date bar: with a date bar of 160 it is at 170, and slot 2 is
    // at 241 with a slot of 71.
    return kDateBarLeft + dateBarWidth + (k - 1) * slot;
}

int CentredInSlot(int slotLeft, int slot, int itemWidth)
{
    // The half of the spare width is truncated; an item wider than the slot gets a negative offset
    // and starts left of the slot.
    return slotLeft + (slot - itemWidth) / 2;
}

int CaptionLeft(int pictureLeft, int pictureWidth, int captionWidth)
{
    // Picture 33 and caption 20 wide give pictureLeft + 16 - 10.
    return pictureLeft + pictureWidth / 2 - captionWidth / 2;
}

PictureRowLayout LayPictureRow(int windowWidth, int dateBarWidth, int buttonWidth)
{
    PictureRowLayout row;
    row.slot = PictureButtonSlot(windowWidth, dateBarWidth);
    for (int k = 1; k <= kPictureButtonCount; ++k)
        row.buttonLeft << CentredInSlot(PictureSlotLeft(k, dateBarWidth, row.slot), row.slot,
                                        buttonWidth);
    return row;
}

int HeadingLeft(int windowWidth, int headingWidth)
{
    return windowWidth - 20 - headingWidth;
}

bool HeadingVisible(int headingLeft, int filesButtonRight)
{
    return headingLeft > filesButtonRight;
}

} // namespace taldrin
