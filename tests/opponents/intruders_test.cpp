// Intruders aboard: who gets aboard, when and how, the alert that follows,
// the sabotage right after boarding, the walk from deck to deck, the
// chances of sabotage and capture, the report of the capture, a sabotage
// that ends the mission, and an intruder kept through a saved mission. Each
// case checks the draws it takes from the game generator, in their order.
#include "opponents/intruders.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/command_table.h"
#include "core/intruder_rules.h"
#include "core/ship_systems.h"
#include "core/text_format.h"
#include "media/sound_table.h"
#include "opponents/opponents.h"
#include "tests/bridge/bridge_fixture.h"
#include "tests/support/draws.h"
#include "tests/support/scratch_dir.h"

namespace {

// A test on one raw draw of the generator (0 to 32767).
using Want = std::function<bool(int)>;

Want Any() {
  return [](int) { return true; };
}
// "One half" comes out true on an even draw.
Want Even() {
  return [](int d) { return d % 2 == 0; };
}
Want Odd() {
  return [](int d) { return d % 2 != 0; };
}
// A percentage draw (0 to 99) of exactly p, or at least p.
Want Pct(int p) {
  // Only the remainder modulo 100 counts, so draws 23, 123 and 32723 all pass Pct(23).
  return [p](int d) { return d % 100 == p; };
}
Want PctAtLeast(int p) {
  // Used where a chance must fail. PctAtLeast(2) passes every draw whose remainder is 2 to 99, so
  // a chance that succeeds below 2 never fires.
  return [p](int d) { return d % 100 >= p; };
}
Want Raw(int v) {
  // Used for a draw compared whole rather than as a percentage. With one prisoner at level 5, 276
  // lets the prisoner escape and 277 does not.
  return [v](int d) { return d == v; };
}
Want RawBelow(int v) {
  // RawBelow(277) makes the level-5 escape of a single prisoner certain, as the cases on 276 and
  // 277 show.
  return [v](int d) { return d < v; };
}
// The deck a new intruder is beamed towards, before it moves on past decks
// without a target.
Want DeckDraw(int deck) {
  // d % kDeckCount + 1 numbers decks from 1, so DeckDraw(2) accepts draw 1 and also draw
  // kDeckCount + 1.
  return [deck](int d) { return d % kDeckCount + 1 == deck; };
}

// The first seed whose first draws pass the tests in turn.
std::uint32_t SeedFor(const std::vector<Want>& wants) {
  // Tries seeds in turn from 1, reseeding each time and testing draw i against wants[i]. It stops
  // at the first test that fails, so no later draws are taken for that seed. An empty list is met
  // by seed 1.
  const int n = static_cast<int>(wants.size());
  for (std::uint32_t seed = 1; seed < 20000000; ++seed) {
    GameSrand(seed);
    bool ok = true;
    for (int i = 0; i < n && ok; ++i) ok = wants[static_cast<std::size_t>(i)](GameRand());
    if (ok) return seed;
  }
  // This is a non-fatal failure: the case still runs on seed 1, and its own expectations then
  // report what went wrong.
  ADD_FAILURE() << "no seed gives the draws wanted";
  return 1;
}

// At level 5 no transporter beam passes a shield, so with one prisoner aboard the only way in is
// an escape.
constexpr int kLevelForEscapes = 5;
constexpr plat::Colour kCyan = plat::Rgb(0, 255, 255);
constexpr plat::Colour kPaleGrey = plat::Rgb(200, 200, 208);

// Each test starts from Reset(). M() is shorthand for the region's mission, which every helper
// reads or changes.
class IntruderTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    Reset();
  }
  // The ship alone at sector (5, 5) of an empty quadrant, heading 0 (shield
  // 1 towards increasing column, 2 towards row 4), shields up, everything
  // working, nobody in the brig, early in the mission, and what a former
  // intruder left of the search.
  void Reset() {
    // Both the sector grid and the region's stored copy of the ship's quadrant are emptied, so no
    // contact from an earlier case can reappear.
    const int qr = region_->ShipQuadrantRow(), qc = region_->ShipQuadrantCol();
    for (int r = 1; r <= 10; ++r)
      for (int c = 1; c <= 10; ++c) {
        region_->SetSector(Empty, r, c);
        region_->SetRegionSector(qr, qc, r, c, Empty);
      }
    for (CContact& c : region_->contacts) c.SetActive(0);
    M().towed = CContact{};
    // Ship coordinates are absolute and counted from 0 within each block of ten, so offset 4 is
    // sector 5. This matches SetSector(Ship, 5, 5).
    M().row = (qr - 1) * 10 + 4;
    M().col = (qc - 1) * 10 + 4;
    region_->SetSector(Ship, 5, 5);
    M().heading = 0;
    M().over = 0;
    M().endCode = Running;
    M().damage = {};
    M().SetPower(3000);
    M().shields = {500, 500, 500, 500};
    M().crew = CMission::kFullCrew;
    M().prisoners = 0;
    M().intruderAboard = M().intruderIsAgent = M().intruderSpecies = 0;
    M().intruderDeck = M().intruderLastSeenDeck = 0;
    // These are leftovers of a former search. A boarding must clear them, and WhoGetsAboard checks
    // that it does.
    M().searchInProgress = 1;
    M().searchMaxDeck = 7;
    M().commandState = CommandState::None;
    region_->options = GameOptions{};
    region_->level = 6;
    region_->now = 500;
    region_->deadline = 100000;
    // Recorded output is cleared so that each case sees only its own texts, sounds and pauses.
    Forget();
  }
  void Forget() {
    controls_.texts.clear();
    controls_.sounds.clear();
    controls_.pauses.clear();
  }
  CContact& PutContact(int slot, int row, int col, bool zaldron, int power) {
    CContact& c = region_->contacts[static_cast<std::size_t>(slot)];
    // All Zaldrons share one tag, while each Krellan gets a tag for its slot. The sector is marked
    // too, so the grid and the contact list agree.
    c.tag = zaldron ? CContact::kZaldronTag : CContact::kKrellanTagBase + slot;
    c.SetActive(1);
    c.SetPosition(row, col);
    c.SetPower(power);
    c.maxPower = 1000;
    region_->SetSector(zaldron ? Zaldron : Krellan, row, col);
    return c;
  }
  // A vessel in tow, right behind the ship.
  void Tow(bool zaldron, int power) {
    CContact& t = M().towed;
    t.tag = zaldron ? CContact::kZaldronTag : CContact::kKrellanTagBase;
    t.SetActive(1);
    // The tow is placed one column behind in absolute coordinates, and sector (5, 4) is marked to
    // match.
    t.SetPosition(M().row, M().col - 1);
    t.SetPower(power);
    t.maxPower = 1000;
    region_->SetSector(zaldron ? Zaldron : Krellan, 5, 4);
  }
  // An intruder already aboard.
  void Aboard(int deck, int species = kIntruderKrellan, int agent = 1) {
    // The search is cleared as well, so a later step starts from "no search, no max deck" unless
    // the case sets one.
    M().intruderAboard = 1;
    M().intruderIsAgent = agent;
    M().intruderSpecies = species;
    M().intruderDeck = deck;
    M().intruderLastSeenDeck = 0;
    M().searchInProgress = 0;
    M().searchMaxDeck = 0;
  }
  // A text shown on a line of the message area, at whatever column.
  bool SaidOnLine(int line, const std::string& text) const {
    // Matches only records that begin with "msg <line>," and end with a space followed by the
    // text, so a text that is merely the tail of a longer word does not count.
    const std::string where = "msg " + std::to_string(line) + ",";
    for (const std::string& t : controls_.texts)
      if (t.rfind(where, 0) == 0 && t.size() > text.size() &&
          t.compare(t.size() - text.size(), text.size(), text) == 0 &&
          t[t.size() - text.size() - 1] == ' ')
        return true;
    return false;
  }
  bool Said(const std::string& text) const { return controls_.Shown(text); }
  bool Heard(int sound) const {
    return std::find(controls_.sounds.begin(), controls_.sounds.end(), sound) !=
           controls_.sounds.end();
  }
  int PausesOf(int ms) const {
    return static_cast<int>(std::count(controls_.pauses.begin(), controls_.pauses.end(), ms));
  }
  // Counts every damaged system. The cases expect exactly one, proving that a single sabotage
  // touched nothing else.
  int SystemsOut() const {
    int n = 0;
    for (int s = 0; s < kShipSystemCount; ++s) n += M().Damaged(s);
    return n;
  }
  CMission& M() const { return region_->mission; }
};

// --- getting aboard -------------------------------------------------------------------------

TEST_F(IntruderTest, NobodyGetsAboardOnEasyLevelsDockedOrWithTheOption) {
  // Each case closes off boarding one way only, while every way in is left open.
  struct Case {
    const char* what;
    int level;
    bool docked;
    bool noIntruders;
  };
  const std::vector<Case> cases = {
      {"level 1", 1, false, false},
      {"level 2", 2, false, false},
      {"docked", 10, true, false},
      {"No Intruders", 10, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    // Every way in stands open: a Zaldron at the lowered shield 2, a vessel
    // in tow, a full brig, late in the mission.
    region_->level = c.level;
    M().shields = {500, 0, 500, 500};
    PutContact(14, 4, 5, true, 600);
    Tow(false, 500);
    M().prisoners = 9;
    region_->now = 5000;
    if (c.docked) region_->SetSector(Starbase, 5, 5);
    // OptUseFollowing is set in every case, so only OptNoIntruders differs between the option case
    // and the rest.
    region_->options.flags[OptUseFollowing] = 1;
    region_->options.flags[OptNoIntruders] = c.noIntruders ? 1 : 0;
    // The generator is seeded with 7 and must yield no draw at all: each of these barriers stops
    // the check before any chance is drawn.
    EXPECT_EQ(DrawsTaken(7, [&] { EXPECT_FALSE(BoardingCheck(*bridge_)); }), 0);
    EXPECT_EQ(M().intruderAboard, 0);
    EXPECT_TRUE(controls_.texts.empty());
  }
}

// How the ship stands when the check runs: at sector (5, 5), heading 0, so
// that an enemy at (4, 5) faces shield 2 and one at (6, 5) shield 4.
struct Enemy {
  int row, col;
  bool zaldron;
  int power;
};
// Kept apart from power 0, because a powerless tow is a real case: it is present but sends nobody.
constexpr int kNoTow = -1;
// The defaults match Reset(), so a case names only what it changes.
struct Scene {
  int level = 6;
  std::array<std::int32_t, 4> shields = {500, 500, 500, 500};
  std::vector<Enemy> enemies = {};
  int towPower = kNoTow;  // a Krellan in tow
  int prisoners = 0;
  int now = 500;
};
// Shield is a beam through a lowered shield. Agent comes from the tow without prisoners aboard, or
// is a stowaway. Prisoner is an escape, or a tow boarder while prisoners are held.
enum Way { Nobody, Shield, Agent, Prisoner };
struct Outcome {
  Way way = Nobody;
  int species = 0;     // who came aboard
  int shield = 0;      // the shield it came through
  // This is an index into the first draws of the case's seed, not a deck number.
  int deckDraw = 0;    // which draw picked its deck
  int drawsTaken = 0;  // when nobody came
};
Outcome Boards(Way way, int species, int shield, int deckDraw) {
  return {way, species, shield, deckDraw, 0};
}
Outcome StaysOut(int drawsTaken) { return {Nobody, 0, 0, 0, drawsTaken}; }

TEST_F(IntruderTest, WhoGetsAboard) {
  struct Case {
    const char* what;
    Scene scene;
    std::vector<Want> draws;
    Outcome outcome;
  };
  const std::array<std::int32_t, 4> down2 = {500, 0, 500, 500};
  const std::array<std::int32_t, 4> allDown = {0, 0, 0, 0};
  const Enemy zaldronAt2{4, 5, true, 600};
  const Enemy krellanAt2{4, 5, false, 300};
  // When nothing qualifies, one draw is still taken. A Krellan that fails its chance adds its own
  // draw, hence StaysOut(2). The Krellan threshold at level 6 lies between 23 and 24, and the
  // tow's at level 4 between 7 and 8.
  const std::vector<Case> cases = {
      {"a Zaldron at a lowered shield at level 6: even at 99",
       {.shields = down2, .enemies = {zaldronAt2}},
       {Pct(99)},
       Boards(Shield, kIntruderZaldron, 2, 2)},
      {"at level 5 no beam comes through a shield",
       {.level = 5, .shields = allDown, .enemies = {zaldronAt2}},
       {},
       StaysOut(1)},
      {"a Krellan alongside at level 6: 23 gets through",
       {.shields = down2, .enemies = {krellanAt2}},
       {Pct(23)},
       Boards(Shield, kIntruderKrellan, 2, 2)},
      {"a Krellan alongside at level 6: 24 does not",
       {.shields = down2, .enemies = {krellanAt2}},
       {Pct(24)},
       StaysOut(2)},
      {"a raised shield keeps a Zaldron out",
       {.level = 10, .shields = {0, 1, 0, 0}, .enemies = {zaldronAt2}},
       {},
       StaysOut(1)},
      {"two sectors off is too far",
       {.level = 10, .shields = allDown, .enemies = {{3, 5, true, 600}}},
       {},
       StaysOut(1)},
      {"a contact without power sends nobody",
       {.level = 10, .shields = allDown, .enemies = {{4, 5, true, 0}}},
       {},
       StaysOut(1)},
      {"on the 45-degree line the first shield of the pair counts",
       {.shields = {0, 500, 500, 500}, .enemies = {{4, 6, true, 600}}},
       {Any()},
       Boards(Shield, kIntruderZaldron, 1, 2)},
      {"... and the second does not",
       {.shields = down2, .enemies = {{4, 6, true, 600}}},
       {},
       StaysOut(1)},
      {"a contact that fails leaves the next its chance",
       {.shields = {500, 0, 500, 0}, .enemies = {krellanAt2, {6, 5, false, 300}}},
       {Pct(24), Pct(0)},
       Boards(Shield, kIntruderKrellan, 4, 3)},
      {"from the tow at level 4: 7 comes over",
       {.level = 4, .towPower = 50},
       {Pct(7)},
       Boards(Agent, kIntruderKrellan, 0, 2)},
      {"from the tow at level 4: 8 does not", {.level = 4, .towPower = 50}, {Pct(8)}, StaysOut(2)},
      {"a tow with power 10 sends nobody", {.level = 4, .towPower = 10}, {}, StaysOut(1)},
      {"from the tow with prisoners aboard it counts as one of them",
       {.level = 4, .towPower = 50, .prisoners = 1},
       {Pct(7)},
       Boards(Prisoner, kIntruderKrellan, 0, 2)},
      {"one prisoner at level 5: 276 escapes",
       {.level = 5, .prisoners = 1},
       {Raw(276)},
       Boards(Prisoner, kIntruderKrellan, 0, 1)},
      {"one prisoner at level 5: 277 does not",
       {.level = 5, .prisoners = 1},
       {Raw(277)},
       StaysOut(1)},
      {"an empty brig before day 15: nothing even at 0",
       {.level = 5, .now = kStowawayClock - 1},
       {Raw(0)},
       StaysOut(1)},
      {"an empty brig from day 15: a stowaway agent",
       {.level = 5, .now = kStowawayClock},
       {RawBelow(EscapeThreshold(0, 5))},
       Boards(Agent, kIntruderKrellan, 0, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    const Scene& scene = c.scene;
    const Outcome& o = c.outcome;
    region_->level = scene.level;
    M().shields = scene.shields;
    int slot = 0;
    for (const Enemy& e : scene.enemies) PutContact(slot++, e.row, e.col, e.zaldron, e.power);
    if (scene.towPower != kNoTow) Tow(false, scene.towPower);
    M().prisoners = scene.prisoners;
    region_->now = scene.now;
    const std::uint32_t seed = SeedFor(c.draws);
    // These are the first four draws of this seed, kept so the expected deck can be worked out
    // from the draw the outcome names.
    const std::vector<int> d = HandDraws(seed, 4);
    int cyanOnBanner = 0;
    // The banner's cyan is counted inside the pause hook, so it reflects the screen during the
    // alert's 3000 ms pause rather than after the check returns.
    controls_.onPause = [&](int ms) {
      if (ms == 3000) cyanOnBanner = Count(Cells(0, 0, 52), kCyan);
    };
    GameSrand(seed);
    const bool boarded = BoardingCheck(*bridge_);
    const int taken = DrawsBetween(seed, GameRandState());
    // The hook captures this iteration's local by reference, so it must not outlive the loop body.
    controls_.onPause = nullptr;
    ASSERT_EQ(boarded, o.way != Nobody);
    if (!boarded) {
      EXPECT_EQ(taken, o.drawsTaken);
      EXPECT_EQ(M().intruderAboard, 0);
      EXPECT_TRUE(controls_.texts.empty());
      continue;
    }
    EXPECT_EQ(M().intruderAboard, 1);
    EXPECT_EQ(M().intruderSpecies, o.species);
    // Only an escaped prisoner is not an agent. A tow boarder with prisoners aboard counts as one
    // of them.
    EXPECT_EQ(M().intruderIsAgent, o.way == Prisoner ? 0 : 1);
    // The drawn deck is mapped to 1..kDeckCount and then passed through LandingDeck, which moves
    // it past decks without a target. For example, a drawn deck 2 lands on 3 and a drawn 10 lands
    // on 11 in the next test.
    const int deck = LandingDeck(d[static_cast<std::size_t>(o.deckDraw)] % kDeckCount + 1);
    EXPECT_EQ(M().intruderDeck, deck);
    // The old search is over; the newcomer sabotaged at once (every system
    // was working) and was seen doing it.
    EXPECT_EQ(M().searchInProgress, 0);
    EXPECT_EQ(M().searchMaxDeck, 0);
    EXPECT_EQ(M().intruderLastSeenDeck, deck);
    EXPECT_EQ(SystemsOut(), 1);

    EXPECT_TRUE(SaidOnLine(0, "** GENERAL QUARTERS - SECURITY ALERT **"));
    EXPECT_GT(cyanOnBanner, 0);
    EXPECT_TRUE(Heard(sound::SecurityAlert));
    EXPECT_EQ(PausesOf(3000), 1);
    const std::string side = o.species == kIntruderZaldron ? "ZALDRON" : "KRELLAN";
    switch (o.way) {
      case Shield:
        EXPECT_TRUE(SaidOnLine(1, "Report from Security:"));
        EXPECT_TRUE(SaidOnLine(2, Format("A transporter beam penetrated the shield %d", o.shield)));
        EXPECT_TRUE(SaidOnLine(3, "A " + side + " agent has probably beamed aboard."));
        break;
      case Agent:
        EXPECT_TRUE(SaidOnLine(1, "Intruder is probably a " + side + " agent"));
        break;
      case Prisoner:
        EXPECT_TRUE(SaidOnLine(1, "A " + side + " prisoner is missing and"));
        EXPECT_TRUE(SaidOnLine(2, "is probably the intruder"));
        break;
      case Nobody:
        break;
    }
  }
}

// --- the first step: sabotage right after boarding -----------------------------------------------

TEST_F(IntruderTest, SabotageRightAfterBoarding) {
  // An escaped prisoner at level 5 (draw 0), then the deck (draw 1), the
  // sabotage chance (draw 2, certain), the system (draw 3, and draw 4 on a
  // deck of three), the repair time, and the capture chance (nil).
  struct Case {
    // deckDrawn is the deck the draw names; deck is where the intruder lands. The pick draws
    // choose the system among those on that deck.
    const char* what;
    int deckDrawn;
    std::vector<Want> pick;
    int deck;
    int system;
    bool alreadyOut = false;
    bool towing = false;
  };
  // On a deck of three systems, an even draw takes the first. An odd draw then needs a percentage:
  // below 70 gives the second, 70 and above the third. Deck 20 has no second system, so that place
  // gives the Navigation Computer.
  const std::vector<Case> cases = {
      {"deck 2 holds nothing: deck 3, the first of three", 2, {Even()}, 3, ShortRangeSensors},
      {"deck 3, the second of three below 70", 3, {Odd(), Pct(69)}, 3, LongRangeSensors},
      {"deck 3, the third of three from 70", 3, {Odd(), Pct(70)}, 3, PrimaryLifeSupport},
      {"Mine Control on deck 10 is out of reach", 10, {Odd()}, 11, ShieldControl},
      {"deck 4, the second of two", 4, {Even()}, 4, PhaserControl},
      {"deck 4, the first of two", 4, {Odd()}, 4, LongRangeSensors},
      {"an empty second place is the Navigation Computer", 20, {Even()}, 20, NavigationComputer},
      {"a system already out is left alone", 5, {Odd()}, 5, TorpedoControl, true},
      {"the Tractor Beam lets the tow go", 12, {Odd()}, 12, TractorBeam, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    region_->level = kLevelForEscapes;
    M().prisoners = 1;
    if (c.alreadyOut) M().damage[static_cast<std::size_t>(c.system)] = 200;
    // The Zaldron in tow has no power, so the escape remains the only way aboard.
    if (c.towing) Tow(true, 0);  // powerless: it sends nobody itself
    // The escape is certain and the sabotage chance is certain, so Any() only keeps count of that
    // draw.
    std::vector<Want> wants = {RawBelow(277), DeckDraw(c.deckDrawn), Any()};
    wants.insert(wants.end(), c.pick.begin(), c.pick.end());
    const std::uint32_t seed = SeedFor(wants);
    const std::vector<int> d = HandDraws(seed, 8);
    // The repair time is the draw right after the picks.
    const int repairDraw = static_cast<int>(wants.size());

    GameSrand(seed);
    ASSERT_TRUE(BoardingCheck(*bridge_));
    const int taken = DrawsBetween(seed, GameRandState());
    EXPECT_EQ(M().intruderDeck, c.deck);
    EXPECT_EQ(M().intruderAboard, 1);  // never caught on the first step
    if (c.alreadyOut) {
      // A system already out takes no repair draw, leaving only the capture chance after the
      // picks.
      EXPECT_EQ(taken, repairDraw + 1);  // no repair time, the capture chance
      EXPECT_EQ(M().damage[static_cast<std::size_t>(c.system)], 200);
      EXPECT_EQ(M().intruderLastSeenDeck, 0);
      EXPECT_FALSE(Said("*** SABOTAGE ***"));
      EXPECT_EQ(SystemsOut(), 1);
      continue;
    }
    EXPECT_EQ(taken, repairDraw + 2);
    // The repair time runs from 10 to 499. For example, draw 1000 gives 10 + 1000 % 490 = 30,
    // shown as "0.30 days" unless it exceeds kRepairableLimit.
    const int repair = 10 + d[static_cast<std::size_t>(repairDraw)] % 490;
    EXPECT_EQ(M().damage[static_cast<std::size_t>(c.system)], repair);
    EXPECT_EQ(SystemsOut(), 1);
    EXPECT_EQ(M().intruderLastSeenDeck, c.deck);
    EXPECT_TRUE(SaidOnLine(1, "*** SABOTAGE ***"));
    EXPECT_GT(Count(Cells(1, 0, 16), MsgRgb(MsgColour::Red)), 0);
    EXPECT_TRUE(SaidOnLine(2, Format("Intruder spotted on deck %d", c.deck)));
    EXPECT_GT(Count(Cells(2, 0, 27), kPaleGrey), 0);
    EXPECT_TRUE(SaidOnLine(3, Format("%s OUT", ShipSystemName(c.system))));
    EXPECT_TRUE(SaidOnLine(
        4, repair > kRepairableLimit
               ? "System is damaged beyond repair"
               : Format("Estimated recovery in %d.%02d days", repair / 100, repair % 100)));
    EXPECT_TRUE(Heard(sound::SystemOut));
    EXPECT_EQ(PausesOf(4500), 1);
    if (c.towing) {
      // Losing the Tractor Beam releases the tow, and the vessel is then found among the
      // quadrant's contacts.
      EXPECT_EQ(M().towed.active, 0);
      EXPECT_NE(region_->FindZaldron(), nullptr);  // adrift in the quadrant
    }
  }
}

// --- later steps ---------------------------------------------------------------------------------

TEST_F(IntruderTest, TheWalkFromDeckToDeck) {
  // Level 1, no search: sabotage and capture come only below 2, and decks
  // 2, 6 and 8 have nothing to sabotage anyway.
  struct Case {
    const char* what;
    int from;
    std::vector<Want> move;
    int to;
  };
  // An odd first draw keeps the intruder on its deck. An even one moves it: at deck 1 or 20 there
  // is only one way to go, while in between a second draw chooses, even for down and odd for up.
  const std::vector<Case> cases = {
      {"deck 1 leads only to 2", 1, {Even()}, 2},   {"deck 20 leads only to 19", 20, {Even()}, 19},
      {"down from deck 8", 8, {Even(), Even()}, 7}, {"up from deck 8", 8, {Even(), Odd()}, 9},
      {"staying on deck 8", 8, {Odd()}, 8},         {"staying on deck 1", 1, {Odd()}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    region_->level = 1;
    Aboard(c.from);
    std::vector<Want> wants = c.move;
    // Level 1 without a search puts both chances below 2, so these draws spare the system and the
    // intruder.
    wants.push_back(PctAtLeast(2));  // no sabotage
    wants.push_back(PctAtLeast(2));  // no capture
    const std::uint32_t seed = SeedFor(wants);
    // The step takes exactly these draws, one for each test and no more.
    EXPECT_EQ(DrawsTaken(seed, [&] { IntruderStep(*bridge_, false); }),
              static_cast<int>(wants.size()));
    EXPECT_EQ(M().intruderDeck, c.to);
    EXPECT_EQ(M().intruderAboard, 1);
    EXPECT_EQ(SystemsOut(), 0);
    EXPECT_TRUE(controls_.texts.empty());
  }
}

TEST_F(IntruderTest, ChancesOfSabotageAndCapture) {
  // The intruder stays on deck 5 (Torpedo Control alone).
  struct Case {
    const char* what;
    int level;
    bool searching;
    int maxDeck;
    int sabotageDraw;
    int captureDraw;
    bool sabotaged;
    bool caught;
  };
  // Capture thresholds are 80 on the max deck, 10 for a search of the whole ship, 5 for a search
  // with the max deck elsewhere, 2 with neither, and 1 with only a max deck elsewhere. Sabotage is
  // below 10 at level 5, and also at level 10 on the max deck.
  const std::vector<Case> cases = {
      {"level 5: sabotage below 10", 5, false, 0, 9, 2, true, false},
      {"level 5: 10 spares the system", 5, false, 0, 10, 2, false, false},
      {"on the max deck at level 10: below 10", 10, false, 5, 9, 80, true, false},
      {"on the max deck at level 10: not 10", 10, false, 5, 10, 80, false, false},
      {"on the max deck: caught below 80", 1, false, 5, 50, 79, false, true},
      {"searching the whole ship: below 10", 1, true, 0, 50, 9, false, true},
      {"searching the whole ship: not 10", 1, true, 0, 50, 10, false, false},
      {"searching, max deck elsewhere: below 5", 1, true, 12, 50, 4, false, true},
      {"searching, max deck elsewhere: not 5", 1, true, 12, 50, 5, false, false},
      {"no search, no max deck: below 2", 1, false, 0, 50, 1, false, true},
      {"no search, no max deck: not 2", 1, false, 0, 50, 2, false, false},
      {"no search, max deck elsewhere: below 1", 1, false, 12, 50, 0, false, true},
      {"no search, max deck elsewhere: not 1", 1, false, 12, 50, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    region_->level = c.level;
    Aboard(5);
    M().searchInProgress = c.searching ? 1 : 0;
    M().searchMaxDeck = c.maxDeck;
    // The first odd draw keeps the intruder on deck 5. A sabotage then adds an odd pick for
    // Torpedo Control and a repair draw before the capture chance.
    std::vector<Want> wants = {Odd(), Pct(c.sabotageDraw)};
    if (c.sabotaged) wants.insert(wants.end(), {Odd(), Any()});
    wants.push_back(Pct(c.captureDraw));
    // A capture draws the casualties right after the capture chance.
    if (c.caught) wants.push_back(Any());  // the casualties
    const std::uint32_t seed = SeedFor(wants);
    EXPECT_EQ(DrawsTaken(seed, [&] { IntruderStep(*bridge_, false); }),
              static_cast<int>(wants.size()));
    EXPECT_EQ(M().Damaged(TorpedoControl), c.sabotaged);
    EXPECT_EQ(Said("*** SABOTAGE ***"), c.sabotaged);
    EXPECT_EQ(M().intruderLastSeenDeck, c.sabotaged ? 5 : 0);
    EXPECT_EQ(M().intruderAboard, c.caught ? 0 : 1);
    EXPECT_EQ(Said("*** Security Alert Canceled ***"), c.caught);
  }
}

// --- the end -------------------------------------------------------------------------------------

TEST_F(IntruderTest, CaughtAndKilled) {
  struct Case {
    const char* what;
    int level;
    int crew;
    int species;
    int agent;
    // The drawn number of casualties is then capped at the crew left, so 7 drawn against a crew of
    // 2 costs 2.
    int casualtyDraw;  // 0 to level - 1
    int casualties;
    const char* casualtyLine;
    const char* identity;
  };
  const std::vector<Case> cases = {
      {"level 1 costs nobody", 1, 430, kIntruderKrellan, 1, 0, 0,
       "Security personnel had no casualties.", "It was confirmed he was a KRELLAN agent"},
      {"one casualty", 10, 430, kIntruderKrellan, 0, 1, 1, "Security personnel had 1 casualty.",
       "It was confirmed he was an escaped KRELLAN prisoner"},
      {"several casualties", 10, 430, kIntruderZaldron, 1, 7, 7,
       "Security personnel had 7 casualties.", "It was confirmed he was a ZALDRON agent"},
      {"no more than the crew", 10, 2, kIntruderZaldron, 0, 7, 2,
       "Security personnel had 2 casualties.",
       "It was confirmed he was an escaped ZALDRON prisoner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    region_->level = c.level;
    M().crew = c.crew;
    Aboard(13, c.species, c.agent);
    const int level = c.level;
    const int wanted = c.casualtyDraw;
    // The test captures level and wanted by value. At level 1 every draw gives 0, so nobody is
    // lost.
    const std::uint32_t seed = SeedFor({[=](int d) { return d % level == wanted; }});
    EXPECT_EQ(DrawsTaken(seed, [&] { IntruderCaught(*bridge_); }), 1);
    EXPECT_EQ(M().crew, c.crew - c.casualties);
    EXPECT_EQ(M().intruderAboard, 0);
    EXPECT_TRUE(SaidOnLine(1, "Report from Security:"));
    EXPECT_TRUE(SaidOnLine(2, "Intruder spotted on deck 13"));
    EXPECT_TRUE(SaidOnLine(3, "Security personnel are closing in."));
    EXPECT_TRUE(SaidOnLine(4, "Intruder was killed on deck 13"));
    EXPECT_TRUE(SaidOnLine(5, c.casualtyLine));
    EXPECT_TRUE(SaidOnLine(6, c.identity));
    EXPECT_TRUE(SaidOnLine(9, "*** Security Alert Canceled ***"));
    // Exactly two pauses, both 4500 ms, bracket the report of the capture.
    EXPECT_EQ(controls_.pauses, (std::vector<int>{4500, 4500}));
  }
}

TEST_F(IntruderTest, SabotageThatEndsTheMissionStopsTheCommand) {
  COpponents opponents(*bridge_);
  opponents.Install();
  // Only the intruder acts in this tick.
  opponents.Steps().zaldronSteps = nullptr;
  opponents.Steps().shipboardEvent = nullptr;
  int runs = 0;
  // Counts how often the Shields command itself runs, showing whether the key press reached it.
  region_->SetCommandHandler(Command::Shields, [&](CRegion&) { ++runs; });
  const CommandKey* shields = nullptr;
  // The command is reached through its key in the table, so the press takes the same path as a
  // player's.
  for (const CommandKey& k : CommandTable())
    if (k.command == Command::Shields) shields = &k;
  ASSERT_NE(shields, nullptr);

  for (const bool backupOut : {false, true}) {
    SCOPED_TRACE(backupOut ? "backup life support out" : "backup life support working");
    Reset();
    runs = 0;
    region_->level = 10;
    // A new tick, with no check yet recorded, lets the once-per-tick steps run on this key press.
    region_->now += 10;
    M().lastStardateCheck = 0;
    // With the backup also out, the loss of Primary Life Support ends the mission as LifeLost, and
    // the command never runs.
    if (backupOut) M().damage[BackupLifeSupport] = 300;
    // Deck 13 holds Primary Life Support alone: no move, sabotage (below
    // 20), the first place, any repair time.
    Aboard(13);
    // The final PctAtLeast(2) keeps the intruder from being caught in the same step.
    GameSrand(SeedFor({Odd(), Pct(19), Odd(), Any(), PctAtLeast(2)}));
    region_->FunctionKey(shields->key, shields->page);
    EXPECT_TRUE(M().Damaged(PrimaryLifeSupport));
    EXPECT_EQ(M().over, backupOut ? 1 : 0);
    EXPECT_EQ(runs, backupOut ? 0 : 1);
    EXPECT_EQ(M().endCode, backupOut ? LifeLost : Running);
  }
}

TEST_F(IntruderTest, AnIntruderStaysAboardThroughASavedMission) {
  ScratchDir scratch("kv_intruders_");
  Aboard(14, kIntruderZaldron, 0);
  M().intruderLastSeenDeck = 15;
  M().searchInProgress = 1;
  M().searchMaxDeck = 16;
  ASSERT_TRUE(region_->SaveMission(scratch.Path().string(), "BOARDED"));
  // Everything about the intruder is zeroed, so each value seen afterwards must come from the
  // restored file.
  M().intruderAboard = M().intruderIsAgent = M().intruderSpecies = 0;
  M().intruderDeck = M().intruderLastSeenDeck = M().searchInProgress = M().searchMaxDeck = 0;

  // The restored file name adds the player index to the saved name. RestoreMission reports success
  // as 1.
  ASSERT_EQ(region_->RestoreMission(scratch.Path().string(),
                                    "BOARDED." + std::to_string(region_->playerIndex)),
            1);
  EXPECT_EQ(M().intruderAboard, 1);
  EXPECT_EQ(M().intruderIsAgent, 0);
  EXPECT_EQ(M().intruderSpecies, kIntruderZaldron);
  EXPECT_EQ(M().intruderDeck, 14);
  EXPECT_EQ(M().intruderLastSeenDeck, 15);
  EXPECT_EQ(M().searchInProgress, 1);
  EXPECT_EQ(M().searchMaxDeck, 16);
  // And the restored intruder is the one security catches.
  Forget();
  // Because the restored intruder is not an agent, the report names deck 14 and an escaped Zaldron
  // prisoner.
  IntruderCaught(*bridge_);
  EXPECT_TRUE(SaidOnLine(4, "Intruder was killed on deck 14"));
  EXPECT_TRUE(SaidOnLine(6, "It was confirmed he was an escaped ZALDRON prisoner"));
}

}  // namespace
