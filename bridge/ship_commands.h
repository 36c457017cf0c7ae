// Every command of the captain that the bridge knows so far, registered in
// one go by the window that runs the bridge.
#pragma once

class CBridge;

// Navigation and hyperspace, power and shields, damage control and repair,
// the weapons and the target calculator, the tractor beam, mines and
// shuttles, the transporters, the probes, docking and orbit, the security
// search, the auto alert switch, waiting and the self-destruct.
void InstallShipCommands(CBridge& bridge);
