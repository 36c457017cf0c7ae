/*
 * Gives the world's records their display text and lets an enemy contact stand in for the Krellan
 * vessel linked to it. While the link is set, power, maximum, class and torpedoes come from the
 * vessel, and position changes are passed on to it. Setting the contact inactive drops the link,
 * after which the contact's own fields answer again.
 */
#include "core/space_objects.h"

#include <cstdio>

const char* CPlanet::StateWord() const {
  if (owner == Uga) return colony ? "UGA Colony" : "UGA Planetary Base";
  if (owner == KrellanOwner) return "Krellan Planetary Base";
  return "Uninhabited";
}

std::string CKrellanVessel::OrdersLabel() const {
  // 48 bytes holds the labels; snprintf truncates a longer one instead of overrunning, and the
  // returned string is built from the buffer.
  char buf[48];
  switch (orders) {
    case OrdersNone:
      return "None";
    case AttackStarbase:
      std::snprintf(buf, sizeof buf, "SB in %d,%d", targetRow, targetCol);
      break;
    case HuntShip:
      std::snprintf(buf, sizeof buf, "Player's Ship in %d,%d", targetRow, targetCol);
      break;
    case AttackColony:
      std::snprintf(buf, sizeof buf, "Colony in %d,%d", targetRow, targetCol);
      break;
    case MoveToQuadrant:
      std::snprintf(buf, sizeof buf, "Quad %d,%d", targetRow, targetCol);
      break;
    case Escort:
      std::snprintf(buf, sizeof buf, "Escorting K %d", escortOf);
      break;
    default:
      // An orders value outside the named cases is shown by its number.
      std::snprintf(buf, sizeof buf, "OBJ %d", orders);
      break;
  }
  return buf;
}

void CContact::SetPosition(int r, int c) {
  row = r;
  col = c;
  // Only the vessel in tow has absolute coordinates; its vessel follows it
  // from quadrant to quadrant.
  if (vessel != nullptr) vessel->SetPosition(QuadrantOf(r), QuadrantOf(c));
}

void CContact::SetPower(int value) {
  if (vessel != nullptr)
    vessel->SetPower(value);
  else
    power = value;
}

int CContact::GetPower() const { return vessel != nullptr ? vessel->GetPower() : power; }

void CContact::SetActive(int flag) {
  active = flag;
  if (flag == 0) vessel = nullptr;
}

int CContact::MaxPower() const { return vessel != nullptr ? vessel->maxPower : maxPower; }

int CContact::Class() const {
  // An unlinked contact has no class of its own and reads as a destroyer, as does every Zaldron.
  if (IsZaldron() || vessel == nullptr) return Destroyer;
  return vessel->vesselClass;
}

bool CContact::IsFlagship() const {
  return !IsZaldron() && vessel != nullptr && vessel->vesselClass == Battlecruiser &&
         vessel->index == 0;
}

int CContact::Torpedoes() const { return vessel != nullptr ? vessel->torpedoes : 0; }

bool CContact::IsSeen() const {
  // A Zaldron with any nonzero visible value counts as seen, and so does one weakened below 100
  // power even when hidden; a Krellan needs visible exactly 1.
  if (IsZaldron()) return visible != 0 || GetPower() < 100;
  return visible == 1;
}

const char* CContact::StatusWord() const {
  // Thresholds apply to the effective power, the vessel's when linked: 0 or less is captured, 1 to
  // 49 disabled (e.g. 30), 50 and above hostile.
  int p = GetPower();
  if (p < 1) return "Status: Captured";
  if (p < 50) return "Status: Disabled";
  return "Status: Hostile";
}
