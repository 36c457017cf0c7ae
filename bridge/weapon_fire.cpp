#include "bridge/weapon_fire.h"

#include <utility>

#include "bridge/bridge.h"
#include "bridge/phasers.h"
#include "bridge/shields.h"

namespace {

struct WeaponFireHooks {
  std::function<void()> torpedoVolley;
};

}  // namespace

void SetTorpedoVolley(CBridge& bridge, std::function<void()> volley) {
  bridge.DialogueMemory().Get<WeaponFireHooks>().torpedoVolley = std::move(volley);
}

void WeaponFireSequence(CBridge& bridge, bool torpedoes) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  CBridge::EnemySteps& enemy = bridge.Enemy();
  auto ended = [&m] { return m.CheckMissionEnd() != 0; };

  // The enemy sees the order coming and fires first, and never misses it.
  bridge.ClearAnimations();
  if (enemy.enemyFire) enemy.enemyFire(false);
  if (ended()) return;
  if (enemy.enemyManoeuvres) enemy.enemyManoeuvres();
  if (ended()) return;

  if (torpedoes) {
    const WeaponFireHooks& hooks = bridge.DialogueMemory().Get<WeaponFireHooks>();
    if (hooks.torpedoVolley) hooks.torpedoVolley();
  } else {
    FirePhasers(bridge);
  }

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
  LowerShieldsByComputer(bridge);
  ended();
}
