// The Main Computer's status reports: what each line says, where it stands
// and in which colour.
#include "bridge/status_reports.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/region.h"
#include "region_builders.h"

namespace {

// A ship in quadrant (5, 5), sector (5, 5), with nothing around it.
const MessageLine* LineAt(const ConsoleReport& report, int line, int column) {
  // Scans every line and returns the first whose row and column both match, or nullptr. Callers
  // therefore ASSERT_NE before dereferencing, so a line that was never placed fails the test
  // instead of crashing it.
  for (const MessageLine& l : report.lines) {
    if (l.line == line && l.column == column) return &l;
  }
  return nullptr;
}

// Looks up a placed text by exact pixel position, the way LineAt looks up a line by row and
// column. It returns the first match or nullptr.
const PlacedText* TextAt(const ConsoleReport& report, int x, int y) {
  for (const PlacedText& t : report.texts) {
    if (t.x == x && t.y == y) return &t;
  }
  return nullptr;
}

std::string TextOrNone(const ConsoleReport& report, int x, int y) {
  const PlacedText* t = TextAt(report, x, y);
  return t != nullptr ? t->text : "<none>";
}

// Only the starbase in quadrant (5, 6) is scanned; the one at (7, 2) is not. The expected five
// lines are the heading, the column header, the charted figures, its separate status word and the
// single UNK line of the uncharted base, which gets no status word of its own.
TEST(StarbaseStatusReport, HeadingAndOneLinePerStarbase) {
  auto r = ShipRegion();
  AddStarbase(*r, 1, 5, 6, 15000);
  AddStarbase(*r, 2, 7, 2, 15000);  // never charted
  r->mission.RecordScan(5, 6);
  const ConsoleReport report = StarbaseStatusReport(*r);

  ASSERT_NE(LineAt(report, 1, 0), nullptr);
  EXPECT_EQ(*LineAt(report, 1, 0),
            (MessageLine{"STARBASE STATUS REPORT", 0, 1, MsgColour::White, false}));
  EXPECT_EQ(*LineAt(report, 2, 0), (MessageLine{"STARBASE  QUADRANT  STRNGTH  RPLCMNTS   STATUS ",
                                                0, 2, MsgColour::HeaderGreen, true}));
  ASSERT_NE(LineAt(report, 3, 0), nullptr);
  EXPECT_EQ(LineAt(report, 3, 0)->text, "  1         5, 6     100.0%     500     ");
  EXPECT_EQ(LineAt(report, 3, 0)->colour, MsgColour::Grey);
  // The status word starts right after the figures, under "STATUS".
  ASSERT_NE(LineAt(report, 3, 40), nullptr);
  // The figures string is 40 characters long ("  1" + 9 spaces + "5, 6" + 5 + "100.0%" + 5 + "500"
  // + 5). That is why the word sits at column 40.
  EXPECT_EQ(LineAt(report, 3, 40)->text, "NORMAL");
  ASSERT_NE(LineAt(report, 4, 0), nullptr);
  EXPECT_EQ(*LineAt(report, 4, 0), (MessageLine{"  2          UNK      UNK       UNK      UNK", 0,
                                                4, MsgColour::Grey, false}));
  EXPECT_EQ(report.lines.size(), 5u);
  EXPECT_TRUE(report.texts.empty());
  EXPECT_TRUE(report.fills.empty());
}

// Percentages are taken against 15000 and cut down to tenths, not rounded. 3749 gives 24.993,
// shown as 24.9%, and 14 gives 0.093, shown as 0.0%. When under attack, 25.0% or more stays ATTACK
// while anything below is CRITICAL. At 0.0% the word is DESTROYED in white, whether or not the
// base is under attack.
TEST(StarbaseStatusReport, StatusWordFollowsSiegeAndStrength) {
  struct Case {
    int power;
    int underAttack;
    const char* figures;
    const char* word;
    MsgColour colour;
  };
  const Case cases[] = {
      {15000, 0, "  1         5, 6     100.0%     500     ", "NORMAL", MsgColour::Grey},
      {9000, 1, "  1         5, 6      60.0%     500     ", "ATTACK", MsgColour::Red},
      {3750, 1, "  1         5, 6      25.0%     500     ", "ATTACK", MsgColour::Red},
      {3749, 1, "  1         5, 6      24.9%     500     ", "CRITICAL", MsgColour::Red},
      {3000, 0, "  1         5, 6      20.0%     500     ", "NORMAL", MsgColour::Grey},
      {15, 1, "  1         5, 6       0.1%     500     ", "CRITICAL", MsgColour::Red},
      {14, 1, "  1         5, 6       0.0%     500     ", "DESTROYED", MsgColour::White},
      {0, 0, "  1         5, 6       0.0%     500     ", "DESTROYED", MsgColour::White},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.power);
    auto r = ShipRegion();
    // The builder returns the starbase by reference, so the siege flag is set on the base the
    // report will read.
    AddStarbase(*r, 1, 5, 6, c.power).underAttack = c.underAttack;
    // Without this scan the row would show UNK and the figures checked below would never appear.
    r->mission.RecordScan(5, 6);
    const ConsoleReport report = StarbaseStatusReport(*r);
    ASSERT_NE(LineAt(report, 3, 0), nullptr);
    EXPECT_EQ(LineAt(report, 3, 0)->text, c.figures);
    ASSERT_NE(LineAt(report, 3, 40), nullptr);
    EXPECT_EQ(LineAt(report, 3, 40)->text, c.word);
    EXPECT_EQ(LineAt(report, 3, 40)->colour, c.colour);
  }
}

// Only the two Uga planets with the colony flag set are listed. The Uga base, the Krellan base and
// the uninhabited planet give no line at all.
TEST(ColonyStatusReport, ListsOnlyUgaColonies) {
  auto r = ShipRegion();
  AddPlanet(*r, 9, 3, Uga, 1, 10000, 10000).population = 120;
  AddPlanet(*r, 4, 4, Uga, 0, 3000, 3000);          // a planetary base
  AddPlanet(*r, 2, 2, KrellanOwner, 0, 600, 3000);  // a Krellan base
  AddPlanet(*r, 3, 3, Unallied, 0, 0, 0);           // uninhabited
  CPlanet& besieged = AddPlanet(*r, 10, 7, Uga, 1, 2000, 10000);
  besieged.population = 95;
  besieged.planetSpare = 1;  // under attack
  const ConsoleReport report = ColonyStatusReport(*r);

  EXPECT_EQ(*LineAt(report, 1, 0),
            (MessageLine{"COLONY STATUS REPORT", 0, 1, MsgColour::White, false}));
  EXPECT_EQ(*LineAt(report, 2, 0), (MessageLine{"QUADRANT  STRENGTH  POPULATION STATUS ", 0, 2,
                                                MsgColour::HeaderGreen, true}));
  // Full strength 10000 is 100.0 per cent.
  ASSERT_NE(LineAt(report, 3, 0), nullptr);
  // This figures string is 31 characters wide ("  9, 3" + 5 + "100.0%" + 7 + "120K" + 3), so each
  // status word is placed at column 31.
  EXPECT_EQ(LineAt(report, 3, 0)->text, "  9, 3     100.0%       120K   ");
  ASSERT_NE(LineAt(report, 3, 31), nullptr);
  EXPECT_EQ(LineAt(report, 3, 31)->text, "NORMAL");
  ASSERT_NE(LineAt(report, 4, 0), nullptr);
  // 2000 of the full 10000 is 20.0%. Together with the siege flag this yields CRITICAL in red.
  EXPECT_EQ(LineAt(report, 4, 0)->text, " 10, 7      20.0%        95K   ");
  ASSERT_NE(LineAt(report, 4, 31), nullptr);
  EXPECT_EQ(LineAt(report, 4, 31)->text, "CRITICAL");
  EXPECT_EQ(LineAt(report, 4, 31)->colour, MsgColour::Red);
  // The six lines are the heading, the header, and two colonies with two lines each (figures plus
  // status word).
  EXPECT_EQ(report.lines.size(), 6u);
}

// Thirteen Uga bases are added, the one at 4,6 plus twelve in column 1, and the colony is skipped.
// Rows 3 to 8 of the first column take 4,6 and then 1,1 to 5,1. The second column at 24 takes 6,1
// to 10,1 and then 1,1 again. The thirteenth, at 2,1, has no room and is dropped.
TEST(PlanetaryBaseStatusReport, SixToAColumnInGrey) {
  auto r = ShipRegion();
  AddPlanet(*r, 9, 9, Uga, 1, 10000, 10000);  // a colony: not listed
  AddPlanet(*r, 4, 6, Uga, 0, 1500, 3000);
  for (int i = 0; i < 12; ++i) AddPlanet(*r, 1 + i % 10, 1, Uga, 0, 3000, 3000);
  // Stops the test at once if the region holds more planets than its fixed capacity.
  ASSERT_LE(r->planetCount, CRegion::kMaxPlanets);
  const ConsoleReport report = PlanetaryBaseStatusReport(*r);

  EXPECT_EQ(LineAt(report, 1, 0)->text, "PLANETARY BASE STATUS REPORT");
  EXPECT_EQ(*LineAt(report, 2, 0), (MessageLine{"QUADRANT  STRENGTH         QUADRANT  STRENGTH ", 0,
                                                2, MsgColour::HeaderGreen, true}));
  // 1500 of 3000 is 50.0 per cent.
  ASSERT_NE(LineAt(report, 3, 0), nullptr);
  EXPECT_EQ(*LineAt(report, 3, 0),
            (MessageLine{"  4, 6      50.0%", 0, 3, MsgColour::Grey, false}));
  ASSERT_NE(LineAt(report, 8, 0), nullptr);
  EXPECT_EQ(LineAt(report, 8, 0)->text, "  5, 1     100.0%");
  // The seventh base opens the second column; the area has room for twelve.
  ASSERT_NE(LineAt(report, 3, 24), nullptr);
  EXPECT_EQ(LineAt(report, 3, 24)->text, "  6, 1     100.0%");
  ASSERT_NE(LineAt(report, 8, 24), nullptr);
  EXPECT_EQ(LineAt(report, 8, 24)->text, "  1, 1     100.0%");
  // Unlike the other two reports, a base entry is a single line with no separate status word, so
  // twelve entries add just twelve lines.
  EXPECT_EQ(report.lines.size(), 2u + 12u);
}

TEST(EnemyStatusReport, NoEnemyPresent) {
  auto r = ShipRegion();
  const ConsoleReport report = EnemyStatusReport(*r);
  EXPECT_EQ(*TextAt(report, 0, EnemyRowY(0)),
            (PlacedText{" ENEMY STATUS", 0, 17, MsgColour::White, false}));
  EXPECT_EQ(*TextAt(report, 0, EnemyRowY(1)), (PlacedText{" Alien   Sector  Power    Status    ", 0,
                                                          31, MsgColour::HeaderGreen, true}));
  // With no contacts, row 2 carries the notice at x 0 and nothing in the type column.
  EXPECT_EQ(TextOrNone(report, 0, EnemyRowY(2)), "No enemy present");
  EXPECT_EQ(TextAt(report, kEnemyTypeX, EnemyRowY(2)), nullptr);
}

// Power is shown as a share of each vessel's maximum, right-aligned in six characters. For
// example, 49 of 4000 is 1.225, shown as "  1.2%". The status goes from Hostile to Disabled at low
// power and to Captured at zero. The towed vessel takes the row after the three placed contacts.
TEST(EnemyStatusReport, ContactRowsWithTypePowerAndStatus) {
  auto r = ShipRegion();
  AddKrellan(*r, 3, 7, Destroyer, 500, 500);
  AddKrellan(*r, 4, 4, Battlecruiser, 49, 4000);
  AddKrellan(*r, 6, 6, SupplyShip, 0, 500);
  // The vessel in tow, right beside the ship.
  CKrellanVessel& towedVessel = AddVessel(*r, Destroyer, 250, 500);
  CContact& towed = r->mission.towed;
  // The tag joins the contact to the vessel by its index, offset by the Krellan tag base.
  towed.tag = CContact::kKrellanTagBase + towedVessel.index;
  towed.vessel = &towedVessel;
  towed.visible = 1;
  towed.active = 1;
  towed.SetPosition(45, 44);  // sector (6, 5)
  const ConsoleReport report = EnemyStatusReport(*r);

  struct Row {
    const char* type;
    const char* sector;
    const char* power;
    const char* status;
  };
  const Row expected[] = {
      {"Destryr", " 3, 7", "100.0%", "Hostile"},
      {"Cruiser", " 4, 4", "  1.2%", "Disabled"},
      {"Supply", " 6, 6", "  0.0%", "Captured"},
      {"Destryr", " 6, 5", " 50.0%", "Hostile"},
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const int y = EnemyRowY(2 + i);
    EXPECT_EQ(TextOrNone(report, kEnemyTypeX, y), expected[i].type);
    EXPECT_EQ(TextOrNone(report, kEnemySectorX, y), expected[i].sector);
    EXPECT_EQ(TextOrNone(report, kEnemyPowerX, y), expected[i].power);
    EXPECT_EQ(TextOrNone(report, kEnemyStatusX, y), expected[i].status);
  }
  // Four contacts fill rows 2 to 5, so row 6 stays empty.
  EXPECT_EQ(TextAt(report, kEnemyTypeX, EnemyRowY(6)), nullptr);
  EXPECT_EQ(TextAt(report, 0, EnemyRowY(2)), nullptr);  // no "No enemy present"
}

// Rows 2, 3 and 4 hold the far destroyer, the near destroyer and the Zaldron, in the order they
// were added.
TEST(EnemyStatusReport, UnseenOrOutOfSensorReachShowsUnk) {
  auto r = ShipRegion();
  AddKrellan(*r, 5, 8, Destroyer, 500, 500);  // three sectors from the ship
  AddKrellan(*r, 7, 7, Destroyer, 500, 500);  // two sectors away
  r->PlaceZaldron();                          // cloaked at full power
  const int far = EnemyRowY(2);
  const int near = EnemyRowY(3);
  const int zaldron = EnemyRowY(4);

  {
    // Working sensors: only the cloaked Zaldron is unknown.
    const ConsoleReport report = EnemyStatusReport(*r);
    EXPECT_EQ(TextOrNone(report, kEnemySectorX, far), " 5, 8");
    EXPECT_EQ(TextOrNone(report, kEnemyTypeX, zaldron), "Zaldron");
    EXPECT_EQ(TextOrNone(report, kEnemySectorX, zaldron), "UNK");
    EXPECT_EQ(TextOrNone(report, kEnemyPowerX, zaldron), "UNK");
    EXPECT_EQ(TextOrNone(report, kEnemyStatusX, zaldron), "UNK");
  }
  // Once the short-range sensors are damaged, the destroyer three sectors away loses every field
  // except its type. The one two sectors away keeps them all.
  r->mission.damage[ShortRangeSensors] = 120;
  {
    const ConsoleReport report = EnemyStatusReport(*r);
    EXPECT_EQ(TextOrNone(report, kEnemyTypeX, far), "Destryr");
    EXPECT_EQ(TextOrNone(report, kEnemySectorX, far), "UNK");
    EXPECT_EQ(TextOrNone(report, kEnemyPowerX, far), "UNK");
    EXPECT_EQ(TextOrNone(report, kEnemyStatusX, far), "UNK");
    EXPECT_EQ(TextOrNone(report, kEnemySectorX, near), " 7, 7");
    EXPECT_EQ(TextOrNone(report, kEnemyStatusX, near), "Hostile");
  }
  // The option shows where the vessels are, but not what state they are in.
  r->options.flags[OptUseFollowing] = 1;
  // Both flags are set. With them, the far destroyer's sector reappears, while its power and
  // status remain UNK.
  r->options.flags[OptZaldronLocationInStatus] = 1;
  {
    const ConsoleReport report = EnemyStatusReport(*r);
    EXPECT_EQ(TextOrNone(report, kEnemySectorX, far), " 5, 8");
    EXPECT_EQ(TextOrNone(report, kEnemyPowerX, far), "UNK");
    EXPECT_EQ(TextOrNone(report, kEnemyStatusX, far), "UNK");
    // The Zaldron's contact is kept in the last slot of the contact table. The expected text pads
    // each number below 10 with one leading space, e.g. row 3 and column 12 give " 3,12".
    const CContact& z = r->contacts[CRegion::kMaxContacts - 1];
    EXPECT_EQ(TextOrNone(report, kEnemySectorX, zaldron),
              (z.row < 10 ? " " : "") + std::to_string(z.row) + "," + (z.col < 10 ? " " : "") +
                  std::to_string(z.col));
    EXPECT_EQ(TextOrNone(report, kEnemyPowerX, zaldron), "UNK");
  }
  // A probe restores the sight.
  r->options.flags[OptZaldronLocationInStatus] = 0;
  // The location option is switched off first, so the far destroyer's sector and power here come
  // from the probe alone.
  r->mission.srsProbeLaunched = 1;
  {
    const ConsoleReport report = EnemyStatusReport(*r);
    EXPECT_EQ(TextOrNone(report, kEnemySectorX, far), " 5, 8");
    EXPECT_EQ(TextOrNone(report, kEnemyPowerX, far), "100.0%");
  }
}

TEST(EnemyStatusReport, ShipHalfValuesStandOnTheGreenPanels) {
  auto r = ShipRegion();
  CMission& m = r->mission;
  // The 357 hundredths of a day left show as " 3.5", not 3.6, so days are cut to tenths as well.
  r->now = 2643;
  r->deadline = 3000;  // 3 days and 57 hundredths left
  m.damage[PhaserControl] = 50;
  m.damage[Transporters] = 500;
  m.marines = 60;
  m.crew = 400;
  m.shuttles = 4;
  m.prisoners = 7;
  m.enemiesKilled = 12;
  m.killQuota = 20;  // behind the pace: 50 (1 / e + 12 / 26.43 * 30 / 20) = 52
  m.probes = 3;
  const ConsoleReport report = EnemyStatusReport(*r);

  EXPECT_EQ(TextOrNone(report, kShipHalfX, EnemyRowY(0)), " Valiant STATUS");
  struct Pair {
    int labelX;
    int valueX;
    int row;
    std::string label;
    std::string value;
  };
  const Pair pairs[] = {
      {kShipHalfX, kShipValueX, 1, "Sys Out", "2"},
      {kShipHalfX, kShipValueX, 2, "Marines", "60"},
      {kShipHalfX, kShipValueX, 3, "Days Left", " 3.5"},
      {kShipHalfX, kShipValueX, 4, "Prj Rtng", " 52%"},
      {kShipHalfX, kShipValueX, 5, "Crew", "460"},
      {kShipLabel2X, kShipValue2X, 1, "Shuttles", "4"},
      {kShipLabel2X, kShipValue2X, 2, "Prisoners", "7"},
      {kShipLabel2X, kShipValue2X, 3, "Aliens Killed", "12"},
      {kShipLabel2X, kShipValue2X, 4, "BC Killed", "0"},
      {kShipLabel2X, kShipValue2X, 5, "Probes Left", "3"},
      {kShipLabel2X, kShipValue2X, 6, "Crew Losses", "40"},
  };
  // Exactly two green panels are expected. Each value below must fall inside one of them, both
  // across and over its full row height.
  ASSERT_EQ(report.fills.size(), 2u);
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.label);
    const int y = EnemyRowY(p.row);
    EXPECT_EQ(TextOrNone(report, p.labelX, y), p.label);
    const PlacedText* value = TextAt(report, p.valueX, y);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text, p.value);
    int behind = 0;
    for (const PlacedFill& f : report.fills) {
      EXPECT_EQ(f.colour, MsgColour::Green);
      // A value counts as on a panel only if its x lies within the panel's width and its whole
      // row, from y to y plus the row height, fits within the panel's height.
      if (p.valueX >= f.x && p.valueX < f.x + f.w && y >= f.y && y + kEnemyRowHeight <= f.y + f.h)
        ++behind;
    }
    EXPECT_EQ(behind, 1) << "each value lies on exactly one green panel";
    // A label never lies on a panel.
    for (const PlacedFill& f : report.fills) {
      // Labels are tested only on x, so no panel may start left of or at a label's column.
      EXPECT_FALSE(p.labelX >= f.x && p.labelX < f.x + f.w);
    }
  }
  // The ship's half stays inside the message area.
  for (const PlacedFill& f : report.fills) EXPECT_LE(f.x + f.w, 477);
  // Nothing about a tow or intruders.
  EXPECT_EQ(TextAt(report, kShipHalfX, EnemyRowY(7)), nullptr);
}

// A towed supply ship at 30 of 500 power shows as Disabled and is the only enemy row. Rows 7 to 9
// of the ship's half carry the tow line and then the search state and its deck limit.
TEST(EnemyStatusReport, TowAndIntruderLines) {
  auto r = ShipRegion();
  CMission& m = r->mission;
  CKrellanVessel& v = AddVessel(*r, SupplyShip, 30, 500);
  m.towed.tag = CContact::kKrellanTagBase + v.index;
  m.towed.vessel = &v;
  m.towed.visible = 1;
  m.towed.active = 1;
  m.towed.SetPosition(43, 44);  // sector (4, 5)
  m.intruderAboard = 1;
  m.searchInProgress = 1;
  m.searchMaxDeck = 12;
  ConsoleReport report = EnemyStatusReport(*r);
  EXPECT_EQ(TextOrNone(report, kShipHalfX, EnemyRowY(7)), "Ship in tow at 4,5");
  EXPECT_EQ(TextOrNone(report, kShipHalfX, EnemyRowY(8)), "Search in progress");
  EXPECT_EQ(TextOrNone(report, kShipHalfX, EnemyRowY(9)), "Max deck = 12");
  // The towed vessel is the only enemy.
  EXPECT_EQ(TextOrNone(report, kEnemyTypeX, EnemyRowY(2)), "Supply");
  EXPECT_EQ(TextOrNone(report, kEnemyStatusX, EnemyRowY(2)), "Disabled");

  // With the tow released and the search ended, the search lines move up to rows 7 and 8. The
  // enemy list falls back to the no-enemy notice.
  m.towed.SetActive(0);
  m.searchInProgress = 0;
  m.searchMaxDeck = 0;
  report = EnemyStatusReport(*r);
  EXPECT_EQ(TextOrNone(report, kShipHalfX, EnemyRowY(7)), "No search");
  EXPECT_EQ(TextOrNone(report, kShipHalfX, EnemyRowY(8)), "No Max deck");
  EXPECT_EQ(TextOrNone(report, 0, EnemyRowY(2)), "No enemy present");
}

// Twelve destroyers are placed at row 1 col 1 through row 1 col 10, then row 2 col 1 and row 2 col
// 2. Contact rows start at row 2, so the last row holds the eighth destroyer, at 1,8, and the rest
// are not shown.
TEST(EnemyStatusReport, RowsStopAtTheBottomOfTheArea) {
  auto r = ShipRegion();
  for (int i = 0; i < 12; ++i) AddKrellan(*r, 1 + i / 10, 1 + i % 10, Destroyer, 500, 500);
  const ConsoleReport report = EnemyStatusReport(*r);
  EXPECT_EQ(TextOrNone(report, kEnemySectorX, EnemyRowY(kEnemyRows - 1)), " 1, 8");
  // Every placed text must end at or above y 169, the bottom of the message area.
  for (const PlacedText& t : report.texts) EXPECT_LE(t.y + kEnemyRowHeight, 169) << t.text;
}

}  // namespace
