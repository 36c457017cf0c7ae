// The transporters: marines beamed over to board a disabled enemy vessel,
// an engineering party beamed down to an unoccupied planet, and a mine
// beamed aboard as a torpedo.
#pragma once

class CBridge;
class CPlanet;

// Registers the transporter command (page 3, F2), its sector pick and the
// reboarding question.
void InstallTransporters(CBridge& bridge);

void TransporterCommand(CBridge& bridge);
// The sector picked on the sector view.
void PickTransporterSector(CBridge& bridge, int row, int col);
// "Do you wish to reboard?" after a failed capture.
void AnswerReboard(CBridge& bridge, int index);
