// The enemy vessels in the ship's quadrant: manoeuvres, volleys, hits on
// bases and the starbase's own fire.
#include "opponents/enemy_vessels.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "bridge/bridge.h"
#include "bridge/shields.h"
#include "bridge/weapon_fire.h"
#include "core/game_random.h"
#include "core/text_format.h"
#include "core/torpedo_rules.h"
#include "media/sound_table.h"
#include "opponents/attack_messages.h"
#include "opponents/enemy_rules.h"
#include "opponents/ship_hits.h"

namespace {

// Pauses in milliseconds: a notice holds for 1.5 s, and the starbase's quarter-power message holds
// three times as long.
constexpr int kNoticePauseMs = 1500;
constexpr int kQuarterNoticePauseMs = 4500;
constexpr int kExplosionFramePauseMs = 30;
// Each step of an enemy torpedo is redrawn 8 times, 18 ms apart, so one step takes about 144 ms on
// screen.
constexpr int kTorpedoFramePauseMs = 18;
constexpr int kTorpedoFramesPerStep = 8;
constexpr int kMoveStepPauseMs = 100;
// MissAim walks along the border at most this many times. That is more than the 36 cells on a 10
// by 10 border, so the whole border is tried before the aim falls back to the target itself.
constexpr int kMissAimTries = 38;
// CoverSector makes at most this many random picks among the cells in cover. A pick may repeat.
constexpr int kCoverTries = 24;
// A mine takes the heavy loss when the draw [0, 9] is below 6, which is a 60 in 100 chance.
// Otherwise it takes the light loss.
constexpr int kMineHeavyChance = 6;  // in 10
constexpr int kMineHeavyLoss = 500;
constexpr int kMineLightLoss = 100;
// The power and maximum power a planet gets when Krellans beam down to it in the manoeuvres.
constexpr int kCapturedPlanetPower = 600;
constexpr int kCapturedPlanetMaxPower = 3000;
// With a free planet in the quadrant, a vessel that failed the stay test gets a second draw, and
// it moves when that draw is below 60.
constexpr int kPlanetSeekChance = 60;  // in 100
// Each of the starbase's shots costs it 50 power. The damage is 1000 * 10 divided by the distance
// in tenths, and there are at most two shots a turn.
constexpr int kStarbaseShotCost = 50;
constexpr int kStarbaseShotEnergy = 1000;
constexpr int kStarbaseShots = 2;

// Beam colours: red for an enemy's phaser, green for the starbase's.
constexpr plat::Colour kEnemyBeam = plat::Rgb(255, 0, 0);
constexpr plat::Colour kStarbaseBeam = plat::Rgb(0, 255, 0);

// The arrangements of a shield flash (see AnimationEntry).
constexpr int kShipShields = 0;
constexpr int kTargetShields = 1;
constexpr int kStarbaseShields = 2;

// A Zaldron is named before its class is looked at. A Krellan class with no entry in the class
// table falls back to "Krellan".
const char* TypeName(const CContact& c) {
  if (c.IsZaldron()) return "ZALDRON";
  const VesselClassInfo* info = ClassInfo(c.Class());
  return info != nullptr ? info->name : "Krellan";
}

// An unseen vessel's sector is replaced by the caller's placeholder, so the messages never give
// away where it is.
std::string SectorOrUnknown(const CContact& c, const char* unknown) {
  return c.visible != 0 ? Format("%d,%d", c.row, c.col) : std::string(unknown);
}

// The length of a straight path between two sectors, in tenths of a sector, as CTrajectory
// measures it.
int DistanceTenths(int fromRow, int fromCol, int toRow, int toCol) {
  CTrajectory path(fromRow, fromCol);
  path.SetEnd(toRow, toCol);
  return path.Distance();
}

// The first cell of the quadrant's live grid holding a code.
std::optional<TrajectoryPoint> FindOnGrid(const CRegion& r, int code) {
  // The scan goes row by row, so when several cells hold the code, the one with the lowest row,
  // and then the lowest column, wins.
  for (int row = 1; row <= 10; ++row)
    for (int col = 1; col <= 10; ++col)
      if (r.SectorAt(row, col) == code) return TrajectoryPoint{row, col};
  return std::nullopt;
}

// The planet's sector from the quadrant's fixed grid: in orbit the ship
// covers it on the live one.
std::optional<TrajectoryPoint> PlanetSector(const CRegion& r) {
  // The fixed grid is read for the ship's own quadrant. Rows and columns run from 1 to 10 on both
  // grids.
  const int qr = r.ShipQuadrantRow(), qc = r.ShipQuadrantCol();
  for (int row = 1; row <= 10; ++row)
    for (int col = 1; col <= 10; ++col)
      if (r.RegionSectorAt(qr, qc, row, col) == Planet) return TrajectoryPoint{row, col};
  return std::nullopt;
}

// True as soon as one contact has a nonzero active flag. An empty contact list gives false.
bool AnyContactActive(const CRegion& r) {
  for (const CContact& c : r.contacts)
    if (c.active != 0) return true;
  return false;
}

// Redraws the view until its explosions are over, for effects whose sound
// has already played.
void FinishExplosions(CBridge& bridge) {
  while (bridge.DrawSectorView(false, true)) bridge.Controls().Pause(kExplosionFramePauseMs);
}

// The mine is cleared on the live grid and on the region's fixed grid, so both agree that it is
// gone.
void ClearMine(CRegion& r, int row, int col) {
  r.SetSector(Empty, row, col);
  r.SetRegionSector(r.ShipQuadrantRow(), r.ShipQuadrantCol(), row, col, Empty);
}

// --- the manoeuvres ------------------------------------------------------------------------------

using CoverMap = std::array<bool, 100>;

// A cell is in cover when the straight path from the ship to it is blocked by a star, starbase or
// planet. Cells that hold one of those, or the ship itself, stay false. Cells that hold vessels or
// mines are judged like empty ones.
CoverMap BuildCoverMap(const CRegion& r) {
  const CMission& m = r.mission;
  const int shipRow = SectorOf(m.row), shipCol = SectorOf(m.col);
  CoverMap cover{};
  for (int row = 1; row <= 10; ++row) {
    for (int col = 1; col <= 10; ++col) {
      const int code = r.SectorAt(row, col);
      if (code == Star || code == Ship || code == Starbase || code == Planet) continue;
      CTrajectory path(shipRow, shipCol);
      path.SetEnd(row, col);
      // The index is AnimationSector of the cell. CoverSector decodes index s back as row s/10+1
      // and column s%10+1.
      cover[static_cast<std::size_t>(AnimationSector(row, col))] =
          !PathIsClear(path, r, {Star, Starbase, Planet});
    }
  }
  return cover;
}

// A sector in cover the vessel can reach on a clear path, or nothing.
std::optional<TrajectoryPoint> CoverSector(const CRegion& r, const CoverMap& cover,
                                           const CContact& c) {
  // A vessel that already sits in cover takes its own sector as the destination, without a draw.
  if (cover[static_cast<std::size_t>(AnimationSector(c.row, c.col))])
    return TrajectoryPoint{c.row, c.col};
  std::vector<int> inCover;
  for (int s = 0; s < 100; ++s)
    if (cover[static_cast<std::size_t>(s)]) inCover.push_back(s);
  // With no cell in cover at all, no draw is made and Destination keeps its random sector.
  if (inCover.empty()) return std::nullopt;
  // Each pick must be reachable on a path free of stars, bases, planets and other vessels. After
  // 24 blocked picks the vessel gives up on cover.
  for (int tries = 0; tries < kCoverTries; ++tries) {
    const int s =
        inCover[static_cast<std::size_t>(GameRandBetween(0, static_cast<int>(inCover.size()) - 1))];
    CTrajectory path(c.row, c.col);
    path.SetEnd(s / 10 + 1, s % 10 + 1);
    if (PathIsClear(path, r, {Star, Starbase, Planet, Krellan, Zaldron}))
      return TrajectoryPoint{s / 10 + 1, s % 10 + 1};
  }
  return std::nullopt;
}

// True only for sectors 1 to 10 on both axes.
bool InQuadrant(TrajectoryPoint p) {
  return p.row >= 1 && p.row <= 10 && p.col >= 1 && p.col <= 10;
}

// Precedence: a Krellan supply ship always flees. For every other vessel a random sector is drawn,
// a cover sector replaces it when seekCover finds one, and a free planet's surroundings replace
// both.
TrajectoryPoint Destination(const CRegion& r, const CoverMap& cover, const CContact& c,
                            bool seekCover, const std::optional<TrajectoryPoint>& freePlanet) {
  if (c.Class() == SupplyShip && !c.IsZaldron()) {
    std::optional<TrajectoryPoint> candidate =
        EscapeSector(c.row, c.col, r.ShipQuadrantRow(), r.ShipQuadrantCol());
    // EscapeSector may give nothing or a cell outside the quadrant. The cell is then redrawn
    // within two of the vessel until it lies inside. For example, from (1,1) the rows and columns
    // are drawn in [-1, 3] until both are at least 1.
    while (!candidate || !InQuadrant(*candidate)) {
      const int row = GameRandBetween(c.row - 2, c.row + 2);
      const int col = GameRandBetween(c.col - 2, c.col + 2);
      candidate = TrajectoryPoint{row, col};
    }
    return *candidate;
  }
  TrajectoryPoint to;
  // These two draws are always made, even when cover or a planet then overwrites the result.
  to.row = GameRandBetween(1, 10);
  to.col = GameRandBetween(1, 10);
  if (seekCover)
    if (const std::optional<TrajectoryPoint> hide = CoverSector(r, cover, c)) to = *hide;
  // A cell within one of the planet, redrawn until it is inside the quadrant. It may be the
  // planet's own cell or an occupied one; the move then stops short in MoveEnemyVessel.
  if (freePlanet) {
    do {
      to.row = GameRandBetween(freePlanet->row - 1, freePlanet->row + 1);
      to.col = GameRandBetween(freePlanet->col - 1, freePlanet->col + 1);
    } while (!InQuadrant(to));
  }
  return to;
}

}  // namespace

// Moves the vessel one path step at a time and redraws each step. It stops at the first cell that
// is neither empty nor a mine, and a mine ends the move on its cell. Returns true only when a mine
// destroyed the vessel.
bool MoveEnemyVessel(CBridge& bridge, CContact& c, TrajectoryPoint to) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  const int code = c.IsZaldron() ? Zaldron : Krellan;
  // A Zaldron on the move raises its cloak.
  if (c.IsZaldron()) c.visible = 0;
  // The vessel's starting cell is marked with its code before the first step is taken.
  r.SetSector(code, c.row, c.col);
  CTrajectory path(c.row, c.col);
  path.SetEnd(to.row, to.col);
  bool destroyed = false;
  for (int i = 1; i <= path.Steps(); ++i) {
    const TrajectoryPoint next = path.PositionAt(i);
    const int there = r.SectorAt(next.row, next.col);
    // A star, vessel, base or anything else blocks the way. The vessel stays on the last cell it
    // reached, or where it started if the first step is blocked.
    if (there != Empty && there != Mine) break;
    // The old cell is uncovered before the vessel's coordinates move on.
    r.UncoverSector(c.row, c.col);
    c.row = next.row;
    c.col = next.col;
    if (there == Empty) {
      r.SetSector(code, c.row, c.col);
      bridge.mapHighlightRow = c.row;
      bridge.mapHighlightCol = c.col;
      bridge.DrawSectorView(false, false);
      bridge.Controls().Pause(kMoveStepPauseMs);
      continue;
    }
    // A mine: it goes off under the vessel.
    ClearMine(r, c.row, c.col);
    r.SetSector(code, c.row, c.col);
    // The blast makes the vessel visible, even a Zaldron that cloaked to move.
    c.visible = 1;
    // Example: a vessel with 300 power survives a draw of 6 to 9 (left with 200) and dies on a
    // draw of 0 to 5 (300 - 500 < 0).
    const int loss = GameRandBetween(0, 9) < kMineHeavyChance ? kMineHeavyLoss : kMineLightLoss;
    const int power = c.GetPower() - loss;
    CDibImage* picture = bridge.VesselPicture(c, c.row, c.col);
    bridge.ClearAnimations();
    // A kill by a mine counts towards enemiesKilled, and towards the Zaldron tally for a Zaldron,
    // and takes the vessel off the grid before the explosion is drawn.
    if (power <= 0) {
      ++m.enemiesKilled;
      if (c.IsZaldron()) ++m.stats.zaldronsEliminated;
      RemoveDestroyedVessel(r, c, c.row, c.col);
      bridge.AddEffect(AnimationEntry::Explosion, AnimationSector(c.row, c.col), picture,
                       kTargetShields, 0);
      destroyed = true;
    } else {
      c.SetPower(power);
      bridge.AddEffect(AnimationEntry::ExplosionOverPicture, AnimationSector(c.row, c.col), picture,
                       kTargetShields, 0);
    }
    bridge.Controls().PlaySoundEffect(sound::Blast);
    FinishExplosions(bridge);
    // Whether or not the vessel survives, the move ends on the mine's cell.
    break;
  }
  // -1 turns off the map highlight that followed the vessel.
  bridge.mapHighlightRow = bridge.mapHighlightCol = -1;
  return destroyed;
}

namespace {

// --- the volley ----------------------------------------------------------------------------------

// Whether a missing torpedo may be aimed at a border sector: the first thing
// on its way must be a star, or nothing at all.
bool MissAimAcceptable(const CRegion& r, TrajectoryPoint from, TrajectoryPoint edge) {
  // A trial torpedo is flown along the bearing without drawing anything. The first occupied cell
  // decides: a star is acceptable, anything else is not. A flight that leaves the quadrant without
  // meeting anything is acceptable.
  TorpedoRecord t =
      LaunchTorpedo(BearingBetween(from.row, from.col, edge.row, edge.col), from.row, from.col);
  while (AdvanceTorpedo(t)) {
    const int code = r.SectorAt(t.row, t.col);
    if (code != Empty) return code == Star;
  }
  return true;
}

// Starts at the border cell nearest the target and slides along the border one way, chosen by a
// draw [0, 1]. If no border cell passes, the target's own sector is returned.
TrajectoryPoint MissAim(const CRegion& r, TrajectoryPoint from, TrajectoryPoint target) {
  TrajectoryPoint edge = NearestBorderSector(target.row, target.col);
  const bool forward = GameRandBetween(0, 1) == 0;
  for (int bad = 0; bad < kMissAimTries; ++bad) {
    if (MissAimAcceptable(r, from, edge)) return edge;
    edge = NextBorderSector(edge, forward);
  }
  return target;
}

// An enemy torpedo from a vessel towards its target (the ship or a base);
// returns whether the shot still hits once it has flown.
bool EnemyTorpedoFlight(CBridge& bridge, const CContact& vessel, TrajectoryPoint target, bool hit) {
  CRegion& r = bridge.Region();
  const CMission& m = r.mission;
  IBridgeControls& controls = bridge.Controls();
  // A snapshot of every vessel's cell and code, taken before launch, so restore can repaint
  // vessels that the torpedo mark passed over.
  std::vector<std::pair<int, int>> vessels;  // sector, code
  for (int row = 1; row <= 10; ++row)
    for (int col = 1; col <= 10; ++col) {
      const int code = r.SectorAt(row, col);
      if (code == Krellan || code == Zaldron) vessels.emplace_back(AnimationSector(row, col), code);
    }
  const TrajectoryPoint from{vessel.row, vessel.col};
  // A hit flies straight at the target, and a miss flies at a border sector chosen by MissAim.
  const TrajectoryPoint aim = hit ? target : MissAim(r, from, target);

  controls.PlaySoundEffect(sound::TorpedoFired);
  TorpedoRecord t =
      LaunchTorpedo(BearingBetween(from.row, from.col, aim.row, aim.col), from.row, from.col);
  std::optional<TrajectoryPoint> mark;
  // Clears the previous torpedo mark only if that cell still shows a torpedo. It then repaints
  // every vessel from the snapshot, because the flight overwrites vessel cells with the torpedo
  // code.
  auto restore = [&] {
    if (mark && r.SectorAt(mark->row, mark->col) == Torpedo)
      r.SetSector(Empty, mark->row, mark->col);
    mark.reset();
    for (const auto& [s, code] : vessels) r.SetSector(code, s / 10 + 1, s % 10 + 1);
  };
  const int shipRow = SectorOf(m.row), shipCol = SectorOf(m.col);
  // k counts steps. The tone is TorpedoTone1 + min(k, 9), so it climbs through ten tones and then
  // holds on the last one.
  for (int k = 0; AdvanceTorpedo(t); ++k) {
    restore();
    const int code = r.SectorAt(t.row, t.col);
    const int sector = AnimationSector(t.row, t.col);
    // The flash angle is the bearing from the ship to the struck cell, divided by 10.
    const int angle = BearingBetween(shipRow, shipCol, t.row, t.col) / 10;
    // Only empty cells, vessel cells and torpedo cells let the flight go on. Every other code ends
    // it after this step is drawn.
    bool ends = true;
    switch (code) {
      case Empty:
      case Krellan:
      case Zaldron:
      case Torpedo:
        r.SetSector(Torpedo, t.row, t.col);
        mark = TrajectoryPoint{t.row, t.col};
        controls.PlaySoundEffect(sound::TorpedoTone1 + std::min(k, 9));
        ends = false;
        break;
      // A star absorbs the torpedo, so the shot misses.
      case Star:
        hit = false;
        break;
      // Reaching the ship only flashes its shields. Whether it hits stays as the caller decided.
      case Ship:
        controls.PlaySoundEffect(sound::Blast);
        bridge.AddEffect(AnimationEntry::ShieldFlash, sector,
                         bridge.Pictures().Sprite(SpriteFamily::Ship, m.DirectionIndex()),
                         kShipShields, angle);
        break;
      case Starbase:
        controls.PlaySoundEffect(sound::Blast);
        bridge.AddEffect(AnimationEntry::ShieldFlash, sector, bridge.Pictures().Get("base.bmp"),
                         kStarbaseShields, angle);
        break;
      case Planet: {
        controls.PlaySoundEffect(sound::Blast);
        const CPlanet* p = r.FindPlanet(r.ShipQuadrantRow(), r.ShipQuadrantCol());
        CDibImage* picture =
            p != nullptr ? bridge.Pictures().PlanetIcon(p->type, p->owner) : nullptr;
        bridge.AddEffect(AnimationEntry::Explosion, sector, picture, kStarbaseShields, angle);
        break;
      }
      // The mine goes off and is cleared from both grids. The torpedo is spent and the shot
      // misses.
      case Mine:
        ClearMine(r, t.row, t.col);
        controls.PlaySoundEffect(sound::Blast);
        bridge.AddEffect(AnimationEntry::Explosion, sector, bridge.Pictures().Get("mine.bmp"),
                         kTargetShields, angle);
        hit = false;
        break;
      default:
        break;
    }
    for (int frame = 0; frame < kTorpedoFramesPerStep; ++frame) {
      bridge.DrawSectorView(false, true);
      controls.Pause(kTorpedoFramePauseMs);
    }
    if (ends) break;
  }
  // A final restore after the flight ends or leaves the quadrant, so no torpedo mark is left and
  // every vessel is repainted.
  restore();
  FinishExplosions(bridge);
  // The result starts as the caller's hit and can only be turned false, by a star or a mine. It is
  // never turned true.
  return hit;
}

// The base a volley may fire at instead of the ship.
struct VolleyBases {
  CStarbase* starbase = nullptr;
  // The starbase's power before the volley. StarbaseAtAQuarter compares it with the power
  // afterwards.
  int starbasePowerAtStart = 0;
  CPlanet* planet = nullptr;  // an Alliance colony or planetary base
  // The sector a shot at a base aims for. It is the planet's when a planet qualifies, otherwise
  // the starbase's.
  std::optional<TrajectoryPoint> baseSector;

  // True when either base still has power above zero.
  bool Eligible() const {
    return (starbase != nullptr && starbase->GetPower() > 0) ||
           (planet != nullptr && planet->GetPower() > 0);
  }
};

// Resets the per-attack damage counters (for starbases, only those with power left), clears the
// animations and hitsThisAttack, and then collects the bases in the ship's quadrant that a vessel
// may shoot at instead of the ship.
VolleyBases SetUpVolley(CBridge& bridge) {
  CRegion& r = bridge.Region();
  for (int i = 0; i < r.starbaseCount && i < CRegion::kMaxStarbases; ++i) {
    CStarbase& b = r.starbases[static_cast<std::size_t>(i)];
    if (b.GetPower() > 0) b.damageThisAttack = 0;
  }
  for (int i = 0; i < r.planetCount && i < CRegion::kMaxPlanets; ++i)
    r.planets[static_cast<std::size_t>(i)].damageThisAttack = 0;
  bridge.ClearAnimations();
  r.mission.hitsThisAttack = 0;

  VolleyBases v;
  CStarbase* base = r.FindStarbase(r.ShipQuadrantRow(), r.ShipQuadrantCol());
  std::optional<TrajectoryPoint> starbaseSector;
  if (base != nullptr && base->GetPower() > 0) {
    v.starbase = base;
    v.starbasePowerAtStart = base->GetPower();
    // The live grid is searched first. When the ship is docked it covers the base, so the ship's
    // own sector is used instead.
    starbaseSector = FindOnGrid(r, Starbase);
    // Docked, the ship covers the starbase's cell.
    if (!starbaseSector && r.mission.Condition() == CMission::kConditionDocked)
      starbaseSector = TrajectoryPoint{SectorOf(r.mission.row), SectorOf(r.mission.col)};
  }
  CPlanet* planet = r.FindPlanet(r.ShipQuadrantRow(), r.ShipQuadrantCol());
  // Only a planet owned by Uga is a target for the volley.
  if (planet != nullptr && planet->owner == Uga) v.planet = planet;
  v.baseSector = v.planet != nullptr ? PlanetSector(r) : starbaseSector;
  return v;
}

// The most shots a contact may fire this volley: 0 when it is inactive, 1 for a Zaldron, 2 for a
// battlecruiser, 1 for a destroyer and 0 for any other class. EnemyFire may stop sooner.
int ShotsOf(const CContact& c) {
  if (c.active == 0) return 0;
  if (c.IsZaldron()) return 1;
  switch (c.Class()) {
    case Battlecruiser:
      return 2;
    case Destroyer:
      return 1;
    default:
      return 0;
  }
}

// The ship is in orbit of a planet that is not the Alliance's.
bool OrbitShot(const CRegion& r) {
  if (r.mission.Condition() != CMission::kConditionDocked) return false;
  const CPlanet* p = r.FindPlanet(r.ShipQuadrantRow(), r.ShipQuadrantCol());
  return p != nullptr && p->owner != Uga;
}

// The notice appears only when the volley takes the starbase from at least 3750 to below it. For
// example, 4000 to 3600 shows it, but 3600 to 3000 does not.
void StarbaseAtAQuarter(CBridge& bridge, const VolleyBases& v) {
  if (v.starbase == nullptr) return;
  const int now = v.starbase->GetPower();
  if (v.starbasePowerAtStart < kStarbaseQuarterPower || now >= kStarbaseQuarterPower) return;
  ShowStarbaseQuarterPower(bridge, *v.starbase);
  bridge.DrawStatus();
  bridge.Controls().PlaySoundEffect(sound::IncomingMessage);
  bridge.Controls().Pause(kQuarterNoticePauseMs);
}

}  // namespace

void ShowStarbaseQuarterPower(CBridge& bridge, const CStarbase& base) {
  // Power in thousandths of the maximum. For example, power 3600 with maximum 15000 gives 240,
  // shown as " 24.0%". Negative power counts as 0, and a zero maximum gives 0.
  const int permille = base.maxPower > 0 ? std::max(0, base.power) * 1000 / base.maxPower : 0;
  bridge.ClearMessages();
  bridge.Say(
      Format("** MESSAGE FROM STARBASE %d in Quadrant %d,%d:", base.number, base.row, base.col), 1);
  const char* lines[] = {"* Power is less then 25%",
                         "Cannot hold out much longer. We must conserve all",
                         "power for shields - unable to engage enemy!"};
  bridge.ShowMessage(Format("Our shield strength is %3d.%d%%", permille / 10, permille % 10), 0, 2,
                     MsgColour::Pink, true);
  // The three fixed lines go on message rows 3 to 5, below the strength line on row 2.
  for (int i = 0; i < 3; ++i) bridge.ShowMessage(lines[i], 0, i + 3, MsgColour::Pink, true);
}

// --- hits on bases -------------------------------------------------------------------------------

namespace {

// Only phaser hits are drawn here; a torpedo hit was already drawn by its flight. The beam is
// drawn only from a visible attacker.
void ShowBaseHit(CBridge& bridge, int row, int col, CDibImage* picture, bool destroyed,
                 const BaseAttacker& attacker, int angle) {
  if (!attacker.phaser) return;
  bridge.ClearAnimations();
  if (attacker.contact != nullptr && attacker.contact->visible != 0)
    bridge.AddBeam(AnimationSector(attacker.contact->row, attacker.contact->col),
                   AnimationSector(row, col), kEnemyBeam);
  bridge.AddEffect(destroyed ? AnimationEntry::Explosion : AnimationEntry::ExplosionOverPicture,
                   AnimationSector(row, col), picture, kStarbaseShields, angle);
  bridge.RunAnimations();
}

// "UNK" when there is no contact, or when the contact is unseen.
std::string AttackerSector(const BaseAttacker& attacker) {
  return attacker.contact != nullptr ? SectorOrUnknown(*attacker.contact, "UNK")
                                     : std::string("UNK");
}

}  // namespace

void HitStarbase(CBridge& bridge, AttackMessages& out, CStarbase& base, int damage,
                 const BaseAttacker& attacker) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  // The damage is added to the base's attack tally before its power is cut. Power is clamped at 0,
  // and 0 means destroyed.
  base.damageThisAttack += damage;
  base.SetPower(std::max(0, base.GetPower() - damage));
  const bool destroyed = base.GetPower() == 0;
  const std::optional<TrajectoryPoint> at = FindOnGrid(r, Starbase);
  const int shipRow = SectorOf(m.row), shipCol = SectorOf(m.col);
  // When the base is not on the live grid, the docked ship covers it and the ship's sector is
  // used.
  const TrajectoryPoint cell = at.value_or(TrajectoryPoint{shipRow, shipCol});
  ShowBaseHit(bridge, cell.row, cell.col, bridge.Pictures().Get("base.bmp"), destroyed, attacker,
              BearingBetween(shipRow, shipCol, cell.row, cell.col) / 10);
  out.Write(Format("%d unit hit on STARBASE by %s in %s", damage, attacker.name,
                   AttackerSector(attacker).c_str()),
            MsgColour::Grey);
  if (!destroyed) return;
  out.Next();
  out.Write("*** STARBASE DESTROYED ***", MsgColour::Yellow, true);
  // Destroyed is what every other part of the game reads as below 0.
  base.SetPower(-1);
  base.crewReplacements = 0;
  // A starbase lost while marked under attack counts as a failed rescue, and the mark is cleared.
  if (base.underAttack != 0) {
    ++m.stats.starbaseRescueFailures;
    base.underAttack = 0;
  }
  // Only a ship docked at this very starbase goes down with it, not one in
  // orbit of the quadrant's planet.
  const bool dockedHere =
      m.Condition() == CMission::kConditionDocked &&
      r.RegionSectorAt(r.ShipQuadrantRow(), r.ShipQuadrantCol(), shipRow, shipCol) == Starbase;
  // The base is cleared from the live grid. The quadrant code keeps its Krellan and star counts
  // and gets zero starbases.
  if (at) r.SetSector(Empty, at->row, at->col);
  const int code = r.QuadrantCodeAt(r.ShipQuadrantRow(), r.ShipQuadrantCol());
  r.SetQuadrantCode(r.ShipQuadrantRow(), r.ShipQuadrantCol(), quadrant_code::Krellans(code), 0,
                    quadrant_code::Stars(code));
  r.RemoveStarbaseMark(r.ShipQuadrantRow(), r.ShipQuadrantCol());
  // The mission ends only after the grids and charts have been updated.
  if (dockedHere) m.EndMission(Destroyed);
  bridge.RedrawDisplays();
}

void HitPlanet(CBridge& bridge, AttackMessages& out, CPlanet& planet, int damage,
               const BaseAttacker& attacker) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  // Power is clamped at 0. Any value below 1 means destroyed.
  planet.SetPower(std::max(0, planet.GetPower() - damage));
  const bool destroyed = planet.GetPower() < 1;
  const std::optional<TrajectoryPoint> at = PlanetSector(r);
  const int shipRow = SectorOf(m.row), shipCol = SectorOf(m.col);
  const TrajectoryPoint cell = at.value_or(TrajectoryPoint{shipRow, shipCol});
  ShowBaseHit(bridge, cell.row, cell.col, bridge.Pictures().PlanetIcon(planet.type, planet.owner),
              destroyed, attacker, BearingBetween(shipRow, shipCol, cell.row, cell.col) / 10);
  const char* object = planet.colony != 0 ? "COLONY" : "BASE";
  out.Write(Format("%d unit hit on %s by %s in %s", damage, object, attacker.name,
                   AttackerSector(attacker).c_str()),
            MsgColour::Grey);
  if (!destroyed) return;
  out.Next();
  out.Write(Format("*** %s DESTROYED ***", object), MsgColour::Yellow, true);
  // A colony goes with its people, as when the fleet destroys one; a colony
  // lost under attack is a failed rescue, as a starbase is.
  if (planet.colony != 0 && planet.planetSpare != 0) ++m.stats.colonyRescueFailures;
  // The destroyed planet becomes unallied, with no colony, no people and no counters left.
  planet.owner = Unallied;
  planet.colony = 0;
  planet.population = 0;
  planet.damageThisAttack = 0;
  planet.planetSpare = 0;
  bridge.RedrawDisplays();
}

// --- the operations ------------------------------------------------------------------------------

void EnemyManoeuvres(CBridge& bridge) {
  // The cover map is built once, from the positions before anyone moves, and every moving vessel
  // uses it.
  CRegion& r = bridge.Region();
  IBridgeControls& controls = bridge.Controls();
  const CoverMap cover = BuildCoverMap(r);
  int vessels = 0;
  for (const CContact& c : r.contacts)
    if (c.active != 0) ++vessels;
  if (vessels == 0) return;
  // Level counts as at least 1. StayThreshold uses it together with the number of active vessels.
  const int level = std::max(1, r.level);
  const int stay = StayThreshold(level, vessels);
  const bool neverMoves = r.options.Active(OptEnemyNeverMoves);

  std::optional<TrajectoryPoint> freePlanet;
  CPlanet* planet = r.FindPlanet(r.ShipQuadrantRow(), r.ShipQuadrantCol());
  // A free planet is unallied and not gaseous. The pointer is dropped when no planet sector is
  // found, so a capture needs both.
  if (planet != nullptr && planet->owner == Unallied && planet->type != Gaseous)
    freePlanet = PlanetSector(r);
  if (!freePlanet) planet = nullptr;

  AttackMessages out(bridge);
  for (CContact& c : r.contacts) {
    if (c.active == 0) continue;
    // spare is reset for every active vessel and set to 1 only for one that moves.
    c.spare = 0;
    const bool supply = !c.IsZaldron() && c.Class() == SupplyShip;
    // A Krellan warship with working power within one cell of the free planet, diagonals included,
    // captures it. For example, a vessel at (4,5) qualifies for a planet at (5,6).
    if (freePlanet && c.GetPower() >= kEnemyWorkingPower && !supply && !c.IsZaldron() &&
        std::abs(c.row - freePlanet->row) <= 1 && std::abs(c.col - freePlanet->col) <= 1) {
      bridge.ClearMessages();
      bridge.ShowMessage("Krellans beaming to unoccupied planet", 0, 1, MsgColour::Yellow);
      controls.PlaySoundEffect(sound::Transporter);
      controls.Pause(kNoticePauseMs);
      bridge.ShowMessage("The Krellans are now building a sensor array!", 0, 2, MsgColour::Yellow);
      controls.Pause(kNoticePauseMs);
      // Only one capture can happen per manoeuvre: the planet is no longer free afterwards, and
      // that vessel does not move this turn.
      planet->owner = KrellanOwner;
      planet->power = kCapturedPlanetPower;
      planet->maxPower = kCapturedPlanetMaxPower;
      freePlanet.reset();
      // The capture notices took message rows 1 and 2, so later messages start on row 3.
      out.SetLine(3);
      continue;
    }
    // A vessel that cannot move draws nothing for it.
    if (neverMoves || c.GetPower() < kEnemyWorkingPower) continue;
    // The first draw moves the vessel when it is above the stay threshold. The second draw is made
    // only when the first fails and a planet is free. For example, with a threshold of 70 a draw
    // of 80 moves the vessel and no second draw is made.
    const bool moves =
        GameRandBetween(0, 99) > stay || (freePlanet && GameRandBetween(0, 99) < kPlanetSeekChance);
    if (!moves) continue;
    // The chance of seeking cover is 2 * level in 100; at level 5 that is 10 in 100. Every moving
    // vessel makes this draw.
    const bool seekCover = GameRandBetween(0, 99) < 2 * level;
    const TrajectoryPoint to = Destination(r, cover, c, seekCover, freePlanet);
    // One vessel heads for the planet; the others go their own ways.
    freePlanet.reset();
    c.spare = 1;
    const char* side = c.NameUpper();
    if (MoveEnemyVessel(bridge, c, to)) {
      // The messages are cleared only if nothing has been written on the first line yet.
      if (out.Line() == AttackMessages::kFirstLine) bridge.ClearMessages();
      out.Say(Format("%s destroyed by mine", side), MsgColour::Grey);
      bridge.DrawStatus();
      controls.Pause(kNoticePauseMs);
    }
  }
  // The quadrant is recounted once, after every vessel has had its turn.
  r.RecountQuadrant();
}

void EnemyFire(CBridge& bridge, bool mayMiss) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  IBridgeControls& controls = bridge.Controls();
  // SetUpVolley's resets must come before any shot, because the hits accumulate into those
  // counters.
  VolleyBases bases = SetUpVolley(bridge);
  AttackMessages out(bridge);
  const int shipRow = SectorOf(m.row), shipCol = SectorOf(m.col);
  const int level = std::max(1, r.level);
  bool started = false;

  for (CContact& c : r.contacts) {
    const int shots = ShotsOf(c);
    bool firstWasTorpedo = false;
    for (int shot = 0; shot < shots; ++shot) {
      const bool supply = !c.IsZaldron() && c.Class() == SupplyShip;
      // A vessel stops firing when the mission is over, when its power is 10 or less, or when it
      // is a Krellan supply ship.
      if (m.over != 0 || c.GetPower() <= kEnemyFiringFloor || supply) break;
      // The first pause and the message clear happen once, before the first shot of the volley.
      if (!started) {
        controls.Pause(kNoticePauseMs);
        bridge.ClearMessages();
        started = true;
      }
      // The target: the ship, or a base that is no farther.
      int distance = DistanceTenths(shipRow, shipCol, c.row, c.col);
      TrajectoryPoint target{shipRow, shipCol};
      bool atBase = false;
      const bool orbit = OrbitShot(r);
      // A base is targeted only when the ship is not in orbit. A tie in distance goes to the base.
      if (bases.Eligible() && !orbit && bases.baseSector) {
        const int toBase =
            DistanceTenths(c.row, c.col, bases.baseSector->row, bases.baseSector->col);
        if (toBase <= distance) {
          atBase = true;
          target = *bases.baseSector;
          distance = toBase;
        }
      }
      // Torpedo or phaser. (A Zaldron counts as class 0 but is no destroyer.)
      const bool zaldron = c.IsZaldron();
      const bool destroyer = !zaldron && c.Class() == Destroyer;
      const bool battlecruiser = !zaldron && c.Class() == Battlecruiser;
      bool torpedo = false;
      if ((destroyer || battlecruiser) && c.Torpedoes() > 0) {
        CTrajectory path(c.row, c.col);
        path.SetEnd(target.row, target.col);
        if (PathIsClear(path, r, {Star, Starbase, Planet})) {
          // The draw is always made on a clear path. It picks a torpedo 99 times in 100, and a
          // vessel with power below 200 takes the torpedo whatever the draw.
          torpedo = GameRandBetween(0, 99) > 0 || c.GetPower() < kEnemyTorpedoPowerFloor;
          if (battlecruiser && c.GetPower() >= kBattlecruiserPhaserPower &&
              distance <= kBattlecruiserPhaserRange)
            torpedo = false;
        }
      }
      // Whether it fires at all: a second shot only as a torpedo after a
      // torpedo, a phaser shot only from a battlecruiser or a Zaldron with
      // the power for it.
      if (shot == 1 && (!firstWasTorpedo || !torpedo)) break;
      // Destroyers fire only torpedoes, and a phaser shot needs working power.
      if (!torpedo && (destroyer || c.GetPower() < kEnemyWorkingPower)) break;
      // For example, a battlecruiser fires twice only when both shots are torpedoes. A first
      // phaser shot ends its turn at the bottom of the loop.
      if (shot == 0) firstWasTorpedo = torpedo;

      HitQuestion q;
      q.mayMiss = mayMiss;
      q.distance = distance;
      q.level = level;
      q.orbitShot = orbit && !atBase;
      q.alwaysMiss = r.options.Active(OptEnemyAlwaysMisses);
      q.atBase = atBase;
      // The hit draws are made before any torpedo flight or damage draw.
      bool hit = EnemyShotHits(q);

      if (torpedo) {
        if (c.vessel != nullptr) --c.vessel->torpedoes;
        hit = EnemyTorpedoFlight(bridge, c, target, hit);
      } else {
        controls.PlaySoundEffect(c.IsZaldron() ? sound::ZaldronFires : sound::KrellanFires);
      }

      int damage = 0;
      if (torpedo) {
        // A torpedo costs the vessel one power, and its damage draw follows the flight.
        c.SetPower(c.GetPower() - 1);
        damage = EnemyTorpedoDamage(distance);
      } else {
        int energy = kZaldronPhaserEnergy;
        if (!c.IsZaldron()) {
          // A Krellan's phaser energy and its remaining power both come from its current power.
          const PhaserShot p = KrellanPhaserShot(c.GetPower());
          energy = p.energy;
          c.SetPower(p.powerAfter);
        }
        damage = EnemyPhaserDamage(energy, distance);
      }

      const char* name = TypeName(c);
      if (atBase) {
        if (hit) {
          m.hitsThisAttack += damage;
          const BaseAttacker attacker{&c, name, !torpedo};
          // When a starbase was found it takes the hit; otherwise the planet does.
          if (bases.starbase != nullptr)
            HitStarbase(bridge, out, *bases.starbase, damage, attacker);
          else if (bases.planet != nullptr)
            HitPlanet(bridge, out, *bases.planet, damage, attacker);
        }
      } else {
        m.hitsThisAttack += damage;
        if (hit) {
          EnemyShot s;
          s.damage = damage;
          s.attackerRow = c.row;
          s.attackerCol = c.col;
          s.attackerName = name;
          s.attackerVisible = c.visible != 0;
          s.torpedo = torpedo;
          s.orbit = orbit;
          ShipHit(bridge, out, s);
          // When the hit ends the mission, the function pauses and returns at once: no more shots
          // are fired and there is no quarter-power notice.
          if (m.CheckMissionEnd() != 0) {
            controls.Pause(kNoticePauseMs);
            return;
          }
        } else if (!torpedo && c.visible != 0) {
          const TrajectoryPoint beside = RandomEmptyNeighbour(r, shipRow, shipCol);
          bridge.ClearAnimations();
          bridge.AddBeam(AnimationSector(c.row, c.col), AnimationSector(beside.row, beside.col),
                         kEnemyBeam);
          FinishExplosions(bridge);
        }
      }
      if (!hit) {
        const std::string where = SectorOrUnknown(c, "UNKNOWN");
        out.Write(c.IsZaldron() ? Format("%s vessel in %s missed", name, where.c_str())
                                : Format("Krellan %s in %s missed", name, where.c_str()),
                  MsgColour::Grey);
      }
      out.Next();
      // A phaser shot always ends the vessel's turn.
      if (!torpedo) break;
    }
    if (m.over != 0) return;
  }
  // The closing pause happens only if some vessel is still active.
  if (AnyContactActive(r)) controls.Pause(kNoticePauseMs);
  StarbaseAtAQuarter(bridge, bases);
}

// The starbase in the ship's quadrant fires up to two phaser shots. Before each shot it must still
// exist, there must be an active contact, and its power must be at least 3750.
void LocalStarbaseFire(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  IBridgeControls& controls = bridge.Controls();
  AttackMessages out(bridge);
  bool spoke = false;
  std::optional<TrajectoryPoint> previous;
  for (int shot = 0; shot < kStarbaseShots; ++shot) {
    CStarbase* base = r.FindStarbase(r.ShipQuadrantRow(), r.ShipQuadrantCol());
    if (base == nullptr || !AnyContactActive(r) || base->GetPower() < kStarbaseQuarterPower) break;
    const std::optional<TrajectoryPoint> at = FindOnGrid(r, Starbase);
    // Docked, the ship covers the base, so the shots come from the ship's sector.
    const TrajectoryPoint from = at.value_or(TrajectoryPoint{SectorOf(m.row), SectorOf(m.col)});
    // Only visible, active contacts with working power are targets.
    std::vector<CContact*> candidates;
    for (CContact& c : r.contacts)
      if (c.active != 0 && c.GetPower() >= kEnemyWorkingPower && c.visible != 0)
        candidates.push_back(&c);
    // The second shot skips the sector hit first, unless that would leave no candidate.
    if (candidates.size() >= 2 && previous) {
      std::erase_if(candidates, [&](const CContact* c) {
        return c->row == previous->row && c->col == previous->col;
      });
    }
    CContact* target = nullptr;
    int best = 0;
    // The nearest candidate wins. Among equal distances, the one earliest in the contact list
    // wins.
    for (CContact* c : candidates) {
      const int d = DistanceTenths(from.row, from.col, c->row, c->col);
      if (target == nullptr || d < best) {
        target = c;
        best = d;
      }
    }
    // The pause happens even without a target. A shot with no target is skipped without any cost.
    controls.Pause(kNoticePauseMs);
    if (target == nullptr) continue;

    controls.PlaySoundEffect(sound::StarbasePhasers);
    base->SetPower(base->GetPower() - kStarbaseShotCost);
    // For example, at 20 tenths the damage is 10000 / 20 = 500. A distance of 0 counts as 1, which
    // gives 10000.
    const int damage = kStarbaseShotEnergy * 10 / std::max(best, 1);
    // Being hit reveals the vessel.
    target->visible = 1;
    const int row = target->row, col = target->col;
    previous = TrajectoryPoint{row, col};
    const int after = target->GetPower() - damage;
    CDibImage* picture = bridge.VesselPicture(*target, row, col);
    const char* type = TypeName(*target);
    const char* side = target->NameUpper();
    const bool destroyed = after <= 0;
    // A survivor left with power between 1 and 49 is reported as disabled.
    const bool disabled = !destroyed && after < kEnemyWorkingPower;
    if (destroyed) {
      // Not the captain's kill: the quota shrinks instead.
      --m.killQuota;
      RemoveDestroyedVessel(r, *target, row, col);
    } else {
      target->SetPower(after);
    }
    bridge.ClearAnimations();
    bridge.AddBeam(AnimationSector(from.row, from.col), AnimationSector(row, col), kStarbaseBeam);
    const int angle = BearingBetween(SectorOf(m.row), SectorOf(m.col), row, col) / 10;
    bridge.AddEffect(destroyed ? AnimationEntry::Explosion : AnimationEntry::ShieldFlash,
                     AnimationSector(row, col), picture, kTargetShields, angle);
    bridge.RunAnimations();
    if (!spoke) {
      bridge.ClearMessages();
      spoke = true;
    }
    out.Say(
        Format("* %d unit hit on %s in %d,%d by STARBASE %d", damage, type, row, col, base->number),
        MsgColour::Grey);
    if (destroyed) out.Say(Format("**** %s VESSEL DESTROYED", side), MsgColour::Pink);
    if (disabled) out.Say(Format("**** %s VESSEL DISABLED", side), MsgColour::Pink);
    bridge.RedrawDisplays();
    m.CheckMissionEnd();
    r.RecountQuadrant();
    r.RefreshCharts();
  }
  // With auto alert on, the ship undocked and no active contact left, the computer lowers the
  // shields.
  if (m.autoAlert != 0 && m.Condition() != CMission::kConditionDocked && !AnyContactActive(r))
    LowerShieldsByComputer(bridge);
}

// Only the first starbase marked under attack is looked at. If it is outside the ship's quadrant,
// the function returns without checking the others. Otherwise it records the power of each active
// Krellan with power left, up to kMaxAttackers.
void RefreshAttackers(CBridge& bridge) {
  CRegion& r = bridge.Region();
  for (int i = 0; i < r.starbaseCount && i < CRegion::kMaxStarbases; ++i) {
    CStarbase& b = r.starbases[static_cast<std::size_t>(i)];
    if (b.underAttack == 0) continue;
    if (b.row != r.ShipQuadrantRow() || b.col != r.ShipQuadrantCol()) return;
    int n = 0;
    for (const CContact& c : r.contacts)
      if (c.active != 0 && c.GetPower() > 0 && !c.IsZaldron() && n < CStarbase::kMaxAttackers)
        b.attackers[static_cast<std::size_t>(n++)] = c.GetPower();
    b.attackerCount = n;
    return;
  }
}
