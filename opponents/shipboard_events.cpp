// The shipboard events are scripts, not code: each is a list of lines,
// waits, clears and sounds that one small player walks through. What every
// event shares (the opening wait and clear, the closing wait) stays out of
// the scripts so that only what is peculiar to an event is written there.
#include "opponents/shipboard_events.h"

#include <array>
#include <cstddef>

#include "bridge/bridge.h"
#include "core/region.h"
#include "media/sound_table.h"

namespace {

struct Step {
  // End is the zero value so that the unused tail of a script stops it.
  enum Kind { End = 0, Grey, Pink, Wait, Clear, Sound };
  Kind kind = End;
  int value = 0;  // the message line, the milliseconds or the sound
  const char* text = nullptr;
};

// A heading (or a line that speaks in the heading's voice) and the report's
// own lines, from column 0.
constexpr Step Grey(int line, const char* text) { return {Step::Grey, line, text}; }
constexpr Step Pink(int line, const char* text) { return {Step::Pink, line, text}; }
constexpr Step Wait(int ms) { return {Step::Wait, ms, nullptr}; }
constexpr Step Clear() { return {Step::Clear, 0, nullptr}; }
constexpr Step Sound(int n) { return {Step::Sound, n, nullptr}; }

// The goulash takes the longest.
constexpr int kMaxSteps = 18;

struct EventScript {
  bool needsKrellan = false;  // the enemy speaks: only with one alive to speak
  bool closingWait = true;    // the jokes that end on a sound leave it to ring
  std::array<Step, kMaxSteps> steps{};
};

// The captain has a moment to finish what he was doing, and a good while
// to read the report.
constexpr int kOpeningWaitMs = 1500;
constexpr int kClosingWaitMs = 7500;
// Between the instalments of a running story.
constexpr int kStoryWaitMs = 5000;

constexpr int kColumn = 0;

// By event number. Each opens with a grey heading; the report itself is pink.
constexpr std::array<EventScript, CMission::kShipboardEvents> kEvents = {{
    {.steps = {Grey(1, "Report from Damage Control:"),
               Pink(2, "An electrical system malfunction has knocked out"),
               Pink(3, "the bowling alley for 3.245 days."),
               Pink(4, "Emergency repairs underway.")}},
    {.steps = {Grey(1, "** REPORT FROM SUPPLY:"),
               Pink(2, "Our reserves of pizza are exhausted. We must return"),
               Pink(3, "to starbase as soon as possible. Unknown how long"),
               Pink(4, "the crew can hold out.")}},
    {.steps = {Grey(1, "Report from Damage Control:"),
               Pink(2, "The sewage system on Deck 5 has backed up"),
               Pink(3, "and overflowed into your cabin, sir.")}},
    {.needsKrellan = true,
     .steps = {Grey(1, "** COMMUNICATION FROM KRELLAN SHIP:"),
               Pink(2, " EAT MY PLASMA BEAMS, TERRAN PIGS!")}},
    {.steps = {Grey(1, "** REPORT FROM SECURITY:"), Pink(2, "Nothing to report.")}},
    {.steps = {Grey(1, "Report from Damage Control:"),
               Pink(2, "An electrical malfunction has just occurred in"),
               Pink(3, "substation B-8."), Wait(kStoryWaitMs),
               Pink(4, "Damage reports are coming in..."), Wait(kStoryWaitMs),
               Pink(5, "Primary refrigeration unit has lost power..."), Wait(kStoryWaitMs),
               Pink(6, "The ship's supply of ice cream (38 tons) has melted,"),
               Pink(7, "flooding Decks 8 and 9 to a depth of 1 meter."),
               Pink(8, "We've handed out spoons to the entire crew."),
               Pink(9, "Estimated suck up time in 5.32 hr.")}},
    {.steps = {Grey(1, "*** EMERGENCY REPORT FROM SCIENCE LABS:"),
               Pink(2, "A flask of specimen viruses from our last planetary"),
               Pink(3, "expedition was accidentally broken. Any mushroom-"),
               Pink(4, "type plants walking in corridors 7C - 7D are NOT, we"),
               Pink(5, "repeat, NOT to be eaten or killed, as these are"),
               Pink(6, "believed to be the technicians who were in the"),
               Pink(7, "lab at the time of the accident.")}},
    {.steps = {Grey(1, "** REPORT FROM SECURITY:"),
               Pink(2, "The Hungarian goulash the cooks were making for"),
               Pink(3, "dinner has escaped and was last seen on Deck 9."),
               Pink(4, "Security personnel have been issued combat"),
               Pink(5, "spoons and galoshes; the Space Marines are standing"),
               Pink(6, "by if necessary....Hold it, a report is coming in.."), Wait(kStoryWaitMs),
               Pink(7, "The goulash has been located and security personnel"),
               Pink(8, "are moving in"), Wait(kStoryWaitMs),
               Pink(9, "...initial reports indicate they have it pinned down."),
               Wait(kClosingWaitMs), Clear(),
               Pink(1, "...no, it seems that the goulash is winning. We'll"),
               Pink(2, "have to send in the marines..."), Wait(kStoryWaitMs),
               Pink(3, "Sir, we've finally got that renegade goulash bottled"),
               Pink(4, "up, but dinner will be slightly late.")}},
    {.needsKrellan = true,
     .steps = {Grey(1, "** REPORT FROM FIRST OFFICER:"),
               Pink(2, "The Krellans have just fired a new weapon at us."),
               Pink(3, "Impact in 3 seconds..."), Wait(3000), Pink(4, "Oops! My mistake..."),
               Wait(2500), Pink(5, "It was just the Krellans dumping their sewage."),
               Pink(6, "I suggest we get a wash and wax job at the"), Pink(7, "next starbase.")}},
    {.steps = {Grey(1, "** REPORT FROM TRANSPORTER CONTROL:"),
               Pink(2, "A transporters malfunction occurred while beaming"),
               Pink(3, "the Asst. Chief Engineer out to a shuttle. He was"),
               Pink(4, "accidentally beamed into the Nurses' Quarters."),
               Pink(5, "He has not been heard from since.")}},
    {.steps = {Sound(sound::ShipboardEvent), Grey(1, "Report from Damage Control:"),
               Pink(2, "Our left engine was just jettisoned!"), Wait(kStoryWaitMs),
               Grey(3, "** REPORT FROM ENGINEERING:"), Pink(4, "OOPS!")}},
    {.needsKrellan = true,
     .closingWait = false,
     .steps = {Grey(1, "** COMMUNICATION FROM KRELLAN SHIP:"),
               Pink(2, "What's the difference between a Terran and a"),
               Pink(3, "bucket of pig slop?"), Wait(kStoryWaitMs), Pink(4, "The bucket!"),
               Sound(sound::AdmiralCalls)}},
    {.needsKrellan = true,
     .closingWait = false,
     .steps = {Grey(1, "** COMMUNICATION FROM KRELLAN ADMIRAL:"),
               Pink(2, "HOW DARE YOU CHALLENGE THE MIGHT OF THE"),
               Pink(3, "SUPERIOR KRELLAN EMPIRE!"),
               Pink(4, "YOUR PUNY CRUISER WILL HANG ON MY TROPHY WALL!"),
               Pink(5, "PREPARE TO DIE, PIG-DOGS!"), Sound(sound::AdmiralCalls)}},
}};

// A Krellan that can still talk: a captured hulk at no power says nothing,
// and the Zaldron is no Krellan.
bool KrellanInQuadrant(const CRegion& r) {
  for (const CContact& c : r.contacts)
    if (c.active != 0 && !c.IsZaldron() && c.GetPower() > 0) return true;
  return false;
}

void Play(CBridge& bridge, const Step& step) {
  switch (step.kind) {
    case Step::Grey:
      bridge.ShowMessage(step.text, kColumn, step.value, MsgColour::Grey);
      break;
    case Step::Pink:
      bridge.ShowMessage(step.text, kColumn, step.value, MsgColour::Pink);
      break;
    case Step::Wait:
      bridge.Controls().Pause(step.value);
      break;
    case Step::Clear:
      bridge.ClearMessages();
      break;
    case Step::Sound:
      bridge.Controls().PlaySoundEffect(step.value);
      break;
    case Step::End:
      break;
  }
}

}  // namespace

bool ShipboardEvent(CBridge& bridge, int event) {
  if (event < 0 || event >= static_cast<int>(kEvents.size())) return false;
  const EventScript& script = kEvents[static_cast<std::size_t>(event)];
  if (script.needsKrellan && !KrellanInQuadrant(bridge.Region())) return false;

  bridge.Controls().Pause(kOpeningWaitMs);
  bridge.ClearMessages();
  for (const Step& step : script.steps) {
    if (step.kind == Step::End) break;
    Play(bridge, step);
  }
  if (script.closingWait) bridge.Controls().Pause(kClosingWaitMs);
  return true;
}
