// The data set's one look: a mid-1990s starship bridge console. Dark gunmetal
// and navy plates with bevels and rivets, engraved labels, glowing amber,
// green and cyan read-outs, red alert lamps. Every picture takes its colours
// and label faces from here so that the set hangs together.
#pragma once

#include "platform/colour.h"

namespace art::style {

using plat::Colour;
using plat::Rgb;

// Plates and frames.
constexpr Colour kGunmetal = Rgb(78, 84, 94);      // console plate
constexpr Colour kGunmetalDark = Rgb(46, 50, 58);  // recessed plate
constexpr Colour kNavy = Rgb(26, 36, 70);          // inlay panels
constexpr Colour kNavyDeep = Rgb(10, 14, 30);      // screen glass
constexpr Colour kBevelLight = Rgb(150, 158, 172);
constexpr Colour kBevelDark = Rgb(22, 24, 30);
constexpr Colour kRivet = Rgb(120, 126, 138);

// Read-outs and lamps.
constexpr Colour kAmber = Rgb(255, 176, 40);
constexpr Colour kAmberDim = Rgb(110, 66, 10);
constexpr Colour kGreen = Rgb(70, 230, 90);
constexpr Colour kGreenDim = Rgb(20, 80, 30);
constexpr Colour kCyan = Rgb(60, 220, 240);
constexpr Colour kCyanDim = Rgb(16, 70, 84);
constexpr Colour kRed = Rgb(240, 40, 30);
constexpr Colour kRedDim = Rgb(80, 14, 12);
constexpr Colour kYellow = Rgb(250, 230, 60);
constexpr Colour kWhite = Rgb(240, 244, 250);

// Engraved label colours: ink, the dark cut above, the light edge below.
constexpr Colour kLabelInk = Rgb(196, 204, 216);
constexpr Colour kLabelShadow = Rgb(20, 22, 28);
constexpr Colour kLabelHighlight = Rgb(120, 128, 140);

// Label faces (found through the platform's font matching).
constexpr const char* kLabelFace = "Liberation Sans Narrow";  // condensed caps on plates
constexpr const char* kReadoutFace = "Liberation Mono";       // digits on screens
constexpr const char* kTitleFace = "Liberation Sans";         // titles on panels

// Front-end terminal.
constexpr Colour kTerminalFrame = Rgb(60, 72, 92);
constexpr Colour kTerminalGlass = Rgb(6, 10, 22);
constexpr Colour kTerminalGlow = Rgb(30, 180, 70);

}  // namespace art::style
