// The question the captain gets before the game closes.
#pragma once

#include "media/dib_image.h"
#include "platform/geometry.h"

// Yes sits 32 pixels in from the right edge and No 32 in from the left,
// both 8 pixels above the bottom and the size of the Yes face.
struct ExitDialogButtons {
  plat::Rect yes;
  plat::Rect no;
};
ExitDialogButtons ExitDialogButtonPlaces(int pictureWidth, int pictureHeight, int yesWidth,
                                         int yesHeight);

// Modal, centred on the main window. True for Yes (or Enter), false for No
// (or Escape, or the program quitting meanwhile).
bool AskExitConfirmation(const plat::Rect& mainWindow, CDibImage* picture, CDibImage* yesUp,
                         CDibImage* yesDown, CDibImage* noUp, CDibImage* noDown);
