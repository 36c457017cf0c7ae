/*
 * Draws the bridge's object panel, quadrant panel and vessel list into their own surfaces, using
 * the platform font and the mission's pictures. DrawQuadrantPanel paints the background picture
 * and the title, then passes a fixed origin to DrawQuadrantSummary. That function draws a 10 by 10
 * grid of sector icons and up to three text lines, both taken from the region's summary calls.
 * Most texts are drawn twice, first offset in a darker colour and then in place, so the first copy
 * shows as a shadow. A missing background picture leaves the surface as it was, and a missing
 * sector icon is filled black.
 */
#include "bridge/panel_drawing.h"

#include <cstdio>

#include "core/region.h"

namespace {

constexpr plat::Colour kWhite = plat::Rgb(255, 255, 255);
constexpr plat::Colour kBlack = plat::Rgb(0, 0, 0);
constexpr plat::Colour kTitleGrey = plat::Rgb(128, 128, 128);

// The black copy goes down first, shifted by (dx, dy), and the white copy is drawn over it in the
// original box. Drawing them in the other order would cover the white text with its own shadow.
void Shadowed(plat::Surface& s, const plat::Font& font, const plat::Rect& box,
              std::string_view text, plat::HAlign h, int dx, int dy) {
  font.DrawInRect(s, plat::Rect{box.x + dx, box.y + dy, box.w, box.h}, text, kBlack, h,
                  plat::VAlign::Top);
  font.DrawInRect(s, box, text, kWhite, h, plat::VAlign::Top);
}

}  // namespace

void DrawObjectPanel(plat::Surface& panel, CDibImage* picture, const ObjectPanelText& text,
                     const plat::Font& font) {
  if (picture != nullptr) picture->Draw(panel, 0, 0);
  // Each line gets a box 20 pixels high, but lines step only 14 pixels, so the boxes overlap. For
  // example, the third line's box runs from y 54 to 74.
  int y = 26;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const bool title = i == 0 && text.firstIsTitle;
    const plat::Rect box = plat::Rect::FromEdges(330, y, 480, y + 20);
    Shadowed(panel, font, box, text.lines[i], title ? plat::HAlign::Centre : plat::HAlign::Left,
             title ? 3 : 2, title ? 2 : 1);
    y += 14;
  }
}

void DrawQuadrantSummary(plat::Surface& panel, int x0, int y0, const CRegion& region, int qr,
                         int qc, CMissionPictures& pictures, const plat::Font& font) {
  const std::array<SummaryCell, 100> cells = region.QuadrantSummaryCells(qr, qc);
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      // The cells are row-major, ten per row, and r and c are 1-based. So sector (3, 5) reads cell
      // 24.
      const SummaryCell& cell = cells[static_cast<std::size_t>((r - 1) * 10 + c - 1)];
      CDibImage* picture = nullptr;
      switch (cell.code) {
        case Star:
          picture = pictures.Get("star.bmp");
          break;
        case Starbase:
          picture = pictures.Get("base.bmp");
          break;
        case Mine:
          picture = pictures.Get("mine.bmp");
          break;
        case Torpedo:
          picture = pictures.Get("torp2.bmp");
          break;
        case Planet:
          picture = pictures.PlanetIcon(cell.planetType, cell.planetOwner);
          break;
        // Any code not listed above, empty space included, shows the space picture.
        default:
          picture = pictures.Get("space.bmp");
          break;
      }
      // Cells are 16 pixels square, and the grid starts 17 pixels below y0. From the panel's
      // origin (29, 30), sector (1, 1) lands at (29, 47) and sector (10, 10) at (173, 191).
      const int x = x0 + (c - 1) * 16, y = y0 + 17 + (r - 1) * 16;
      if (picture != nullptr) {
        picture->Draw(panel, x, y, 16, 16);
      } else {
        plat::FillRect(panel, plat::Rect{x, y, 16, 16}, kBlack);
      }
    }
  }
  const std::array<QuadrantSummaryLine, 3> lines = region.QuadrantSummaryLines(qr, qc);
  for (int i = 0; i < 3; ++i) {
    const QuadrantSummaryLine& line = lines[static_cast<std::size_t>(i)];
    // An empty line is skipped but keeps its slot, so line i is always at y0 + 193 + 13 * i,
    // shifted right by its own xShift.
    if (line.text.empty()) continue;
    const plat::Rect box{x0 + line.xShift, y0 + 193 + 13 * i, 160, font.Height()};
    Shadowed(panel, font, box, line.text, plat::HAlign::Left, 3, 0);
  }
}

void DrawQuadrantPanel(plat::Surface& panel, CDibImage* picture, const CRegion& region, int row,
                       int col, CMissionPictures& pictures, const plat::Font& titleFont,
                       const plat::Font& summaryFont) {
  if (picture != nullptr) picture->Draw(panel, 0, 0);
  const std::string title = QuadrantPanelTitle(row, col);
  const plat::Rect box = plat::Rect::FromEdges(10, 8, 200, 8 + titleFont.Height());
  // The shadow here is grey and offset by (4, 2), unlike the black shadow of Shadowed. Black text
  // goes on top of it.
  titleFont.DrawInRect(panel, plat::Rect{box.x + 4, box.y + 2, box.w, box.h}, title, kTitleGrey,
                       plat::HAlign::Centre, plat::VAlign::Top);
  titleFont.DrawInRect(panel, box, title, kBlack, plat::HAlign::Centre, plat::VAlign::Top);
  DrawQuadrantSummary(panel, 29, 30, region, row, col, pictures, summaryFont);
}

void DrawQuadrantVessels(plat::Surface& panel, const CRegion& region, int qr, int qc,
                         const plat::Font& font) {
  font.DrawInRect(panel, plat::Rect::FromEdges(10, 5, panel.Width(), 35),
                  QuadrantPanelTitle(qr, qc), kBlack, plat::HAlign::Left, plat::VAlign::Centre);
  int top = 27;
  for (const VesselRow& row : QuadrantVesselRows(region, qr, qc)) {
    const std::string* columns[5] = {&row.classWord, &row.slot, &row.power, &row.torpedoes,
                                     &row.orders};
    // Each column starts at its own x and is normally 40 pixels wide.
    static constexpr int kColumnX[5] = {4, 64, 96, 128, 160};
    for (int i = 0; i < 5; ++i) {
      // The orders label is the one text that needs more than its 40 pixels.
      const int right = i == 4 ? panel.Width() : kColumnX[i] + 40;
      font.DrawInRect(panel, plat::Rect::FromEdges(kColumnX[i], top, right, top + 22), *columns[i],
                      kBlack, plat::HAlign::Left, plat::VAlign::Centre);
    }
    // Rows step 16 pixels while each box is 22 high, and the text is centred vertically in its
    // box.
    top += 16;
  }
}
