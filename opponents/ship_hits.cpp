/*
 * Plays an enemy hit on the ship and applies it. ShipHit records the time, draws a phaser's
 * explosion and writes the hit line. If HitDestroysShip judges the hit too large for the shields,
 * DestroyShip ends the mission; otherwise AbsorbHit splits the damage over the facing shields. A
 * penetrating hit spreads its overflow, stores the shields and hands over to DamageReport.
 * DamageReport knocks out a drawn system or reports structural damage only, then takes casualties
 * from the crew.
 */
#include "opponents/ship_hits.h"

#include "bridge/bridge.h"
#include "bridge/system_out.h"
#include "core/text_format.h"
#include "core/trajectory.h"
#include "media/sound_table.h"
#include "opponents/attack_messages.h"
#include "opponents/hit_rules.h"

namespace {

constexpr plat::Colour kEnemyBeam = plat::Rgb(255, 0, 0);
// The ship's own shields flash around the explosion.
constexpr int kShipShields = 0;
// Explosion frames are drawn this far apart; the hit is heard on the
// fourth.
constexpr int kFrameMs = 30;
constexpr int kHitSoundFrame = 4;
// Time to read what happened before the next report replaces it.
constexpr int kBeforeReportMs = 1500;
constexpr int kReportReadingMs = 3000;
constexpr int kDestructionMs = 1500;

// AnimationKindOf is a plain cast, so each ExplosionStyle must carry the value of the animation
// kind it names; the build fails if they drift apart.
static_assert(static_cast<int>(ExplosionStyle::Blast) == AnimationEntry::Explosion &&
              static_cast<int>(ExplosionStyle::OverPicture) ==
                  AnimationEntry::ExplosionOverPicture &&
              static_cast<int>(ExplosionStyle::Flash) == AnimationEntry::ShieldFlash);

void StoreShields(CMission& m, const ShieldStrengths& s) {
  for (std::size_t i = 0; i < s.size(); ++i) m.shields[i] = s[i];
}

ShieldStrengths ShieldsOf(const CMission& m) {
  return {m.shields[0], m.shields[1], m.shields[2], m.shields[3]};
}

// Both displays read the mission's shields, so these calls come after StoreShields.
void RefreshShieldsAndStatus(CBridge& bridge) {
  bridge.DrawShieldDisplay();
  bridge.DrawStatus();
}

// The explosion of an enemy phaser on the ship (or on the planet it
// orbits), with the beam from a visible attacker. The ship's hit has a
// sound of its own, so the frames are run here rather than by the sector
// view's own loop, which sounds a blast.
void ShowPhaserHit(CBridge& bridge, const EnemyShot& shot, int shipRow, int shipCol) {
  CRegion& r = bridge.Region();
  const CMission& m = r.mission;
  const int shipSector = AnimationSector(shipRow, shipCol);
  if (shot.attackerVisible)
    bridge.AddBeam(AnimationSector(shot.attackerRow, shot.attackerCol), shipSector, kEnemyBeam);
  // In orbit the explosion shows over the planet's icon; with no planet found in the ship's
  // quadrant it falls back to the ship's sprite for its direction.
  CDibImage* picture = nullptr;
  if (shot.orbit) {
    if (const CPlanet* p = r.FindPlanet(r.ShipQuadrantRow(), r.ShipQuadrantCol()))
      picture = bridge.Pictures().PlanetIcon(p->type, p->owner);
  }
  if (picture == nullptr)
    picture = bridge.Pictures().Sprite(SpriteFamily::Ship, m.DirectionIndex());
  bridge.AddEffect(AnimationKindOf(ExplosionStyle::OverPicture), shipSector, picture, kShipShields,
                   m.heading / 10);
  // DrawSectorView returns false once the effects end. The hit sound plays after the fourth frame
  // drawn, so an animation shorter than four frames plays none. No pause follows the last frame.
  int frame = 0;
  bool running = true;
  while (running) {
    running = bridge.DrawSectorView(false, true);
    if (++frame == kHitSoundFrame) bridge.Controls().PlaySoundEffect(sound::ShipHit);
    if (running) bridge.Controls().Pause(kFrameMs);
  }
}

void DestroyShip(CBridge& bridge, AttackMessages& out, bool torpedo) {
  CMission& m = bridge.Mission();
  // The shields are zeroed first, so the display shows them empty while the destruction message is
  // read.
  m.shields = {};
  RefreshShieldsAndStatus(bridge);
  bridge.Controls().Pause(kDestructionMs);
  bridge.ClearMessages();
  out.SetLine(AttackMessages::kFirstLine);
  out.Write(
      torpedo ? "Ship destroyed by photon torpedo!!!" : "Ship destroyed by massive phaser shot!!!",
      MsgColour::White);
  bridge.Controls().Pause(kDestructionMs);
  m.EndMission(Destroyed);
}

}  // namespace

int AnimationKindOf(ExplosionStyle style) { return static_cast<int>(style); }

void ShipHit(CBridge& bridge, AttackMessages& out, const EnemyShot& shot) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  m.lastEnemyHit = r.now;
  // Earlier animations are dropped so that only this hit's beam and explosion run in
  // ShowPhaserHit's loop.
  bridge.ClearAnimations();
  const int shipRow = SectorOf(m.row), shipCol = SectorOf(m.col);
  // A torpedo's flight ended in its own explosion.
  if (!shot.torpedo) ShowPhaserHit(bridge, shot, shipRow, shipCol);

  // For example, a visible Destroyer at sector 3,7 gives "120 unit hit on <ship> by Destroyer in
  // 3,7"; a hidden attacker is named as UNK.
  const std::string from =
      shot.attackerVisible ? Format("%d,%d", shot.attackerRow, shot.attackerCol) : "UNK";
  out.Write(Format("%d unit hit on %s by %s in %s", shot.damage, m.shipName.c_str(),
                   shot.attackerName.c_str(), from.c_str()),
            MsgColour::Grey);

  const FacingPair facing =
      FacingShields(m, BearingBetween(shipRow, shipCol, shot.attackerRow, shot.attackerCol));
  const ShieldStrengths before = ShieldsOf(m);
  const int sum = ShieldSum(before);
  // With OptHitsDontHurt the hit line still shows the full damage, but the shields absorb zero and
  // destruction and penetration are never tested.
  const bool hurts = !r.options.Active(OptHitsDontHurt);
  const int damage = hurts ? shot.damage : 0;
  if (hurts && HitDestroysShip(sum, damage)) {
    DestroyShip(bridge, out, shot.torpedo);
    return;
  }

  ShieldHitOutcome hit = AbsorbHit(before, facing, damage);
  if (hurts && hit.penetrated != 0) {
    // Like the destruction test, this is judged on the shields' sum before the hit.
    const bool overwhelming = HitOverwhelms(sum, damage);
    out.Next();
    out.Write(Format("** Shield %d penetrated ***", hit.penetrated), MsgColour::White);
    bridge.Controls().PlaySoundEffect(sound::ShieldPenetrated);
    SpreadOverflow(hit.shields, hit.penetrated, hit.overflow);
    StoreShields(m, hit.shields);
    // This draws the lowered shields before the damage report pauses; the refresh after the branch
    // draws them once more.
    RefreshShieldsAndStatus(bridge);
    DamageReport(bridge, out, hit.penetrated, damage, overwhelming);
  } else {
    StoreShields(m, hit.shields);
  }
  RefreshShieldsAndStatus(bridge);
}

void DamageReport(CBridge& bridge, AttackMessages& out, int penetratedShield, int damage,
                  bool overwhelming) {
  CMission& m = bridge.Mission();
  bridge.Controls().Pause(kBeforeReportMs);
  bridge.ClearMessages();
  out.SetLine(AttackMessages::kFirstLine);

  // Recovery is drawn first. Structural damage replaces it with kStructuralRecoveryTime, and the
  // casualties are then drawn from whichever value stands.
  int recovery = DrawRecoveryTime(overwhelming);
  // The system is drawn whatever the hit's strength; a weak one then
  // reaches none of them.
  int system = DrawHitSystem(m.damage, penetratedShield);
  if (!HitReachesSystems(damage)) system = -1;

  out.Say("*** Report from Damage Control:", MsgColour::Grey);
  if (system >= 0) {
    // SystemOut writes from the current line, and the line it returns becomes the next one, so the
    // casualty count follows its report.
    out.SetLine(SystemOut(bridge, system, recovery, out.Line(), false));
  } else {
    bridge.Controls().PlaySoundEffect(sound::StructuralDamage);
    out.Say("Only structural damage - no critical systems affected", MsgColour::Pink);
    recovery = kStructuralRecoveryTime;
  }
  const int casualties = DrawCasualties(recovery, overwhelming, m.crew);
  // The count is subtracted exactly as DrawCasualties returns it.
  m.crew -= casualties;
  out.Say(Format("Number of casualties: %d", casualties), MsgColour::Red);

  bridge.DrawStatus();
  bridge.Controls().Pause(kReportReadingMs);
  bridge.ClearMessages();
}
