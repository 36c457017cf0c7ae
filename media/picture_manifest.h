// Every picture the game loads: its name, the size its screen draws it at,
// its colour depth, whether it lives in the bitmap pack or beside it, and
// which part of the game loads it. The data set generator is held to this
// table, the data check lists it, and the main window loads its own share of
// it, so a picture added in one place cannot be forgotten in another.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The folder the game names when it asks the bitmap pack for a picture.
inline constexpr std::string_view kPictureFolder = "\\kvibmp\\";

enum class PictureDepth { Bits8, Bits24 };

// Who loads a picture.
enum class PictureUser {
  MainWindow,  // the command panel, the indicator, the exit box, the front-end backgrounds
  Mission,     // the bridge's pictures of a running mission
  FrontEnd,    // the career screens' medals and tick mark
  Splash,      // the start-up picture
};

struct PictureEntry {
  std::string name;  // member base name, or the file name of a loose picture
  int width;         // 0: not fixed
  int height;
  PictureDepth depth;
  bool loose;  // a file of its own in the data directory, not a pack member
  PictureUser user;
};

// The whole table. The pack members come in the order the data check lists
// them: the bridge background, the main window's, the mission's in their
// loading order, then the front end's; the loose pictures come last.
const std::vector<PictureEntry>& PictureManifest();

// The pack members one part of the game loads, in the table's order.
std::vector<std::string> PackedPictureNames(PictureUser user);

// The file numbers of the sixteen directions k = 0 .. 15 (k * 22.5 degrees
// counter-clockwise from pointing right) of the player's ship and the three
// Krellan classes, and of the Zaldron. Numbers up to 8 name the even
// directions, the others the odd ones.
const std::vector<int>& DirectionNumbers();
const std::vector<int>& ZaldronDirectionNumbers();
// The shield display's ship: the numbers of the directions counted
// clockwise from straight up, in 22.5-degree steps.
const std::vector<int>& ShieldShipNumbers();
