/*
 * Fills the bridge's hooks with lambdas that forward to the opponents' functions. The enemy's
 * epilogue steps go into the bridge's EnemySteps, and the rest go into steps_. The region's
 * pre-command check passes steps_ to PreCommandChecks on each command.
 */
#include "opponents/opponents.h"

#include "bridge/bridge.h"
#include "opponents/enemy_vessels.h"
#include "opponents/fleet.h"
#include "opponents/intruders.h"
#include "opponents/shipboard_events.h"
#include "opponents/zaldrons.h"

void COpponents::Install() {
  CBridge* b = &bridge_;
  CBridge::EnemySteps& enemy = bridge_.Enemy();
  enemy.attackersRefresh = [b] { RefreshAttackers(*b); };
  enemy.enemyFire = [b](bool mayMiss) { EnemyFire(*b, mayMiss); };
  enemy.enemyManoeuvres = [b] { EnemyManoeuvres(*b); };
  enemy.starbaseFire = [b] { LocalStarbaseFire(*b); };
  enemy.worldStep = [b] { WorldStep(*b); };
  enemy.intruderCaught = [b] { IntruderCaught(*b); };
  steps_.zaldronSteps = [b] { ZaldronStep(*b); };
  steps_.intruderStep = [b] { IntruderStep(*b, false); };
  steps_.transporterPenetration = [b] { return BoardingCheck(*b); };
  steps_.shipboardEvent = [b](int event) { return ShipboardEvent(*b, event); };
  // The lambda captures this, so this object must outlive the region's use of the check.
  bridge_.Region().SetPreCommandCheck(
      [this](CRegion&, int command) { return PreCommandChecks(bridge_, steps_, command); });
}
