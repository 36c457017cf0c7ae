// The transporters on the bridge: the boarding battle with its capture,
// failure and reboarding, the refusals, the landing party and a mine beamed
// aboard. The arithmetic alone is in tests/core/capture_rules_test.cpp.
#include "bridge/transporters.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/game_random.h"
#include "media/sound_table.h"
#include "region_builders.h"
#include "tests/support/draws.h"
#include "weapons_fixture.h"

namespace {

// Function keys are counted from 0 for F1, so F2 is 1; with page 3 it opens the transporter
// command.
constexpr int kF2 = 1;
constexpr int kPage3 = 3;

// Filters the recorded sounds down to the five marine sounds, so a battle's sequence can be
// compared without the transporter or other sounds around it.
bool IsBattleSound(int n) {
  return n == sound::MarineBrawl || n == sound::MarineGlass || n == sound::MarineDoor ||
         n == sound::MarineConk || n == sound::MarineVoices;
}

// The battle the draws of a seed give: its sounds, and how many draws it
// took.
struct Battle {
  // The marine sounds in the order they are played.
  std::vector<int> sounds;
  // How many draws the battle consumed; the draws after it, such as the capture roll, start at
  // this index.
  std::size_t used = 0;
};

// Replays the battle from a seed's draws: two fixed sounds, then chance draws, each taking one
// draw and succeeding when its last digit is below the odds. Voices are drawn only after a door,
// so a battle takes 4 or 5 draws. For example, draws 23, 57, 81, 9, 44 give brawl (3<6), no conk
// (7), door (1<4), no voices (9) and glass (4<8), with used 5.
Battle PredictBattle(const std::vector<int>& draws) {
  Battle b;
  // b is captured by reference so each call advances b.used and reads the next draw in turn.
  auto chance = [&](int inTen) { return draws[b.used++] % 10 < inTen; };
  b.sounds = {sound::MarineBrawl, sound::MarineGlass};
  if (chance(6)) b.sounds.push_back(sound::MarineBrawl);
  if (chance(4)) b.sounds.push_back(sound::MarineConk);
  if (chance(4)) {
    b.sounds.push_back(sound::MarineDoor);
    if (chance(4)) b.sounds.push_back(sound::MarineVoices);
  }
  b.sounds.push_back(sound::MarineBrawl);
  if (chance(8)) b.sounds.push_back(sound::MarineGlass);
  return b;
}

// The first seed whose draws satisfy a test's need.
std::uint32_t SeedWhere(const std::function<bool(const std::vector<int>&)>& wanted) {
  for (std::uint32_t seed = 1; seed < 10000; ++seed)
    if (wanted(HandDraws(seed, 16))) return seed;
  ADD_FAILURE() << "no seed found";
  return 1;
}

class TransporterTest : public WeaponBridgeTest {
 protected:
  // These counts are the figures the expected texts and arithmetic below are worked from, such as
  // 70 marines and 25 torpedoes.
  void SetUp() override {
    WeaponBridgeTest::SetUp();
    M().marines = 70;
    M().crew = 430;
    M().prisoners = 3;
    M().torpedoes = 25;
    M().enemiesKilled = 4;
    M().autoAlert = 0;
  }
  // Both flags are needed. With them the battle plays no sounds and takes no draws, so the capture
  // roll is the first draw.
  void QuickBattles() {
    region_->options.flags[OptUseFollowing] = 1;
    region_->options.flags[OptQuickMarineBattles] = 1;
  }
  // Clearing texts and sounds first makes Said, Count and BattleSounds see only what this command
  // produced.
  void Open() {
    controls_.texts.clear();
    controls_.sounds.clear();
    region_->FunctionKey(kF2, kPage3);
  }
  // The command and a pick; the seed is set just before the pick.
  void Pick(int row, int col, std::uint32_t seed = 99) {
    Open();
    GameSrand(seed);
    Click(row, col);
  }
  std::vector<int> BattleSounds() const {
    std::vector<int> out;
    std::copy_if(controls_.sounds.begin(), controls_.sounds.end(), std::back_inserter(out),
                 IsBattleSound);
    return out;
  }
  // Counts shown texts that end with the given text, so the "msg r,c " prefix is ignored; a second
  // boarding shows "Battle with KRELLAN underway" twice.
  int Count(const std::string& text) const {
    return static_cast<int>(
        std::count_if(controls_.texts.begin(), controls_.texts.end(), [&](const std::string& t) {
          return t.size() >= text.size() &&
                 t.compare(t.size() - text.size(), text.size(), text) == 0;
        }));
  }
  // Reuses planets[0], moved into the ship's quadrant; row and col only mark the sector cell.
  // Colony and power are reset so results are measured from zero, and the reference lets a test
  // read owner and power afterwards.
  CPlanet& PlanetAt(int row, int col, int type, int owner) {
    CPlanet& p = region_->planets[0];
    p.row = region_->ShipQuadrantRow();
    p.col = region_->ShipQuadrantCol();
    p.type = type;
    p.owner = owner;
    p.colony = 0;
    p.power = p.maxPower = 0;
    region_->SetSector(Planet, row, col);
    return p;
  }
};

TEST_F(TransporterTest, CommandAsksForASectorAndRefusesWhenOut) {
  Open();
  EXPECT_TRUE(Said("msg 1,0 Transporter Control"));
  EXPECT_TRUE(Said("msg 2,0 Select Sector?"));
  EXPECT_EQ(M().commandState, CommandState::Transporters);
  EXPECT_EQ(region_->selectionMode, SelectionMode::TransporterTarget);

  // The command must be left before it is reopened, now with the transporters damaged.
  bridge_->CancelCommand();
  M().damage[Transporters] = 120;
  Open();
  EXPECT_TRUE(Said("Transporters Out"));
  EXPECT_EQ(M().commandState, CommandState::None);
}

TEST_F(TransporterTest, CaptureTransfersPowerTorpedoesAndPrisoners) {
  CContact& k = AddKrellan(*region_, 4, 6, Destroyer, 10, 500);
  k.vessel->torpedoes = 12;
  // 4995 plus the 5 units transferred makes exactly 5000 when the world step reads main power.
  M().SetPower(4995);
  // Strength 10 is captured by a draw of at least 10 * 100 / 120 = 8.
  const std::uint32_t seed =
      SeedWhere([](const std::vector<int>& d) { return d[PredictBattle(d).used] % 100 >= 8; });
  const std::vector<int> d = HandDraws(seed, 16);
  const Battle battle = PredictBattle(d);
  // Strength 10 gives 10 * 3 / 5 = 6 prisoners plus the draw's last digit, so 6 to 15.
  const int prisoners = d[battle.used + 1] % 10 + 10 * 3 / 5;
  // Main power takes only 5 of the 10, and the roll is taken against those 5.
  const int casualties = (d[battle.used + 2] % 5) * 30 / 100 + 1;

  Pick(4, 6, seed);
  EXPECT_TRUE(Said("msg 2,0 70 Space Marines ready for boarding"));
  EXPECT_TRUE(Said("msg 1,0 TRANSPORTERS ENERGIZING"));
  EXPECT_TRUE(Said("msg 2,0 Battle with KRELLAN underway"));
  EXPECT_EQ(BattleSounds(), battle.sounds);
  EXPECT_TRUE(Said("msg 3,0 **** KRELLAN VESSEL CAPTURED ****"));
  EXPECT_TRUE(Said("msg 4,0 5 units of power transfered from enemy vessel"));
  EXPECT_TRUE(Said("msg 5,0 5 torpedoes transfered from enemy vessel"));
  EXPECT_TRUE(Said("msg 6,0 " + std::to_string(prisoners) + " prisoners taken"));
  EXPECT_TRUE(Said("msg 7,0 " + std::to_string(casualties) +
                   (casualties == 1 ? " space marine casualty" : " space marine casualties")));
  EXPECT_TRUE(Said("msg 8,0 " + std::to_string(70 - casualties) + " space marines left"));
  EXPECT_EQ(k.GetPower(), 0);
  EXPECT_EQ(M().enemiesKilled, 5);
  EXPECT_EQ(M().stats.zaldronsEliminated, 0);
  EXPECT_EQ(M().prisoners, 3 + prisoners);
  // 25 torpedoes plus the 5 transferred.
  EXPECT_EQ(M().torpedoes, 30);
  EXPECT_EQ(M().marines, 70 - casualties);
  EXPECT_EQ(powerAfterShots, 5000);
  EXPECT_FALSE(Said("Do you wish to reboard?"));
  EXPECT_EQ(M().commandState, CommandState::None);
  EXPECT_EQ(region_->commandPage, 1);

  // Taken once, it cannot be boarded again.
  powerAfterShots = -1;
  Pick(4, 6);
  EXPECT_TRUE(Said("msg 6,0 * Enemy vessel already captured"));
  EXPECT_EQ(powerAfterShots, -1);
}

TEST_F(TransporterTest, FailedCaptureOffersReboarding) {
  QuickBattles();
  CContact& k = AddKrellan(*region_, 5, 6, Destroyer, 49, 500);
  // Without the battle's sounds the capture draw is the first.
  const std::uint32_t seed = SeedWhere([](const std::vector<int>& d) { return d[0] % 100 < 40; });
  const std::vector<int> d = HandDraws(seed, 2);
  // The second draw sets the loss against strength 49: from (0 * 50 / 100) + 1 = 1 up to (48 * 50
  // / 100) + 1 = 25.
  const int casualties = (d[1] % 49) * 50 / 100 + 1;

  Pick(5, 6, seed);
  EXPECT_TRUE(BattleSounds().empty());
  EXPECT_TRUE(Said("msg 3,0 Capture attempt failed"));
  EXPECT_TRUE(Said("msg 4,0 " + std::to_string(casualties) +
                   (casualties == 1 ? " space marine casualty" : " space marine casualties")));
  EXPECT_TRUE(Said("msg 5,0 " + std::to_string(70 - casualties) + " space marines left"));
  EXPECT_TRUE(Said("msg 7,0 Do you wish to reboard?"));
  EXPECT_EQ(M().marines, 70 - casualties);
  EXPECT_EQ(M().commandState, CommandState::Reboard);
  ASSERT_EQ(controls_.buttons.size(), 2u);
  EXPECT_EQ(controls_.buttons[0].label, "Yes");
  EXPECT_EQ(controls_.buttons[0].x, Area().x + 256);
  EXPECT_EQ(controls_.buttons[0].y, Area().y + 17 * 4 + 34);
  EXPECT_EQ(powerAfterShots, -1);  // no turn yet
  EXPECT_EQ(k.GetPower(), 49);
  EXPECT_EQ(M().enemiesKilled, 4);

  // Yes: the same vessel is boarded again by those left.
  Press(0);
  EXPECT_TRUE(Said(std::to_string(70 - casualties) + " Space Marines ready for boarding"));
  EXPECT_EQ(Count("Battle with KRELLAN underway"), 2);
  // The second battle's outcome is not fixed by the seed's chosen draws; it always costs at least
  // one marine.
  EXPECT_LT(M().marines, 70 - casualties);
  // No (or a capture): the turn passes.
  if (M().commandState == CommandState::Reboard) Press(1);
  EXPECT_NE(powerAfterShots, -1);
  EXPECT_EQ(M().commandState, CommandState::None);
  EXPECT_EQ(region_->commandPage, 1);
}

// The failed boarding leaves 2 to 4 marines, too few to offer a reboarding, so the turn passes at
// once.
TEST_F(TransporterTest, NoReboardingWithFourMarinesOrFewerLeft) {
  QuickBattles();
  AddKrellan(*region_, 5, 6, Destroyer, 49, 500);
  M().marines = 5;
  const std::uint32_t seed = SeedWhere([](const std::vector<int>& d) { return d[0] % 100 < 40; });
  Pick(5, 6, seed);
  EXPECT_TRUE(Said("Capture attempt failed"));
  EXPECT_LE(M().marines, 4);
  EXPECT_GE(M().marines, 2);
  EXPECT_FALSE(Said("Do you wish to reboard?"));
  EXPECT_NE(powerAfterShots, -1);
  EXPECT_EQ(M().commandState, CommandState::None);
}

TEST_F(TransporterTest, FiveMarinesMayBoardFourMayNot) {
  QuickBattles();
  // Strength 1 is always captured, so only the marine count decides; contacts are cleared each
  // round so a single vessel stands at 6,5.
  for (int marines : {5, 4}) {
    SCOPED_TRACE(marines);
    region_->contacts.fill(CContact{});
    AddKrellan(*region_, 6, 5, Destroyer, 1, 500);
    M().marines = marines;
    powerAfterShots = -1;
    Pick(6, 5);
    const bool allowed = marines >= 5;
    EXPECT_EQ(Said(std::to_string(marines) + " Space Marines ready for boarding"), allowed);
    EXPECT_EQ(
        Said("msg 1,0 " + std::to_string(marines) + " Space Marines insufficient for boarding"),
        !allowed);
    // A turn passes only when boarding was allowed; the insufficient message is not followed by
    // the cancel line.
    EXPECT_EQ(powerAfterShots != -1, allowed);
    EXPECT_FALSE(Canceled());
    EXPECT_EQ(M().commandState, CommandState::None);
    EXPECT_EQ(region_->commandPage, 1);
  }
}

TEST_F(TransporterTest, StrengthOneIsAlwaysTakenTheZaldronInTowAndTheFlagshipCounted) {
  QuickBattles();
  // A disabled Zaldron in tow beside the ship (the tow keeps absolute
  // coordinates).
  CContact& tow = M().towed;
  tow.tag = CContact::kZaldronTag;
  tow.power = 1;
  tow.active = 1;
  tow.visible = 1;
  tow.row = M().row;
  tow.col = M().col - 1;
  region_->SetSector(Zaldron, 5, 4);
  Pick(5, 4);
  EXPECT_TRUE(Said("**** ZALDRON VESSEL CAPTURED ****"));
  EXPECT_EQ(tow.GetPower(), 0);
  EXPECT_EQ(M().stats.zaldronsEliminated, 1);
  EXPECT_EQ(M().enemiesKilled, 5);
  EXPECT_FALSE(Said("FLAGSHIP"));

  CContact& flagship = AddKrellan(*region_, 6, 6, Battlecruiser, 1, 2000);
  // Index 0 marks the vessel as the flagship; the seed 7 is arbitrary since strength 1 is always
  // taken.
  flagship.vessel->index = 0;
  Pick(6, 6, 7);
  EXPECT_TRUE(Said("**** KRELLAN VESSEL CAPTURED ****"));
  EXPECT_TRUE(Said("We've Captured the Krellan FLAGSHIP!"));
  EXPECT_EQ(M().enemiesKilled, 6);
}

// A power of -1 makes a wreck and -100 means no contact is placed at all; 7,5 lies two rows below
// the ship.
TEST_F(TransporterTest, RefusalsSpendNothing) {
  const struct {
    const char* what;
    int row, col, power;
    int visible;
    const char* text;
  } cases[] = {
      {"too far", 7, 5, 30, 1, "* Transporters cannot go that far!"},
      {"not disabled", 4, 4, 50, 1, "* Enemy vessel is not disabled"},
      {"captured", 4, 4, 0, 1, "* Enemy vessel already captured"},
      {"a wreck", 4, 4, -1, 1, "* That is not an enemy vessel"},
      {"unseen", 4, 4, 30, 0, "* That is not an enemy vessel"},
      {"nothing there", 4, 4, -100, 1, "* That is not an enemy vessel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty quadrant with only the ship at 5,5, so earlier cases leave
    // nothing behind.
    region_->contacts.fill(CContact{});
    region_->sectors.fill(Empty);
    region_->SetSector(Ship, 5, 5);
    if (c.power > -100) {
      CContact& k = AddKrellan(*region_, c.row, c.col, Destroyer, c.power, 500);
      k.visible = c.visible;
    }
    powerAfterShots = -1;
    const int power = M().GetPower();
    Pick(c.row, c.col, 5);
    EXPECT_TRUE(Said("msg 6,0 " + std::string(c.text)));
    EXPECT_TRUE(Canceled());
    // No draws since seeding with 5 shows the refusal was decided before any roll.
    EXPECT_EQ(DrawsBetween(5, GameRandState()), 0);
    EXPECT_EQ(powerAfterShots, -1);
    EXPECT_EQ(M().GetPower(), power);
    EXPECT_EQ(M().marines, 70);
    EXPECT_EQ(M().torpedoes, 25);
    EXPECT_EQ(M().commandState, CommandState::None);
  }
}

TEST_F(TransporterTest, LandingPartyBuildsAPlanetaryBase) {
  // The two types differ only in the text of the party; the cost and result are the same.
  for (int type : {Aquatic, EarthLike}) {
    SCOPED_TRACE(type);
    M().crew = 430;
    M().marines = 70;
    powerAfterShots = -1;
    // planets[0] is reset each round, so the second type starts unowned again.
    CPlanet& p = PlanetAt(4, 5, type, Unallied);
    Pick(4, 5);
    EXPECT_TRUE(Said("msg 4,0 Landing party heading to TRANSPORTERS"));
    if (type == Aquatic) {
      EXPECT_TRUE(Said("msg 5,0 * Engineering party of 6 crew, 4 marines,"));
      EXPECT_TRUE(Said("msg 6,0 * and 10 bathing suits beaming down..."));
      EXPECT_TRUE(Said("msg 7,0 * Planetary Sensor array complete"));
      EXPECT_TRUE(Said("msg 8,0 * Beginning power generation."));
    } else {
      EXPECT_TRUE(Said("msg 5,0 * Engineering party of 6 crew and 4 marines beaming down..."));
      EXPECT_TRUE(Said("msg 6,0 * Planetary Sensor array complete"));
      EXPECT_TRUE(Said("msg 7,0 * Beginning power generation."));
    }
    EXPECT_EQ(std::count(controls_.sounds.begin(), controls_.sounds.end(), sound::Transporter), 1);
    EXPECT_EQ(p.owner, Uga);
    EXPECT_EQ(p.colony, 0);
    EXPECT_EQ(p.maxPower, 3000);
    // The time step of the turn has already added its regeneration.
    EXPECT_GE(p.power, 1200);
    EXPECT_LE(p.power, 1300);
    // 430 and 70 less the party of 6 crew and 4 marines.
    EXPECT_EQ(M().crew, 424);
    EXPECT_EQ(M().marines, 66);
    EXPECT_NE(powerAfterShots, -1);
    EXPECT_EQ(M().commandState, CommandState::None);
  }
}

TEST_F(TransporterTest, LandingPartyRefusals) {
  const struct {
    int owner, type, crew, marines;
    bool canceled;
    std::vector<std::string> lines;
  } cases[] = {
      {Uga, EarthLike, 430, 70, true, {"msg 5,0 * The UGA already owns that planet!"}},
      {KrellanOwner,
       Desert,
       430,
       70,
       true,
       {"msg 5,0 * The Krellan empire owns that planet!",
        "msg 6,0 * It would be a suicide mission!"}},
      {Unallied,
       Gaseous,
       430,
       70,
       true,
       {"msg 5,0 * That's a gaseous planet sir!", "msg 6,0 * OSHA won't allow us to beam crewmen",
        "msg 7,0 * to that type of planet!"}},
      {Unallied,
       Ice,
       6,
       70,
       false,
       {"msg 5,0 * We don't have enough crew for a landing party!",
        "msg 6,0 * We have 6 crew and 70 marines", "msg 7,0 * We need 6 crew and 4 marines"}},
      {Unallied, Ice, 430, 3, false, {"msg 6,0 * We have 430 crew and 3 marines"}},
  };
  // Refusals for ownership or type end with the cancel line; those for short crew or marines do
  // not, yet spend nothing either.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.front());
    M().crew = c.crew;
    M().marines = c.marines;
    powerAfterShots = -1;
    CPlanet& p = PlanetAt(6, 4, c.type, c.owner);
    Pick(6, 4);
    for (const std::string& line : c.lines) EXPECT_TRUE(Said(line)) << line;
    EXPECT_EQ(Canceled(), c.canceled);
    EXPECT_EQ(p.owner, c.owner);
    EXPECT_EQ(M().crew, c.crew);
    EXPECT_EQ(M().marines, c.marines);
    EXPECT_EQ(powerAfterShots, -1);
    EXPECT_EQ(M().commandState, CommandState::None);
  }
}

// The mine is placed in both the sector view and the region's grid, so its removal can be checked
// in each.
TEST_F(TransporterTest, MineBeamedAboardUpToThirtyFive) {
  const int qr = region_->ShipQuadrantRow(), qc = region_->ShipQuadrantCol();
  region_->SetSector(Mine, 6, 6);
  region_->SetRegionSector(qr, qc, 6, 6, Mine);

  // At the cap of 35 the mine is refused and stays; at 34 it is taken, filling the stock to 35,
  // and a turn passes.
  M().torpedoes = 35;
  Pick(6, 6);
  EXPECT_TRUE(Said("msg 5,0 Torps are already at maximum!"));
  EXPECT_TRUE(Canceled());
  EXPECT_EQ(M().torpedoes, 35);
  EXPECT_EQ(region_->SectorAt(6, 6), Mine);

  M().torpedoes = 34;
  Pick(6, 6);
  EXPECT_TRUE(Said("msg 5,0 Torpedo retrieved!"));
  EXPECT_FALSE(Canceled());
  EXPECT_EQ(M().torpedoes, 35);
  EXPECT_EQ(region_->SectorAt(6, 6), Empty);
  EXPECT_EQ(region_->RegionSectorAt(qr, qc, 6, 6), Empty);
  EXPECT_NE(powerAfterShots, -1);
  EXPECT_EQ(M().commandState, CommandState::None);
}

}  // namespace
