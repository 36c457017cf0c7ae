/*
 * Builds, on first use, the list of every picture the game needs, each with a name, width, height,
 * colour depth and a flag for files kept outside the packs. Build appends the entries screen by
 * screen in a fixed order, and RequiredPictures keeps the result in a function-local static. The
 * three number tables supply the numbers in the sprite names, so their order sets the order of
 * those entries. Fmt turns a pattern and one number into a file name.
 */
#include "tools/datagen/members.h"

#include <cstdio>

namespace {

using art::Depth;

// Depth defaults to 8 bits and loose to false, so only 24-bit pictures and files kept beside the
// packs pass the last arguments.
void Add(std::vector<RequiredPicture>& v, const std::string& name, int w, int h,
         Depth d = Depth::Bits8, bool loose = false) {
  v.push_back(RequiredPicture{name, w, h, d, loose});
}

// The pattern must take exactly one int; a result longer than 63 characters is cut short by
// snprintf. For example, Fmt("xpl%04d.bmp", 7) gives "xpl0007.bmp".
std::string Fmt(const char* pattern, int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, n);
  return buf;
}

// Names may repeat: blank.bmp is listed once for the packs and once again as a loose file, with
// the same size and depth.
std::vector<RequiredPicture> Build() {
  std::vector<RequiredPicture> v;
  // Main window: bridge background and controls.
  Add(v, "newmain3.bmp", 640, 476);
  for (const char* n : {"butt1.bmp", "butt1b.bmp", "butt2.bmp", "butt2b.bmp"}) Add(v, n, 67, 28);
  for (const char* n : {"targup.bmp", "targdn.bmp", "torpup.bmp", "torpdn.bmp", "phasup.bmp",
                        "phasdn.bmp"})
    Add(v, n, 60, 24);
  for (const char* n : {"op1.bmp", "op2.bmp", "compup.bmp", "compdn.bmp"}) Add(v, n, 116, 25);
  for (const char* n : {"opmenu1.bmp", "opmenu2.bmp", "opmenu3.bmp", "comenu1.bmp",
                        "comenu2.bmp", "comenu3.bmp"})
    Add(v, n, 150, 272);
  Add(v, "exitpop.bmp", 300, 120);
  for (const char* n : {"yesup2.bmp", "yesdn2.bmp", "noup2.bmp", "nodn2.bmp"}) Add(v, n, 60, 25);
  // The bounds are inclusive, giving eleven pictures, wait0.bmp to wait10.bmp.
  for (int i = 0; i <= 10; ++i) Add(v, Fmt("wait%d.bmp", i), 79, 19);
  Add(v, "numup.bmp", 160, 138);
  // Each of the twelve keys gets an up and a down picture, 24 entries in all.
  for (const char* k : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "BK", "OK"}) {
    Add(v, std::string("numup") + k + ".bmp", 45, 28);
    Add(v, std::string("numdn") + k + ".bmp", 45, 28);
  }
  // Fourteen systems with four faces each make 56 entries, for example NAVIG1.bmp to NAVIG4.bmp.
  for (const char* s : {"NAVIG", "ENGINE", "AUXEN", "SRS", "LRS", "SHIELDS", "TORPS", "MINES",
                        "TRACTR", "TRANSP", "PLIFE", "BLIFE", "COMP", "PHASER"})
    for (int face = 1; face <= 4; ++face) Add(v, std::string(s) + std::to_string(face) + ".bmp", 48, 24);
  // Front-end backgrounds.
  Add(v, "monitor2.bmp", 640, 480);
  Add(v, "monitor3.bmp", 640, 480);
  // Mission pictures.
  Add(v, "blank.bmp", 134, 130, Depth::Bits24);
  for (const char* n : {"space.bmp", "star.bmp", "base.bmp", "mine.bmp", "torp2.bmp"})
    Add(v, n, 16, 16);
  Add(v, "justship.bmp", 48, 64, Depth::Bits24);
  Add(v, "eshield.bmp", 48, 64);
  // Numbers up to 8 take the long prefixes and larger numbers the short ones. For example, n = 3
  // gives krellen3.bmp and n = 67 gives krell67.bmp, while the ship name is always ship%d.
  for (int n : DirectionNumbers()) {
    bool even = n <= 8;
    Add(v, Fmt("ship%d.bmp", n), 16, 16);
    Add(v, even ? Fmt("krellen%d.bmp", n) : Fmt("krell%d.bmp", n), 16, 16);
    Add(v, even ? Fmt("kbattle%d.bmp", n) : Fmt("kbatt%d.bmp", n), 16, 16);
    Add(v, even ? Fmt("ktrans%d.bmp", n) : Fmt("ktran%d.bmp", n), 16, 16);
  }
  // The same split applies here: n = 5 gives zaldron5.bmp and n = 112 gives zald112.bmp.
  for (int n : ZaldronDirectionNumbers())
    Add(v, n <= 8 ? Fmt("zaldron%d.bmp", n) : Fmt("zald%d.bmp", n), 16, 16);
  for (const char* n : {"earthpi.bmp", "uearthpi.bmp", "kearthpi.bmp", "waterpi.bmp",
                        "uwaterpi.bmp", "kwaterpi.bmp", "desertpi.bmp", "udesertp.bmp",
                        "kdesertp.bmp", "icepi.bmp", "uicepi.bmp", "kicepi.bmp", "gaspi.bmp"})
    Add(v, n, 16, 16);
  for (const char* n : {"earthp.bmp", "waterp.bmp", "desertp.bmp", "icep.bmp", "gasp.bmp"})
    Add(v, n, 160, 160);
  for (int n : ShieldShipNumbers()) Add(v, Fmt("uga%d.bmp", n), 48, 64);
  // Only odd frames are listed: 1, 3, …, 63 makes 32 pictures, xpl0001.bmp to xpl0063.bmp.
  for (int i = 1; i <= 63; i += 2) Add(v, Fmt("xpl%04d.bmp", i), 16, 16);
  // Lamps, meters and read-outs.
  for (const char* n : {"c_green.bmp", "c_red.bmp", "c_yellow.bmp", "c_docked.bmp", "c_orbit.bmp"})
    Add(v, n, 94, 36);
  for (const char* n : {"lite1a.bmp", "lite1b.bmp", "lite1c.bmp", "lite1d.bmp", "lite2a.bmp",
                        "lite2b.bmp", "lite3a.bmp", "lite3b.bmp"})
    Add(v, n, 94, 36);
  for (const char* n : {"met1.bmp", "met2.bmp", "met3.bmp"}) Add(v, n, 82, 37);
  Add(v, "aason.bmp", 92, 17);
  Add(v, "aasoff.bmp", 92, 17);
  Add(v, "trcon.bmp", 38, 17);
  Add(v, "trcoff.bmp", 38, 17);
  Add(v, "datback.bmp", 140, 72);
  // Course dial.
  Add(v, "degrees.bmp", 135, 112);
  for (const char* n : {"okup.bmp", "okdn.bmp", "canup.bmp", "candn.bmp"}) Add(v, n, 50, 22);
  // Information panels.
  Add(v, "qinfo.bmp", 220, 272);
  for (const char* n : {"hcruise.bmp", "kdest.bmp", "kbattle.bmp", "ktrans.bmp", "zaldron.bmp",
                        "station.bmp", "starinfo.bmp", "mineinfo.bmp", "epinfo.bmp", "wpinfo.bmp",
                        "dpinfo.bmp", "ipinfo.bmp", "gpinfo.bmp", "empty.bmp"})
    Add(v, n, 500, 300);
  Add(v, "exitup.bmp", 60, 25);
  Add(v, "exitdn.bmp", 60, 25);
  // Career screens.
  Add(v, "check.bmp", 24, 17, Depth::Bits24);
  for (const char* n : {"gallentr.bmp", "prentare.bmp", "combat.bmp", "silvpalm.bmp",
                        "allidefe.bmp", "distserv.bmp", "spoaks.bmp", "valcun.bmp",
                        "karagite.bmp", "cogwpalm.bmp", "ironcros.bmp", "honor.bmp",
                        "cogwsilv.bmp", "ironshed.bmp", "nitecros.bmp", "cogwgold.bmp",
                        "pour.bmp", "kncsword.bmp", "hero.bmp", "heromete.bmp", "herodiam.bmp",
                        "adcgs.bmp", "exmedal.bmp"})
    Add(v, n, 120, 160, Depth::Bits24);
  // Loose files beside the packs.
  Add(v, "newintro.bmp", 640, 480, Depth::Bits8, true);
  Add(v, "blank.bmp", 134, 130, Depth::Bits24, true);
  return v;
}

}  // namespace

const std::vector<int>& DirectionNumbers() {
  // The list holds sixteen values. Each of the numbers 1 to 8 is followed by one of the angles 22
  // to 337, which step by 45.
  static const std::vector<int> v = {3, 67, 2, 22, 1, 337, 8, 292, 7, 247, 6, 202, 5, 157, 4, 112};
  return v;
}

const std::vector<int>& ZaldronDirectionNumbers() {
  // It uses the same angles as DirectionNumbers, but each small number is two higher, wrapping
  // after 8. For example, 67 follows 5 here instead of 3, and 292 follows 2 instead of 8.
  static const std::vector<int> v = {5, 67, 4, 22, 3, 337, 2, 292, 1, 247, 8, 202, 7, 157, 6, 112};
  return v;
}

const std::vector<int>& ShieldShipNumbers() {
  // The list holds sixteen steps of 22.5 with the fraction dropped, so 67.5 becomes 67 and 112.5
  // becomes 112.
  static const std::vector<int> v = {0, 22, 45, 67, 90, 112, 135, 157,
                                     180, 202, 225, 247, 270, 292, 315, 337};
  return v;
}

const std::vector<RequiredPicture>& RequiredPictures() {
  // Build runs only on the first call. Every later call returns a reference to the same vector,
  // which lives until the program ends.
  static const std::vector<RequiredPicture> v = Build();
  return v;
}
