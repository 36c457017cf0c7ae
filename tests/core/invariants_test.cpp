// The mission's invariant checks: fresh missions hold them, each kind of
// corruption is named, the clock watch, the saved mission's round trip, and
// that checking leaves the game exactly as it was.
#include "core/invariants.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_random.h"
#include "core/mission_setup.h"
#include "core/region.h"
#include "core/saved_mission.h"
#include "tests/core/generated_mission.h"

namespace {

// Each line gets a newline and an indent in front, so the result can be appended straight to a
// failure message; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "\n  " + l;
  return out;
}

// Matches by substring, so the expected texts in the tables are fragments of a fault line rather
// than whole lines; an empty list never matches.
bool AnyLineHas(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

// The ship taken into the first quadrant of the top row that holds at least
// two Krellans, the way the game enters a quadrant: its contacts are linked
// to their fleet records.
std::unique_ptr<CRegion> AmongKrellans(std::uint32_t seed) {
  auto r = Generate(seed, 3);
  for (int qc = 1; qc <= 10; ++qc) {
    // At least two Krellans are needed because some corruptions, such as two contacts on one cell
    // or two contacts sharing a tag, work on a second active contact.
    if (quadrant_code::Krellans(r->QuadrantCodeAt(1, qc)) < 2) continue;
    // Mission coordinates span the whole region at ten cells per quadrant, so row 4 lies in the
    // top quadrant row and (qc - 1) * 10 + 4 lies in column quadrant qc; the ship is put there
    // before entry.
    r->mission.row = 4;
    r->mission.col = (qc - 1) * 10 + 4;
    r->EnterQuadrant(1, qc);
    return r;
  }
  // Returned when no top-row quadrant holds two Krellans; callers assert against it.
  return nullptr;
}

// Gives the index of the first active contact that is not the Zaldron, or -1 when there is none.
int FirstKrellanContact(const CRegion& r) {
  for (int i = 0; i < CRegion::kMaxContacts; ++i) {
    const CContact& c = r.contacts[static_cast<std::size_t>(i)];
    if (c.active && !c.IsZaldron()) return i;
  }
  return -1;
}

// A cell empty in both the sector grid and the region grid of the ship's quadrant, so anything
// written there differs only from what the region grid holds; the scan runs row by row from 1,1.
SectorPos FreeCell(const CRegion& r) {
  for (int sr = 1; sr <= 10; ++sr)
    for (int sc = 1; sc <= 10; ++sc)
      if (r.SectorAt(sr, sc) == Empty &&
          r.RegionSectorAt(r.ShipQuadrantRow(), r.ShipQuadrantCol(), sr, sc) == Empty)
        return {sr, sc};
  // Falls back to a value-initialised position when every cell is taken.
  return {};
}

}  // namespace

TEST(MissionInvariants, FreshMissionsHoldThemAll) {
  // Every level, with and without the option that starts the fleet weak.
  for (int level = 1; level <= 10; ++level)
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
      // Every fourth seed starts the fleet weak.
      const bool weak = seed % 4 == 0;
      // Mixing the level into the seed gives each level its own missions: seed 1 at level 3
      // becomes 7922.
      auto r = Generate(seed * 7919u + static_cast<std::uint32_t>(level), level, weak);
      const std::vector<std::string> faults = MissionInvariantFaults(*r);
      ASSERT_TRUE(faults.empty()) << "level " << level << ", seed " << seed << Joined(faults);
      // The save round trip is checked on the same fresh mission, apart from the invariants.
      const std::vector<std::string> save = SaveRoundTripFaults(*r);
      ASSERT_TRUE(save.empty()) << "level " << level << ", seed " << seed << Joined(save);
    }
}

TEST(MissionInvariants, EnteringAnyQuadrantKeepsThem) {
  // The game's own quadrant entry, into every quadrant of the region in
  // turn, with the fleet where generation put it.
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    // seed % 10 + 1 runs through every level from 1 to 10 across the 40 seeds.
    auto r = Generate(seed, static_cast<int>(seed % 10) + 1);
    for (int qr = 1; qr <= 10; ++qr)
      for (int qc = 1; qc <= 10; ++qc) {
        // The ship is set on cell 5,5 of the quadrant about to be entered, for example row 25 for
        // quadrant row 3; the same region is entered quadrant after quadrant, so each entry starts
        // from the state the last one left.
        r->mission.row = (qr - 1) * 10 + 5;
        r->mission.col = (qc - 1) * 10 + 5;
        r->EnterQuadrant(qr, qc);
        const std::vector<std::string> faults = MissionInvariantFaults(*r);
        ASSERT_TRUE(faults.empty())
            << "seed " << seed << ", quadrant " << qr << "," << qc << Joined(faults);
      }
  }
}

TEST(MissionInvariants, EachCorruptionIsNamed) {
  struct Case {
    const char* what;
    std::function<void(CRegion&)> corrupt;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"a contact's cell emptied",
       [](CRegion& r) {
         // The index is valid here because the loop below asserts a Krellan contact exists before
         // any corruption runs.
         const CContact& c = r.contacts[static_cast<std::size_t>(FirstKrellanContact(r))];
         r.SetSector(Empty, c.row, c.col);
       },
       "which holds Empty"},
      {"a stray vessel code",
       [](CRegion& r) {
         const SectorPos p = FreeCell(r);
         r.SetSector(Krellan, p.row, p.col);
       },
       "stray Krellan"},
      {"a second ship code",
       [](CRegion& r) {
         const SectorPos p = FreeCell(r);
         r.SetSector(Ship, p.row, p.col);
       },
       "where the ship is not"},
      {"a torpedo mark left behind",
       [](CRegion& r) {
         const SectorPos p = FreeCell(r);
         r.SetSector(Torpedo, p.row, p.col);
       },
       "torpedo mark"},
      {"the ship's cell emptied",
       [](CRegion& r) { r.SetSector(Empty, SectorOf(r.mission.row), SectorOf(r.mission.col)); },
       "the ship's sector"},
      {"a mine in the sector grid only",
       [](CRegion& r) {
         const SectorPos p = FreeCell(r);
         r.SetSector(Mine, p.row, p.col);
       },
       "holds Mine, the region grid Empty"},
      {"two contacts on one cell",
       [](CRegion& r) {
         // The second active contact is moved onto the first one's cell, and its old cell is
         // emptied first so no vessel code is left where no contact stands; only the first such
         // contact is moved.
         const int first = FirstKrellanContact(r);
         CContact& a = r.contacts[static_cast<std::size_t>(first)];
         for (CContact& b : r.contacts)
           if (&b != &a && b.active) {
             r.SetSector(Empty, b.row, b.col);
             b.row = a.row;
             b.col = a.col;
             return;
           }
       },
       "are both at sector"},
      {"a wrong Krellan digit in another quadrant",
       [](CRegion& r) {
         // The ship's own quadrant is counted at set moments only.
         const int qr = r.ShipQuadrantRow() == 10 ? 9 : 10, qc = 1;
         // The code is split into its three fields and rewritten with the Krellan count one
         // higher, so the starbase and star fields stay as they were.
         const int code = r.QuadrantCodeAt(qr, qc);
         r.SetQuadrantCode(qr, qc, quadrant_code::Krellans(code) + 1,
                           quadrant_code::StarbaseNumber(code), quadrant_code::Stars(code));
       },
       "Krellans, the fleet has"},
      {"a wrong star digit far away",
       [](CRegion& r) {
         // The ship sits in the top row, so quadrant 10,10 is never its own quadrant.
         const int code = r.QuadrantCodeAt(10, 10);
         r.SetQuadrantCode(10, 10, quadrant_code::Krellans(code),
                           quadrant_code::StarbaseNumber(code), quadrant_code::Stars(code) + 1);
       },
       "quadrant 10,10: code"},
      {"a starbase destroyed behind its code's back", [](CRegion& r) { r.starbases[0].power = -1; },
       "none stands there"},
      {"a contact pointing at an inactive record",
       [](CRegion& r) {
         // The contact keeps its link while the fleet record it points at is switched off.
         r.contacts[static_cast<std::size_t>(FirstKrellanContact(r))].vessel->active = 0;
       },
       "points at inactive fleet record"},
      {"a contact pointing past the records in use",
       [](CRegion& r) {
         // The last slot of the fleet array, which the expected fault text treats as outside the
         // records in use.
         r.contacts[static_cast<std::size_t>(FirstKrellanContact(r))].vessel =
             &r.vessels[CRegion::kMaxVessels - 1];
       },
       "points outside the fleet records"},
      {"two contacts with one tag",
       [](CRegion& r) {
         // Every later active contact takes the first contact's tag.
         const int first = FirstKrellanContact(r);
         for (int i = first + 1; i < CRegion::kMaxContacts; ++i) {
           CContact& c = r.contacts[static_cast<std::size_t>(i)];
           if (c.active) c.tag = r.contacts[static_cast<std::size_t>(first)].tag;
         }
       },
       "share tag"},
      {"a fleet record in the quadrant without its contact",
       [](CRegion& r) {
         // Clearing both the cell and the contact leaves the fleet record placed in this quadrant
         // with nothing on the grid to show it.
         CContact& c = r.contacts[static_cast<std::size_t>(FirstKrellanContact(r))];
         r.SetSector(Empty, c.row, c.col);
         c.SetActive(0);
       },
       "with no contact"},
      {"the vessel in tow on a contact's record",
       [](CRegion& r) {
         const CContact& c = r.contacts[static_cast<std::size_t>(FirstKrellanContact(r))];
         CContact& tow = r.mission.towed;
         // The vessel in tow gets the contact's own fleet record and tag, so the one record is
         // claimed twice.
         tow.vessel = c.vessel;
         tow.tag = c.tag;
         tow.active = 1;
         tow.row = r.mission.row + 40;  // in a quadrant of its own, out of the grid's way
         tow.col = r.mission.col;
         // The shared record is moved to the tow's quadrant, so its position agrees with the tow
         // and the shared record is what the checker reports.
         c.vessel->row = QuadrantOf(tow.row);
       },
       "share fleet record"},
      {"two Zaldrons",
       [](CRegion& r) {
         // Two calls put two Zaldrons on the map, and the count appears in the fault text.
         r.PlaceZaldron();
         r.PlaceZaldron();
       },
       "2 Zaldrons"},
      {"negative torpedoes", [](CRegion& r) { r.mission.torpedoes = -1; }, "torpedoes -1 below 0"},
      {"torpedoes above the stock's capacity",
       [](CRegion& r) { r.mission.torpedoes = CMission::kTorpedoCapacity + 1; },
       "above the capacity"},
      {"negative main power", [](CRegion& r) { r.mission.power = -3; }, "main power -3"},
      {"negative crew", [](CRegion& r) { r.mission.crew = -1; }, "crew -1"},
      {"negative marines", [](CRegion& r) { r.mission.marines = -2; }, "marines -2"},
      {"negative shuttles", [](CRegion& r) { r.mission.shuttles = -1; }, "shuttles -1"},
      {"negative probes", [](CRegion& r) { r.mission.probes = -1; }, "probes -1"},
      {"a negative shield", [](CRegion& r) { r.mission.shields[2] = -5; }, "shield 3"},
      {"a chart dated after the clock",
       [](CRegion& r) {
         // The scan is recorded at the clock of 500 set below; stepping the clock back by one
         // leaves that chart dated ahead of it.
         r.mission.RecordScan(5, 5);
         r.now -= 1;
       },
       "after the clock"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from its own fresh region from seed 11, so no corruption carries into the
    // next case.
    auto r = AmongKrellans(11);
    ASSERT_NE(r, nullptr);
    ASSERT_GE(FirstKrellanContact(*r), 0);
    r->now = 500;  // a mission some days old, so that a date can lie ahead
    // The mission is clean before the corruption, so any fault found afterwards comes from it; the
    // check below looks only for the expected fragment and ignores any other lines.
    ASSERT_TRUE(MissionInvariantFaults(*r).empty()) << Joined(MissionInvariantFaults(*r));
    c.corrupt(*r);
    const std::vector<std::string> faults = MissionInvariantFaults(*r);
    EXPECT_TRUE(AnyLineHas(faults, c.expected))
        << "expected \"" << c.expected << "\" in" << Joined(faults);
  }
}

TEST(MissionInvariants, DockedShipSitsOnTheStarbaseCell) {
  // Docked, the ship's cell keeps the starbase's code and no ship code shows.
  auto r = Generate(5, 2);
  const CStarbase& b = r->starbases[0];
  // The ship starts on cell 1,1 of the starbase's quadrant, given as offset 0 in region
  // coordinates.
  r->mission.row = (b.row - 1) * 10;
  r->mission.col = (b.col - 1) * 10;
  r->EnterQuadrant(b.row, b.col);
  ASSERT_TRUE(MissionInvariantFaults(*r).empty());
  for (int sr = 1; sr <= 10; ++sr)
    for (int sc = 1; sc <= 10; ++sc)
      if (r->RegionSectorAt(b.row, b.col, sr, sc) == Starbase) {
        const int oldSr = SectorOf(r->mission.row), oldSc = SectorOf(r->mission.col);
        // The ship code is replaced with what the region grid holds at the old cell, and the
        // ship's coordinates then move onto the starbase cell with no ship code written there.
        r->SetSector(r->RegionSectorAt(b.row, b.col, oldSr, oldSc), oldSr, oldSc);
        r->mission.row = (b.row - 1) * 10 + sr - 1;
        r->mission.col = (b.col - 1) * 10 + sc - 1;
      }
  ASSERT_EQ(r->mission.Condition(), CMission::kConditionDocked);
  EXPECT_TRUE(MissionInvariantFaults(*r).empty()) << Joined(MissionInvariantFaults(*r));
}

TEST(MissionInvariants, ShipStrandedOnAStarbaseByQuadrantEntry) {
  // Out of warp right onto a starbase: its ring of mines leaves no empty
  // sector to move to, so quadrant entry leaves the ship there, over it.
  auto r = Generate(5, 2);
  const CStarbase& b = r->starbases[0];
  for (int sr = 1; sr <= 10; ++sr)
    for (int sc = 1; sc <= 10; ++sc)
      if (r->RegionSectorAt(b.row, b.col, sr, sc) == Starbase) {
        // The ship is placed straight onto the starbase cell before entry.
        r->mission.row = (b.row - 1) * 10 + sr - 1;
        r->mission.col = (b.col - 1) * 10 + sc - 1;
      }
  // Entry reports the code that lies under the ship.
  EXPECT_EQ(r->EnterQuadrant(b.row, b.col), Starbase);
  // The sector grid shows the ship while the region grid keeps the starbase; the checker accepts
  // this pairing.
  ASSERT_EQ(r->SectorAt(SectorOf(r->mission.row), SectorOf(r->mission.col)), Ship);
  ASSERT_EQ(r->RegionSectorAt(b.row, b.col, SectorOf(r->mission.row), SectorOf(r->mission.col)),
            Starbase);
  EXPECT_TRUE(MissionInvariantFaults(*r).empty()) << Joined(MissionInvariantFaults(*r));
}

TEST(MissionInvariants, OnlyAMissionInProgressIsChecked) {
  auto r = Generate(3, 4);
  // This fault is reported only while the state is InProgress.
  r->mission.torpedoes = -1;
  for (int state : {NoMission, Finished}) {
    r->state = state;
    EXPECT_TRUE(MissionInvariantFaults(*r).empty());
  }
  r->state = InProgress;
  EXPECT_FALSE(MissionInvariantFaults(*r).empty());
}

TEST(MissionInvariants, CheckingDrawsNothingAndChangesNothing) {
  auto r = AmongKrellans(21);
  ASSERT_NE(r, nullptr);
  // Two faults of different kinds, a bad count and a stray torpedo mark.
  r->mission.torpedoes = -1;  // a fault or two on the way, to walk every branch
  const SectorPos free = FreeCell(*r);
  r->SetSector(Torpedo, free.row, free.col);
  // The encoded mission is taken as a byte snapshot to compare against after the checks.
  const std::vector<std::uint8_t> before = EncodeSavedMission(*r);
  // Seeding first fixes a known random state, so any number drawn by the checks would move it.
  GameSrand(4242);
  const std::uint32_t randomState = GameRandState();
  CInvariantWatch watch;
  EXPECT_FALSE(watch.Check(*r).empty());
  EXPECT_FALSE(MissionInvariantFaults(*r).empty());
  // The save round trip still passes, because it judges encoding and decoding and not the
  // mission's invariants.
  EXPECT_TRUE(SaveRoundTripFaults(*r).empty());
  EXPECT_EQ(GameRandState(), randomState);
  EXPECT_EQ(EncodeSavedMission(*r), before);
}

TEST(InvariantWatch, TheClockNeverRunsBackwards) {
  auto r = Generate(8, 5);
  CInvariantWatch watch;
  r->now = 300;
  EXPECT_TRUE(watch.Check(*r).empty());
  r->now = 300;  // standing still is fine
  EXPECT_TRUE(watch.Check(*r).empty());
  r->now = 450;
  EXPECT_TRUE(watch.Check(*r).empty());
  // A step back of one is enough to be reported, and the text carries both clock values.
  r->now = 449;
  EXPECT_TRUE(AnyLineHas(watch.Check(*r), "the clock ran backwards from 450 to 449"));
  // The watch moves on with the clock it saw last.
  r->now = 460;
  EXPECT_TRUE(watch.Check(*r).empty());
}

TEST(InvariantWatch, AnotherMissionStartsOver) {
  struct Case {
    const char* what;
    std::function<void(CRegion&, CInvariantWatch&)> between;
  };
  const std::vector<Case> cases = {
      {"a new serial", [](CRegion& r, CInvariantWatch&) { ++r.missionSerial; }},
      {"a new level", [](CRegion& r, CInvariantWatch&) { ++r.level; }},
      {"another region", [](CRegion& r, CInvariantWatch&) { r.regionName = "Deneb III"; }},
      {"another ship", [](CRegion& r, CInvariantWatch&) { r.mission.shipName = "Resolute"; }},
      {"a check with no mission",
       [](CRegion& r, CInvariantWatch& w) {
         // Stopping the mission and checking while none is running makes the watch start over; the
         // state is then set back to InProgress so the later check runs.
         r.MarkStopped();
         EXPECT_TRUE(w.Check(r).empty());
         r.state = InProgress;
       }},
      {"a restored save", [](CRegion&, CInvariantWatch& w) { w.Forget(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = Generate(8, 5);
    CInvariantWatch watch;
    r->now = 900;
    ASSERT_TRUE(watch.Check(*r).empty());
    // The clock then falls from 900 to 100, which the watch accepts only because each change
    // between the two checks makes it start over.
    c.between(*r, watch);
    r->now = 100;
    EXPECT_TRUE(watch.Check(*r).empty()) << Joined(watch.Check(*r));
  }
}

TEST(InvariantWatch, ReportsTheStatelessFaultsToo) {
  auto r = Generate(9, 2);
  CInvariantWatch watch;
  // The watch reports the same stateless faults that the plain invariant check reports.
  r->mission.probes = -1;
  EXPECT_TRUE(AnyLineHas(watch.Check(*r), "probes -1"));
}

TEST(SaveRoundTrip, FaultsName) {
  struct Case {
    const char* what;
    std::function<void(CRegion&)> corrupt;
    const char* expected;  // nullptr: no fault
  };
  const std::vector<Case> cases = {
      {"a fresh mission", [](CRegion&) {}, nullptr},
      {"a name past its field", [](CRegion& r) { r.regionName = std::string(40, 'X'); }, nullptr},
      // A name with a NUL inside is written whole but read back to the NUL.
      {"a name with a NUL inside", [](CRegion& r) { r.regionName = std::string("Vega\0IV", 7); },
       "changes on the way back"},
      {"a code no saved mission holds", [](CRegion& r) { r.SetSector(42, 1, 1); },
       "does not decode"},
      {"a contact linked past the records in use",
       [](CRegion& r) {
         // Contact 0 is switched on at cell 1,1 and linked to the last fleet slot.
         r.contacts[0].active = 1;
         r.contacts[0].row = r.contacts[0].col = 1;
         r.contacts[0].vessel = &r.vessels[CRegion::kMaxVessels - 1];
       },
       "does not decode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh level 6 mission, so the corruption is the only difference.
    auto r = Generate(17, 6);
    c.corrupt(*r);
    const std::vector<std::string> faults = SaveRoundTripFaults(*r);
    if (c.expected == nullptr)
      EXPECT_TRUE(faults.empty()) << Joined(faults);
    else
      EXPECT_TRUE(AnyLineHas(faults, c.expected)) << Joined(faults);
  }
}
