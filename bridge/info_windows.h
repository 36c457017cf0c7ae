// The three information windows a click on the maps opens: the object
// panel, the quadrant panel and the quadrant vessel list. All are modal and
// centred on the main window; bridge/panel_drawing.h draws what they show.
#pragma once

#include "bridge/info_panels.h"
#include "bridge/mission_pictures.h"
#include "media/dib_image.h"
#include "platform/font.h"
#include "platform/geometry.h"

class CRegion;

// The vessel list has no picture; it is a plain light grey window.
constexpr int kVesselListWidth = 260;
constexpr int kVesselListHeight = 200;
// The object panel's exit button stands this far in from the picture's
// right and bottom edges.
constexpr int kPanelExitInset = 26;

// Closed by its exit button, Enter or Escape.
void RunObjectPanel(const plat::Rect& mainWindow, CDibImage* picture, CDibImage* exitUp,
                    CDibImage* exitDown, const ObjectPanelText& text, const plat::Font& f8);
// Closed by any click in it or any key.
void RunQuadrantPanel(const plat::Rect& mainWindow, CDibImage* picture, const CRegion& region,
                      int row, int col, CMissionPictures& pictures, const plat::Font& f7,
                      const plat::Font& f1);
// Closed by any click in it or any key.
void RunVesselList(const plat::Rect& mainWindow, const CRegion& region, int row, int col,
                   const plat::Font& f8);
