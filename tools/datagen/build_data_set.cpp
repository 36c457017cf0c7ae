/*
 * Fills one data set by calling each picture, sound and intro adder in turn.
 */
#include "tools/datagen/modules.h"

namespace art {

void BuildDataSet(DataSet& ds) {
  AddBridgePictures(ds);
  AddControlPictures(ds);
  AddSpacePictures(ds);
  AddFrontPictures(ds);
  AddSounds(ds);
  AddIntro(ds);
}

}  // namespace art
