// Main power and the four directional shields: the shield command with its
// allocation options, the auto alert's raising and lowering of the shields,
// and the chief engineer's bypass that lowers a shield while Shield Control
// is out.
//
// The arcs and the allocation arithmetic are ship rules (core/ship_systems.h)
// that the enemy's fire needs as well; this module holds the dialogues.
#pragma once

#include "core/ship_systems.h"

class CBridge;

// What the dialogue says when an allocation is refused.
const char* ShieldRefusalText(ShieldRefusal refusal);

// --- the bridge -------------------------------------------------------------------------------

// Registers the shield command (page 1, F6) and the answers of its dialogue:
// the options, the tractor beam warning, the pad entries and the chief
// engineer's bypass.
void InstallShieldCommands(CBridge& bridge);

// The shield command; skipWarning passes over the tractor beam warning once
// the captain has confirmed it.
void ShieldCommand(CBridge& bridge, bool skipWarning = false);

// The answers of the dialogue (see bridge/dialogue_routes.h): an allocation
// option, the tractor beam warning, the bypass offer, and the pad's total and
// individual figures.
void AnswerShieldOption(CBridge& bridge, int option);
void AnswerTowWarning(CBridge& bridge, int index);
void AnswerShieldBypass(CBridge& bridge, int index);
void AnswerShieldTotal(CBridge& bridge, int requested);
void AnswerShieldFigure(CBridge& bridge, int value);

// The auto alert: raises the shields against the threats of the quadrant,
// and lowers them again once the quadrant is quiet (this one checks the auto
// alert switch itself).
void RaiseShieldsByComputer(CBridge& bridge);
void LowerShieldsByComputer(CBridge& bridge);

// The buttons of the chief engineer's bypass offer, after its lines are
// written: "NONE" and one button per shield holding power, labelled with its
// number. Remembers which shield each button stands for and waits in
// the bypass state for the answer.
void OfferShieldBypassButtons(CBridge& bridge);
