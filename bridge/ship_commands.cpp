/*
 * Hands the bridge to every command module, so that each registers its own commands and dialogue
 * answers. It then makes a click in the message area go to the damage report's repair pick. The
 * pick handler keeps a reference to the bridge, so the bridge must outlive it.
 */
#include "bridge/ship_commands.h"

#include "bridge/bridge.h"
#include "bridge/damage_control.h"
#include "bridge/docking.h"
#include "bridge/mine_control.h"
#include "bridge/navigation.h"
#include "bridge/phasers.h"
#include "bridge/recon_probes.h"
#include "bridge/shields.h"
#include "bridge/shipboard_orders.h"
#include "bridge/target_calculator.h"
#include "bridge/torpedoes.h"
#include "bridge/tractor_beam.h"
#include "bridge/transporters.h"

void InstallShipCommands(CBridge& bridge) {
  // Each module is installed on the same bridge, one after another, before the message area
  // handler is set below.
  InstallNavigation(bridge);
  InstallShieldCommands(bridge);
  InstallDamageControl(bridge);
  InstallPhasers(bridge);
  InstallTorpedoes(bridge);
  InstallTargetCalculator(bridge);
  InstallTractorBeam(bridge);
  InstallMineControl(bridge);
  InstallTransporters(bridge);
  InstallReconProbes(bridge);
  InstallDocking(bridge);
  InstallShipboardOrders(bridge);
  // The damage report is picked from in the message area itself.
  bridge.MessageAreaPick() = [&bridge](int x, int y) { PickSystemForRepair(bridge, x, y); };
}
