// The bridge displays: the sector view with its animations, the long-range
// map, the shield display, the read-outs, the lamps and the stardate.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "bridge/bridge.h"
#include "bridge/info_panels.h"
#include "bridge/mission_pictures.h"
#include "core/game_random.h"
#include "core/trajectory.h"
#include "media/sound_table.h"

namespace {

// Sector cells are 16 pixels square, so the 10 by 10 sector view covers 160 by 160 pixels.
constexpr int kCell = 16;
// Long-range map cells are 30 by 18 pixels, so the 10 by 10 map takes 300 by 180 pixels inside its
// 325 by 200 area.
constexpr int kMapCellW = 30;
constexpr int kMapCellH = 18;
constexpr int kChartOld = 100;  // a chart entry this old (one star day) is greyed
// A shield flash entry ends once its frame count reaches this.
constexpr int kFlashFrames = 15;
// An explosion entry counts frames from 0: the target's picture shows under
// frames 0 to 7, the shield flash around it over frames 0 to 3, and frames 5
// to 36 show the explosion pictures in turn; the entry ends after frame 36.
constexpr int kExplosionFirst = 5;
constexpr int kExplosionLast = 36;
constexpr int kTargetFrames = 8;
constexpr int kExplosionFlashFrames = 4;
// Frames 5 to 36 are 32 frames, which must match the number of explosion pictures.
static_assert(kExplosionLast - kExplosionFirst + 1 == kExplosionFrames);
// Milliseconds between animation frames in RunAnimations.
constexpr int kAnimationPauseMs = 30;

constexpr plat::Colour kWhite = plat::Rgb(255, 255, 255);
constexpr plat::Colour kBlack = plat::Rgb(0, 0, 0);
constexpr plat::Colour kYellow = plat::Rgb(255, 255, 0);
constexpr plat::Colour kPink = plat::Rgb(255, 127, 127);
constexpr plat::Colour kLightGrey = plat::Rgb(192, 192, 192);
constexpr plat::Colour kRed = plat::Rgb(255, 0, 0);

// Rounds a bearing of 0 to 3599 to one of sixteen directions, each 225 wide; adding 112 centres
// each band on its direction. For example, 100 gives 212 / 225 = 0, 113 gives 1, and 3590 wraps to
// 102, giving 0.
int DirectionOf(int bearing) { return ((bearing + 112) % 3600) / 225; }

// A Zaldron is checked first, so it gets Zaldron sprites whatever its class; any class other than
// battlecruiser or supply ship uses destroyer sprites.
SpriteFamily FamilyOf(const CContact& c) {
  if (c.IsZaldron()) return SpriteFamily::Zaldron;
  switch (c.Class()) {
    case Battlecruiser:
      return SpriteFamily::Battlecruiser;
    case SupplyShip:
      return SpriteFamily::SupplyShip;
    default:
      return SpriteFamily::Destroyer;
  }
}

}  // namespace

// --- pictures and text helpers ---------------------------------------------------------

void CBridge::DrawPicture(CDibImage* picture, int x, int y) {
  // A picture that failed to load draws nothing.
  if (picture != nullptr) picture->Draw(controls_.BackBuffer(), x, y);
}

// Redraws a screen rectangle from the bridge background picture, reading the source
// backgroundSourceRow rows lower; without the picture the area is filled dark grey.
void CBridge::RestoreBackground(const plat::Rect& area) {
  plat::Surface& back = controls_.BackBuffer();
  CDibImage* background = pictures_.Get(kBridgeBackground);
  if (background == nullptr) {
    plat::FillRect(back, area, plat::Rgb(32, 32, 32));
    return;
  }
  // The callers' areas that subtract backgroundSourceRow from y therefore always read the same
  // picture rows. For example, 73 - sr reads source row 73 while drawing at screen row 73 - sr.
  background->Draw(back, area.x, area.y, area.w, area.h, area.x,
                   area.y + layout_.backgroundSourceRow, area.w, area.h);
}

// The black copy one pixel down and right is drawn first, so the white text covers all of it
// except the shadow edge.
void CBridge::DrawShadowedText(const plat::Font& font, const plat::Rect& box, std::string_view text,
                               plat::HAlign h) {
  plat::Surface& back = controls_.BackBuffer();
  const plat::Rect shadow{box.x + 1, box.y + 1, box.w, box.h};
  font.DrawInRect(back, shadow, text, kBlack, h, plat::VAlign::Centre);
  font.DrawInRect(back, box, text, kWhite, h, plat::VAlign::Centre);
}

// --- the sector view ----------------------------------------------------------------------

bool CBridge::SensorHides(int row, int col, int code) const {
  const CMission& m = region_.mission;
  // Only a damaged sensor with no probe launched hides anything; the 5 by 5 block around the
  // ship's sector always shows.
  if (!m.Damaged(ShortRangeSensors) || m.srsProbeLaunched != 0) return false;
  const int dr = std::abs(row - SectorOf(m.row));
  const int dc = std::abs(col - SectorOf(m.col));
  if (dr <= 2 && dc <= 2) return false;
  // Farther away, only empty space and vessels are hidden; stars, starbases and planets still
  // show. For example, with the ship in sector (5,5), a Krellan at (8,5) is hidden, since dr is 3.
  return code == Empty || code == Krellan || code == Zaldron;
}

void CBridge::FrameCell(int row, int col, plat::Colour colour) {
  // Rows and columns here are 1-based, so cell (1,1) starts at the view's corner.
  const plat::Rect view = layout_.SectorView();
  plat::FrameRect(controls_.BackBuffer(),
                  plat::Rect{view.x + (col - 1) * kCell, view.y + (row - 1) * kCell, kCell, kCell},
                  colour);
}

CDibImage* CBridge::VesselPicture(const CContact& contact, int row, int col) {
  const CMission& m = region_.mission;
  // The sprite direction comes from the bearing from the vessel's cell to the ship's sector.
  const int bearing = BearingBetween(row, col, SectorOf(m.row), SectorOf(m.col));
  return pictures_.Sprite(FamilyOf(contact), DirectionOf(bearing));
}

CBridge::CellInk CBridge::SectorCellInk(int row, int col, int code,
                                        const std::array<int, 100>* grid) {
  CMission& m = region_.mission;
  CDibImage* picture = nullptr;
  const CContact* contact = nullptr;
  switch (code) {
    case Empty:
      picture = pictures_.Cell(CellPicture::Space);
      break;
    case Star:
      picture = pictures_.Cell(CellPicture::Star);
      break;
    case Ship:
      picture = pictures_.Sprite(SpriteFamily::Ship, m.DirectionIndex());
      break;
    case Starbase:
      picture = pictures_.Cell(CellPicture::Starbase);
      break;
    case Mine:
      picture = pictures_.Cell(CellPicture::Mine);
      break;
    case Torpedo:
      picture = pictures_.Cell(CellPicture::Torpedo);
      break;
    case Planet: {
      const int qr = grid != nullptr ? selectedQuadrantRow : region_.ShipQuadrantRow();
      const int qc = grid != nullptr ? selectedQuadrantCol : region_.ShipQuadrantCol();
      const CPlanet* p = region_.FindPlanet(qr, qc);
      picture = p != nullptr ? pictures_.PlanetIcon(p->type, p->owner)
                             : pictures_.PlanetIcon(EarthLike, Unallied);
      break;
    }
    case Krellan:
    case Zaldron: {
      // A contact of the quadrant, or the vessel in tow behind the ship.
      contact = ContactAt(region_, row, col);
      // No contact at that cell draws as empty space.
      if (contact == nullptr) {
        picture = pictures_.Cell(CellPicture::Space);
        break;
      }
      if (contact->IsZaldron() && !contact->IsSeen() && !region_.options.Active(OptSeeZaldrons)) {
        // A cloaked Zaldron is empty space to the sensors.
        picture = pictures_.Cell(CellPicture::Space);
        contact = nullptr;
        break;
      }
      picture = VesselPicture(*contact, row, col);
      break;
    }
    default:
      break;
  }
  CellInk ink;
  ink.picture = picture;
  // A missing picture, from an unknown code or an unloaded image, blacks the cell out. The Unseen
  // code alone is left untouched, so whatever lies beneath it shows through.
  ink.fill = picture != nullptr ? CellInk::Picture
             : code != Unseen   ? CellInk::Black
                                : CellInk::Untouched;
  // Only a contact that is shown gets a frame: power below 50 gives the disabled frame, and 0 or
  // less the captured one. A cloaked Zaldron has contact nulled above, so it never reveals itself
  // this way.
  if (contact != nullptr && contact->GetPower() < 50)
    ink.frame = contact->GetPower() <= 0 ? CellInk::CapturedFrame : CellInk::DisabledFrame;
  return ink;
}

void CBridge::PaintSectorCell(int row, int col, const CellInk& ink) {
  // Paints one cell from its ink into the back buffer, with the fill first and the frame on top.
  // An Untouched fill leaves the pixels as they were.
  const plat::Rect view = layout_.SectorView();
  const int x = view.x + (col - 1) * kCell;
  const int y = view.y + (row - 1) * kCell;
  plat::Surface& back = controls_.BackBuffer();
  if (ink.fill == CellInk::Picture) {
    // Drawing takes the picture as it is; the ink only names it.
    const_cast<CDibImage*>(ink.picture)->Draw(back, x, y, kCell, kCell);
  } else if (ink.fill == CellInk::Black) {
    plat::FillRect(back, plat::Rect{x, y, kCell, kCell}, kBlack);
  }
  if (ink.frame != CellInk::NoFrame) {
    // Disabled vessels get a yellow corner frame, captured ones a red one.
    const plat::Colour c = ink.frame == CellInk::CapturedFrame ? plat::Rgb(255, 50, 50) : kYellow;
    // Four short strokes, two at each corner.
    const int len = 4;
    // With 16-pixel cells and 4-pixel strokes, far is 12, so each stroke covers pixels 0 to 3 or
    // 12 to 15 along its edge.
    const int far = kCell - len;
    plat::FillRect(back, plat::Rect{x, y, len, 1}, c);
    plat::FillRect(back, plat::Rect{x, y, 1, len}, c);
    plat::FillRect(back, plat::Rect{x + far, y, len, 1}, c);
    plat::FillRect(back, plat::Rect{x + kCell - 1, y, 1, len}, c);
    plat::FillRect(back, plat::Rect{x, y + kCell - 1, len, 1}, c);
    plat::FillRect(back, plat::Rect{x, y + far, 1, len}, c);
    plat::FillRect(back, plat::Rect{x + far, y + kCell - 1, len, 1}, c);
    plat::FillRect(back, plat::Rect{x + kCell - 1, y + far, 1, len}, c);
  }
}

bool CBridge::DrawSectorView(bool warpFrame, bool animate) {
  // Restores the four border strips around the view. It then draws a warp starfield frame, the
  // planet close-up when in orbit, or the 100 sector cells with their overlays and one animation
  // step. The result tells whether any animation is still running.
  const int sr = layout_.backgroundSourceRow;
  RestoreBackground(plat::Rect{330, 73 - sr, 12, 185});
  RestoreBackground(plat::Rect{499, 72 - sr, 14, 186});
  RestoreBackground(plat::Rect{327, 71 - sr, 186, 16});
  RestoreBackground(plat::Rect{328, 244 - sr, 185, 17});
  const plat::Rect view = layout_.SectorView();
  plat::Surface& back = controls_.BackBuffer();
  if (warpFrame) {
    // The starfield is stepped into a fresh black surface, then copied into the view; no cells or
    // animations are drawn, and the result is false.
    plat::Surface frame(view.w, view.h, kBlack);
    viewStarfield_.StepStarfield(frame, 4, true, false);
    plat::Blit(back, view.x, view.y, view.w, view.h, frame, 0, 0);
    controls_.Present(layout_.SectorViewPresent());
    return false;
  }
  CMission& m = region_.mission;
  // In orbit the planet fills the view screen.
  if (region_.SectorAt(SectorOf(m.row), SectorOf(m.col)) == Planet) {
    if (const CPlanet* p =
            region_.FindPlanet(region_.ShipQuadrantRow(), region_.ShipQuadrantCol())) {
      ShowPlanetCloseUp(p->type);
      return false;
    }
  }
  const bool srsBlind = m.Damaged(ShortRangeSensors) && m.srsProbeLaunched == 0;
  // Blanking the whole view first keeps any stale pixels from showing while sensors are blind.
  if (srsBlind) plat::FillRect(back, view, kBlack);
  // The target calculator shows the quadrant it picked while the sector is
  // being picked there.
  std::array<int, 100> other{};
  const std::array<int, 100>* grid = nullptr;
  // Only during sector picking in the target calculator, for a quadrant other than the ship's, is
  // another quadrant shown. Its cells are copied only if it has been charted; otherwise the
  // zero-initialised grid is drawn.
  if (m.commandState == CommandState::TargetCalculator && !previewOwnQuadrant_ &&
      region_.selectionMode == SelectionMode::Sector && selectedQuadrantRow > 0 &&
      (selectedQuadrantRow != region_.ShipQuadrantRow() ||
       selectedQuadrantCol != region_.ShipQuadrantCol())) {
    if (m.ChartAt(selectedQuadrantRow, selectedQuadrantCol) != chart_entry::kUnknown)
      other = region_.CopyQuadrant(selectedQuadrantRow, selectedQuadrantCol);
    grid = &other;
  }
  std::array<CellInk, 100> inks;
  bool whole = true;  // every cell painted over: the cells alone make the picture
  for (int row = 1; row <= 10; ++row) {
    for (int col = 1; col <= 10; ++col) {
      CellInk& ink = inks[static_cast<std::size_t>((row - 1) * 10 + col - 1)];
      int code = grid != nullptr ? (*grid)[static_cast<std::size_t>((row - 1) * 10 + col - 1)]
                                 : region_.SectorAt(row, col);
      // Sensor hiding and the shimmer cell apply only to the ship's own quadrant, not to a
      // previewed one.
      if (grid == nullptr && SensorHides(row, col, code)) {
        ink.fill = CellInk::Black;  // stays black
      } else if (grid == nullptr && row == shimmerRow && col == shimmerCol) {
        ink.fill = CellInk::Black;
      } else {
        ink = SectorCellInk(row, col, code, grid);
      }
      // A single Untouched cell makes the frame depend on what was already on screen, so it cannot
      // be reused.
      whole = whole && ink.fill != CellInk::Untouched;
    }
  }
  const int cells = 10 * kCell;
  // The cache holds only when every cell was painted and the pictures have not been regenerated
  // since it was kept. Cells whose ink equals the kept one are taken from the cache; each changed
  // cell is repainted and copied back into the cache.
  if (whole && lastCells_.generation == pictures_.Generation()) {
    // The kept view, with only the cells whose ink changed painted again
    // (and kept): a cell's pixels depend on its ink alone.
    plat::Blit(back, view.x, view.y, cells, cells, lastCells_.pixels, 0, 0);
    for (std::size_t i = 0; i < inks.size(); ++i) {
      if (inks[i] == lastCells_.inks[i]) continue;
      const int row = static_cast<int>(i) / 10 + 1;
      const int col = static_cast<int>(i) % 10 + 1;
      PaintSectorCell(row, col, inks[i]);
      const int x = (col - 1) * kCell;
      const int y = (row - 1) * kCell;
      plat::Blit(lastCells_.pixels, x, y, kCell, kCell, back, view.x + x, view.y + y);
    }
    lastCells_.inks = inks;
  } else {
    // Otherwise every cell is painted. The cache is invalidated first and refilled only when every
    // cell was painted, because Untouched cells would carry in pixels that do not come from their
    // ink.
    for (int row = 1; row <= 10; ++row)
      for (int col = 1; col <= 10; ++col)
        PaintSectorCell(row, col, inks[static_cast<std::size_t>((row - 1) * 10 + col - 1)]);
    lastCells_.generation = -1;
    if (whole) {
      if (lastCells_.pixels.Width() != cells) lastCells_.pixels.Resize(cells, cells);
      plat::Blit(lastCells_.pixels, 0, 0, cells, cells, back, view.x, view.y);
      lastCells_.inks = inks;
      lastCells_.generation = pictures_.Generation();
    }
  }
  // Target and highlight frames and the animations are drawn after the cache is copied, so the
  // cache only ever holds bare cells. manualTargets holds 0-based indices: 34 frames row 4, column
  // 5.
  for (int s : manualTargets) FrameCell(s / 10 + 1, s % 10 + 1, kYellow);
  if (mapHighlightRow > 0) FrameCell(mapHighlightRow, mapHighlightCol, kWhite);
  bool running = false;
  if (animate) {
    DrawAnimationFrame();
    // Entries that finished this frame were freed by DrawAnimationFrame, so running reports only
    // those still needing frames.
    for (const AnimationEntry& a : animations_) running = running || a.kind != AnimationEntry::Free;
  }
  controls_.Present(layout_.SectorViewPresent());
  return running;
}

void CBridge::ShowPlanetCloseUp(int type) {
  // The close-up covers the view, and a fixed rectangle around it is presented.
  const plat::Rect view = layout_.SectorView();
  DrawPicture(pictures_.PlanetCloseUp(type), view.x, view.y);
  controls_.Present(plat::Rect{321, layout_.y0 + 29, 181, 178});
}

// --- animations --------------------------------------------------------------------------------

void CBridge::AddEffect(int kind, int sector, CDibImage* picture, int arrangement, int angle) {
  // An effect already on the same sector (the last match, beams excepted) is replaced, so effects
  // never stack on one cell; otherwise the first free entry is taken.
  AnimationEntry* slot = nullptr;
  for (AnimationEntry& a : animations_)
    if (a.kind != AnimationEntry::Free && a.kind != AnimationEntry::Beam && a.sector == sector)
      slot = &a;
  if (slot == nullptr)
    for (AnimationEntry& a : animations_)
      if (slot == nullptr && a.kind == AnimationEntry::Free) slot = &a;
  if (slot == nullptr) return;  // all ten in use: the effect is dropped
  *slot = AnimationEntry{};
  slot->kind = kind;
  slot->sector = sector;
  slot->picture = picture;
  slot->arrangement = arrangement;
  slot->angle = angle;
  // Without a target picture the entry starts at frame 4. For an Explosion this skips the flash
  // frames 0 to 3; for a shield flash it shortens the run to 11 frames.
  slot->frame = picture != nullptr ? 0 : 4;
  const CMission& m = region_.mission;
  // Arrangement 0 starts from the ship's four current shield values; the others start from fixed
  // strength sets, which the flash then varies frame by frame.
  switch (arrangement) {
    case 0:
      slot->strengths = {m.shields[0], m.shields[1], m.shields[2], m.shields[3]};
      break;
    case 2:
      slot->strengths = {500, 1500, 0, 1500};
      break;
    default:
      slot->strengths = {2000, 1000, 0, 1000};
      break;
  }
}

void CBridge::AddBeam(int startSector, int endSector, plat::Colour colour) {
  // A beam only ever takes a free entry and never replaces one; with none free it is dropped.
  for (AnimationEntry& a : animations_) {
    if (a.kind != AnimationEntry::Free) continue;
    a = AnimationEntry{};
    a.kind = AnimationEntry::Beam;
    a.startSector = startSector;
    a.sector = endSector;
    a.colour = colour;
    return;
  }
}

// Ending an entry elsewhere resets it in the same way, so every entry becomes free.
void CBridge::ClearAnimations() { animations_.fill(AnimationEntry{}); }

void CBridge::DrawAnimationFrame() {
  const plat::Rect view = layout_.SectorView();
  plat::Surface& back = controls_.BackBuffer();
  const CMission& m = region_.mission;
  for (AnimationEntry& a : animations_) {
    if (a.kind == AnimationEntry::Free) continue;
    // Animation sectors are 0-based row * 10 + col, unlike the 1-based cells of PaintSectorCell;
    // sector 0 is the view's top-left cell.
    const int row = a.sector / 10, col = a.sector % 10;
    const int x = view.x + col * kCell, y = view.y + row * kCell;
    if (a.kind == AnimationEntry::Beam) {
      // A bolt: the path cut at its quarter points over five frames.
      static constexpr int kFrom[5] = {0, 0, 1, 2, 3};
      static constexpr int kTo[5] = {1, 2, 3, 4, 4};
      const int sx = view.x + (a.startSector % 10) * kCell + kCell / 2;
      const int sy = view.y + (a.startSector / 10) * kCell + kCell / 2;
      const int ex = x + kCell / 2, ey = y + kCell / 2;
      const int f = a.frame;
      plat::DrawLine(back, {sx + (ex - sx) * kFrom[f] / 4, sy + (ey - sy) * kFrom[f] / 4},
                     {sx + (ex - sx) * kTo[f] / 4, sy + (ey - sy) * kTo[f] / 4}, a.colour, 2);
      if (++a.frame >= 5) a = AnimationEntry{};
      continue;
    }
    const bool explosion =
        a.kind == AnimationEntry::Explosion || a.kind == AnimationEntry::ExplosionOverPicture;
    // ShieldFlash and ExplosionOverPicture flash on every frame, a plain Explosion only over its
    // first four.
    const bool flash = a.kind == AnimationEntry::ShieldFlash ||
                       a.kind == AnimationEntry::ExplosionOverPicture ||
                       (a.kind == AnimationEntry::Explosion && a.frame < kExplosionFlashFrames);
    if (explosion) {
      // The target picture stays under frames 0 to 7, so it overlaps the first three explosion
      // pictures, which begin at frame 5.
      if (a.frame < kTargetFrames && a.picture != nullptr)
        a.picture->Draw(back, x, y, kCell, kCell);
      // Frame 5 asks for explosion picture 0 and frame 36 for picture 31; a picture is drawn only
      // when one is returned.
      if (CDibImage* frame = pictures_.Explosion(a.frame - kExplosionFirst))
        frame->Draw(back, x, y, kCell, kCell);
    }
    if (flash) {
      // Arrangement 0 takes the ship's heading in degrees (heading / 10), so heading 0 gives 90
      // and heading 900 gives 0. Other arrangements use the entry's angle: angle 0 gives 270.
      const int angle = a.arrangement == 0 ? (450 - m.heading / 10) % 360 : (630 - a.angle) % 360;
      // Adding 340 plus 0 to 39 jitters the angle by -20 to +19 degrees. The second modulus keeps
      // the result from 0 to 359 even when the angle was negative.
      const int varied = (((angle + 340 + GameRandBetween(0, 39)) % 360) + 360) % 360;
      // Each strength drifts by -100 to +99 per frame and is stored back, clamped to 0 to 2000.
      for (int& s : a.strengths) s = std::clamp(s + GameRandBetween(-100, 99), 0, 2000);
      const int type = a.arrangement == 1 ? 1 : 4;
      // The glow blends with what the screen shows under it.
      plat::Surface under(28, 28, kBlack);
      // The 28 by 28 square starts 4 pixels up and left of the cell, so the copy holds the cell
      // and its surroundings before the halo is drawn over them.
      plat::Blit(under, 0, 0, 28, 28, back, x - 4, y - 4);
      flashHalo_.DrawHaloOverScreen(back, x - 4, y - 4, 0, 0, 11, varied, a.strengths[0],
                                    a.strengths[1], a.strengths[2], a.strengths[3], type, under, 0,
                                    0, 28, 28);
    }
    ++a.frame;
    // An explosion ends after frame 36, so it runs 37 frames from 0; a flash ends after frame 14.
    const int last = explosion ? kExplosionLast + 1 : kFlashFrames;
    if (a.frame >= last) a = AnimationEntry{};
  }
}

void CBridge::DrawStatus() {
  // Refreshes the read-outs, condition lamp and alert lamps, but not the sector view, map, shield
  // display or stardate.
  DrawReadouts();
  DrawConditionLamp();
  DrawAlertLamps();
}

void CBridge::RunAnimations() {
  // Blocks until every animation entry is free, drawing a frame every 30 ms with no pause after
  // the last. The blast sound plays once, with the fourth frame.
  int frame = 0;
  bool running = true;
  while (running) {
    running = DrawSectorView(false, true);
    if (++frame == 4) controls_.PlaySoundEffect(sound::Blast);
    if (running) controls_.Pause(kAnimationPauseMs);
  }
}

// --- the long-range map ------------------------------------------------------------------------

plat::Colour CBridge::ChartColour(int age, bool underAttack) {
  // Age is checked first, so a chart entry one star day old is grey even if its quadrant is
  // besieged.
  if (age >= kChartOld) return kLightGrey;
  return underAttack ? kPink : kWhite;
}

std::string CBridge::ChartCellText(int entry) {
  // Unknown quadrants give three spaces, so they keep the same width as known ones.
  if (entry == chart_entry::kUnknown) return "   ";
  // The code right-aligned in three columns, as "%3d" writes it (the map is
  // drawn several times a move; formatting it by hand is much cheaper).
  char digits[16];
  // A 16-character buffer holds any int's decimal form, so to_chars cannot run out of room.
  const auto written = std::to_chars(digits, digits + sizeof digits, chart_entry::Code(entry));
  const std::size_t length = static_cast<std::size_t>(written.ptr - digits);
  std::string text(length < 3 ? 3 - length : 0, ' ');
  text.append(digits, length);
  // A planet marker replaces the middle character. For example, code 7 gives "  7", which becomes
  // " C7" for a colony; code 105 with a starbase planet becomes "1B5".
  switch (chart_entry::PlanetDigit(entry)) {
    case chart_entry::kEmptyPlanet:
      text[1] = 'P';
      break;
    case chart_entry::kUgaColony:
      text[1] = 'C';
      break;
    case chart_entry::kUgaBase:
      text[1] = 'B';
      break;
    case chart_entry::kKrellanBase:
      text[1] = 'K';
      break;
    default:
      break;
  }
  return text;
}

std::array<bool, 100> CBridge::SiegeMarks() const {
  // Marks each quadrant holding a besieged starbase, or a Uga-owned planet with a non-zero
  // planetSpare. Only the first listed surviving starbase and the first listed planet of a
  // quadrant are considered, and positions outside rows and columns 1 to 10 are skipped.
  std::array<bool, 100> siege{};
  std::array<bool, 100> baseSeen{};
  std::array<bool, 100> planetSeen{};
  const auto at = [](int qr, int qc) -> int {
    return qr >= 1 && qr <= 10 && qc >= 1 && qc <= 10 ? (qr - 1) * 10 + qc - 1 : -1;
  };
  // A destroyed starbase is not there, so its siege mark goes with it.
  for (int i = 0; i < region_.starbaseCount && i < CRegion::kMaxStarbases; ++i) {
    const CStarbase& b = region_.starbases[static_cast<std::size_t>(i)];
    const int q = at(b.row, b.col);
    // A destroyed starbase is skipped before its quadrant is marked as seen, so a later base in
    // that quadrant still counts.
    if (q < 0 || CRegion::StarbaseDestroyed(b) || baseSeen[static_cast<std::size_t>(q)]) continue;
    baseSeen[static_cast<std::size_t>(q)] = true;
    if (b.underAttack != 0) siege[static_cast<std::size_t>(q)] = true;
  }
  for (int i = 0; i < region_.planetCount && i < CRegion::kMaxPlanets; ++i) {
    const CPlanet& p = region_.planets[static_cast<std::size_t>(i)];
    const int q = at(p.row, p.col);
    if (q < 0 || planetSeen[static_cast<std::size_t>(q)]) continue;
    planetSeen[static_cast<std::size_t>(q)] = true;
    if (p.owner == Uga && p.planetSpare != 0) siege[static_cast<std::size_t>(q)] = true;
  }
  return siege;
}

plat::Colour CBridge::ChartInk(int qr, int qc, const std::array<bool, 100>& siege) const {
  // Age is the time since the quadrant was last scanned. For example, with now at 950 and a scan
  // at 800, the age is 150, which is grey.
  return ChartColour(region_.now - region_.mission.ChartTimeAt(qr, qc),
                     siege[static_cast<std::size_t>((qr - 1) * 10 + qc - 1)]);
}

std::vector<int> CBridge::LongRangeMapInputs(const std::array<bool, 100>& siege) const {
  // Collects every value the map's pixels depend on, so two equal vectors mean identical pixels.
  // That is 11 header values, then an entry and an ink for each of the 100 quadrants: 211 in all.
  const CMission& m = region_.mission;
  const CDibImage* background = pictures_.Get(kBridgeBackground);
  const plat::Font* font = fonts_.Get(GameFont::Menu);
  std::vector<int> in = {
      layout_.y0,
      layout_.backgroundSourceRow,
      pictures_.Generation(),
      background != nullptr,
      font != nullptr ? font->Height() : -1,
      region_.ShipQuadrantRow(),
      region_.ShipQuadrantCol(),
      highlightQuadrantRow,
      highlightQuadrantCol,
      m.commandState == CommandState::TargetCalculator ? selectedQuadrantRow : -1,
      m.commandState == CommandState::TargetCalculator ? selectedQuadrantCol : -1};
  in.reserve(in.size() + 200);
  for (int qr = 1; qr <= 10; ++qr) {
    for (int qc = 1; qc <= 10; ++qc) {
      const int entry = m.ChartAt(qr, qc);
      in.push_back(entry);
      if (entry == chart_entry::kUnknown) {
        // An unknown quadrant draws no text, so its ink is recorded as 0.
        in.push_back(0);
        continue;
      }
      in.push_back(static_cast<int>(ChartInk(qr, qc, siege)));
    }
  }
  return in;
}

void CBridge::DrawLongRangeMap() {
  CMission& m = region_.mission;
  const int y0 = layout_.y0;
  const plat::Rect area{0, 25 + y0, 325, 200};
  // This option marks every quadrant as scanned before the inputs are taken, so the whole map
  // shows and the cache key sees the new chart.
  if (region_.options.Active(OptQuadrantsAlwaysKnown))
    for (int qr = 1; qr <= 10; ++qr)
      for (int qc = 1; qc <= 10; ++qc) m.RecordScan(qr, qc);
  plat::Surface& back = controls_.BackBuffer();
  // Everything the map draws lies inside its area, over its background: the
  // same inputs give the same pixels there, and nothing outside.
  const std::array<bool, 100> siege = SiegeMarks();
  std::vector<int> inputs = LongRangeMapInputs(siege);
  // Identical inputs reuse the kept pixels and skip all drawing.
  if (!lastMap_.from.empty() && lastMap_.from == inputs) {
    plat::Blit(back, area.x, area.y, area.w, area.h, lastMap_.pixels, 0, 0);
    controls_.Present(layout_.LongRangePresent());
    return;
  }
  RestoreBackground(area);
  const plat::Font* font = fonts_.Get(GameFont::Menu);
  const plat::Rect map = layout_.LongRangeMap();
  // Pixels are kept only if the area lies wholly on the back buffer and every piece of text stayed
  // inside it. Otherwise the redraw would not reproduce them.
  bool inside = area.Intersect(back.Bounds()) == area;
  for (int qr = 1; qr <= 10; ++qr) {
    for (int qc = 1; qc <= 10; ++qc) {
      const plat::Rect cell{map.x + (qc - 1) * kMapCellW, map.y + (qr - 1) * kMapCellH, kMapCellW,
                            kMapCellH};
      if (qr == selectedQuadrantRow && qc == selectedQuadrantCol &&
          m.commandState == CommandState::TargetCalculator)
        plat::FillRect(back, cell, kRed);
      const int entry = m.ChartAt(qr, qc);
      if (entry != chart_entry::kUnknown && font != nullptr) {
        const plat::Colour ink = ChartInk(qr, qc, siege);
        const std::string text = ChartCellText(entry);
        const plat::Rect shadow{cell.x + 1, cell.y + 1, cell.w, cell.h};
        font->DrawInRect(back, shadow, text, kBlack, plat::HAlign::Centre, plat::VAlign::Centre);
        font->DrawInRect(back, cell, text, ink, plat::HAlign::Centre, plat::VAlign::Centre);
        // The text with its shadow and a margin for ink past its advance.
        const int w = font->TextWidth(text);
        const int h = font->Height();
        // The text is centred, so it starts (cell.w - w) / 2 in from the cell's edge. For example,
        // with w = 20 in a 30-pixel cell, the box runs from cell.x + 3 to cell.x + 28, one pixel
        // more below for the shadow.
        const plat::Rect inked{cell.x + (cell.w - w) / 2 - 2, cell.y + (cell.h - h) / 2, w + 5,
                               h + 1};
        inside = inside && area.Intersect(inked) == inked;
      }
      // The ship's yellow frame comes after the text, and the white highlight after that, so the
      // highlight wins when both fall on one quadrant.
      if (qr == region_.ShipQuadrantRow() && qc == region_.ShipQuadrantCol())
        plat::FrameRect(back, cell, kYellow);
      if (qr == highlightQuadrantRow && qc == highlightQuadrantCol)
        plat::FrameRect(back, cell, kWhite);
    }
  }
  // The old inputs are cleared before the check, so an uncacheable draw never leaves a stale key
  // matching the new pixels.
  lastMap_.from.clear();
  if (inside) {
    if (lastMap_.pixels.Width() != area.w || lastMap_.pixels.Height() != area.h)
      lastMap_.pixels.Resize(area.w, area.h);
    plat::Blit(lastMap_.pixels, 0, 0, area.w, area.h, back, area.x, area.y);
    lastMap_.from = std::move(inputs);
  }
  controls_.Present(layout_.LongRangePresent());
}

// --- read-outs, shields, lamps, stardate --------------------------------------------------------

void CBridge::DrawReadouts() {
  // Shows power (width 4), torpedoes (width 2) and the heading. The heading is kept in tenths of a
  // degree, so 1234 prints as " 123.4".
  const plat::Rect r = layout_.Readouts();
  DrawPicture(pictures_.Get("datback.bmp"), r.x, r.y);
  const plat::Font* font = fonts_.Get(GameFont::Readout);
  const CMission& m = region_.mission;
  const int y0 = layout_.y0;
  if (font != nullptr) {
    char text[32];
    plat::Surface& back = controls_.BackBuffer();
    std::snprintf(text, sizeof text, " %4d", m.GetPower());
    font->DrawInRect(back, plat::Rect::FromEdges(11, 249 + y0, 67, 271 + y0), text, kWhite,
                     plat::HAlign::Left, plat::VAlign::Centre);
    std::snprintf(text, sizeof text, " %2d", m.torpedoes);
    font->DrawInRect(back, plat::Rect::FromEdges(71, 249 + y0, 127, 271 + y0), text, kWhite,
                     plat::HAlign::Left, plat::VAlign::Centre);
    std::snprintf(text, sizeof text, " %3d.%d", m.heading / 10, m.heading % 10);
    font->DrawInRect(back, plat::Rect::FromEdges(71, 275 + y0, 127, 297 + y0), text, kWhite,
                     plat::HAlign::Left, plat::VAlign::Centre);
  }
  controls_.Present(r);
}

void CBridge::PrepareShieldDisplay(const std::string& blankPicturePath) {
  // Only records the path; the halo is built by the next DrawShieldDisplay.
  shieldPicturePath_ = blankPicturePath;
  shieldHaloPending_ = true;
}

void CBridge::BuildShieldHalo() {
  // Builds at most once per PrepareShieldDisplay. An empty path or a failed load falls back to a
  // blank 134 by 130 work image.
  if (!shieldHaloPending_) return;
  shieldHaloPending_ = false;
  if (shieldPicturePath_.empty() ||
      shieldHalo_.PrepareHaloWithPicture(52, shieldPicturePath_) != ImageLoaded) {
    // Without the picture the halo paints into a blank one of its size.
    shieldHalo_.PrepareHalo(52);
    shieldHalo_.WorkImage().CreateBlank24(134, 130);
  }
}

void CBridge::DrawShieldDisplay() {
  BuildShieldHalo();
  CMission& m = region_.mission;
  const int y0 = layout_.y0;
  const int top = layout_.ShieldTop();
  const int W = shieldHalo_.WorkWidth();
  const int H = shieldHalo_.WorkHeight();
  const int d = m.heading / 10;
  // Reverses the heading in degrees, offsets it by 101, and divides by 22.5 into 16 steps. For
  // example, heading 0 gives 101 * 2 / 45 = 4, so the halo angle is 90.0; heading 900 gives 371 %
  // 360 = 11, so l = 0.
  const int l = ((((360 - d) % 360) + 101) % 360 * 2 / 45) % 16;
  plat::Surface& back = controls_.BackBuffer();
  shieldHalo_.DrawHalo(back, 0, top, 20, 14, 52, l * 45 / 2.0, m.shields[0], m.shields[1],
                       m.shields[2], m.shields[3], 1, nullptr);
  if (CDibImage* ship = pictures_.ShieldShip(l)) {
    // The ship picture is centred on the work image, shifted 4 pixels right, and uses the same
    // orientation index as the halo.
    ship->Draw(back, W / 2 - ship->GetWidth() / 2 + 4, top + H / 2 - ship->GetHeight() / 2);
  }
  DrawPicture(pictures_.Get(m.autoAlert != 0 ? "aason.bmp" : "aasoff.bmp"), 0, 304 + y0);
  DrawPicture(pictures_.Get(m.towed.active != 0 ? "trcon.bmp" : "trcoff.bmp"), 96, 304 + y0);
  if (const plat::Font* font = fonts_.Get(GameFont::Menu)) {
    // The heading is rounded to the nearest 225 tenths, as DirectionOf does. The four labels sit
    // 50 pixels from the centre, 90 degrees apart, starting at that direction; y is subtracted
    // because screen rows grow downward. For example, heading 0 puts label 1 to the right and
    // label 2 above.
    const int t = ((m.heading + 112) % 3600 / 225) * 225;
    char text[16];
    for (int k = 1; k <= 4; ++k) {
      const double theta = (t + (k - 1) * 900) / 10.0 * 3.14159265358979 / 180.0;
      const int cx = W / 2 + static_cast<int>(50 * std::cos(theta));
      const int cy = top + H / 2 - static_cast<int>(50 * std::sin(theta));
      // Each label shows a shield's strength followed by its number, such as "850(2)".
      std::snprintf(text, sizeof text, "%d(%d)", m.shields[static_cast<std::size_t>(k - 1)], k);
      DrawShadowedText(*font, plat::Rect{cx - 24, cy - 16, 48, 32}, text, plat::HAlign::Centre);
    }
    std::snprintf(text, sizeof text, "%d", m.ShieldTotal());
    // The total is centred below the halo, over the display's width.
    DrawShadowedText(*font, plat::Rect::FromEdges(5, 306 + y0 + H / 2, W + 5, 338 + y0 + H / 2),
                     text, plat::HAlign::Centre);
  }
  controls_.Present(plat::Rect{0, 304 + y0, W - 1, H + 4});
}

void CBridge::DrawConditionLamp() {
  const plat::Rect r = layout_.ConditionLamp();
  const CMission& m = region_.mission;
  const char* name = "c_green.bmp";
  // Condition 0 is red. Condition 1 is yellow with an intruder aboard, otherwise green. Any other
  // value shows orbit when the ship's sector is a planet, otherwise docked.
  switch (m.Condition()) {
    case 0:
      name = "c_red.bmp";
      break;
    case 1:
      name = m.intruderAboard != 0 ? "c_yellow.bmp" : "c_green.bmp";
      break;
    default:
      name = region_.SectorAt(SectorOf(m.row), SectorOf(m.col)) == Planet ? "c_orbit.bmp"
                                                                          : "c_docked.bmp";
      break;
  }
  DrawPicture(pictures_.Get(name), r.x, r.y);
  controls_.Present(r);
}

void CBridge::DrawAlertLamps(int blinkLamp, bool blinkPhase) {
  const CMission& m = region_.mission;
  // A Zaldron in the quadrant or in tow, while it has strength.
  const CContact* z = region_.FindZaldron();
  const bool zaldron = z != nullptr && z->GetPower() > 0;
  // The critical pair: a besieged starbase below a quarter of its strength,
  // or any colony below a quarter of its maximum, besieged or not.
  bool baseCritical = false, baseAttacked = false;
  // Any surviving starbase under attack lights the base lamp, and it is critical below 25% of full
  // power. For example, with a full power of 2000, power 499 gives 249 and is critical, while 500
  // gives 250 and is not. The 64-bit product keeps power * 1000 from overflowing.
  for (int i = 0; i < region_.starbaseCount && i < CRegion::kMaxStarbases; ++i) {
    const CStarbase& b = region_.starbases[static_cast<std::size_t>(i)];
    if (b.underAttack == 0 || CRegion::StarbaseDestroyed(b)) continue;
    baseAttacked = true;
    if (static_cast<long long>(b.power) * 1000 / CStarbase::kMaxPower < 250) baseCritical = true;
  }
  for (int i = 0; i < region_.planetCount && i < CRegion::kMaxPlanets; ++i) {
    const CPlanet& p = region_.planets[static_cast<std::size_t>(i)];
    // Only Uga colonies count; planetSpare marks a siege, and the maxPower check avoids dividing
    // by zero.
    if (p.owner != Uga || p.colony == 0) continue;
    if (p.planetSpare != 0) baseAttacked = true;
    if (p.maxPower > 0 && static_cast<long long>(p.power) * 1000 / p.maxPower < 250)
      baseCritical = true;
  }
  // Lamp 0 shows a Zaldron, lamp 1 an intruder and lamp 2 the bases; a critical base swaps in a
  // different picture pair for lamp 2.
  const bool lit[3] = {zaldron, m.intruderAboard != 0, baseAttacked || baseCritical};
  const char* pictures[3][2] = {
      {"lite2a.bmp", "lite2b.bmp"},
      {"lite3a.bmp", "lite3b.bmp"},
      {baseCritical ? "lite1c.bmp" : "lite1a.bmp", baseCritical ? "lite1d.bmp" : "lite1b.bmp"}};
  for (int lamp = 0; lamp < 3; ++lamp) {
    const plat::Point at = layout_.AlertLamp(lamp);
    CDibImage* on = pictures_.Get(pictures[lamp][0]);
    // Without its picture, a lamp still restores and presents a 94 by 36 area.
    const int w = on != nullptr ? on->GetWidth() : 94;
    const int h = on != nullptr ? on->GetHeight() : 36;
    if (lit[lamp]) {
      // Only the blinking lamp alternates to its second picture; every other lit lamp shows its
      // first.
      const bool phase = lamp == blinkLamp && blinkPhase;
      DrawPicture(pictures_.Get(pictures[lamp][phase ? 1 : 0]), at.x, at.y);
    } else {
      RestoreBackground(plat::Rect{at.x, at.y, w, h});
    }
    controls_.Present(plat::Rect{at.x, at.y, w, h});
  }
}

void CBridge::BlinkAlertLamp(int lamp) {
  // Ten draws 250 ms apart blink the lamp for 2.5 seconds; the final call restores the steady
  // state.
  for (int i = 0; i < 10; ++i) {
    DrawAlertLamps(lamp, i % 2 == 0);
    controls_.Pause(250);
  }
  DrawAlertLamps();
}

void CBridge::DrawStardate() {
  const plat::Rect r = layout_.Stardate();
  const CMission& m = region_.mission;
  // Compares the kill rate so far, f = 100k / c, with the rate the quota needs, g = 100K / e.
  // Rates within 0.5 show met2, being ahead shows met1, otherwise met3; at time 0 met3 stays. For
  // example, k = 3, c = 200 gives f = 1.5; K = 20, e = 2000 gives g = 1.0; the difference is not
  // below 0.5, so met1 shows.
  const int k = m.enemiesKilled, K = m.killQuota, c = region_.now, e = region_.deadline;
  const char* meter = "met3.bmp";
  if (c != 0) {
    const double f = k / (c * 0.01);
    const double g = e != 0 ? K / (e * 0.01) : 0.0;
    if (std::fabs(f - g) < 0.5) {
      meter = "met2.bmp";
    } else {
      meter = g <= f ? "met1.bmp" : "met3.bmp";
    }
  }
  DrawPicture(pictures_.Get(meter), r.x, r.y);
  if (const plat::Font* font = fonts_.Get(GameFont::Readout)) {
    char text[24];
    // Time is kept in hundredths of a star day, so 1234 prints as "12.34".
    std::snprintf(text, sizeof text, "%d.%02d", c / 100, c % 100);
    // Integer division makes the date red when fewer than 510 units remain: 509 gives 50 and shows
    // red, 510 gives 51 and shows white.
    const plat::Colour ink = (e - c) / 10 <= 50 ? kRed : kWhite;
    font->DrawInRect(controls_.BackBuffer(),
                     plat::Rect::FromEdges(571, 413 + layout_.y0, 613, 436 + layout_.y0), text, ink,
                     plat::HAlign::Centre, plat::VAlign::Centre);
  }
  controls_.Present(r);
}

void CBridge::DrawEveryDisplay() {
  // Draws every display once, without an animation step; each one presents its own area.
  DrawSectorView(false, false);
  DrawReadouts();
  DrawLongRangeMap();
  DrawShieldDisplay();
  DrawConditionLamp();
  DrawAlertLamps();
  DrawStardate();
}

void CBridge::DrawBridge() {
  // Also clears the messages before presenting the whole 635 by 475 bridge.
  DrawEveryDisplay();
  ClearMessages();
  controls_.Present(plat::Rect{0, 0, 635, 475});
}

void CBridge::RedrawDisplays() {
  // Presents the whole bridge like DrawBridge, but leaves the messages as they are.
  DrawEveryDisplay();
  controls_.Present(plat::Rect{0, 0, 635, 475});
}
