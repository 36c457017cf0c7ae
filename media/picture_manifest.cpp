/*
 * Builds the table of every picture the game loads once, on first use, and answers queries over
 * it. Build appends entries through Builder in a fixed order: the bridge background, the main
 * window's set, the mission's set, the two monitor backgrounds, the medals, and then the two loose
 * files. That order becomes the table's order, and PackedPictureNames keeps it when it filters by
 * user. The direction-number tables feed the sprite names in AddMission and are exported for other
 * code as well.
 */
#include "media/picture_manifest.h"

#include <cstdio>

namespace {

using Depth = PictureDepth;
using User = PictureUser;

// snprintf cuts any result longer than 63 characters. The patterns used here produce short names
// such as "xpl0063.bmp".
std::string Fmt(const char* pattern, int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, n);
  return buf;
}

// Builder holds the vector by reference, so the vector must outlive it. Packed defaults to 8-bit
// depth, while Loose takes the depth explicitly.
class Builder {
 public:
  explicit Builder(std::vector<PictureEntry>& v) : v_(v) {}
  void Packed(User user, const std::string& name, int w, int h, Depth d = Depth::Bits8) {
    v_.push_back(PictureEntry{name, w, h, d, false, user});
  }
  void Loose(User user, const std::string& name, int w, int h, Depth d) {
    v_.push_back(PictureEntry{name, w, h, d, true, user});
  }

 private:
  std::vector<PictureEntry>& v_;
};

// The main window's buttons, menus, exit box, indicator, pad and system
// buttons, in the order it loads them.
void AddMainWindow(Builder& b) {
  // Every name added here is a pack member loaded by the main window. The system buttons at the
  // end give 14 systems x 4 faces = 56 names, from NAVIG1.bmp to PHASER4.bmp.
  const User u = User::MainWindow;
  for (const char* n : {"butt1.bmp", "butt1b.bmp", "butt2.bmp", "butt2b.bmp"})
    b.Packed(u, n, 67, 28);
  for (const char* n :
       {"targup.bmp", "targdn.bmp", "torpup.bmp", "torpdn.bmp", "phasup.bmp", "phasdn.bmp"})
    b.Packed(u, n, 60, 24);
  for (const char* n : {"op1.bmp", "op2.bmp", "compup.bmp", "compdn.bmp"}) b.Packed(u, n, 116, 25);
  for (const char* n :
       {"opmenu1.bmp", "opmenu2.bmp", "opmenu3.bmp", "comenu1.bmp", "comenu3.bmp", "comenu2.bmp"})
    b.Packed(u, n, 150, 272);
  b.Packed(u, "exitpop.bmp", 300, 120);
  for (const char* n : {"yesup2.bmp", "yesdn2.bmp", "noup2.bmp", "nodn2.bmp"})
    b.Packed(u, n, 60, 25);
  // Both ends are included, so this adds eleven frames, wait0.bmp to wait10.bmp.
  for (int i = 0; i <= 10; ++i) b.Packed(u, Fmt("wait%d.bmp", i), 79, 19);
  b.Packed(u, "numup.bmp", 160, 138);
  // Each key gets an up face and a down face, for 24 names in all: numup0.bmp, numdn0.bmp, through
  // numupOK.bmp and numdnOK.bmp.
  for (const char* k : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "BK", "OK"}) {
    b.Packed(u, std::string("numup") + k + ".bmp", 45, 28);
    b.Packed(u, std::string("numdn") + k + ".bmp", 45, 28);
  }
  // The system buttons' faces are named in capitals.
  for (const char* s : {"NAVIG", "ENGINE", "AUXEN", "SRS", "LRS", "SHIELDS", "TORPS", "MINES",
                        "TRACTR", "TRANSP", "PLIFE", "BLIFE", "COMP", "PHASER"})
    for (int face = 1; face <= 4; ++face)
      b.Packed(u, std::string(s) + std::to_string(face) + ".bmp", 48, 24);
}

// The mission's pictures after the bridge background, in their loading
// order: the sprites family by family, the planets, the explosion, the
// shield display's ship, then the rest.
void AddMission(Builder& b) {
  const User u = User::Mission;
  // A sprite family has two name patterns. Direction numbers of 8 or less use even, larger numbers
  // use odd. The player's ship gives the same pattern for both.
  struct Family {
    const char* even;
    const char* odd;
    bool zaldron;
  };
  for (const Family& f :
       {Family{"ship%d.bmp", "ship%d.bmp", false}, Family{"krellen%d.bmp", "krell%d.bmp", false},
        Family{"kbattle%d.bmp", "kbatt%d.bmp", false}, Family{"ktrans%d.bmp", "ktran%d.bmp", false},
        Family{"zaldron%d.bmp", "zald%d.bmp", true}}) {
    // Each family gets 16 names, one per direction number. For the Krellan class, 3 gives
    // krellen3.bmp and 67 gives krell67.bmp. Only the Zaldron use the shifted numbering.
    for (int n : f.zaldron ? ZaldronDirectionNumbers() : DirectionNumbers())
      b.Packed(u, Fmt(n <= 8 ? f.even : f.odd, n), 16, 16);
  }
  // "gaspi.bmp" serves every holder.
  for (const char* n : {"earthpi.bmp", "waterpi.bmp", "desertpi.bmp", "icepi.bmp", "gaspi.bmp",
                        "uearthpi.bmp", "uwaterpi.bmp", "udesertp.bmp", "uicepi.bmp",
                        "kearthpi.bmp", "kwaterpi.bmp", "kdesertp.bmp", "kicepi.bmp"})
    b.Packed(u, n, 16, 16);
  for (const char* n : {"earthp.bmp", "waterp.bmp", "desertp.bmp", "icep.bmp", "gasp.bmp"})
    b.Packed(u, n, 160, 160);
  // Only odd frames from 1 to 63 are added: xpl0001.bmp, xpl0003.bmp, through xpl0063.bmp. That
  // makes 32 names, zero-padded to four digits.
  for (int i = 1; i <= 63; i += 2) b.Packed(u, Fmt("xpl%04d.bmp", i), 16, 16);
  // Sixteen names, from uga0.bmp to uga337.bmp.
  for (int n : ShieldShipNumbers()) b.Packed(u, Fmt("uga%d.bmp", n), 48, 64);
  // This is blank.bmp's pack entry. Build later adds a loose entry with the same name and size, so
  // the name appears twice with different loose flags.
  b.Packed(u, "blank.bmp", 134, 130, Depth::Bits24);
  for (const char* n : {"base.bmp", "mine.bmp", "space.bmp", "star.bmp", "torp2.bmp"})
    b.Packed(u, n, 16, 16);
  b.Packed(u, "justship.bmp", 48, 64, Depth::Bits24);
  b.Packed(u, "eshield.bmp", 48, 64);
  // Lamps, meters and read-outs.
  for (const char* n : {"lite2a.bmp", "lite2b.bmp", "lite3a.bmp", "lite3b.bmp", "lite1a.bmp",
                        "lite1b.bmp", "lite1c.bmp", "lite1d.bmp"})
    b.Packed(u, n, 94, 36);
  for (const char* n : {"met1.bmp", "met2.bmp", "met3.bmp"}) b.Packed(u, n, 82, 37);
  // The course dial.
  b.Packed(u, "degrees.bmp", 135, 112);
  for (const char* n : {"okup.bmp", "okdn.bmp", "canup.bmp", "candn.bmp"}) b.Packed(u, n, 50, 22);
  b.Packed(u, "datback.bmp", 140, 72);
  for (const char* n : {"c_green.bmp", "c_red.bmp", "c_yellow.bmp", "c_docked.bmp", "c_orbit.bmp"})
    b.Packed(u, n, 94, 36);
  b.Packed(u, "aason.bmp", 92, 17);
  b.Packed(u, "aasoff.bmp", 92, 17);
  b.Packed(u, "trcon.bmp", 38, 17);
  b.Packed(u, "trcoff.bmp", 38, 17);
  // The information panels.
  b.Packed(u, "qinfo.bmp", 220, 272);
  for (const char* n : {"kdest.bmp", "kbattle.bmp", "ktrans.bmp", "zaldron.bmp", "empty.bmp",
                        "station.bmp", "hcruise.bmp"})
    b.Packed(u, n, 500, 300);
  b.Packed(u, "exitup.bmp", 60, 25);
  b.Packed(u, "exitdn.bmp", 60, 25);
  for (const char* n : {"starinfo.bmp", "mineinfo.bmp", "epinfo.bmp", "wpinfo.bmp", "dpinfo.bmp",
                        "ipinfo.bmp", "gpinfo.bmp"})
    b.Packed(u, n, 500, 300);
}

// The career screens' medals, in the order of the medal table, after the
// tick mark of the record screens.
void AddFrontEnd(Builder& b) {
  const User u = User::FrontEnd;
  // The tick mark comes first, then the 23 medals, all 24-bit.
  b.Packed(u, "check.bmp", 24, 17, Depth::Bits24);
  for (const char* n :
       {"gallentr.bmp", "prentare.bmp", "combat.bmp",   "silvpalm.bmp", "allidefe.bmp",
        "distserv.bmp", "spoaks.bmp",   "valcun.bmp",   "karagite.bmp", "cogwpalm.bmp",
        "ironcros.bmp", "honor.bmp",    "cogwsilv.bmp", "ironshed.bmp", "nitecros.bmp",
        "cogwgold.bmp", "pour.bmp",     "kncsword.bmp", "hero.bmp",     "heromete.bmp",
        "herodiam.bmp", "adcgs.bmp",    "exmedal.bmp"})
    b.Packed(u, n, 120, 160, Depth::Bits24);
}

// The sequence of calls fixes the table's order, which both the data check's listing and
// PackedPictureNames follow. Moving a call reorders both.
std::vector<PictureEntry> Build() {
  std::vector<PictureEntry> v;
  Builder b(v);
  // The bridge background belongs to the mission's pictures, but the data
  // check has always named it first.
  b.Packed(User::Mission, "newmain3.bmp", 640, 476);
  AddMainWindow(b);
  AddMission(b);
  // The front end's backgrounds, which the main window keeps.
  b.Packed(User::MainWindow, "monitor2.bmp", 640, 480);
  b.Packed(User::MainWindow, "monitor3.bmp", 640, 480);
  AddFrontEnd(b);
  // The loose entries are added after every pack member.
  b.Loose(User::Splash, "newintro.bmp", 640, 480, Depth::Bits8);
  // The shield display reads its background as a file of its own as well.
  b.Loose(User::Mission, "blank.bmp", 134, 130, Depth::Bits24);
  return v;
}

}  // namespace

// The table is built on the first call. A function-local static is initialised only once, even if
// first calls happen concurrently, and the reference stays valid for the rest of the program.
const std::vector<PictureEntry>& PictureManifest() {
  static const std::vector<PictureEntry> v = Build();
  return v;
}

// Loose entries are skipped, so blank.bmp is returned only once for Mission, as a pack member.
std::vector<std::string> PackedPictureNames(PictureUser user) {
  std::vector<std::string> names;
  for (const PictureEntry& e : PictureManifest())
    if (!e.loose && e.user == user) names.push_back(e.name);
  return names;
}

// Indexed by direction k, from 0 to 15. Even k holds numbers 1 to 8 and odd k holds numbers above
// 8, which selects the even or odd name pattern in AddMission. For example, k = 0 gives 3 and k =
// 1 gives 67.
const std::vector<int>& DirectionNumbers() {
  static const std::vector<int> v = {3, 67, 2, 22, 1, 337, 8, 292, 7, 247, 6, 202, 5, 157, 4, 112};
  return v;
}

// The odd-k entries match DirectionNumbers. Only the even-k entries differ, with the 1-to-8 cycle
// shifted by two: k = 0 gives 5 instead of 3.
const std::vector<int>& ZaldronDirectionNumbers() {
  static const std::vector<int> v = {5, 67, 4, 22, 3, 337, 2, 292, 1, 247, 8, 202, 7, 157, 6, 112};
  return v;
}

// Entry k is k * 22.5 rounded down. For example, k = 3 gives 67 (from 67.5) and k = 15 gives 337
// (from 337.5).
const std::vector<int>& ShieldShipNumbers() {
  static const std::vector<int> v = {0,   22,  45,  67,  90,  112, 135, 157,
                                     180, 202, 225, 247, 270, 292, 315, 337};
  return v;
}
