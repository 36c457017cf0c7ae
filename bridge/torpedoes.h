// The photon torpedoes: the captain's torpedo order in automatic or manual
// mode, and the flight of the salvo with what each torpedo meets. The
// arithmetic (locks, the salvo's shares, a torpedo's steps, the damage) is in
// core/torpedo_rules.h.
#pragma once

#include <vector>

#include "core/torpedo_rules.h"

class CBridge;

// Registers the torpedo command (page 1, F7) and the answers of its dialogue.
void InstallTorpedoes(CBridge& bridge);

// The torpedo command.
void TorpedoCommand(CBridge& bridge);

// The answers of the dialogue (see bridge/dialogue_routes.h): the mode, and
// the number of torpedoes to fire in automatic or manual mode (manual mode
// then asks each torpedo's course on the course dial).
void AnswerTorpedoMode(CBridge& bridge, int index);
void AnswerAutoTorpedoCount(CBridge& bridge, int count);
void AnswerManualTorpedoCount(CBridge& bridge, int count);

// Empties the current order: its locks and its launch list.
void ForgetTorpedoOrder(CBridge& bridge);
// Launches the current order's torpedoes and follows them to their ends.
void FireTorpedoes(CBridge& bridge);

// The current order, for the tests.
const LaunchList& TorpedoLaunch(CBridge& bridge);
const std::vector<TorpedoLock>& TorpedoLocks(CBridge& bridge);
