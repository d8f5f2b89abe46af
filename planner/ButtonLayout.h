#pragma once

#include <QList>

namespace taldrin
{

// The row of picture buttons to the right of the date bar. The date bar sits at left 10;
// each button and its caption are centred in a slot of the row.
constexpr int kPictureButtonCount = 9;
constexpr int kDateBarLeft = 10;

// Whole part of (windowWidth - dateBarWidth) / 12, plus 1.
int PictureButtonSlot(int windowWidth, int dateBarWidth);
// Left edge of the k-th slot (k = 1..9).
int PictureSlotLeft(int k, int dateBarWidth, int slot);
// Left edge of an item of the given width centred in a slot.
int CentredInSlot(int slotLeft, int slot, int itemWidth);
// A caption centred under its picture, each half without its fraction.
int CaptionLeft(int pictureLeft, int pictureWidth, int captionWidth);

struct PictureRowLayout {
    int slot = 0;
    QList<int> buttonLeft; // k-1 -> left edge of button k
};
PictureRowLayout LayPictureRow(int windowWidth, int dateBarWidth, int buttonWidth);

// The heading sits with its right edge 20 pixels from the window's right edge and is shown
// only when it lies wholly to the right of the last (Files) button.
int HeadingLeft(int windowWidth, int headingWidth);
bool HeadingVisible(int headingLeft, int filesButtonRight);

} // namespace taldrin
