// Every command of the captain that the bridge knows so far, registered in
// one go by the window that runs the bridge.
#pragma once

class CBridge;

// Navigation and hyperspace, power and shields, damage control and repair.
void InstallShipCommands(CBridge& bridge);
