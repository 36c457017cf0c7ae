/*
 * Reads the logged-on officer from the career files: LoggedOnRank gives a cadet's rank when nobody
 * is, and OfficerTitle gives an empty string.
 */
#include "career/front_screen.h"

#include "career/promotion.h"

int LoggedOnRank(const CCareerFiles& career) {
  const PersonnelRecord* officer = career.Officer(career.PlayerIndex());
  return officer ? officer->rank : kCadetRank;
}

std::string CFrontScreen::OfficerTitle() const {
  const PersonnelRecord* officer = ctx_.career.Officer(ctx_.career.PlayerIndex());
  if (!officer) return std::string();
  return std::string(RankName(officer->rank)) + " " + officer->name;
}
