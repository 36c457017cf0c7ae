/*
 * Holds the bridge's button and pad route tables and checks them at compile time. kButtonRoutes
 * maps a family and CommandState to a handler taking a button index; kPadRoutes maps a family and
 * EntryStep to one taking the typed value. A family's installer calls InstallDialogueRoutes with
 * its own family, which registers just those rows through CBridge::OnButton and OnPadEnter,
 * wrapping each function pointer in a lambda that supplies the bridge.
 */
#include "bridge/dialogue_routes.h"

#include <cstddef>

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

namespace {

using enum CommandFamily;

// A state must be unique across the whole table, not only within its family; the Console rows are
// CBridge static members with the same signature.
constexpr ButtonRoute kButtonRoutes[] = {
    {Console, CommandState::StopMission, &CBridge::AnswerStopMission},
    {Console, CommandState::SoundSwitch, &CBridge::AnswerSoundSwitch},
    {Navigation, CommandState::Hyperspace, &AnswerHyperspace},
    {Shields, CommandState::Shields, &AnswerShieldOption},
    {Shields, CommandState::TowWarning, &AnswerTowWarning},
    {Shields, CommandState::ShieldBypass, &AnswerShieldBypass},
    {DamageControl, CommandState::DamageReport, &AnswerRepairDone},
    {Phasers, CommandState::Phasers, &AnswerPhaserButton},
    {Torpedoes, CommandState::Torpedoes, &AnswerTorpedoMode},
    {TargetCalculator, CommandState::TargetCalculator, &AnswerTransfer},
    {TractorBeam, CommandState::TractorBeam, &AnswerTractorBeam},
    {MineControl, CommandState::MineControl, &AnswerMineRetrieval},
    {Transporters, CommandState::Reboard, &AnswerReboard},
    {ReconProbes, CommandState::ReconProbes, &AnswerProbeButton},
    {Docking, CommandState::DockBeforeNavigation, &AnswerDockOrOrbit},
    {Docking, CommandState::DockAfterMove, &AnswerAfterMoveDocking},
    {ShipboardOrders, CommandState::AutoAlertSwitch, &AnswerAutoAlert},
    {ShipboardOrders, CommandState::Security, &AnswerSecurity},
    {ShipboardOrders, CommandState::SelfDestruct, &AnswerSelfDestruct},
};

// Pad handlers receive the number typed on the pad; steps follow the same uniqueness rule.
constexpr PadRoute kPadRoutes[] = {
    {Navigation, EntryStep::CFactor, &AnswerCFactor},
    {Shields, EntryStep::ShieldTotal, &AnswerShieldTotal},
    {Shields, EntryStep::ShieldIndividual, &AnswerShieldFigure},
    {DamageControl, EntryStep::RepairAmount, &AnswerRepairAmount},
    {Phasers, EntryStep::PhaserPower, &AnswerPhaserPower},
    {Phasers, EntryStep::PhaserTargetCount, &AnswerPhaserTargetCount},
    {Phasers, EntryStep::PhaserTargetPower, &AnswerPhaserTargetPower},
    {Torpedoes, EntryStep::AutoTorpedoCount, &AnswerAutoTorpedoCount},
    {Torpedoes, EntryStep::ManualTorpedoCount, &AnswerManualTorpedoCount},
    {MineControl, EntryStep::MinesToLay, &AnswerMinesToLay},
    {MineControl, EntryStep::MineShuttles, &AnswerMinesToRetrieve},
    {ReconProbes, EntryStep::ProbePower, &AnswerProbePower},
    {ShipboardOrders, EntryStep::SecurityDeck, &AnswerSecurityDeck},
};

// No state may have two handlers, and none goes to "no dialogue". (Every
// entry names its handler; a function's address is not compared here, since
// the sanitizer builds cannot fold that comparison at compile time.)
template <class Route, std::size_t N, class Key>
constexpr bool KeysDistinctAndSet(const Route (&routes)[N], Key Route::*key) {
  // Each key is checked against zero and then against every later key; for the 19 button routes
  // that is 171 comparisons, all at compile time.
  for (std::size_t i = 0; i < N; ++i) {
    if (routes[i].*key == 0) return false;
    for (std::size_t j = i + 1; j < N; ++j)
      if (routes[i].*key == routes[j].*key) return false;
  }
  return true;
}

// The pointer to member picks which field is compared, so one template checks both tables.
static_assert(KeysDistinctAndSet(kButtonRoutes, &ButtonRoute::state),
              "two button handlers for one CommandState");
static_assert(KeysDistinctAndSet(kPadRoutes, &PadRoute::step),
              "two pad handlers for one EntryStep");

}  // namespace

void InstallDialogueRoutes(CBridge& bridge, CommandFamily family) {
  // The lambdas keep a raw pointer, so the bridge must outlive the handlers it stores.
  CBridge* b = &bridge;
  for (const ButtonRoute& route : kButtonRoutes) {
    if (route.family != family) continue;
    // The lambda adapts the plain function pointer to the bridge's callback, binding the bridge as
    // the first argument.
    bridge.OnButton(route.state, [b, answer = route.answer](int index) { answer(*b, index); });
  }
  for (const PadRoute& route : kPadRoutes) {
    if (route.family != family) continue;
    bridge.OnPadEnter(route.step, [b, answer = route.answer](int value) { answer(*b, value); });
  }
}
