// The opponents on the bridge: installs the enemy's steps of the command
// epilogue (its fire, its manoeuvres, the quadrant's starbase answering them,
// the besieged starbase's count of its attackers) and the checks before each
// command into the hooks the bridge offers. The bridge never calls the
// opponents any other way.
#pragma once

#include "opponents/precommand_checks.h"

class CBridge;

class COpponents {
 public:
  explicit COpponents(CBridge& bridge) : bridge_(bridge) {}
  COpponents(const COpponents&) = delete;
  COpponents& operator=(const COpponents&) = delete;

  void Install();

  // The steps of the pre-command checks that the Zaldrons, the intruders and
  // the shipboard events fill in.
  PreCommandSteps& Steps() { return steps_; }

 private:
  CBridge& bridge_;
  PreCommandSteps steps_;
};
