// The shipboard events: every report line by line in its colour, with its
// waits, clears and sounds in the order they come, and the enemy's jokes
// only while a Krellan is there to tell them.
#include "opponents/shipboard_events.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/bridge.h"
#include "media/sound_table.h"
#include "platform/system.h"
#include "tests/bridge/fake_bridge_controls.h"
#include "tests/bridge/region_builders.h"
#include "tests/support/headless.h"

namespace {

// Everything the bridge did, in one list and in order: each message line
// with the colour its pixels came out in, each wait, each sound, and each
// time the message area was presented all black.
class EventLog : public CFakeBridgeControls {
 public:
  // Keeps the message area so that Present can tell a full clear of that area from other presents,
  // and so that InkOfLine can find each line's pixel rows.
  explicit EventLog(const plat::Rect& messageArea) : area_(messageArea) {}

  // The line number is parsed from the "msg line,column" label and stays -1 if the label does not
  // match. The ink is read from the back buffer as the call arrives, so "msg 2,0" with pink pixels
  // on row 2 logs "msg 2,0 pink <text>".
  void TextShown(std::string_view where, std::string_view text) override {
    CFakeBridgeControls::TextShown(where, text);
    int line = -1, column = -1;
    std::sscanf(std::string(where).c_str(), "msg %d,%d", &line, &column);
    log.push_back(std::string(where) + " " + InkOfLine(line) + " " + std::string(text));
  }
  // Each wait goes into the same list as the text, so the tests check its place in the order as
  // well as its length, e.g. "pause 7500".
  void Pause(int ms) override {
    CFakeBridgeControls::Pause(ms);
    log.push_back("pause " + std::to_string(ms));
  }
  // Sounds are logged by number, the same form the Sound helper builds for the expected lists.
  void PlaySoundEffect(int n) override {
    CFakeBridgeControls::PlaySoundEffect(n);
    log.push_back("sound " + std::to_string(n));
  }
  // Logged only when the rectangle is exactly the message area and every pixel in it is black; for
  // a 200 by 50 area that is all 10000 pixels. A partial present, or one that still shows leftover
  // text, adds nothing.
  void Present(const plat::Rect& r) override {
    CFakeBridgeControls::Present(r);
    if (r.x == area_.x && r.y == area_.y && r.w == area_.w && r.h == area_.h &&
        Pixels(area_, plat::Rgb(0, 0, 0)) == area_.w * area_.h)
      log.push_back("clear");
  }

  std::vector<std::string> log;

 private:
  // Counts pixels of colour c over the half-open span from x to Right() and from y to Bottom().
  int Pixels(const plat::Rect& r, plat::Colour c) {
    int n = 0;
    for (int y = r.y; y < r.Bottom(); ++y)
      for (int x = r.x; x < r.Right(); ++x) n += BackBuffer().GetPixel(x, y) == c;
    return n;
  }
  // Checks the band of one message line, kMsgCellHeight tall. It is "grey" or "pink" only when
  // that ink alone appears, and "mixed" when both appear or neither does.
  std::string InkOfLine(int line) {
    const plat::Rect row{area_.x, area_.y + MsgLineTop(line), area_.w, kMsgCellHeight};
    const int grey = Pixels(row, MsgRgb(MsgColour::Grey));
    const int pink = Pixels(row, MsgRgb(MsgColour::Pink));
    if (grey > 0 && pink == 0) return "grey";
    if (pink > 0 && grey == 0) return "pink";
    return "mixed";
  }

  plat::Rect area_;
};

// Builds a real CBridge on a headless platform, with EventLog standing in for the controls, so
// each event's output can be checked entry by entry.
class ShipboardEventTest : public ::testing::Test {
 protected:
  // The headless platform must start before the fonts and the bridge are created; a non-empty
  // error string stops the test there.
  void SetUp() override {
    const std::string error = StartHeadlessPlatform();
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_TRUE(fonts_.Create());
    bridge_ = std::make_unique<CBridge>(*region_, log_, pictures_, fonts_, layout_);
  }
  // The bridge is destroyed before the platform shuts down, which reverses the order used in
  // SetUp.
  void TearDown() override {
    bridge_.reset();
    plat::System::Shutdown();
  }

  // Leaves something on the screen for the event to clear away, then
  // forgets it was said.
  bool Show(int event) {
    // The leftover line gives the event's opening clear something to wipe. The log is emptied
    // afterwards, so the expected list starts with the event's own first action.
    bridge_->ShowMessage("LEFT OVER FROM THE LAST COMMAND", 0, 10, MsgColour::Grey);
    log_.log.clear();
    return ShipboardEvent(*bridge_, event);
  }

  // layout_ is declared before log_ because members are initialised in declaration order, and log_
  // is built from layout_.MessageArea().
  BridgeLayout layout_ = BridgeLayout::For(false);
  EventLog log_{layout_.MessageArea()};
  CMissionPictures pictures_;
  CGameFonts fonts_;
  std::unique_ptr<CRegion> region_ = ShipRegion();
  std::unique_ptr<CBridge> bridge_;
};

// Builds an entry in the format TextShown writes, e.g. Grey(1, "X") gives "msg 1,0 grey X".
std::string Grey(int line, const std::string& text) {
  return "msg " + std::to_string(line) + ",0 grey " + text;
}
std::string Pink(int line, const std::string& text) {
  return "msg " + std::to_string(line) + ",0 pink " + text;
}
std::string Wait(int ms) { return "pause " + std::to_string(ms); }
std::string Sound(int n) { return "sound " + std::to_string(n); }
// Matches the entry Present logs for a fully black message area.
const std::string kClear = "clear";

TEST_F(ShipboardEventTest, EachEventTellsItsStory) {
  // A Krellan is placed so that the events told from a Krellan ship (3, 8, 11 and 12) are shown
  // too.
  AddKrellan(*region_, 2, 2, Destroyer, 300, 500);
  struct Case {
    int event;
    std::vector<std::string> afterOpening;
  };
  const Case cases[] = {
      {0,
       {Grey(1, "Report from Damage Control:"),
        Pink(2, "An electrical system malfunction has knocked out"),
        Pink(3, "the bowling alley for 3.245 days."), Pink(4, "Emergency repairs underway."),
        Wait(7500)}},
      {1,
       {Grey(1, "** REPORT FROM SUPPLY:"),
        Pink(2, "Our reserves of pizza are exhausted. We must return"),
        Pink(3, "to starbase as soon as possible. Unknown how long"),
        Pink(4, "the crew can hold out."), Wait(7500)}},
      {2,
       {Grey(1, "Report from Damage Control:"),
        Pink(2, "The sewage system on Deck 5 has backed up"),
        Pink(3, "and overflowed into your cabin, sir."), Wait(7500)}},
      {3,
       {Grey(1, "** COMMUNICATION FROM KRELLAN SHIP:"),
        Pink(2, " EAT MY PLASMA BEAMS, TERRAN PIGS!"), Wait(7500)}},
      {4, {Grey(1, "** REPORT FROM SECURITY:"), Pink(2, "Nothing to report."), Wait(7500)}},
      {5,
       {Grey(1, "Report from Damage Control:"),
        Pink(2, "An electrical malfunction has just occurred in"), Pink(3, "substation B-8."),
        Wait(5000), Pink(4, "Damage reports are coming in..."), Wait(5000),
        Pink(5, "Primary refrigeration unit has lost power..."), Wait(5000),
        Pink(6, "The ship's supply of ice cream (38 tons) has melted,"),
        Pink(7, "flooding Decks 8 and 9 to a depth of 1 meter."),
        Pink(8, "We've handed out spoons to the entire crew."),
        Pink(9, "Estimated suck up time in 5.32 hr."), Wait(7500)}},
      {6,
       {Grey(1, "*** EMERGENCY REPORT FROM SCIENCE LABS:"),
        Pink(2, "A flask of specimen viruses from our last planetary"),
        Pink(3, "expedition was accidentally broken. Any mushroom-"),
        Pink(4, "type plants walking in corridors 7C - 7D are NOT, we"),
        Pink(5, "repeat, NOT to be eaten or killed, as these are"),
        Pink(6, "believed to be the technicians who were in the"),
        Pink(7, "lab at the time of the accident."), Wait(7500)}},
      {7,
       {Grey(1, "** REPORT FROM SECURITY:"),
        Pink(2, "The Hungarian goulash the cooks were making for"),
        Pink(3, "dinner has escaped and was last seen on Deck 9."),
        Pink(4, "Security personnel have been issued combat"),
        Pink(5, "spoons and galoshes; the Space Marines are standing"),
        Pink(6, "by if necessary....Hold it, a report is coming in.."), Wait(5000),
        Pink(7, "The goulash has been located and security personnel"), Pink(8, "are moving in"),
        Wait(5000), Pink(9, "...initial reports indicate they have it pinned down."), Wait(7500),
        kClear, Pink(1, "...no, it seems that the goulash is winning. We'll"),
        Pink(2, "have to send in the marines..."), Wait(5000),
        Pink(3, "Sir, we've finally got that renegade goulash bottled"),
        Pink(4, "up, but dinner will be slightly late."), Wait(7500)}},
      {8,
       {Grey(1, "** REPORT FROM FIRST OFFICER:"),
        Pink(2, "The Krellans have just fired a new weapon at us."),
        Pink(3, "Impact in 3 seconds..."), Wait(3000), Pink(4, "Oops! My mistake..."), Wait(2500),
        Pink(5, "It was just the Krellans dumping their sewage."),
        Pink(6, "I suggest we get a wash and wax job at the"), Pink(7, "next starbase."),
        Wait(7500)}},
      {9,
       {Grey(1, "** REPORT FROM TRANSPORTER CONTROL:"),
        Pink(2, "A transporters malfunction occurred while beaming"),
        Pink(3, "the Asst. Chief Engineer out to a shuttle. He was"),
        Pink(4, "accidentally beamed into the Nurses' Quarters."),
        Pink(5, "He has not been heard from since."), Wait(7500)}},
      {10,
       {Sound(sound::ShipboardEvent), Grey(1, "Report from Damage Control:"),
        Pink(2, "Our left engine was just jettisoned!"), Wait(5000),
        Grey(3, "** REPORT FROM ENGINEERING:"), Pink(4, "OOPS!"), Wait(7500)}},
      {11,
       {Grey(1, "** COMMUNICATION FROM KRELLAN SHIP:"),
        Pink(2, "What's the difference between a Terran and a"), Pink(3, "bucket of pig slop?"),
        Wait(5000), Pink(4, "The bucket!"), Sound(sound::AdmiralCalls)}},
      {12,
       {Grey(1, "** COMMUNICATION FROM KRELLAN ADMIRAL:"),
        Pink(2, "HOW DARE YOU CHALLENGE THE MIGHT OF THE"), Pink(3, "SUPERIOR KRELLAN EMPIRE!"),
        Pink(4, "YOUR PUNY CRUISER WILL HANG ON MY TROPHY WALL!"),
        Pink(5, "PREPARE TO DIE, PIG-DOGS!"), Sound(sound::AdmiralCalls)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    EXPECT_TRUE(Show(c.event));
    // Every event opens with a 1500 ms wait and then a clear of the leftover line, so only what
    // follows differs from case to case.
    std::vector<std::string> expected{Wait(1500), kClear};
    expected.insert(expected.end(), c.afterOpening.begin(), c.afterOpening.end());
    EXPECT_EQ(log_.log, expected);
  }
}

// Events 3, 8, 11 and 12 need a Krellan present; the others are shown in every world.
TEST_F(ShipboardEventTest, TheEnemysJokesNeedAKrellanToTellThem) {
  struct World {
    const char* what;
    void (*build)(CRegion&);
    bool krellanSpeaks;
  };
  // Of these worlds, only the disabled Krellan lets the Krellan events through; an empty quadrant,
  // the Zaldron, a captured Krellan and a towed one all leave them unshown.
  const World worlds[] = {
      {"an empty quadrant", [](CRegion&) {}, false},
      {"the Zaldron alone", [](CRegion& r) { ASSERT_NE(r.PlaceZaldron(), nullptr); }, false},
      {"a captured Krellan", [](CRegion& r) { AddKrellan(r, 2, 2, Destroyer, 0, 500); }, false},
      {"a Krellan in tow",
       [](CRegion& r) {
         // An active, powered towed contact still does not count as a Krellan that can speak.
         r.mission.towed.SetActive(1);
         r.mission.towed.SetPower(400);
       },
       false},
      {"a disabled Krellan", [](CRegion& r) { AddKrellan(r, 2, 2, SupplyShip, 1, 500); }, true},
  };
  const int kKrellanEvents[] = {3, 8, 11, 12};
  for (const World& w : worlds) {
    SCOPED_TRACE(w.what);
    // Each world starts from a fresh region and a new bridge, because CBridge is built on the
    // region passed in and placements from one world must not carry into the next.
    region_ = ShipRegion();
    bridge_ = std::make_unique<CBridge>(*region_, log_, pictures_, fonts_, layout_);
    w.build(*region_);
    for (int event = 0; event < CMission::kShipboardEvents; ++event) {
      SCOPED_TRACE(event);
      bool fromKrellan = false;
      // Sets fromKrellan when the event is one of the four Krellan events.
      for (int k : kKrellanEvents) fromKrellan = fromKrellan || k == event;
      const bool shown = Show(event);
      // An event is shown unless it is a Krellan event and this world has no Krellan able to
      // speak.
      EXPECT_EQ(shown, !fromKrellan || w.krellanSpeaks);
      // A refused event leaves the log empty: no text, no wait, no sound and no clear.
      EXPECT_EQ(log_.log.empty(), !shown);
    }
  }
}

TEST_F(ShipboardEventTest, NoSuchEvent) {
  AddKrellan(*region_, 2, 2, Destroyer, 300, 500);
  // -1 lies below the first event and kShipboardEvents is one past the last; both are refused with
  // nothing logged, even with a Krellan present.
  for (int event : {-1, CMission::kShipboardEvents}) {
    SCOPED_TRACE(event);
    EXPECT_FALSE(Show(event));
    EXPECT_TRUE(log_.log.empty());
  }
}

}  // namespace
