#include "opponents/zaldrons.h"

#include "bridge/bridge.h"
#include "bridge/shields.h"
#include "core/game_random.h"
#include "core/text_format.h"
#include "media/sound_table.h"
#include "platform/surface.h"

namespace {

// The Zaldron's banners are the only blue ones of the console; the
// console's own blue is a shade lighter.
constexpr plat::Colour kZaldronBlue = plat::Rgb(0, 0, 255);
constexpr int kCentred = -1;
constexpr int kBannerLine = 0;

// The cloak costs power while it hides the Zaldron, down to the point where
// it no longer does (CContact::IsSeen: below 100).
constexpr int kCloakFloor = 100;
constexpr int kCloakDrain = 50;
constexpr int kCloakReportMs = 3000;

// A Zaldron this weak stays to the end; a stronger one leaves with a chance
// of 3 L in 100 per tick at mission level L.
constexpr int kLeaveMinimumPower = 50;
constexpr int kLeavePerLevel = 3;
constexpr int kPercent = 100;

// Arrival: every mine in the quadrant cuts the chance by 5 in 100 (twenty
// keep it out for good), and each mission level adds 5 in 100, from 1 in
// 100 at level 1.
constexpr int kMineDeterrence = 5;
constexpr int kArrivalPerLevel = 5;

constexpr int kEventPauseMs = 1000;

// The shimmer of a cloaked Zaldron: 3 chances in 10 per tick, six flickers.
constexpr int kShimmerRange = 10;
constexpr int kShimmerChance = 3;
constexpr int kShimmerFlickers = 6;
constexpr int kShimmerPauseMs = 20;

void ShowBanner(CBridge& bridge, const char* text) {
  bridge.ShowMessage(text, kCentred, kBannerLine, kZaldronBlue, true);
}

// The Zaldron among the quadrant's contacts; one in tow is not one of them.
CContact* ZaldronContact(CRegion& r) {
  for (CContact& c : r.contacts)
    if (c.active != 0 && c.IsZaldron()) return &c;
  return nullptr;
}

int MinesInQuadrant(const CRegion& r) {
  int mines = 0;
  for (int row = 1; row <= 10; ++row)
    for (int col = 1; col <= 10; ++col) mines += r.SectorAt(row, col) == Mine;
  return mines;
}

void DrainCloak(CBridge& bridge, CContact& z) {
  if (z.IsSeen() || z.GetPower() <= kCloakFloor) return;
  z.SetPower(z.GetPower() - kCloakDrain);
  if (!z.IsSeen()) return;
  bridge.ClearMessages();
  ShowBanner(bridge, "The Zaldron's cloak has worn off");
  bridge.ShowMessage("** Message From Science Officer:", 0, 3, MsgColour::Grey);
  bridge.ShowMessage(Format("** The Zaldrons cloak has worn off in sector %d,%d", z.row, z.col), 0,
                     4, MsgColour::Grey);
  bridge.DrawSectorView(false, false);
  bridge.Controls().Pause(kCloakReportMs);
}

void MayLeave(CBridge& bridge, CContact& z) {
  CRegion& r = bridge.Region();
  if (z.GetPower() < kLeaveMinimumPower) return;
  if (GameRandBetween(0, kPercent - 1) >= kLeavePerLevel * r.level) return;
  ShowBanner(bridge, "*** ZALDRON HAS LEFT QUADRANT ***");
  r.UncoverSector(z.row, z.col);
  // No fleet vessel stands behind it: releasing the contact is all.
  z.SetPower(-1);
  z.SetActive(0);
  bridge.DrawSectorView(false, false);
  bridge.DrawStatus();
  LowerShieldsByComputer(bridge);  // stands down only with the switch on
  bridge.DrawShieldDisplay();
  bridge.Controls().Pause(kEventPauseMs);
}

// While the fleet withdraws, a Zaldron only comes where the Krellans still
// are: a quadrant with anything in its code, or a Krellan planet.
bool QuadrantDrawsZaldrons(const CRegion& r) {
  if (r.mission.fleetWithdrawing == 0) return true;
  const int qr = r.ShipQuadrantRow(), qc = r.ShipQuadrantCol();
  if (r.QuadrantCodeAt(qr, qc) > 0) return true;
  const CPlanet* p = r.FindPlanet(qr, qc);
  return p != nullptr && p->owner == KrellanOwner;
}

void MayArrive(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  // Both numbers are drawn at every tick without a Zaldron, whatever else
  // keeps it away, so that the draws that follow do not depend on it.
  const int mineDraw = GameRandBetween(0, kPercent - 1);
  const int levelDraw = GameRandBetween(0, kPercent - 1);
  if (!QuadrantDrawsZaldrons(r)) return;
  if (mineDraw <= kMineDeterrence * MinesInQuadrant(r)) return;
  if (levelDraw > kArrivalPerLevel * r.level - kArrivalPerLevel) return;
  if (r.options.Active(OptNoZaldrons)) return;
  // A Zaldron in tow needs no test of its own here: it counts as present
  // (FindZaldron), so this is never reached while one is in tow.
  if (r.PlaceZaldron() == nullptr) return;  // the quadrant's slots are full
  ShowBanner(bridge, "*** WARNING: ZALDRON DETECTED ***");
  bridge.DrawSectorView(false, false);
  // The alert lamps are the status panel's alert: they light the Zaldron's.
  bridge.DrawStatus();
  bridge.Controls().PlaySoundEffect(sound::ZaldronDetected);
  if (m.autoAlert != 0 && m.Condition() != CMission::kConditionDocked)
    RaiseShieldsByComputer(bridge);
  bridge.DrawShieldDisplay();
  bridge.Controls().Pause(kEventPauseMs);
}

// One frame of the shimmer: the view with the Zaldron's cell left black.
void DrawWithoutCell(CBridge& bridge, int row, int col) {
  bridge.shimmerRow = row;
  bridge.shimmerCol = col;
  bridge.DrawSectorView(false, false);
  bridge.shimmerRow = bridge.shimmerCol = -1;
}

void MayShimmer(CBridge& bridge) {
  const CContact* z = ZaldronContact(bridge.Region());
  if (z == nullptr || z->IsSeen()) return;
  if (GameRandBetween(0, kShimmerRange - 1) >= kShimmerChance) return;
  for (int i = 0; i < kShimmerFlickers; ++i) {
    DrawWithoutCell(bridge, z->row, z->col);
    bridge.Controls().Pause(kShimmerPauseMs);
    bridge.DrawSectorView(false, false);
    bridge.Controls().Pause(kShimmerPauseMs);
  }
}

}  // namespace

void ZaldronStep(CBridge& bridge) {
  CRegion& r = bridge.Region();
  if (r.FindZaldron() != nullptr) {
    // A Zaldron in tow neither wears its cloak nor leaves.
    if (CContact* z = ZaldronContact(r)) {
      DrainCloak(bridge, *z);
      MayLeave(bridge, *z);
    }
  } else {
    MayArrive(bridge);
  }
  MayShimmer(bridge);
}
