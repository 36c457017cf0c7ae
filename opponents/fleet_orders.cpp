/*
 * Decides, once per world step, what each Krellan vessel of the region sets out to do, writing
 * only its orders, its target quadrant and whom it escorts. GiveOrders walks the vessels in index
 * order: it first drops orders whose object is gone, then hands each class to its own chooser.
 * Because every vessel's new orders are written back at once, the census in VesselsTargeting and
 * StarbasesTargeted already counts them for the vessels that follow in the same pass. The only
 * state shared is the region itself and the game's random generator, whose draws come in vessel
 * order.
 */
#include "opponents/fleet_orders.h"

#include <cstdlib>

#include "core/game_random.h"
#include "core/region.h"

namespace {

constexpr int kCrowdedQuadrant = 7;  // Krellans a quadrant may already hold
// After this many refused draws Wander gives up and the vessel keeps whatever orders it had.
constexpr int kWanderTries = 10;
constexpr int kMaxStarbaseAttackers = 9;
constexpr int kMaxColonyAttackers = 6;
constexpr int kMaxEscorts = 3;
// In GiveOrders a vessel at or below this power has its orders cleared on every step and is given
// no new ones.
constexpr int kWeakVessel = 50;

// The wander directions and the cumulative bounds of their chances on a
// draw of 0 to 99.
constexpr int kWanderBounds[8] = {6, 12, 18, 24, 30, 36, 59, 82};
// The ninth entry is reached only when the draw exceeds the last bound (83 to 99, 17 draws of
// 100), and it orders the vessel to its own quadrant. Draws 0 to 6 give the first step, and each
// later bound adds 6 draws until the two row-plus steps, which take 23 each.
constexpr int kWanderSteps[9][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1},
                                    {1, -1},  {1, 0},  {1, 1},  {0, 0}};

bool AtQuadrant(const CKrellanVessel& v, int qr, int qc) { return v.row == qr && v.col == qc; }

bool Known(const CRegion& r, int qr, int qc) {
  return r.KrellanChartAt(qr, qc) != chart_entry::kUnknown;
}

bool IsSupply(const CKrellanVessel& v) { return v.vesselClass == SupplyShip; }
bool IsDestroyer(const CKrellanVessel& v) { return v.vesselClass == Destroyer; }
bool IsBattlecruiser(const CKrellanVessel& v) { return v.vesselClass == Battlecruiser; }

bool PlanetOpen(const CPlanet& p) { return p.owner != KrellanOwner && p.type != Gaseous; }

void Order(CKrellanVessel& v, int orders, int qr, int qc) {
  v.orders = orders;
  v.targetRow = qr;
  v.targetCol = qc;
}

void EscortVessel(CKrellanVessel& v, const CKrellanVessel& escorted) {
  v.orders = Escort;
  v.escortOf = escorted.index;
  v.targetRow = escorted.row;
  v.targetCol = escorted.col;
}

CKrellanVessel* Escorted(CRegion& r, const CKrellanVessel& v) {
  // Guards both the region's live count and the array size, so a stale or negative index yields
  // null rather than a read past the vessels.
  if (v.escortOf < 0 || v.escortOf >= r.vesselCount || v.escortOf >= CRegion::kMaxVessels)
    return nullptr;
  return &r.vessels[static_cast<std::size_t>(v.escortOf)];
}

int StarbasesTargeted(const CRegion& r) {
  int n = 0;
  for (int i = 0; i < r.starbaseCount && i < CRegion::kMaxStarbases; ++i) {
    const CStarbase& b = r.starbases[static_cast<std::size_t>(i)];
    // A starbase already fallen is no one's target any more, whatever
    // orders elsewhere still name it until their turn comes.
    if (b.power > 0 && VesselsTargeting(r, AttackStarbase, b.row, b.col) > 0) ++n;
  }
  return n;
}

}  // namespace

bool InFleet(const CRegion& r, const CKrellanVessel& v) {
  return v.active == 1 && r.mission.towed.vessel != &v;
}

bool AliveInFleet(const CRegion& r, const CKrellanVessel& v) {
  return InFleet(r, v) && v.power > 0;
}

bool KrellansNear(const CRegion& r) {
  const int qr = r.ShipQuadrantRow(), qc = r.ShipQuadrantCol();
  auto near = [&](int row, int col) { return std::abs(row - qr) <= 1 && std::abs(col - qc) <= 1; };
  for (int i = 0; i < r.vesselCount && i < CRegion::kMaxVessels; ++i) {
    const CKrellanVessel& v = r.vessels[static_cast<std::size_t>(i)];
    if (AliveInFleet(r, v) && near(v.row, v.col)) return true;
  }
  for (int i = 0; i < r.planetCount && i < CRegion::kMaxPlanets; ++i) {
    const CPlanet& p = r.planets[static_cast<std::size_t>(i)];
    if (p.owner == KrellanOwner && near(p.row, p.col)) return true;
  }
  return false;
}

int VesselsTargeting(const CRegion& r, int orders, int qr, int qc) {
  int n = 0;
  for (int i = 0; i < r.vesselCount && i < CRegion::kMaxVessels; ++i) {
    const CKrellanVessel& v = r.vessels[static_cast<std::size_t>(i)];
    if (AliveInFleet(r, v) && v.orders == orders && v.targetRow == qr && v.targetCol == qc) ++n;
  }
  return n;
}

bool StarbaseOpenToAttack(const CRegion& r, int qr, int qc) {
  // The number of starbases that may be under attack at once grows with the level. For example,
  // level 2 gives (3)/2 = 1, level 3 and 4 give 2, and level 5 gives 3.
  const int allowed = r.level <= 1 ? 0 : (r.level + 1) / 2;
  const int targeted = StarbasesTargeted(r);
  if (targeted < allowed) return true;
  // At the limit, only starbases already under attack stay open, so more vessels may join an
  // existing siege but no new one begins. At level 3 with two starbases targeted, only those two
  // qualify.
  if (targeted == allowed) return VesselsTargeting(r, AttackStarbase, qr, qc) > 0;
  return false;
}

int QuadrantDistance(int fromRow, int fromCol, int toRow, int toCol) {
  CTrajectory path(fromRow, fromCol);
  path.SetEnd(toRow, toCol);
  return path.Distance();
}

void Wander(CRegion& r, CKrellanVessel& v) {
  for (int tries = 0; tries < kWanderTries; ++tries) {
    const int draw = GameRandBetween(0, 99);
    int k = 0;
    while (k < 8 && draw > kWanderBounds[k]) ++k;
    const int row = v.row + kWanderSteps[k][0], col = v.col + kWanderSteps[k][1];
    if (row < 1 || row > 10 || col < 1 || col > 10) continue;
    // The crowding test reads the Krellan chart of the destination, so a quadrant holding more
    // than seven Krellans is refused and another draw is made.
    if (quadrant_code::Krellans(r.KrellanChartAt(row, col)) > kCrowdedQuadrant) continue;
    Order(v, MoveToQuadrant, row, col);
    return;
  }
}

bool DestroyerTarget(CRegion& r, CKrellanVessel& v) {
  auto within = [&](int qr, int qc) {
    return std::abs(qr - v.row) <= 1 && std::abs(qc - v.col) <= 1 && Known(r, qr, qc);
  };
  int best = -1, orders = OrdersNone, row = 0, col = 0;
  auto consider = [&](int qr, int qc, int order) {
    const int d = QuadrantDistance(v.row, v.col, qr, qc);
    // The comparison is strict, so on equal distance the earlier candidate wins. Starbases are
    // scanned before planets, so a starbase wins a tie with a planet.
    if (best < 0 || d < best) {
      best = d;
      orders = order;
      row = qr;
      col = qc;
    }
  };
  for (int i = 0; i < r.starbaseCount && i < CRegion::kMaxStarbases; ++i) {
    const CStarbase& b = r.starbases[static_cast<std::size_t>(i)];
    if (b.power > 0 && StarbaseOpenToAttack(r, b.row, b.col) && within(b.row, b.col) &&
        VesselsTargeting(r, AttackStarbase, b.row, b.col) <= kMaxStarbaseAttackers)
      consider(b.row, b.col, AttackStarbase);
  }
  for (int i = 0; i < r.planetCount && i < CRegion::kMaxPlanets; ++i) {
    const CPlanet& p = r.planets[static_cast<std::size_t>(i)];
    if (PlanetOpen(p) && within(p.row, p.col) &&
        VesselsTargeting(r, AttackColony, p.row, p.col) <= kMaxColonyAttackers)
      consider(p.row, p.col, AttackColony);
  }
  if (best < 0) return false;
  Order(v, orders, row, col);
  return true;
}

void ChooseBattlecruiserTarget(CRegion& r, CKrellanVessel& v) {
  // Low on power or torpedoes beside a supply ship: it waits to be served.
  if (v.torpedoes < 8 || v.power < 1200) {
    for (int i = 0; i < r.vesselCount && i < CRegion::kMaxVessels; ++i) {
      const CKrellanVessel& s = r.vessels[static_cast<std::size_t>(i)];
      // Returning here leaves the orders at none, so the battlecruiser stays beside the supply
      // ship that ChooseWhomToSupply may send to it, and chooses again on a later step.
      if (AliveInFleet(r, s) && IsSupply(s) && AtQuadrant(s, v.row, v.col)) return;
    }
  }
  auto otherBattlecruiserTargets = [&](int qr, int qc) {
    for (int i = 0; i < r.vesselCount && i < CRegion::kMaxVessels; ++i) {
      const CKrellanVessel& o = r.vessels[static_cast<std::size_t>(i)];
      // Any orders pointing at the quadrant count, not only attacks, so a quadrant another
      // battlecruiser is hunting or moving to is also passed over.
      if (&o != &v && AliveInFleet(r, o) && IsBattlecruiser(o) && o.orders != OrdersNone &&
          o.targetRow == qr && o.targetCol == qc)
        return true;
    }
    return false;
  };
  int best = -1, row = 0, col = 0;
  for (int i = 0; i < r.starbaseCount && i < CRegion::kMaxStarbases; ++i) {
    const CStarbase& b = r.starbases[static_cast<std::size_t>(i)];
    if (b.power <= 0 || !Known(r, b.row, b.col) || !StarbaseOpenToAttack(r, b.row, b.col) ||
        otherBattlecruiserTargets(b.row, b.col))
      continue;
    const int d = QuadrantDistance(v.row, v.col, b.row, b.col);
    if (best < 0 || d < best) {
      best = d;
      row = b.row;
      col = b.col;
    }
  }
  // Planets are considered only when no starbase qualified, however much nearer a planet lies.
  if (best >= 0) {
    Order(v, AttackStarbase, row, col);
    return;
  }
  for (int i = 0; i < r.planetCount && i < CRegion::kMaxPlanets; ++i) {
    const CPlanet& p = r.planets[static_cast<std::size_t>(i)];
    if (p.owner == KrellanOwner || !Known(r, p.row, p.col) ||
        otherBattlecruiserTargets(p.row, p.col))
      continue;
    const int d = QuadrantDistance(v.row, v.col, p.row, p.col);
    if (best < 0 || d < best) {
      best = d;
      row = p.row;
      col = p.col;
    }
  }
  if (best >= 0) {
    Order(v, AttackColony, row, col);
    return;
  }
  if (KrellansNear(r)) {
    Order(v, HuntShip, r.ShipQuadrantRow(), r.ShipQuadrantCol());
    return;
  }
  Wander(r, v);
}

void GatherEscorts(CRegion& r, CKrellanVessel& v) {
  int escorts = 0;
  for (int i = 0; i < r.vesselCount && i < CRegion::kMaxVessels; ++i) {
    const CKrellanVessel& d = r.vessels[static_cast<std::size_t>(i)];
    if (AliveInFleet(r, d) && IsDestroyer(d) && d.orders == Escort && d.escortOf == v.index)
      ++escorts;
  }
  // The count is checked once, before any destroyer is added. Every qualifying destroyer in the
  // quadrant then joins, so the escort can grow past the limit in a single call.
  if (escorts > kMaxEscorts) return;
  for (int i = 0; i < r.vesselCount && i < CRegion::kMaxVessels; ++i) {
    CKrellanVessel& d = r.vessels[static_cast<std::size_t>(i)];
    if (AliveInFleet(r, d) && IsDestroyer(d) && AtQuadrant(d, v.row, v.col) && d.torpedoes > 0 &&
        d.orders != Escort)
      EscortVessel(d, v);
  }
}

void SeekSupplyShip(CRegion& r, CKrellanVessel& v) {
  const CKrellanVessel* best = nullptr;
  int bestDistance = 0;
  for (int i = 0; i < r.vesselCount && i < CRegion::kMaxVessels; ++i) {
    const CKrellanVessel& s = r.vessels[static_cast<std::size_t>(i)];
    if (!AliveInFleet(r, s) || !IsSupply(s)) continue;
    const int d = QuadrantDistance(v.row, v.col, s.row, s.col);
    if (best == nullptr || d < bestDistance) {
      best = &s;
      bestDistance = d;
    }
  }
  // With no supply ship alive the vessel keeps its current orders.
  if (best != nullptr) EscortVessel(v, *best);
}

void ChooseWhomToSupply(CRegion& r, CKrellanVessel& v) {
  auto eligible = [&](const CKrellanVessel& c) {
    if (!AliveInFleet(r, c)) return false;
    // Vessels in the ship's quadrant are never served there.
    if (AtQuadrant(c, r.ShipQuadrantRow(), r.ShipQuadrantCol())) return false;
    for (int i = 0; i < r.vesselCount && i < CRegion::kMaxVessels; ++i) {
      const CKrellanVessel& s = r.vessels[static_cast<std::size_t>(i)];
      // This test means no vessel gets two supply ships at once.
      if (AliveInFleet(r, s) && IsSupply(s) && s.orders == Escort && s.escortOf == c.index)
        return false;
    }
    return true;
  };
  const CKrellanVessel* chosen = nullptr;
  for (int i = 0; i < r.vesselCount && i < CRegion::kMaxVessels; ++i) {
    const CKrellanVessel& c = r.vessels[static_cast<std::size_t>(i)];
    // Battlecruisers in need are ranked by lowest power, then fewest torpedoes, and distance is
    // ignored. Destroyers are looked at only when no battlecruiser needs serving, and then the
    // nearest one wins.
    if (!IsBattlecruiser(c) || !eligible(c) || (c.power > 3000 && c.torpedoes > 10)) continue;
    if (chosen == nullptr || c.power < chosen->power ||
        (c.power == chosen->power && c.torpedoes < chosen->torpedoes))
      chosen = &c;
  }
  if (chosen == nullptr) {
    int best = 0;
    for (int i = 0; i < r.vesselCount && i < CRegion::kMaxVessels; ++i) {
      const CKrellanVessel& c = r.vessels[static_cast<std::size_t>(i)];
      if (!IsDestroyer(c) || !eligible(c) || (c.power >= 100 && c.torpedoes > 0)) continue;
      const int d = QuadrantDistance(v.row, v.col, c.row, c.col);
      if (chosen == nullptr || d < best) {
        chosen = &c;
        best = d;
      }
    }
  }
  if (chosen != nullptr) {
    EscortVessel(v, *chosen);
    return;
  }
  Wander(r, v);
}

void GiveOrders(CRegion& r) {
  // KrellansNear is read once before the loop, so the hunt decision below uses the fleet as it
  // stood at the start of the pass.
  const bool near = KrellansNear(r);
  const int shipRow = r.ShipQuadrantRow(), shipCol = r.ShipQuadrantCol();
  const int level = std::max(1, r.level);
  for (int i = 0; i < r.vesselCount && i < CRegion::kMaxVessels; ++i) {
    CKrellanVessel& v = r.vessels[static_cast<std::size_t>(i)];
    if (!AliveInFleet(r, v)) continue;
    if (v.power <= kWeakVessel) {
      v.orders = OrdersNone;
      continue;
    }
    // Orders whose object is gone are dropped.
    if (v.orders == Escort) {
      const CKrellanVessel* e = Escorted(r, v);
      if (e == nullptr || !AliveInFleet(r, *e)) {
        v.orders = OrdersNone;
        // A vessel whose orders are dropped here gets no new ones until the next world step.
        continue;
      }
    } else if (v.orders == AttackStarbase) {
      const CStarbase* b = r.FindStarbase(v.targetRow, v.targetCol);
      if (b == nullptr || b->power <= 0) {
        v.orders = OrdersNone;
        continue;
      }
    } else if (v.orders == AttackColony) {
      const CPlanet* p = r.FindPlanet(v.targetRow, v.targetCol);
      if (p == nullptr || !PlanetOpen(*p)) {
        v.orders = OrdersNone;
        continue;
      }
    }
    if (AtQuadrant(v, shipRow, shipCol)) {
      const bool fights = (IsBattlecruiser(v) && v.torpedoes > 0 && v.power >= 1000) ||
                          (IsDestroyer(v) && v.torpedoes > 0);
      if (fights) continue;
      // A vessel that cannot fight wanders away with a chance of (4 × level + 51) in 100. For
      // example, at level 1 the draw must be 54 or less, 55 in 100, and from level 13 on it always
      // leaves.
      if (GameRandBetween(0, 99) > 4 * level + 50) continue;
      Wander(r, v);
      continue;
    }
    if (r.mission.fleetWithdrawing != 0) {
      // Only vessels with no orders are sent off, each toward row 1 at a randomly drawn column.
      // Vessels that already have orders keep them.
      if (v.orders == OrdersNone) Order(v, MoveToQuadrant, 1, GameRandBetween(1, 10));
      continue;
    }
    if (IsSupply(v)) {
      if (v.orders == Escort) {
        // Escort orders were checked above and dropped when the escorted vessel is gone, so this
        // pointer is not null here.
        const CKrellanVessel& e = *Escorted(r, v);
        const bool served = (IsDestroyer(e) && e.power > 400 && e.torpedoes > 6) ||
                            (IsBattlecruiser(e) && e.power > 3000 && e.torpedoes > 10);
        // Once the escorted vessel is above the serving thresholds, the supply ship is freed and
        // chooses again on the next step. Until then it keeps retargeting to wherever that vessel
        // now is.
        if (served) {
          v.orders = OrdersNone;
        } else {
          v.targetRow = e.row;
          v.targetCol = e.col;
        }
      } else if (v.orders == OrdersNone) {
        ChooseWhomToSupply(r, v);
      }
      continue;
    }
    if (IsBattlecruiser(v)) {
      if (v.orders == OrdersNone) {
        ChooseBattlecruiserTarget(r, v);
        // Runs even when the chooser left the orders unchanged or issued no target, gathering
        // destroyers in the battlecruiser's quadrant.
        GatherEscorts(r, v);
      } else if (v.orders == HuntShip) {
        if (near)
          Order(v, HuntShip, shipRow, shipCol);
        else
          v.orders = OrdersNone;
      }
      continue;
    }
    if (IsDestroyer(v)) {
      if (v.orders == OrdersNone) {
        if (v.torpedoes > 0) {
          if (!DestroyerTarget(r, v)) Wander(r, v);
        } else {
          SeekSupplyShip(r, v);
        }
      } else if ((v.orders == AttackStarbase || v.orders == AttackColony) && v.torpedoes == 0) {
        v.orders = OrdersNone;
        SeekSupplyShip(r, v);
      } else if (v.orders == Escort) {
        const CKrellanVessel& e = *Escorted(r, v);
        // A destroyer escorting a supply ship stops once it holds six torpedoes. Otherwise it
        // follows the escorted vessel, but with no torpedoes left its orders are cleared, so on
        // the next step SeekSupplyShip sends it to the nearest supply ship.
        if (IsSupply(e) && v.torpedoes >= 6) {
          v.orders = OrdersNone;
        } else {
          v.targetRow = e.row;
          v.targetCol = e.col;
          if (v.torpedoes == 0) v.orders = OrdersNone;
        }
      }
    }
  }
}
