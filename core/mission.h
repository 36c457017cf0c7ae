// The player's ship and the state of the mission in progress.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/dialogue_state.h"
#include "core/space_objects.h"
#include "core/world_types.h"

class CRegion;
class IMissionHost;

class CMission : public CSpaceObject {
 public:
  static constexpr int kMaxPower = 5000;
  static constexpr int kComplement = 500;
  static constexpr int kBatteryLife = 50;
  // The ship's stores when a mission begins, and what a starbase fills
  // them up to; the torpedo and mine stock holds at most kTorpedoCapacity.
  static constexpr int kFullCrew = 430;
  static constexpr int kFullMarines = 70;
  static constexpr int kTorpedoLoad = 25;
  static constexpr int kTorpedoCapacity = 35;
  static constexpr int kShuttleLoad = 5;
  static constexpr int kProbeLoad = 5;

  explicit CMission(CRegion* region = nullptr) : region_(region) {}
  CMission(const CMission&) = delete;
  CMission& operator=(const CMission&) = delete;

  void AttachRegion(CRegion* region) { region_ = region; }
  CRegion* Region() const { return region_; }
  void SetHost(IMissionHost* host) { host_ = host; }
  IMissionHost* Host() const { return host_; }

  // The battery rule: at no power the ship runs on batteries; with power
  // back and primary life support working it leaves them.
  void SetPower(int value) override;

  // Puts the ship in its state at the start of a mission.
  void ResetForNewMission(const std::string& name);

  // The player's chart.
  void RecordScan(int qr, int qc);
  void RecordScan3x3(int qr, int qc);
  int ChartAt(int qr, int qc) const;
  int ChartTimeAt(int qr, int qc) const;

  // The ship's condition: docked (a starbase or planet under the ship), red
  // (an enemy with power in the quadrant) or green.
  static constexpr int kConditionRed = 0;
  static constexpr int kConditionGreen = 1;
  static constexpr int kConditionDocked = 2;
  int Condition() const;
  static const char* ConditionName(int condition);  // "DOCKED", "*RED*", "GREEN"

  int ShieldTotal() const { return shields[0] + shields[1] + shields[2] + shields[3]; }
  int SystemsOut() const;
  bool Damaged(int system) const {
    return system >= 0 && system < kShipSystemCount && damage[static_cast<std::size_t>(system)] > 0;
  }
  int DirectionIndex() const { return ((heading + 112) % 3600) / 225; }

  // End of the mission (mission_end.cpp). CheckMissionEnd returns 1 when
  // the mission is over, already or by this test.
  int CheckMissionEnd();
  void EndMission(int code);
  // In whole percent, as the status panel shows it.
  int ProjectedRating() const;
  // In hundredths of a percent, as the mission report and the record keep it.
  int FinalRating() const;
  // Battlecruisers generated for the level and no longer alive.
  int BattlecruisersDestroyed() const;
  // The product of the bonus and penalty terms of both ratings.
  double BonusFactor() const;

  // Identity and end state.
  std::string shipName;  // up to 31 characters
  std::int32_t over = 0;
  std::int32_t endCode = Running;
  std::int32_t sacrificeJustified = 0;

  // Helm and defence.
  std::int32_t heading = 0;
  std::array<std::int32_t, 4> shields{};
  std::int32_t shieldsWarningShown = 0;
  std::int32_t powerWarningShown = 0;
  std::int32_t hitsThisAttack = 0;
  std::int32_t autoAlert = 1;
  std::int32_t srsProbeLaunched = 0;
  std::int32_t battery = 0;
  std::int32_t onBattery = 0;

  // Stores and crew.
  std::int32_t torpedoes = kTorpedoLoad;
  std::int32_t crew = kFullCrew;
  std::int32_t marines = kFullMarines;
  std::int32_t prisoners = 0;
  std::int32_t shuttles = kShuttleLoad;
  std::int32_t probes = kProbeLoad;

  // Results.
  std::int32_t enemiesKilled = 0;
  std::int32_t killQuota = 0;
  MissionStats stats;

  // The vessel in tow.
  CContact towed;

  // Warnings and the time of the last enemy hit.
  std::int32_t timeWarningShown = 0;
  std::int32_t timeCriticalShown = 0;
  std::int32_t dockedStarbaseWarningShown = 0;
  std::int32_t reserved = 0;
  std::int32_t lastEnemyHit = 0;

  // Docking and orbit.
  std::int32_t dockRow = 0;
  std::int32_t dockCol = 0;
  std::int32_t dockingQuestionPending = 0;

  // Systems.
  std::array<std::int32_t, kShipSystemCount> damage{};

  // The player's chart: 10 x 10 entries and the clock value of each.
  std::array<std::int32_t, 100> chart{};
  std::array<std::int32_t, 100> chartTime{};

  GameOptions options;

  // The prompt console's dialogue state: a CommandState and an EntryStep
  // value (core/dialogue_state.h), kept as the integers a save holds.
  std::int32_t commandState = CommandState::None;
  std::int32_t entryStep = EntryStep::None;

  // Shipboard events: a once-only flag for each.
  static constexpr int kShipboardEvents = 13;
  std::array<std::int32_t, kShipboardEvents> eventFlags{};

  // Intruders.
  std::int32_t intruderAboard = 0;
  std::int32_t intruderIsAgent = 0;  // agent (1) or escaped prisoner (0)
  std::int32_t intruderSpecies = 0;  // 1 Zaldron, otherwise Krellan
  std::int32_t intruderDeck = 0;
  std::int32_t intruderLastSeenDeck = 0;
  std::int32_t searchInProgress = 0;
  std::int32_t searchMaxDeck = 0;
  std::int32_t securityQuestionPending = 0;
  std::int32_t lastStardateCheck = 0;

  // Torpedoes kept for manual targeting, and the fleet's withdrawal.
  std::int32_t manualTorpedoes = 0;
  std::int32_t fleetWithdrawing = 0;
  std::int32_t fleetFledReported = 0;

 private:
  CRegion* region_;
  IMissionHost* host_ = nullptr;
};
