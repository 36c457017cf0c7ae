// The seven colours of the career screens.
#pragma once

#include "platform/colour.h"

// Each enumerator maps to one fixed RGB triple in ColourOf.
enum class FrontColour { White, Yellow, Green, Red, Grey, Blue, Cyan };

constexpr plat::Colour ColourOf(FrontColour c) {
  switch (c) {
    case FrontColour::White:
      return plat::Rgb(255, 255, 255);
    case FrontColour::Yellow:
      return plat::Rgb(255, 255, 0);
    case FrontColour::Green:
      return plat::Rgb(0, 255, 0);
    case FrontColour::Red:
      return plat::Rgb(255, 0, 0);
    case FrontColour::Grey:
      return plat::Rgb(200, 200, 200);
    case FrontColour::Blue:
      return plat::Rgb(0, 0, 255);
    case FrontColour::Cyan:
      return plat::Rgb(0, 255, 255);
  }
  // Reached only for a value outside the seven enumerators, such as one cast from an int; it falls
  // back to white.
  return plat::Rgb(255, 255, 255);
}
