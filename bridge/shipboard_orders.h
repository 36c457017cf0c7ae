// Four small orders of the captain: the security search for intruders, the
// auto alert switch that lets the computer handle the shields, waiting for
// the enemy, and the self-destruct as the last resort.
#pragma once

class CBridge;

// Registers the four commands and their answers.
void InstallShipboardOrders(CBridge& bridge);

void AutoAlertCommand(CBridge& bridge);
void AnswerAutoAlert(CBridge& bridge, int index);

void WaitCommand(CBridge& bridge);

// Page 3, F4, or a click on the intruder lamp.
void SecurityCommand(CBridge& bridge);
// "Cancel" or "Search", then whether to name a maximum deck.
void AnswerSecurity(CBridge& bridge, int index);
void AnswerSecurityDeck(CBridge& bridge, int deck);

void SelfDestructCommand(CBridge& bridge);
void AnswerSelfDestruct(CBridge& bridge, int index);
