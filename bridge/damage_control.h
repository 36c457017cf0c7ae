// Damage control: the report of the fourteen systems' repair times, the
// captain's order to spend main power on one repair, the status answer of a
// system button, and the repair every time step makes by itself.
#pragma once

#include "bridge/console_text.h"
#include "core/ship_systems.h"
#include "platform/geometry.h"

class CBridge;
class CMission;

// Registers the damage control command, its "Done" button, the amount
// question, the repair step of the clock and the system buttons' answer.
void InstallDamageControl(CBridge& bridge);

// Draws the report. redraw: the drawing after a pick, every name dimmed but
// the selected one, nothing offered. Otherwise the report offers a pick and
// "Done" when anything is damaged, or ends the command when nothing is.
void DamageReport(CBridge& bridge, bool redraw);
// A click on the report at window coordinates (x, y), while the report
// waits for a pick.
void PickSystemForRepair(CBridge& bridge, int x, int y);
// Selects a damaged, repairable system and asks how much to repair.
void PickSystemForRepairIndex(CBridge& bridge, int system);
// The answers of the report (see bridge/dialogue_routes.h): "Done", and the
// amount typed on the pad.
void AnswerRepairDone(CBridge& bridge, int index);
void AnswerRepairAmount(CBridge& bridge, int asked);
// The answer to a click on a system button outside any dialogue.
void SystemStatus(CBridge& bridge, int system);
// The repair of one time step; elapsed as the time step got it (-1: an
// ordinary step).
void RepairProgress(CBridge& bridge, int elapsed);

// --- the report's layout, without a bridge ----------------------------------------------------
// (The repair rates and limits are ship rules: core/ship_systems.h.)

// The report's texts for the mission's damage times. selected is the system
// picked for repair (names dimmed, the selected one white, no closing line),
// or -1 for a first drawing. Dimmed texts carry MsgColour::Grey; the
// drawing turns them to the darker grey (128, 128, 128).
ConsoleReport DamageReportLayout(const CMission& mission, int selected);
// The system whose report line is under window point (x, y) of the message
// area `area`, or -1.
int DamageReportSystemAt(const plat::Rect& area, int x, int y);
