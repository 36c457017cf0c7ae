// The captain's small orders: the auto alert switch, waiting, the security
// search with its maximum deck, and the self-destruct with what it takes
// along.
#include "bridge/shipboard_orders.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "media/sound_table.h"
#include "region_builders.h"
#include "weapons_fixture.h"

namespace {

// Command pages and key indices passed to region_->FunctionKey; each key index is one below the
// number in its name.
constexpr int kPage2 = 2;
constexpr int kPage3 = 3;
constexpr int kF2 = 1, kF3 = 2, kF4 = 3, kF6 = 5;

class ShipboardOrdersTest : public WeaponBridgeTest {
 protected:
  // Clears the text log so Said sees only this command's lines, then presses the key on the given
  // page.
  void Open(int key, int page) {
    controls_.texts.clear();
    region_->FunctionKey(key, page);
  }
  void Intruder(int lastSeen) {
    // Puts an intruder aboard on deck 9; a last-seen deck of 0 makes security report no evidence,
    // and any other deck is named.
    M().intruderAboard = 1;
    M().intruderDeck = 9;
    M().intruderLastSeenDeck = lastSeen;
  }
};

TEST_F(ShipboardOrdersTest, TheAutoAlertSwitchFlipsOnlyOnYesAndTakesNoTime) {
  const int now = region_->now;
  Open(kF2, kPage2);
  EXPECT_TRUE(Said("msg 1,0 ** AUTO ALERT SWITCH"));
  EXPECT_TRUE(Said("msg 2,0 Switch is currently "));
  EXPECT_TRUE(Said("msg 2,20 ON "));
  EXPECT_TRUE(Said("msg 3,0 Do you want it switched "));
  EXPECT_TRUE(Said("msg 3,24 OFF"));
  EXPECT_TRUE(Said("msg 3,29 ?"));
  ASSERT_EQ(controls_.buttons.size(), 2u);
  EXPECT_EQ(controls_.buttons[0].x, Area().x + 216);
  EXPECT_EQ(controls_.buttons[0].y, Area().y + 68);
  // Button 1 answers No, so the switch stays ON; the next two opens answer Yes and flip it OFF and
  // back ON.
  Press(1);
  EXPECT_EQ(M().autoAlert, 1);
  EXPECT_EQ(M().commandState, CommandState::None);

  Open(kF2, kPage2);
  Press(0);
  EXPECT_EQ(M().autoAlert, 0);
  Open(kF2, kPage2);
  EXPECT_TRUE(Said("msg 2,20 OFF"));
  EXPECT_TRUE(Said("msg 3,24 ON "));
  Press(0);
  EXPECT_EQ(M().autoAlert, 1);
  // Answering takes no time, and the command page returns to 1.
  EXPECT_EQ(region_->now, now);
  EXPECT_EQ(region_->commandPage, 1);

  // Main computer damage, here 50, refuses the command before the question is asked.
  M().damage[MainComputer] = 50;
  Open(kF2, kPage2);
  EXPECT_TRUE(Said("msg 1,0 Main Computer Out"));
  EXPECT_EQ(M().commandState, CommandState::None);
}

TEST_F(ShipboardOrdersTest, WaitingLetsTheEnemyActAndTheClockRun) {
  const int now = region_->now;
  // Waiting runs the world's step, so the fixture's powerAfterShots leaves -1 and the clock moves.
  Open(kF3, kPage2);
  EXPECT_NE(powerAfterShots, -1);  // the world's step ran
  EXPECT_GT(region_->now, now);
  EXPECT_EQ(M().commandState, CommandState::None);
  EXPECT_EQ(region_->commandPage, 1);
}

TEST_F(ShipboardOrdersTest, WithoutIntrudersSecurityHasNothingToDo) {
  Open(kF4, kPage3);
  EXPECT_TRUE(Said("msg 1,0 ** SECURITY CONTROL"));
  EXPECT_TRUE(Said("msg 3,0 There are no intruders on board"));
  EXPECT_TRUE(controls_.buttons.empty());
  EXPECT_EQ(M().commandState, CommandState::None);
  EXPECT_EQ(region_->commandPage, 1);
}

TEST_F(ShipboardOrdersTest, ASearchConfinedToAMaximumDeck) {
  Intruder(0);
  M().searchMaxDeck = 5;  // an earlier order: it is cleared by the first answer
  const int now = region_->now;
  Open(kF4, kPage3);
  EXPECT_TRUE(Said("msg 1,0 Ship on Security Alert:No evidence of intruder found"));
  EXPECT_TRUE(Said("msg 2,0 No search in progress , Max deck = 5"));
  EXPECT_TRUE(Said("msg 3,0 Select security search option"));
  ASSERT_EQ(controls_.buttons.size(), 2u);
  EXPECT_EQ(controls_.buttons[0].label, "Cancel");
  EXPECT_EQ(controls_.buttons[1].label, "Search");
  EXPECT_EQ(controls_.buttons[1].x, 233);
  // Search starts the search and clears the maximum deck from 5 to 0 before asking for a new one.
  Press(1);
  EXPECT_TRUE(Said("msg 5,0 * Security Search Initiated"));
  EXPECT_TRUE(Said("msg 6,0 Do you want to specify a max deck?"));
  EXPECT_EQ(M().searchInProgress, 1);
  EXPECT_EQ(M().searchMaxDeck, 0);
  Press(0);
  EXPECT_TRUE(Said("msg 7,0 Enter deck number?"));
  EXPECT_EQ(M().entryStep, EntryStep::SecurityDeck);
  EXPECT_EQ(controls_.padColumn, 19);
  // Deck 20 is accepted, the highest deck these tests take.
  Type(20);
  // Never "Switched": the maximum deck was cleared a moment ago.
  EXPECT_TRUE(Said("msg 7,0 * Maximum Security Search Initiated on Deck 20"));
  EXPECT_EQ(M().searchMaxDeck, 20);
  EXPECT_GT(region_->now, now);
  EXPECT_EQ(M().commandState, CommandState::None);
  EXPECT_EQ(region_->commandPage, 1);
}

TEST_F(ShipboardOrdersTest, ADeckOutsideTheShipIsRefusedButTimePasses) {
  for (int deck : {0, 21}) {
    SCOPED_TRACE(deck);
    // SetUp runs again for each deck, so the second pass starts from a fresh ship.
    SetUp();
    Intruder(4);
    const int now = region_->now;
    Open(kF4, kPage3);
    EXPECT_TRUE(Said("msg 1,0 Ship on Security Alert:Intruder last seen on deck 4"));
    Press(1);
    Press(0);
    // Decks 0 and 21 lie outside 1 to 20 and are refused, yet the search stays on and the clock
    // has moved.
    Type(deck);
    EXPECT_TRUE(Canceled());
    EXPECT_EQ(M().searchMaxDeck, 0);
    EXPECT_EQ(M().searchInProgress, 1);
    EXPECT_GT(region_->now, now);
    EXPECT_EQ(M().entryStep, EntryStep::None);
  }
}

TEST_F(ShipboardOrdersTest, CancellingTheSearchWithoutAMaximumDeck) {
  Intruder(0);
  M().searchInProgress = 1;
  Open(kF4, kPage3);
  EXPECT_TRUE(Said("msg 2,0 Security search in progress , No Max deck"));
  Press(0);
  EXPECT_TRUE(Said("msg 5,0 * Security Search Cancelled"));
  // Button 1 answers No to the max deck question, so with the search cancelled nothing is set.
  Press(1);
  EXPECT_TRUE(Said("msg 7,0 No max deck specified"));
  EXPECT_EQ(M().searchInProgress, 0);
  EXPECT_EQ(M().commandState, CommandState::None);
}

TEST_F(ShipboardOrdersTest, SelfDestructIsQuestionedWithNobodyToTakeAlong) {
  Open(kF6, kPage2);
  EXPECT_TRUE(Said("msg 1,0 ** SELF-DESTRUCT AUTO SEQUENCER CONTROL"));
  EXPECT_TRUE(Said("msg 2,0 * NO ENEMY PRESENT - "));
  EXPECT_TRUE(Said("msg 3,0    use of Self-Destruct is questioned."));
  EXPECT_TRUE(Said("msg 4,0 Is Self-Destruct order confirmed?"));
  // Button 1 refuses the self-destruct, so the game goes on.
  Press(1);
  EXPECT_TRUE(Canceled());
  EXPECT_EQ(M().over, 0);
}

TEST_F(ShipboardOrdersTest, SelfDestructTakesAlongWhatCouldStillFight) {
  AddKrellan(*region_, 5, 7, Destroyer, 30, 500);
  AddKrellan(*region_, 5, 8, Destroyer, 0, 500);  // captured: no kill
  AddZaldronAt(2, 2, 300);
  CPlanet& base = region_->planets[0];  // every planet slot is in use
  base.SetPosition(region_->ShipQuadrantRow(), region_->ShipQuadrantCol());
  base.owner = KrellanOwner;
  const int killed = M().enemiesKilled;
  Open(kF6, kPage2);
  EXPECT_FALSE(Said("NO ENEMY PRESENT"));
  Press(0);
  EXPECT_TRUE(Said("msg 5,0 * CONFIRMATION ACKNOWLEDGED"));
  EXPECT_EQ(SoundsOf(sound::RedAlert), 1);
  // The countdown runs from 10 down to 0, eleven lines in all, matched by the eleven pauses of
  // 1000 counted below.
  for (int t = 10; t >= 0; --t) {
    char line[48];
    std::snprintf(line, sizeof line, "msg 6,0 TIME TO SELF-DESTRUCTION: %2d", t);
    EXPECT_TRUE(Said(line)) << t;
  }
  EXPECT_EQ(std::count(controls_.pauses.begin(), controls_.pauses.end(), 1000), 11);
  EXPECT_EQ(SoundsOf(sound::Blast), 1);
  EXPECT_TRUE(Said("msg 8,0 ***** SELF-DESTRUCTION COMPLETED *****"));
  // Two more kills are expected, with one Zaldron and one Krellan base in the statistics; the
  // Krellan with 0 power is not counted.
  EXPECT_EQ(M().enemiesKilled, killed + 2);
  EXPECT_EQ(M().stats.zaldronsEliminated, 1);
  EXPECT_EQ(M().stats.krellanBasesDestroyed, 1);
  EXPECT_EQ(M().over, 1);
  EXPECT_EQ(M().endCode, SelfDestructed);
}

}  // namespace
