// The target calculator: the bearing and distance from the ship to any
// sector of the region, picked on the maps, and the course handed over to
// navigation. The figures and the helm's error are in core/torpedo_rules.h.
#pragma once

class CBridge;

// Registers the calculator (page 1, F1), its picks and its answer.
void InstallTargetCalculator(CBridge& bridge);

// The command: asks for a quadrant.
void TargetCalculatorCommand(CBridge& bridge);
// A quadrant picked on the long-range map; a click on the sector view picks
// the ship's own quadrant and, with the same click, the sector.
void PickCalculatorQuadrant(CBridge& bridge, int row, int col, bool onLongRangeMap);
// The sector of the picked quadrant: the figures and the transfer question.
void PickCalculatorSector(CBridge& bridge, int row, int col);
// "Transfer to NAVIGATION?": Yes moves the ship towards the target.
void AnswerTransfer(CBridge& bridge, int index);
