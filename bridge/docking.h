// Docking at a starbase and orbit of a planet: the questions before
// navigation and after a move, the resupply, and the deliveries of
// prisoners and of the vessel in tow.
#pragma once

class CBridge;

// Registers the answers of both docking questions and the question that
// follows a move beside a starbase or planet.
void InstallDocking(CBridge& bridge);

// Before the navigation command: with a starbase, or a planet the UGA holds,
// next to the ship, asks whether to dock or establish orbit. Returns true
// when the question was asked (navigation then waits for its answer).
bool OfferDockOrOrbit(CBridge& bridge);
// "Do you want to dock?" / "Do you want to establish orbit?" before
// navigation: Yes docks or orbits, No opens the navigation dialogue.
void AnswerDockOrOrbit(CBridge& bridge, int index);

// After a move that ended beside the starbase or planet at the mission's
// dock target: the question to dock or orbit, or a refusal.
void AfterMoveDockingQuestion(CBridge& bridge);
// Its answers: the first question, then the offer to deliver the vessel in
// tow or the prisoners.
void AnswerAfterMoveDocking(CBridge& bridge, int index);

void Dock(CBridge& bridge);
void EstablishOrbit(CBridge& bridge);
void DeliverWithoutDocking(CBridge& bridge);
