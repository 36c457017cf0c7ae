// The texts of the three information panels: the object panel opened by a
// click on the sector view, the quadrant panel's title and the rows of the
// quadrant vessel list. The panels themselves only draw what these return.
#pragma once

#include <string>
#include <vector>

class CContact;
class CRegion;

struct ObjectPanelText {
  std::vector<std::string> lines;  // 14 pixels apart, left-aligned
  bool firstIsTitle = false;       // the ship's name, centred in the column
};

// kind is the sector code of the clicked sector (1 star, 2 ship, 3 starbase,
// 4 Krellan, 5 Zaldron, 6 mine, 8 planet); row and col that sector (1..10)
// of the current quadrant. Stars, mines and anything else show the picture
// only, as do a contact or a base that cannot be found there.
ObjectPanelText ObjectPanelLines(const CRegion& region, int kind, int row, int col);

// "Quadrant %d,%d", the title of both quadrant panels.
std::string QuadrantPanelTitle(int row, int col);

// The enemy vessel at sector (sr, sc) of the current quadrant: an active
// contact there, else the vessel in tow when it lies there; nullptr when
// neither does.
const CContact* ContactAt(const CRegion& region, int sr, int sc);

// One row of the quadrant vessel list.
struct VesselRow {
  std::string classWord;  // "Destroyer", "Cruiser", "Freighter" or "Unknown"
  std::string slot;       // "%3d"
  std::string power;      // "%4d"
  std::string torpedoes;  // "%4d"
  std::string orders;     // the vessel's orders label
  friend bool operator==(const VesselRow&, const VesselRow&) = default;
};

// Every active Krellan vessel record in quadrant (qr, qc), in slot order.
std::vector<VesselRow> QuadrantVesselRows(const CRegion& region, int qr, int qc);
