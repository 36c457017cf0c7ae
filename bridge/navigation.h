// Navigation and hyperspace: the helm's orders, the move that carries them
// out step by step, the arrival in a quadrant, and the hyperspace jump.
#pragma once

#include "core/trajectory.h"

class CBridge;

// The helm: the last order and the path the ship flies. Kept with the
// bridge's dialogue memory; mine laying fills in the mines of a move.
struct HelmState {
  int orderedCourse = 0;  // tenths of a degree, whole degrees
  int flownCourse = 0;    // after the navigation computer's deviation
  int cFactor = 0;        // tenths
  int minesToLay = 0;     // mines still to lay on this move
  CTrajectory trajectory;
};
HelmState& Helm(CBridge& bridge);

// Registers the navigation and hyperspace commands and their answers.
void InstallNavigation(CBridge& bridge);

// The navigation command (page 1, F5): beside a starbase or a UGA planet
// the docking question first; then the order.
void NavigationCommand(CBridge& bridge);
// The order: the course dial, then the C-factor.
void AskNavigationOrder(CBridge& bridge);
// The C-factor typed on the pad: the move along the ordered course.
void AnswerCFactor(CBridge& bridge, int cFactor);
// Carries out the move prepared in Helm(bridge).trajectory. fromOrder: the
// path comes from the ordered course and C-factor; otherwise it runs to a
// picked sector.
void ExecuteMove(CBridge& bridge, bool fromOrder);
// The report on entering a quadrant: alert, position, condition, the scan,
// the auto alert's shields and the welcome messages.
void ArriveInQuadrant(CBridge& bridge);
// The hyperspace command (page 2) and its confirmation.
void HyperspaceCommand(CBridge& bridge);
void AnswerHyperspace(CBridge& bridge, int index);

// The deep-space part of a path: steps first..last-1 (last is the step
// count + 1 when it runs to the end); first == last when there is none.
struct DeepSpace {
  int first = 0;
  int last = 0;
  bool Contains(int step) const { return step >= first && step < last; }
};
DeepSpace DeepSpaceSteps(const CTrajectory& path, int distance);
