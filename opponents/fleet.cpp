// The world step of the Krellan fleet.
#include "opponents/fleet.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "bridge/bridge.h"
#include "bridge/shields.h"
#include "bridge/weapon_fire.h"
#include "core/game_random.h"
#include "core/text_format.h"
#include "core/trajectory.h"
#include "media/sound_table.h"
#include "opponents/enemy_vessels.h"
#include "opponents/fleet_orders.h"

namespace {

constexpr int kShortPauseMs = 1500;
constexpr int kMessagePauseMs = 3000;
constexpr int kCriticalPauseMs = 4500;
constexpr int kWalkPauseMs = 100;
constexpr int kExplosionFramePauseMs = 30;

constexpr int kFleetCeiling = 50;  // no reinforcements beyond this many alive
constexpr int kSupplyShipsWanted = 4;
constexpr int kArrivalColumnDraws = 10;
constexpr int kCrowdedQuadrant = 7;
constexpr int kVesselStartPower = 500;
constexpr int kAttackersStartPower = 500;
constexpr int kAttackingPower = 200;
constexpr int kStarbaseQuarter = 3750;
constexpr int kSiegeLevel = 2;  // sieges start above this level
constexpr int kArrivalTries = 48;
constexpr int kExitTriesTowardsTarget = 16;
constexpr int kExitTriesAtAll = 64;
constexpr int kBorderMineDraws = 400;
constexpr int kSupplyShipSteps = 2;
constexpr int kMoveCost = 10;
constexpr int kMineNeighbourTries = 9;
constexpr int kDerelictRepairPower = 100;

constexpr int kAnimationTarget = 1;  // the shields that flash: a target's

const char* ClassName(const CKrellanVessel& v) {
  const VesselClassInfo* info = ClassInfo(v.vesselClass);
  return info != nullptr ? info->name : "Krellan";
}

bool IsSupply(const CKrellanVessel& v) { return v.vesselClass == SupplyShip; }
bool IsBattlecruiser(const CKrellanVessel& v) { return v.vesselClass == Battlecruiser; }

int Krellans(const CRegion& r, int qr, int qc) {
  return quadrant_code::Krellans(r.QuadrantCodeAt(qr, qc));
}
// The count is kept by steps as vessels come and go; a full digit no
// longer says how many are there, so a departure from it counts again.
void AddKrellans(CRegion& r, int qr, int qc, int delta) {
  const int code = r.QuadrantCodeAt(qr, qc);
  const int before = quadrant_code::Krellans(code);
  const int after = delta < 0 && before == quadrant_code::kMaxKrellanDigit ? r.LiveVesselsIn(qr, qc)
                                                                           : before + delta;
  r.SetQuadrantCode(qr, qc, std::max(0, after), quadrant_code::StarbaseNumber(code),
                    quadrant_code::Stars(code));
}

bool InShipQuadrant(const CRegion& r, int qr, int qc) {
  return qr == r.ShipQuadrantRow() && qc == r.ShipQuadrantCol();
}

bool DockedAtStarbase(const CRegion& r) {
  const CMission& m = r.mission;
  return m.Condition() == CMission::kConditionDocked &&
         r.RegionSectorAt(r.ShipQuadrantRow(), r.ShipQuadrantCol(), SectorOf(m.row),
                          SectorOf(m.col)) == Starbase;
}

void RefreshStatus(CBridge& bridge) {
  bridge.DrawStatus();
  bridge.DrawLongRangeMap();
}

void Headline(CBridge& bridge, const std::string& text, int line, MsgColour colour,
              bool inverse = false) {
  bridge.ShowMessage(text, 0, line, colour, inverse);
}

// The fleet's vessels of a quadrant.
template <class F>
void ForVesselsIn(CRegion& r, int qr, int qc, F f) {
  for (int i = 0; i < r.vesselCount && i < CRegion::kMaxVessels; ++i) {
    CKrellanVessel& v = r.vessels[static_cast<std::size_t>(i)];
    if (AliveInFleet(r, v) && v.row == qr && v.col == qc) f(v);
  }
}

void OrdersNoneIn(CRegion& r, int qr, int qc) {
  ForVesselsIn(r, qr, qc, [](CKrellanVessel& v) { v.orders = OrdersNone; });
}

// The first cell of a quadrant's fixed grid holding one of two codes.
std::optional<TrajectoryPoint> FirstCell(const CRegion& r, int qr, int qc, int a, int b) {
  for (int row = 1; row <= 10; ++row)
    for (int col = 1; col <= 10; ++col) {
      const int code = r.RegionSectorAt(qr, qc, row, col);
      if (code == a || code == b) return TrajectoryPoint{row, col};
    }
  return std::nullopt;
}

// --- sides of a quadrant -------------------------------------------------------------------------

enum class Side { Top, Right, Bottom, Left };

Side SideFor(int dRow, int dCol) {
  if (dRow == -1 && (dCol == -1 || dCol == 0)) return Side::Top;
  if ((dRow == -1 && dCol == 1) || (dRow == 0 && dCol == 1)) return Side::Right;
  if (dRow == 1 && (dCol == 1 || dCol == 0)) return Side::Bottom;
  if ((dRow == 1 && dCol == -1) || (dRow == 0 && dCol == -1)) return Side::Left;
  return static_cast<Side>(GameRandBetween(0, 3));
}

TrajectoryPoint OnSide(Side side, int position) {
  switch (side) {
    case Side::Top:
      return {1, position};
    case Side::Right:
      return {position, 10};
    case Side::Bottom:
      return {10, position};
    default:
      return {position, 1};
  }
}

bool PathOnlyEmptyOrMine(const CRegion& r, TrajectoryPoint from, TrajectoryPoint to) {
  CTrajectory path(from.row, from.col);
  path.SetEnd(to.row, to.col);
  for (int i = 1; i < path.Steps(); ++i) {
    const TrajectoryPoint p = path.PositionAt(i);
    const int code = r.SectorAt(p.row, p.col);
    if (code != Empty && code != Mine) return false;
  }
  return true;
}

// --- a vessel in sight of the captain ------------------------------------------------------------

class FleetMessages {
 public:
  explicit FleetMessages(CBridge& bridge) : bridge_(bridge) {}
  void Say(const std::string& text) {
    if (line_ == 0 || line_ == 9) {
      bridge_.ClearMessages();
      line_ = 1;
    }
    bridge_.ShowMessage(text, 0, line_++, MsgColour::Grey);
    RefreshStatus(bridge_);
  }

 private:
  CBridge& bridge_;
  int line_ = 0;
};

CContact PictureContact(const CKrellanVessel& v) {
  CContact c;
  c.vessel = const_cast<CKrellanVessel*>(&v);
  c.tag = CContact::kKrellanTagBase + v.index;
  return c;
}

// A mine goes off under a walking vessel: both cells clear, the mine gone
// from the quadrant for good, the kill the captain's.
void MineExplosion(CBridge& bridge, const CKrellanVessel& v, TrajectoryPoint at) {
  CRegion& r = bridge.Region();
  CDibImage* picture = bridge.VesselPicture(PictureContact(v), at.row, at.col);
  r.SetSector(Empty, at.row, at.col);
  r.SetRegionSector(r.ShipQuadrantRow(), r.ShipQuadrantCol(), at.row, at.col, Empty);
  ++r.mission.enemiesKilled;
  bridge.ClearAnimations();
  bridge.AddEffect(AnimationEntry::Explosion, AnimationSector(at.row, at.col), picture,
                   kAnimationTarget, 0);
  bridge.Controls().PlaySoundEffect(sound::Blast);
  while (bridge.DrawSectorView(false, true)) bridge.Controls().Pause(kExplosionFramePauseMs);
}

struct Walk {
  TrajectoryPoint at;
  bool destroyed = false;
  bool blocked = false;  // stopped short of the end
};

// Walks a vessel from a sector (its mark already there) towards another, one
// cell a step; a supply ship goes two steps at most.
Walk WalkVessel(CBridge& bridge, const CKrellanVessel& v, TrajectoryPoint from,
                TrajectoryPoint to) {
  CRegion& r = bridge.Region();
  Walk w{from};
  CTrajectory path(from.row, from.col);
  path.SetEnd(to.row, to.col);
  for (int i = 1; i <= path.Steps(); ++i) {
    if (IsSupply(v) && i > kSupplyShipSteps) {
      w.blocked = true;
      break;
    }
    const TrajectoryPoint next = path.PositionAt(i);
    const int code = r.SectorAt(next.row, next.col);
    if (code == Mine) {
      r.UncoverSector(w.at.row, w.at.col);
      MineExplosion(bridge, v, next);
      w.at = next;
      w.destroyed = true;
      return w;
    }
    if (code != Empty) {
      w.blocked = true;
      break;
    }
    r.UncoverSector(w.at.row, w.at.col);
    r.SetSector(Krellan, next.row, next.col);
    w.at = next;
    bridge.DrawSectorView(false, false);
    bridge.Controls().Pause(kWalkPauseMs);
  }
  return w;
}

TrajectoryPoint RandomEmptySector(const CRegion& r) {
  // The quadrant always has room: bounded all the same.
  for (int tries = 0; tries < 1000; ++tries) {
    const int row = GameRandBetween(1, 10), col = GameRandBetween(1, 10);
    if (r.SectorAt(row, col) == Empty) return {row, col};
  }
  return {1, 1};
}

// How a vessel's move between quadrants went as the ship sees it: Unseen
// for a move that neither enters nor visibly leaves the ship's quadrant.
enum class Crossing { Unseen, Arrived, Left, Stayed, Destroyed };

// Arrival in the ship's quadrant: the walk in from the border and the new
// contact. The auto alert and the message wait until the fleet has taken
// the move into its books (CrossingAftermath).
Crossing ArriveInShipQuadrant(CBridge& bridge, CKrellanVessel& v) {
  CRegion& r = bridge.Region();
  const int dRow = v.row - r.ShipQuadrantRow(), dCol = v.col - r.ShipQuadrantCol();
  std::optional<TrajectoryPoint> entry, destination;
  for (int tries = 0; tries < kArrivalTries && !entry; ++tries) {
    const TrajectoryPoint to = RandomEmptySector(r);
    const Side side = SideFor(dRow, dCol);
    const TrajectoryPoint from = OnSide(side, GameRandBetween(1, 10));
    if (r.SectorAt(from.row, from.col) == Empty && PathOnlyEmptyOrMine(r, from, to)) {
      entry = from;
      destination = to;
    }
  }
  if (!entry) {
    // No way in but over a mine on the border; without one it stays out.
    bool anyMine = false;
    for (int s = 1; s <= 10 && !anyMine; ++s)
      anyMine = r.SectorAt(1, s) == Mine || r.SectorAt(10, s) == Mine || r.SectorAt(s, 1) == Mine ||
                r.SectorAt(s, 10) == Mine;
    for (int draws = 0; anyMine && draws < kBorderMineDraws && !entry; ++draws) {
      const TrajectoryPoint p =
          OnSide(static_cast<Side>(GameRandBetween(0, 3)), GameRandBetween(1, 10));
      if (r.SectorAt(p.row, p.col) == Mine) entry = destination = p;
    }
  }
  if (!entry) return Crossing::Stayed;

  bool destroyed = false;
  TrajectoryPoint at = *entry;
  if (r.SectorAt(at.row, at.col) == Mine) {
    MineExplosion(bridge, v, at);
    destroyed = true;
  } else {
    r.SetSector(Krellan, at.row, at.col);
    bridge.DrawSectorView(false, false);
    bridge.Controls().Pause(kWalkPauseMs);
    const Walk w = WalkVessel(bridge, v, at, *destination);
    destroyed = w.destroyed;
    at = w.at;
  }
  if (destroyed) return Crossing::Destroyed;
  r.AddContact(at.row, at.col, &v);
  return Crossing::Arrived;
}

CContact* ContactOf(CRegion& r, const CKrellanVessel& v) {
  for (CContact& c : r.contacts)
    if (c.active != 0 && c.vessel == &v && c.GetPower() > 0) return &c;
  return nullptr;
}

// Departure from the ship's quadrant: the walk out to the border. The
// stand-down and the message wait as on arrival.
Crossing LeaveShipQuadrant(CBridge& bridge, CKrellanVessel& v, TrajectoryPoint next) {
  CRegion& r = bridge.Region();
  CContact* c = ContactOf(r, v);
  // Without a contact in sight it simply goes.
  if (c == nullptr) return Crossing::Unseen;
  const TrajectoryPoint from{c->row, c->col};
  const int dRow = next.row - v.row, dCol = next.col - v.col;
  std::optional<TrajectoryPoint> exit;
  for (int tries = 0; tries < kExitTriesAtAll && !exit; ++tries) {
    const Side side = tries < kExitTriesTowardsTarget ? SideFor(dRow, dCol)
                                                      : static_cast<Side>(GameRandBetween(0, 3));
    const TrajectoryPoint p = OnSide(side, GameRandBetween(1, 10));
    if (r.SectorAt(p.row, p.col) == Empty && PathOnlyEmptyOrMine(r, from, p)) exit = p;
  }
  // With no way out at all it stays this step.
  if (!exit) return Crossing::Stayed;
  const Walk w = WalkVessel(bridge, v, from, *exit);
  if (w.destroyed) {
    c->row = w.at.row;
    c->col = w.at.col;
    RemoveDestroyedVessel(r, *c, w.at.row, w.at.col);
    return Crossing::Destroyed;
  }
  if (w.blocked) {
    c->row = w.at.row;
    c->col = w.at.col;
    return Crossing::Stayed;
  }
  r.UncoverSector(w.at.row, w.at.col);
  c->SetActive(0);
  return Crossing::Left;
}

// What the ship's crew sees of a crossing once the fleet's books hold it:
// the auto alert raises the shields against an arrival and stands down for
// a departure, and the message says what happened. The shields may let go
// of the tow, which counts the quadrant again, so the counts must be right
// by then.
void CrossingAftermath(CBridge& bridge, FleetMessages& out, const CKrellanVessel& v,
                       Crossing crossing, bool arriving) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  if (arriving && (crossing == Crossing::Arrived || crossing == Crossing::Destroyed)) {
    if (crossing == Crossing::Arrived && m.autoAlert != 0 && !DockedAtStarbase(r))
      RaiseShieldsByComputer(bridge);
    out.Say(crossing == Crossing::Destroyed
                ? Format("Arriving Krellan %s destroyed by mine", ClassName(v))
                : Format("Krellan %s has arrived in quadrant", ClassName(v)));
  } else if (crossing == Crossing::Left) {
    if (m.autoAlert != 0 && m.Condition() != CMission::kConditionDocked)
      LowerShieldsByComputer(bridge);
    out.Say(Format("Krellan %s has left the quadrant", ClassName(v)));
  }
}

// The turn of a step 45 degrees to one side or the other.
TrajectoryPoint TurnedStep(int dRow, int dCol, bool first) {
  static constexpr int kTurns[8][6] = {
      // from, to one side, to the other
      {-1, 0, -1, -1, -1, 1}, {-1, 1, -1, 0, 0, 1}, {0, 1, -1, 1, 1, 1},    {1, 1, 0, 1, 1, 0},
      {1, 0, 1, 1, 1, -1},    {1, -1, 1, 0, 0, -1}, {0, -1, 1, -1, -1, -1}, {-1, -1, 0, -1, -1, 0},
  };
  for (const auto& t : kTurns)
    if (t[0] == dRow && t[1] == dCol)
      return first ? TrajectoryPoint{t[2], t[3]} : TrajectoryPoint{t[4], t[5]};
  return {dRow, dCol};
}

bool MayEnter(const CRegion& r, const CKrellanVessel& v, TrajectoryPoint next, bool near) {
  if (Krellans(r, next.row, next.col) > kCrowdedQuadrant) return false;
  const CStarbase* base = r.FindStarbase(next.row, next.col);
  if (IsSupply(v)) {
    if (InShipQuadrant(r, next.row, next.col) && near) return false;
    if (base != nullptr && base->power > kStarbaseQuarter) return false;
  }
  if (IsBattlecruiser(v)) {
    for (int i = 0; i < r.vesselCount && i < CRegion::kMaxVessels; ++i) {
      const CKrellanVessel& o = r.vessels[static_cast<std::size_t>(i)];
      if (&o != &v && AliveInFleet(r, o) && IsBattlecruiser(o) && o.row == next.row &&
          o.col == next.col)
        return false;
    }
    if (v.orders == AttackStarbase && next.row == v.targetRow && next.col == v.targetCol &&
        v.torpedoes == 0 && v.power <= 800 && base != nullptr && base->power > kStarbaseQuarter)
      return false;
  }
  return true;
}

// --- attacks elsewhere ---------------------------------------------------------------------------

void StarbaseDestroyedElsewhere(CBridge& bridge, CStarbase& b) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  IBridgeControls& controls = bridge.Controls();
  b.power = -1;
  controls.Pause(kShortPauseMs);
  bridge.ClearMessages();
  Headline(bridge, "** MESSAGE FROM KORVATH COMMMAND", 1, MsgColour::Grey);
  Headline(bridge,
           Format("Starbase %d in Quadrant %d,%d has been destroyed!", b.number, b.row, b.col), 2,
           MsgColour::Pink, true);
  b.crewReplacements = 0;
  // Every starbase the fleet destroys is a rescue that failed.
  ++m.stats.starbaseRescueFailures;
  b.underAttack = 0;
  const int code = r.QuadrantCodeAt(b.row, b.col);
  r.SetQuadrantCode(b.row, b.col, quadrant_code::Krellans(code), 0, quadrant_code::Stars(code));
  r.RemoveStarbaseMark(b.row, b.col);
  m.RecordScan3x3(b.row, b.col);
  RefreshStatus(bridge);
  controls.PlaySoundEffect(sound::IncomingMessage);
  controls.Pause(kMessagePauseMs);
  OrdersNoneIn(r, b.row, b.col);
}

void SiegeStarts(CBridge& bridge, CStarbase& b) {
  CRegion& r = bridge.Region();
  const int k = std::min(Krellans(r, b.row, b.col), CStarbase::kMaxAttackers);
  b.underAttack = 1;
  b.attackerCount = b.attackersAtStart = k;
  for (int i = 0; i < k; ++i) b.attackers[static_cast<std::size_t>(i)] = kAttackersStartPower;
  b.siegeValue = 0;
  bridge.ClearMessages();
  bridge.ShowMessage(" STARBASE UNDER ATTACK ", -1, 0, MsgColour::Green, true);
  Headline(bridge, Format("** MESSAGE FROM STARBASE %d in Quadrant %d,%d:", b.number, b.row, b.col),
           2, MsgColour::Grey);
  Headline(bridge, "We are under attack!", 3, MsgColour::Pink, true);
  Headline(bridge, "Imperative you rescue starbase!", 4, MsgColour::Pink, true);
  RefreshStatus(bridge);
  bridge.Controls().PlaySoundEffect(sound::RescueCall);
  bridge.Controls().Pause(kMessagePauseMs);
}

void StarbaseCritical(CBridge& bridge, const CStarbase& b) {
  bridge.Controls().Pause(kShortPauseMs);
  ShowStarbaseQuarterPower(bridge, b);
  Headline(bridge, "SITUATION CRITICAL. IMPORTANT YOU ENGAGE", 7, MsgColour::Pink, true);
  Headline(bridge, "THE ENEMY AT ONCE.", 8, MsgColour::Pink, true);
  RefreshStatus(bridge);
  bridge.Controls().PlaySoundEffect(sound::RescueCall);
  bridge.Controls().Pause(kCriticalPauseMs);
}

void HitPlanetElsewhere(CBridge& bridge, CPlanet& p, const CKrellanVessel& v, int damage) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  IBridgeControls& controls = bridge.Controls();
  p.damageThisAttack += damage;
  if (damage > 0 && p.colony != 0 && p.planetSpare == 0 &&
      (Krellans(r, p.row, p.col) > 2 || IsBattlecruiser(v) || p.power <= kStarbaseQuarter)) {
    p.planetSpare = 1;
    bridge.ClearMessages();
    bridge.ShowMessage(" COLONY UNDER ATTACK ", -1, 0, MsgColour::Green, true);
    Headline(bridge, Format("** MESSAGE FROM COLONY in Quadrant %d,%d:", p.row, p.col), 2,
             MsgColour::Grey);
    Headline(bridge, Format("Colony in Quadrant %d,%d is under attack", p.row, p.col), 3,
             MsgColour::Pink, true);
    Headline(bridge, "Imperative you rescue colony!", 4, MsgColour::Pink, true);
    RefreshStatus(bridge);
    controls.PlaySoundEffect(sound::RescueCall);
    controls.Pause(kMessagePauseMs);
  }
  p.power -= damage;
  if (p.power > 0) return;
  if (p.owner == Unallied) {
    p.owner = KrellanOwner;
    p.power = 600;
    p.maxPower = 3000;
  } else if (p.owner == Uga) {
    const bool colony = p.colony != 0;
    p.owner = Unallied;
    p.power = 0;
    p.population = 0;
    p.planetSpare = 0;
    controls.Pause(kShortPauseMs);
    bridge.ClearMessages();
    Headline(bridge, "** MESSAGE FROM KORVATH COMMMAND", 1, MsgColour::Grey);
    if (colony) {
      ++m.stats.colonyRescueFailures;
      p.colony = 0;
      p.damageThisAttack = 0;
      Headline(bridge, Format("Colony in quadrant %d,%d has been destroyed!", p.row, p.col), 2,
               MsgColour::Pink, true);
      Headline(bridge, Format("The entire population of %d were toasted!", p.populationAtStart), 3,
               MsgColour::Pink, true);
    } else {
      Headline(bridge, Format("Planetary Base in quadrant %d,%d has been destroyed!", p.row, p.col),
               2, MsgColour::Pink, true);
    }
    m.RecordScan3x3(p.row, p.col);
    RefreshStatus(bridge);
    controls.Pause(kMessagePauseMs);
  }
  OrdersNoneIn(r, p.row, p.col);
}

// Whether a torpedo fired into a quadrant from a random cell of its border
// gets through to the starbase or planet (a mine on the way is spent).
bool TorpedoGetsThrough(CRegion& r, int qr, int qc) {
  const Side side = static_cast<Side>(GameRandBetween(0, 3));
  // The sides in the order the fleet's gunners draw them.
  static constexpr Side kOrder[4] = {Side::Top, Side::Left, Side::Bottom, Side::Right};
  const TrajectoryPoint from = OnSide(kOrder[static_cast<int>(side)], GameRandBetween(1, 10));
  if (r.RegionSectorAt(qr, qc, from.row, from.col) == Mine) return false;
  const std::optional<TrajectoryPoint> target = FirstCell(r, qr, qc, Starbase, Planet);
  if (!target) return true;
  CTrajectory path(from.row, from.col);
  path.SetEnd(target->row, target->col);
  for (int i = 1; i <= path.Steps(); ++i) {
    const TrajectoryPoint p = path.PositionAt(i);
    const int code = r.RegionSectorAt(qr, qc, p.row, p.col);
    if (code == Star) return false;
    if (code == Mine) {
      r.SetRegionSector(qr, qc, p.row, p.col, Empty);
      return false;
    }
    if (code == Starbase || code == Planet) return true;
  }
  return true;
}

// A Krellan or Gaseous planet in a quadrant shields its starbase from the
// fleet; a starbase at 0 power is no longer there.
bool QuadrantOpenToAttack(const CRegion& r, int qr, int qc) {
  const CPlanet* pl = r.FindPlanet(qr, qc);
  if (pl != nullptr && (pl->owner == KrellanOwner || pl->type == Gaseous)) return false;
  const CStarbase* sb = r.FindStarbase(qr, qc);
  const bool liveStarbase = sb != nullptr && sb->power > 0;
  return (pl != nullptr && sb == nullptr) || liveStarbase;
}

void OneAttack(CBridge& bridge, CKrellanVessel& v) {
  CRegion& r = bridge.Region();
  CStarbase* sb = r.FindStarbase(v.row, v.col);
  if (sb != nullptr && sb->power <= 0) sb = nullptr;
  CPlanet* pl = r.FindPlanet(v.row, v.col);
  // The planet may have fallen to the first attack of a battlecruiser's two.
  if (pl != nullptr && (pl->owner == KrellanOwner || pl->type == Gaseous)) pl = nullptr;
  if (sb == nullptr && pl == nullptr) return;

  const bool atTarget = v.row == v.targetRow && v.col == v.targetCol;
  if (!atTarget) {
    if (IsBattlecruiser(v)) {
      if (v.torpedoes < 9) return;
      if (v.row == 1 && GameRandBetween(0, 9) > 2) return;
    } else if (v.torpedoes <= 8 && v.power <= 2000) {
      return;
    }
  }
  bool torpedo = false;
  int strength = 0, cost = 0;
  if (v.torpedoes > 0) {
    torpedo = true;
    strength = 400;
    --v.torpedoes;
  } else if (IsBattlecruiser(v)) {
    strength = 1000;
    cost = 100;
  } else {
    return;
  }
  v.power -= cost;
  if (v.power < 15)
    v.power = 15;
  else if (v.power >= kAttackingPower)
    v.power -= 5;
  int damage = std::max(50, GameRandBetween(20, 99) * strength / 100);
  if (torpedo && !TorpedoGetsThrough(r, v.row, v.col)) damage = 0;

  if (sb != nullptr) {
    const int before = sb->power;
    sb->damageThisAttack += damage;
    sb->power -= damage;
    if (sb->power <= 0) {
      StarbaseDestroyedElsewhere(bridge, *sb);
      return;
    }
    if (r.level > kSiegeLevel && damage > 0 && sb->underAttack == 0 &&
        (Krellans(r, v.row, v.col) > 2 || sb->power <= kStarbaseQuarter))
      SiegeStarts(bridge, *sb);
    if (before >= kStarbaseQuarter && sb->power < kStarbaseQuarter) StarbaseCritical(bridge, *sb);
  }
  if (pl != nullptr) HitPlanetElsewhere(bridge, *pl, v, damage);
}

}  // namespace

// --- the stages ----------------------------------------------------------------------------------

void WithdrawalCheck(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  int alive = 0, battlecruisers = 0;
  for (int i = 0; i < r.vesselCount && i < CRegion::kMaxVessels; ++i) {
    const CKrellanVessel& v = r.vessels[static_cast<std::size_t>(i)];
    if (!AliveInFleet(r, v)) continue;
    ++alive;
    if (IsBattlecruiser(v)) ++battlecruisers;
  }
  if (m.fleetWithdrawing != 0 && alive == 0 && m.fleetFledReported == 0 &&
      r.KrellanPlanetCount() > 0) {
    bridge.Controls().Pause(kShortPauseMs);
    bridge.ClearMessages();
    Headline(bridge, "** MESSAGE FROM KORVATH COMMMAND", 1, MsgColour::Grey);
    Headline(bridge, "All Krellan vessels have fled the region.", 2, MsgColour::Pink);
    Headline(bridge, "You must also destroy all Krellan bases", 3, MsgColour::Pink);
    Headline(bridge, "still remaining for a successful mission.", 4, MsgColour::Pink);
    bridge.Controls().PlaySoundEffect(sound::IncomingMessage);
    bridge.Controls().Pause(kMessagePauseMs);
    m.fleetFledReported = 1;
  }
  if (m.fleetWithdrawing != 0) return;
  const int level = std::max(1, r.level);
  if (battlecruisers == 0 && alive < 25 - level && GameRandBetween(0, 99) <= 66) {
    m.fleetWithdrawing = 1;
    for (int i = 0; i < r.vesselCount && i < CRegion::kMaxVessels; ++i) {
      CKrellanVessel& v = r.vessels[static_cast<std::size_t>(i)];
      if (!AliveInFleet(r, v)) continue;
      v.orders = MoveToQuadrant;
      v.targetRow = 1;
      v.targetCol = GameRandBetween(1, 10);
    }
  }
}

void Reinforcements(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  if (m.fleetWithdrawing != 0) return;
  int alive = 0, supply = 0;
  for (int i = 0; i < r.vesselCount && i < CRegion::kMaxVessels; ++i) {
    const CKrellanVessel& v = r.vessels[static_cast<std::size_t>(i)];
    if (!AliveInFleet(r, v)) continue;
    ++alive;
    if (IsSupply(v)) ++supply;
  }
  if (alive >= kFleetCeiling) return;
  if (GameRandBetween(0, 9) < 5) return;
  CKrellanVessel* slot = nullptr;
  for (int i = 0; i < r.vesselCount && i < CRegion::kMaxVessels && slot == nullptr; ++i) {
    CKrellanVessel& v = r.vessels[static_cast<std::size_t>(i)];
    if (v.active == 0 && r.mission.towed.vessel != &v) slot = &v;
  }
  if (slot == nullptr) return;
  int column = 0;
  for (int draw = 0; draw < kArrivalColumnDraws; ++draw) {
    const int c = GameRandBetween(1, 10);
    const bool rejected = (r.ShipQuadrantRow() == 1 && c == r.ShipQuadrantCol()) ||
                          Krellans(r, 1, c) > kCrowdedQuadrant;
    if (rejected) continue;
    // Only a column found within the first nine draws is used.
    if (draw < kArrivalColumnDraws - 1) column = c;
    break;
  }
  if (column == 0) return;
  int vesselClass = SupplyShip;
  if (supply > kSupplyShipsWanted) {
    if (alive >= m.killQuota - m.enemiesKilled - 5) return;
    vesselClass = Destroyer;
  }
  const VesselClassInfo* info = ClassInfo(vesselClass);
  CKrellanVessel& v = *slot;
  v.index = static_cast<int>(slot - r.vessels.data());
  v.vesselClass = vesselClass;
  v.torpedoes = info->torpedoes;
  v.classValue = info->classValue;
  v.orders = OrdersNone;
  v.targetRow = v.targetCol = 0;
  v.escortOf = 0;
  v.timeMark = -1000;
  v.maxPower = v.power = kVesselStartPower;
  v.active = 1;
  v.SetPosition(1, column);
  AddKrellans(r, 1, column, 1);
}

void SupplyShipsResupply(CBridge& bridge) {
  CRegion& r = bridge.Region();
  for (int i = 0; i < r.vesselCount && i < CRegion::kMaxVessels; ++i) {
    const CKrellanVessel& s = r.vessels[static_cast<std::size_t>(i)];
    if (!AliveInFleet(r, s) || !IsSupply(s) || InShipQuadrant(r, s.row, s.col) ||
        Krellans(r, s.row, s.col) < 1)
      continue;
    // The supply ship serves whoever shares its quadrant, itself included.
    ForVesselsIn(r, s.row, s.col, [&](CKrellanVessel& v) {
      if (IsSupply(v) && &v != &s) return;
      v.power = std::min(v.maxPower, v.power + v.maxPower / 10);
      const VesselClassInfo* info = ClassInfo(v.vesselClass);
      const int cap = info != nullptr ? info->torpedoes : 0;
      v.torpedoes = std::min(cap, v.torpedoes + 2);
    });
  }
}

void UpkeepAndRepair(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  for (int i = 0; i < r.vesselCount && i < CRegion::kMaxVessels; ++i) {
    CKrellanVessel& v = r.vessels[static_cast<std::size_t>(i)];
    if (AliveInFleet(r, v) && v.power > 10) --v.power;
  }
  for (int i = 0; i < r.vesselCount && i < CRegion::kMaxVessels; ++i) {
    CKrellanVessel& d = r.vessels[static_cast<std::size_t>(i)];
    if (!InFleet(r, d) || d.power > 0 || InShipQuadrant(r, d.row, d.col) ||
        Krellans(r, d.row, d.col) < 1)
      continue;
    for (int j = 0; j < r.vesselCount && j < CRegion::kMaxVessels; ++j) {
      CKrellanVessel& helper = r.vessels[static_cast<std::size_t>(j)];
      if (&helper == &d || !InFleet(r, helper) || helper.power < kAttackingPower ||
          helper.row != d.row || helper.col != d.col)
        continue;
      d.power = kDerelictRepairPower;
      AddKrellans(r, d.row, d.col, 1);
      d.orders = OrdersNone;
      helper.power -= kDerelictRepairPower;
      m.enemiesKilled = std::max(0, m.enemiesKilled - 1);
      break;
    }
  }
}

void CeaseAttackMessages(CBridge& bridge) {
  CRegion& r = bridge.Region();
  auto ceased = [&](const std::string& from) {
    bridge.ClearMessages();
    Headline(bridge, from, 1, MsgColour::Grey);
    Headline(bridge, "The enemy has ceased attack!", 2, MsgColour::Pink, true);
    RefreshStatus(bridge);
    bridge.Controls().PlaySoundEffect(sound::IncomingMessage);
    bridge.Controls().Pause(kMessagePauseMs);
  };
  for (int i = 0; i < r.starbaseCount && i < CRegion::kMaxStarbases; ++i) {
    CStarbase& b = r.starbases[static_cast<std::size_t>(i)];
    if (b.underAttack == 0 || InShipQuadrant(r, b.row, b.col) || Krellans(r, b.row, b.col) > 0)
      continue;
    b.underAttack = 0;
    ceased(Format("** MESSAGE FROM STARBASE %d in Quadrant %d,%d:", b.number, b.row, b.col));
  }
  for (int i = 0; i < r.planetCount && i < CRegion::kMaxPlanets; ++i) {
    CPlanet& p = r.planets[static_cast<std::size_t>(i)];
    if (p.planetSpare == 0 || p.power <= 0 || InShipQuadrant(r, p.row, p.col) ||
        Krellans(r, p.row, p.col) > 0)
      continue;
    p.planetSpare = 0;
    ceased(Format("** MESSAGE FROM COLONY in Quadrant %d,%d:", p.row, p.col));
  }
}

void AttackBasesElsewhere(CBridge& bridge) {
  CRegion& r = bridge.Region();
  if (r.now < 10 || r.mission.fleetWithdrawing != 0) return;
  for (int i = 0; i < r.planetCount && i < CRegion::kMaxPlanets; ++i)
    r.planets[static_cast<std::size_t>(i)].damageThisAttack = 0;
  for (int i = 0; i < r.vesselCount && i < CRegion::kMaxVessels; ++i) {
    CKrellanVessel& v = r.vessels[static_cast<std::size_t>(i)];
    if (!AliveInFleet(r, v) || InShipQuadrant(r, v.row, v.col) || IsSupply(v) ||
        v.power < kAttackingPower)
      continue;
    if (!QuadrantOpenToAttack(r, v.row, v.col)) continue;
    const int attacks = IsBattlecruiser(v) ? 2 : 1;
    for (int a = 0; a < attacks && v.active != 0; ++a) OneAttack(bridge, v);
  }
  CeaseAttackMessages(bridge);
}

void MoveBetweenQuadrants(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  if (r.now < 10) return;
  const int level = std::max(1, r.level);
  const bool near = KrellansNear(r);
  FleetMessages out(bridge);
  for (int i = 0; i < r.vesselCount && i < CRegion::kMaxVessels; ++i) {
    CKrellanVessel& v = r.vessels[static_cast<std::size_t>(i)];
    if (!AliveInFleet(r, v) || v.power <= 50 || v.orders == OrdersNone) continue;
    const bool inShipQuadrant = InShipQuadrant(r, v.row, v.col);
    if (v.row == v.targetRow && v.col == v.targetCol) {
      if (v.orders != MoveToQuadrant) continue;
      if (m.fleetWithdrawing != 0 && !inShipQuadrant) {
        if (GameRandBetween(0, 99) > 2 * level + 20) {
          v.active = 0;
          AddKrellans(r, v.row, v.col, -1);
        }
      } else {
        v.orders = OrdersNone;
      }
      continue;
    }
    const bool escorting = v.vesselClass == Destroyer && v.orders == Escort;
    const int chance = escorting ? 70 : 2 * (40 - level);
    if (GameRandBetween(0, 99) > chance) continue;

    CTrajectory path(v.row, v.col);
    path.SetEnd(v.targetRow, v.targetCol);
    TrajectoryPoint next = path.PositionAt(1);
    if (GameRandBetween(0, 99) >= 66) {
      const TrajectoryPoint turned =
          TurnedStep(next.row - v.row, next.col - v.col, GameRandBetween(0, 1) == 0);
      const TrajectoryPoint there{v.row + turned.row, v.col + turned.col};
      if (there.row >= 1 && there.row <= 10 && there.col >= 1 && there.col <= 10) next = there;
    }
    if (!MayEnter(r, v, next, near)) {
      v.orders = OrdersNone;
      continue;
    }
    const int fromRow = v.row, fromCol = v.col;
    const bool arriving = InShipQuadrant(r, next.row, next.col);
    Crossing crossing = Crossing::Unseen;
    if (arriving)
      crossing = ArriveInShipQuadrant(bridge, v);
    else if (inShipQuadrant)
      crossing = LeaveShipQuadrant(bridge, v, next);
    if (crossing == Crossing::Destroyed) {
      // A vessel a mine destroyed did not move.
      v.power = -1;
      v.active = 0;
      AddKrellans(r, fromRow, fromCol, -1);
    } else if (crossing != Crossing::Stayed) {
      v.SetPosition(next.row, next.col);
      AddKrellans(r, fromRow, fromCol, -1);
      AddKrellans(r, next.row, next.col, 1);
      v.power -= kMoveCost;
    }
    CrossingAftermath(bridge, out, v, crossing, arriving);
  }
  CeaseAttackMessages(bridge);
}

void DistantStarbasesFireAndLayMines(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  const int level = std::max(1, r.level);
  for (int i = 0; i < r.starbaseCount && i < CRegion::kMaxStarbases; ++i) {
    CStarbase& b = r.starbases[static_cast<std::size_t>(i)];
    if (b.power <= 0 || b.underAttack != 0 || InShipQuadrant(r, b.row, b.col)) continue;
    std::vector<CKrellanVessel*> targets;
    ForVesselsIn(r, b.row, b.col, [&](CKrellanVessel& v) {
      if (!IsSupply(v) && v.power >= 50) targets.push_back(&v);
    });
    int destroyed = 0;
    for (int shot = 0; shot < 2 && !targets.empty() && b.power * 1000 / 15000 > 250; ++shot) {
      const std::size_t k =
          static_cast<std::size_t>(GameRandBetween(0, static_cast<int>(targets.size()) - 1));
      CKrellanVessel& v = *targets[k];
      b.power -= 50;
      v.power -= 50 + GameRandBetween(0, 349);
      if (v.power > 0) continue;
      v.power = -1;
      v.active = 0;
      targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(k));
      --m.killQuota;
      AddKrellans(r, b.row, b.col, -1);
      ++destroyed;
    }
    if (destroyed == 0) continue;
    bridge.ClearMessages();
    Headline(bridge,
             Format("** MESSAGE FROM STARBASE %d in Quadrant %d,%d:", b.number, b.row, b.col), 1,
             MsgColour::Grey, true);
    Headline(
        bridge,
        destroyed == 1 ? "We have destroyed an enemy ship!" : "We have destroyed two enemy ships!",
        2, MsgColour::Grey);
    RefreshStatus(bridge);
    bridge.Controls().PlaySoundEffect(sound::IncomingMessage);
    bridge.Controls().Pause(kMessagePauseMs);
  }
  static constexpr int kNeighbours[8][2] = {{0, -1}, {1, 1}, {-1, 1},  {1, 0},
                                            {-1, 0}, {0, 1}, {-1, -1}, {1, -1}};
  for (int i = 0; i < r.starbaseCount && i < CRegion::kMaxStarbases; ++i) {
    const CStarbase& b = r.starbases[static_cast<std::size_t>(i)];
    if (b.power <= 0) continue;
    if (GameRandBetween(0, 99) > 5 * level + 40) continue;
    const std::optional<TrajectoryPoint> at = FirstCell(r, b.row, b.col, Starbase, Starbase);
    if (!at) continue;
    const bool here = InShipQuadrant(r, b.row, b.col);
    const int start = GameRandBetween(0, 7);
    for (int tries = 0; tries < kMineNeighbourTries; ++tries) {
      const int* o = kNeighbours[(start + tries) % 8];
      const int row = at->row + o[0], col = at->col + o[1];
      if (row < 1 || row > 10 || col < 1 || col > 10) continue;
      if (r.RegionSectorAt(b.row, b.col, row, col) != Empty) continue;
      // Never on the ship, a vessel or the tow.
      if (here && r.SectorAt(row, col) != Empty) continue;
      r.SetRegionSector(b.row, b.col, row, col, Mine);
      if (here) r.SetSector(Mine, row, col);
      break;
    }
  }
  bridge.DrawSectorView(false, false);
}

void WorldStep(CBridge& bridge) {
  CMission& m = bridge.Mission();
  auto over = [&m] { return m.over != 0; };
  WithdrawalCheck(bridge);
  Reinforcements(bridge);
  SupplyShipsResupply(bridge);
  UpkeepAndRepair(bridge);
  AttackBasesElsewhere(bridge);
  if (over()) return;
  GiveOrders(bridge.Region());
  MoveBetweenQuadrants(bridge);
  if (over()) return;
  bridge.RescueCheck();
  DistantStarbasesFireAndLayMines(bridge);
  RefreshStatus(bridge);
}
