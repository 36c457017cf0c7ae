// The recon probes: the launch dialogue, the probe's flight across the
// region with its scans, and the short-range probe that stands in for
// damaged sensors.
#pragma once

class CBridge;

// Registers the probe command (page 2, F1) and its answers.
void InstallReconProbes(CBridge& bridge);

void ProbeCommand(CBridge& bridge);
// The answer buttons of the probe dialogue: the short-range probe question
// (Yes, No, Cancel) or "Launch another probe?" (Yes, No).
void AnswerProbeButton(CBridge& bridge, int index);
// The probe's power typed on the pad.
void AnswerProbePower(CBridge& bridge, int power);
