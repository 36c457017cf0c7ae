// The parts of the data set, each made by its own file.
#pragma once

#include "tools/datagen/data_set.h"

namespace art {

void AddBridgePictures(DataSet& ds);   // bridge background, lamps, meters, read-outs, halo picture
void AddControlPictures(DataSet& ds);  // buttons, menus, exit dialog, numeric pad, dial, indicator
void AddSpacePictures(DataSet& ds);    // ships, bases, stars, planets, explosions, info panels
void AddFrontPictures(DataSet& ds);    // front-end screens, medals, check mark, splash
void AddSounds(DataSet& ds);           // the fifty sound effects
void AddIntro(DataSet& ds);  // the intro program's animation, song, scripts, sounds and credits

// Everything, in a fixed order so that the output never changes.
void BuildDataSet(DataSet& ds);

}  // namespace art
