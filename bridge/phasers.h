// The phasers: the captain's phaser order in automatic or manual mode, and
// the shots themselves with what each does to what it hits. The arithmetic
// (targets, estimates, shares, hits, the lock) is in core/phaser_rules.h.
#pragma once

#include <vector>

#include "core/phaser_rules.h"

class CBridge;

// Registers the phaser command (page 1, F8), the answers of its dialogue
// and the pick of manual targets on the sector view.
void InstallPhasers(CBridge& bridge);

// The phaser command.
void PhaserCommand(CBridge& bridge);

// The answers of the dialogue (see bridge/dialogue_routes.h): a button (the
// mode or one of the disable questions, by the current EntryStep), the power
// allocated in automatic mode, the number of manual targets, the power for
// the picked target; and a picked target sector.
void AnswerPhaserButton(CBridge& bridge, int index);
void AnswerPhaserPower(CBridge& bridge, int power);
void AnswerPhaserTargetCount(CBridge& bridge, int count);
void AnswerPhaserTargetPower(CBridge& bridge, int power);
void PickPhaserTarget(CBridge& bridge, int row, int col);

// Shares the allocated power over the targets of the current order and
// announces it (see DistributePhaserPower).
void EnergizePhasers(CBridge& bridge, int allocated);
// Empties the current order: its targets and its fire list.
void ForgetPhaserOrder(CBridge& bridge);
// Fires every filled entry of the current order's fire list.
void FirePhasers(CBridge& bridge);

// The current order, for the tests and the torpedoes that share its life.
const std::vector<PhaserTarget>& PhaserTargets(CBridge& bridge);
const PhaserFireList& PhaserFire(CBridge& bridge);
