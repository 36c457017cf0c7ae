/*
 * Runs the turn that a phaser or torpedo order sets off, and holds helpers that both weapons
 * share. WeaponFireSequence goes through enemy fire, enemy manoeuvres, the ship's own fire, a
 * redraw and long-range scan, starbase fire, the world step, the clock, and finally the readouts
 * and the shields. It checks for the end of the mission between the stages. The helpers clear both
 * weapons' pending orders, find the contact in a sector and retire a destroyed contact.
 */
#include "bridge/weapon_fire.h"

#include "bridge/bridge.h"
#include "bridge/info_panels.h"
#include "bridge/phasers.h"
#include "bridge/shields.h"
#include "bridge/torpedoes.h"

void ForgetWeaponOrders(CBridge& bridge) {
  ForgetPhaserOrder(bridge);
  ForgetTorpedoOrder(bridge);
}

CContact* VesselAt(CRegion& region, int row, int col) {
  // The region is ours to change, so the contact may be too.
  return const_cast<CContact*>(ContactAt(region, row, col));
}

void RemoveDestroyedVessel(CRegion& region, CContact& contact, int row, int col) {
  region.UncoverSector(row, col);
  contact.SetPower(-1);
  // A contact with no linked vessel record only has its own power and active flag reset.
  if (contact.vessel != nullptr) {
    contact.vessel->SetPower(-1);
    contact.vessel->SetActive(0);
  }
  contact.power = -1;
  contact.SetActive(0);
}

void WeaponFireSequence(CBridge& bridge, bool torpedoes) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  CBridge::EnemySteps& enemy = bridge.Enemy();
  // Any nonzero result from CheckMissionEnd stops the sequence at the next check, so no later
  // stage runs on a finished mission.
  auto ended = [&m] { return m.CheckMissionEnd() != 0; };

  // The enemy sees the order coming and fires first, and never misses it.
  bridge.ClearAnimations();
  if (enemy.enemyFire) enemy.enemyFire(false);
  if (ended()) return;
  if (enemy.enemyManoeuvres) enemy.enemyManoeuvres();
  if (ended()) return;

  if (torpedoes)
    FireTorpedoes(bridge);
  else
    FirePhasers(bridge);

  bridge.DrawSectorView(false, false);
  r.LongRangeScan(true);
  bridge.DrawLongRangeMap();
  if (ended()) return;

  if (enemy.starbaseFire) enemy.starbaseFire();
  bridge.RescueCheck();
  if (ended()) return;

  bridge.RescueCheck();
  if (enemy.worldStep) enemy.worldStep();

  bridge.TimeStep(-1);
  if (ended()) return;

  bridge.DrawLongRangeMap();
  bridge.DrawReadouts();
  bridge.DrawConditionLamp();
  bridge.DrawAlertLamps();
  bridge.DrawStardate();
  // Reached only when no check has ended the mission; the computer lowers the shields after every
  // readout is redrawn.
  LowerShieldsByComputer(bridge);
  ended();
}
