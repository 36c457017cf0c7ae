// The new-mission set-up: the level (not for a cadet), the length, the ship
// (not for a cadet, who flies the training vessel) and the orders. A click
// on the orders asks the window to start the mission they describe.
#pragma once

#include <string>

#include "career/front_screen.h"
#include "career/personnel_files.h"

constexpr int kMaxLevel = 10;
// Index of the cadets' training vessel, after the 36 warships.
constexpr int kTrainingShip = kWarshipCount;
constexpr int kStarNames = 8;
constexpr int kNumerals = 6;

// The starbases the orders announce for a level.
int StarbasesAtLevel(int level);

// The mission the set-up screens prepare; complete once the orders show.
struct NewMission {
  int level = 1;
  int killQuota = 0;
  int days = 0;
  int shipIndex = kTrainingShip;
  int starIndex = 0;
  int numeralIndex = 0;
  int serial = 0;
  // The date on the orders, in hundreds of stardates.
  int ordersDate = 0;

  // The deadline in stardates: the days in hundredths.
  int Deadline() const { return days * 100; }
  std::string ShipName() const;
  std::string RegionName() const;  // "<star> <numeral>"
};

class COrdersScreen : public CFrontScreen {
 public:
  COrdersScreen(const FrontContext& context, NewMission& mission)
      : CFrontScreen(context), mission_(mission) {}
  // Gives the mission its ship, region and serial, and shows the orders.
  void Show(int ship);
  // One mission per set of orders, however often he clicks before the
  // window gets round to starting it.
  void Click(int x, int y) override;
  void Reset() { posted_ = false; }

 private:
  void DrawOrders();

  NewMission& mission_;
  bool posted_ = false;
};

// A set-up screen of numbered choices and ABORT on the small panel.
class CSetupScreen : public CFrontScreen {
 public:
  void Pointer(int x, int y) override;
  void Click(int x, int y) override;
  // The choice under the pointer, -1 for none.
  int Highlight() const { return highlight_; }
  bool AbortAt(int x, int y) const;

 protected:
  CSetupScreen(const FrontContext& context, NewMission& mission)
      : CFrontScreen(context), mission_(mission) {}
  // Makes this the screen up on a clean small panel, nothing highlighted.
  void Open(FrontState state);
  void DrawAbort();
  // What a window point chooses, not counting ABORT; -1 for nothing.
  virtual int ChoiceAt(int x, int y) const = 0;
  virtual void DrawChoice(int choice) = 0;
  virtual void Choose(int choice) = 0;

  NewMission& mission_;

 private:
  int SetupChoiceAt(int x, int y) const;
  void DrawSetupChoice(int choice);

  int highlight_ = -1;
};

class CShipScreen : public CSetupScreen {
 public:
  CShipScreen(const FrontContext& context, NewMission& mission, COrdersScreen& orders)
      : CSetupScreen(context, mission), orders_(orders) {}
  void Show();
  // The warship at a window point (also one being rebuilt), -1 for none.
  int ShipAt(int x, int y) const;

 private:
  bool ShipAvailable(int ship) const;
  int ChoiceAt(int x, int y) const override;
  void DrawChoice(int ship) override;
  void Choose(int ship) override { orders_.Show(ship); }

  COrdersScreen& orders_;
};

class CLengthScreen : public CSetupScreen {
 public:
  CLengthScreen(const FrontContext& context, NewMission& mission, CShipScreen& ships,
                COrdersScreen& orders)
      : CSetupScreen(context, mission), ships_(ships), orders_(orders) {}
  void Show();
  // A length 0 (short) to 2 (long) at a window point, -1 for none.
  int LengthAt(int x, int y) const;

 private:
  int ChoiceAt(int x, int y) const override { return LengthAt(x, y); }
  void DrawChoice(int length) override;
  void Choose(int length) override;

  CShipScreen& ships_;
  COrdersScreen& orders_;
};

class CLevelScreen : public CSetupScreen {
 public:
  CLevelScreen(const FrontContext& context, NewMission& mission, CLengthScreen& lengths)
      : CSetupScreen(context, mission), lengths_(lengths) {}
  void Show();
  // A level 1..n at a window point, -1 for none.
  int LevelAt(int x, int y) const;

 private:
  int ChoiceAt(int x, int y) const override { return LevelAt(x, y); }
  void DrawChoice(int level) override;
  void Choose(int level) override;

  CLengthScreen& lengths_;
  int levelCount_ = 0;
};

// The four set-up screens and the mission they prepare.
class CNewMissionScreens {
 public:
  explicit CNewMissionScreens(const FrontContext& context)
      : orders_(context, mission_),
        ships_(context, mission_, orders_),
        lengths_(context, mission_, ships_, orders_),
        levels_(context, mission_, lengths_),
        career_(context.career) {}

  // "Continue on to a new mission": the level screen, or for a cadet the
  // length screen.
  void Start();
  const NewMission& Mission() const { return mission_; }
  const CLevelScreen& Levels() const { return levels_; }
  const CLengthScreen& Lengths() const { return lengths_; }
  const CShipScreen& Ships() const { return ships_; }

 private:
  NewMission mission_;
  COrdersScreen orders_;
  CShipScreen ships_;
  CLengthScreen lengths_;
  CLevelScreen levels_;
  const CCareerFiles& career_;
};
