// The Krellan fleet's war across the region between the captain's commands:
// the world step. Reinforcements arrive, supply ships serve, derelicts are
// repaired, starbases and colonies in other quadrants are attacked and
// besieged, orders are given (opponents/fleet_orders.h), vessels move from
// quadrant to quadrant (into and out of the ship's, in sight of the
// captain), distant starbases fire back and lay mines, and once its
// battlecruisers are gone the fleet withdraws.
#pragma once

class CBridge;

void WorldStep(CBridge& bridge);

// The stages, for the tests; each does what its part of the world step does.
void WithdrawalCheck(CBridge& bridge);
void Reinforcements(CBridge& bridge);
void SupplyShipsResupply(CBridge& bridge);
void UpkeepAndRepair(CBridge& bridge);
void AttackBasesElsewhere(CBridge& bridge);
void MoveBetweenQuadrants(CBridge& bridge);
void DistantStarbasesFireAndLayMines(CBridge& bridge);
void CeaseAttackMessages(CBridge& bridge);
