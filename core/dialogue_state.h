// The prompt console's dialogue state, by name: which dialogue runs
// (CommandState), which number the open numeric pad will deliver (EntryStep)
// and what a click on the maps means (SelectionMode). The numbers are those
// a saved mission keeps, so none of them may change.
//
// Each is an enum inside a struct: the names stay apart (several dialogues
// share a word), while a value still reads and compares as the plain integer
// that CMission and CRegion store.
#pragma once

#include <cstdint>

struct CommandState {
  enum Value : std::int32_t {
    None = 0,              // commands can be given
    TargetCalculator = 1,  // also the destination pick of mine laying
    DamageReport = 4,
    Navigation = 5,
    Shields = 6,
    Torpedoes = 7,
    Phasers = 8,
    ReconProbes = 9,
    AutoAlertSwitch = 10,
    Wait = 11,
    Hyperspace = 14,
    SelfDestruct = 15,
    TractorBeam = 16,
    Transporters = 17,
    MineControl = 18,
    Security = 19,
    SaveMission = 22,
    StopMission = 23,
    SoundSwitch = 24,
    DockAfterMove = 25,  // then the delivery of the vessel in tow or of prisoners
    ShieldBypass = 26,   // the chief engineer's offer
    Reboard = 27,        // transporters: "Do you wish to reboard?"
    TowWarning = 28,     // raising shield 3 cuts off the tractor beam
    DockBeforeNavigation = 29,
    PopupOpen = 30,  // a function menu or a report panel is up: any click closes it
  };
};

struct EntryStep {
  enum Value : std::int32_t {
    None = 0,
    AutoTorpedoCount = 1,
    ManualTorpedoCount = 2,
    ShieldTotal = 4,
    ShieldIndividual = 5,  // shields 1 to 4 in turn
    ProbePower = 7,
    MinesToLay = 8,
    MineShuttles = 9,
    RepairAmount = 10,
    PhaserMode = 11,  // a question on the buttons, not the pad
    PhaserDisableFirst = 12,
    PhaserDisableSecond = 13,
    PhaserDisableThird = 14,
    PhaserPower = 15,
    PhaserTargetCount = 16,
    PhaserTargetPower = 17,
    CFactor = 19,
    SecurityDeck = 20,
    ProbeLaunchQuestion = 21,  // a question on the buttons, not the pad
  };
};

struct SelectionMode {
  enum Value : std::int32_t {
    None = 0,
    Quadrant = 1,  // on the long-range map, or the own quadrant on the sector view
    Sector = 2,
    TransferQuestion = 3,  // "Transfer to NAVIGATION?" is open: map clicks are ignored
    DamageReportLine = 4,  // a system line of the damage control report
    PhaserTarget = 6,
    TractorBeamTarget = 7,
    TransporterTarget = 8,
    SavedMission = 9,  // one of the listed saved missions
  };
};
