// Drawing the three information windows of the bridge into their own
// surfaces: the object information panel, the quadrant panel and the
// quadrant vessel list. The windows that show them belong to the main
// window; what they say comes from bridge/info_panels.h.
#pragma once

#include "bridge/info_panels.h"
#include "bridge/mission_pictures.h"
#include "platform/font.h"
#include "platform/surface.h"

class CRegion;

// The object panel: its picture at (0, 0), then the lines in the column from
// x = 330 to 480, the first line's box at y = 26 (20 high), 14 pixels apart;
// every text in white over a black shadow (+2, +1), the ship's title centred
// with a (+3, +2) shadow.
void DrawObjectPanel(plat::Surface& panel, CDibImage* picture, const ObjectPanelText& text,
                     const plat::Font& font);

// The quadrant panel: its picture, the title in grey and black, and the
// quadrant as the chart knows it drawn from (x0, y0) = (29, 30).
void DrawQuadrantPanel(plat::Surface& panel, CDibImage* picture, const CRegion& region, int row,
                       int col, CMissionPictures& pictures, const plat::Font& titleFont,
                       const plat::Font& summaryFont);

// The quadrant's contents as a small sector view and three lines of text
// with their top left corner at (x0, y0).
void DrawQuadrantSummary(plat::Surface& panel, int x0, int y0, const CRegion& region, int qr,
                         int qc, CMissionPictures& pictures, const plat::Font& font);

// The vessel list: the title and one row per Krellan vessel of the
// quadrant, black text.
void DrawQuadrantVessels(plat::Surface& panel, const CRegion& region, int qr, int qc,
                         const plat::Font& font);
