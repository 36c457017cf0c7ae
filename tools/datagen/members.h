// Every picture the game program loads, with the size its screens need.
// The data set tests hold the generated packs against this one table.
#pragma once

#include <string>
#include <vector>

#include "tools/datagen/data_set.h"

struct RequiredPicture {
  std::string name;   // member base name (or loose file name)
  int width;          // 0: not fixed
  int height;
  art::Depth depth;
  bool loose;         // a file of its own in the data directory
};

const std::vector<RequiredPicture>& RequiredPictures();

// Direction pictures: the file numbers of the sixteen directions k = 0 .. 15
// (k * 22.5 degrees counter-clockwise from pointing right) for the player's
// ship and the three Krellan classes, and for the Zaldron.
const std::vector<int>& DirectionNumbers();
const std::vector<int>& ZaldronDirectionNumbers();
// The shield display's ship: the numbers of the directions counted
// clockwise from straight up, in 22.5-degree steps.
const std::vector<int>& ShieldShipNumbers();
