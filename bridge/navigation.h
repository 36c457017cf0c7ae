// Navigation and hyperspace: the helm's orders, the move that carries them
// out step by step, the arrival in a quadrant, and the hyperspace jump.
#pragma once

class CBridge;

// Registers the navigation and hyperspace commands and their answers.
void InstallNavigation(CBridge& bridge);

// The navigation command (page 1, F5): the course dial, then the C-factor.
void NavigationCommand(CBridge& bridge);
// Carries out the move prepared in bridge.helm.trajectory. fromOrder: the
// path comes from the ordered course and C-factor; otherwise it runs to a
// picked sector.
void ExecuteMove(CBridge& bridge, bool fromOrder);
// The report on entering a quadrant: alert, position, condition, the scan,
// the auto alert's shields and the welcome messages.
void ArriveInQuadrant(CBridge& bridge);
// The hyperspace command (page 2).
void HyperspaceCommand(CBridge& bridge);

// The deep-space part of a path: steps first..last-1 (last is the step
// count + 1 when it runs to the end); first == last when there is none.
struct DeepSpace {
  int first = 0;
  int last = 0;
  bool Contains(int step) const { return step >= first && step < last; }
};
DeepSpace DeepSpaceSteps(const class CTrajectory& path, int distance);
