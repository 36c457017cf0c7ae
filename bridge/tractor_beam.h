// The tractor beam: a disabled or captured vessel, or a mine, pulled to the
// ship; the vessel then towed behind it until it is let go or delivered.
#pragma once

class CBridge;

// Registers the tractor beam command (page 3, F1), its sector pick and its
// questions.
void InstallTractorBeam(CBridge& bridge);

void TractorBeamCommand(CBridge& bridge);
// The sector picked on the sector view.
void PickTractorTarget(CBridge& bridge, int row, int col);
// The beam's Yes/No questions: cutting off the vessel in tow, or lowering
// shield 3 first.
void AnswerTractorBeam(CBridge& bridge, int index);
// The pull itself, once the path is clear and shield 3 is down.
void EngageTractorBeam(CBridge& bridge);

// The vessel in tow is let go: inside the quadrant it becomes a contact
// again, an armed Krellan elsewhere is counted in its quadrant again, a
// captured one stays behind as a derelict, and anything else is gone.
void ReleaseTow(CBridge& bridge);

// What a starbase was handed when the vessel in tow was delivered.
struct TowDelivery {
  bool hadStrength = false;  // it still counted as an enemy
  bool zaldron = false;
  bool flagship = false;
};
// The vessel in tow is handed over to a starbase: its cell in the quadrant
// gets back what the region holds there, the delivery is counted (and the
// kill, when it still had strength), and it is gone for good.
TowDelivery DeliverTow(CBridge& bridge);
