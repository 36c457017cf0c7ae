// Mine control: mines laid on the next move and mines brought back by
// shuttlecraft.
#pragma once

class CBridge;

// Registers the mine command (page 3, F3) and its answers.
void InstallMineControl(CBridge& bridge);

void MineCommand(CBridge& bridge);
// "Are mines to be retrieved?"
void AnswerMineRetrieval(CBridge& bridge, int index);
// The number of mines to lay, and the number to retrieve, typed on the pad.
void AnswerMinesToLay(CBridge& bridge, int count);
void AnswerMinesToRetrieve(CBridge& bridge, int count);
// The shuttles fetch up to `count` mines of the quadrant, in reading order.
void ShuttleRun(CBridge& bridge, int count);
