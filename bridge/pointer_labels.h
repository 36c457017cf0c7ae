// The one-line labels that follow the pointer over the bridge: over a sector
// of the sector view, a quadrant of the long-range map, the intruder lamp and
// the stardate. An empty string means no label is shown.
#pragma once

#include <string>

class CRegion;

// What the sector (sr, sc) of the current quadrant holds, as far as the
// sensors can tell: a contact beyond the reach of damaged sensors reads as
// empty space ("Unknown"), an unseen contact gives no label.
std::string SectorLabel(const CRegion& region, int sr, int sc);

// "%d,%d:" and what the player's chart knows of quadrant (qr, qc).
std::string QuadrantLabel(const CRegion& region, int qr, int qc);

// The security search while intruders are on board; empty otherwise.
std::string IntruderLampLabel(const CRegion& region);

// Days left and the projected rating.
std::string StardateLabel(const CRegion& region);
