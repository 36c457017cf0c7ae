/*
 * Turns each message-area colour name into the RGB value the prompt console draws it in.
 */
#include "bridge/console_text.h"

plat::Colour MsgRgb(MsgColour c) {
  switch (c) {
    case MsgColour::Grey:
      return plat::Rgb(200, 200, 200);
    case MsgColour::Yellow:
      return plat::Rgb(255, 255, 0);
    case MsgColour::Red:
      return plat::Rgb(255, 0, 0);
    case MsgColour::Pink:
      return plat::Rgb(255, 127, 127);
    case MsgColour::White:
      return plat::Rgb(255, 255, 255);
    case MsgColour::Green:
      return plat::Rgb(0, 255, 0);
    case MsgColour::Blue:
      return plat::Rgb(10, 10, 255);
    case MsgColour::HeaderGreen:
      return plat::Rgb(63, 255, 63);
    case MsgColour::LightRed:
      return plat::Rgb(255, 120, 120);
    case MsgColour::Black:
      return plat::Rgb(0, 0, 0);
  }
  // Only a value outside the enumerators reaches here, such as one cast from an integer; it falls
  // back to prompt grey.
  return plat::Rgb(200, 200, 200);
}
