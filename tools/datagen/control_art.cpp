// The bridge's controls: answer buttons, command keys, the fourteen system
// annunciator keys, the two popup menus and their highlight pictures, the exit
// dialog, the waiting indicator, the numeric pad and the course dial.
//
// All of them share one key look so the console reads as a single piece of
// hardware: a near-black rim, a two-step bevel and a face graded within one
// palette ramp. Raised keys carry light ink; pressed keys sink, their words
// move one pixel right and down (as the code's captions do) and light up.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/modules.h"
#include "tools/datagen/paint.h"
#include "tools/datagen/style.h"

namespace art {

namespace {

using plat::HAlign;
using plat::VAlign;
namespace st = style;

constexpr double kPi = 3.14159265358979323846;

// Small words on keys and menus. Text is drawn unsmoothed, and this face's
// hinting keeps 11-14 pixel capitals crisp where the narrow label face
// breaks up; it is still condensed enough for 48-pixel keys.
constexpr const char* kKeyFace = "DejaVu Sans Condensed";

// --- shared key look ------------------------------------------------------

struct KeyLook {
  Colour faceTop;
  Colour faceBottom;
  Colour light;  // bevel catching the light (top, left)
  Colour dark;   // bevel in shadow (bottom, right)
  Colour rim = st::kBevelDark;
};

// Gunmetal command key.
KeyLook SteelKey() {
  return KeyLook{Rgb(100, 107, 118), Rgb(64, 69, 78), Rgb(176, 184, 196), Rgb(30, 33, 40)};
}

// Dark navy key for the answer buttons, whose white captions the code draws.
KeyLook NavyKey() {
  return KeyLook{Rgb(46, 62, 112), Rgb(28, 40, 76), Rgb(120, 140, 190), Rgb(10, 14, 30)};
}

// A two-pixel bevel: the outer line full strength, the inner one halfway to
// the face, which reads as a rounded edge rather than a hard step.
void SoftBevel(Surface& s, const Rect& r, Colour light, Colour dark, Colour face, bool raised) {
  Bevel(s, r, light, dark, 1, raised);
  Bevel(s, Rect{r.x + 1, r.y + 1, r.w - 2, r.h - 2}, Mix(light, face, 0.5), Mix(dark, face, 0.5), 1,
        raised);
}

// Paints a key into r. Pressed keys are sunk and a shade darker, lit from
// the bottom edge.
void Key(Surface& s, const Rect& r, const KeyLook& k, bool pressed) {
  plat::FrameRect(s, r, k.rim);
  Rect in{r.x + 1, r.y + 1, r.w - 2, r.h - 2};
  if (!pressed) {
    VerticalGradient(s, in, k.faceTop, k.faceBottom);
    SoftBevel(s, in, k.light, k.dark, Mix(k.faceTop, k.faceBottom, 0.5), true);
  } else {
    VerticalGradient(s, in, Scale(k.faceBottom, 0.8), Scale(k.faceTop, 0.78));
    SoftBevel(s, in, Scale(k.light, 0.8), k.dark, Scale(k.faceBottom, 0.8), false);
  }
}

// Words on a face: the ink over a one-pixel drop shadow.
void Words(Surface& s, const std::string& face, int height, int weight, const Rect& box,
           const std::string& text, Colour ink, Colour shadow) {
  Text(s, face, height, weight, Rect{box.x + 1, box.y + 1, box.w, box.h}, text, shadow,
       HAlign::Centre, VAlign::Centre);
  Text(s, face, height, weight, box, text, ink, HAlign::Centre, VAlign::Centre);
}

// A soft light behind lit words, kept inside the face so it never bleeds
// into the bevel.
void FaceGlow(Surface& s, const Rect& face, Colour c, double strength) {
  double cx = face.x + face.w / 2.0;
  double cy = face.y + face.h / 2.0;
  for (int y = face.y; y < face.Bottom(); ++y)
    for (int x = face.x; x < face.Right(); ++x) {
      double dx = (x + 0.5 - cx) / (face.w / 2.0);
      double dy = (y + 0.5 - cy) / (face.h / 2.0);
      double d = std::sqrt(dx * dx + dy * dy);
      if (d >= 1) continue;
      s.SetPixel(x, y, Add(s.GetPixel(x, y), Scale(c, (1 - d) * (1 - d) * strength)));
    }
}

// A command key with its words in the picture.
Surface WordKey(int w, int h, const std::string& text, int fontH, bool pressed, Colour upInk,
                Colour litInk, bool menuArrow = false) {
  Surface s(w, h);
  KeyLook k = SteelKey();
  Key(s, s.Bounds(), k, pressed);
  int d = pressed ? 1 : 0;
  Rect box{d, d - 1, w, h};
  if (menuArrow) {
    // Keys that open a menu show a small arrow at their right end.
    box.w -= 12;
    double ax = w - 16 + d;
    double ay = h / 2.0 - 2 + d;
    Colour c = pressed ? litInk : upInk;
    FillPolygon(s, {{ax + 1, ay + 1}, {ax + 9, ay + 1}, {ax + 5, ay + 6}}, Rgb(24, 26, 32));
    FillPolygon(s, {{ax, ay}, {ax + 8, ay}, {ax + 4, ay + 5}}, c);
  }
  if (pressed) {
    Words(s, kKeyFace, fontH, 700, box, text, litInk, Rgb(20, 12, 4));
  } else {
    Words(s, kKeyFace, fontH, 700, box, text, upInk, Rgb(24, 26, 32));
  }
  return s;
}

// --- answer buttons ---------------------------------------------------------

// The code writes the caption itself, white and a little below the middle,
// so the face stays plain: a dark navy key with a lit top lip.
Surface AnswerFace(bool pressed, bool amberTrim) {
  Surface s(67, 28);
  KeyLook k = NavyKey();
  Key(s, s.Bounds(), k, pressed);
  if (!pressed) {
    // A faint sheen along the upper face.
    plat::FillRect(s, Rect{4, 4, 59, 1}, Rgb(70, 88, 140));
  }
  if (amberTrim) {
    // A thin amber line inside the bevel marks the spare faces apart.
    Colour trim = pressed ? Rgb(150, 92, 16) : Rgb(200, 128, 24);
    plat::FrameRect(s, Rect{3, 3, 61, 22}, trim);
  }
  return s;
}

// --- system annunciator keys -------------------------------------------------

enum class SysState { Pressed = 1, Broken = 2, Damaged = 3, Working = 4 };

struct SysLook {
  Colour glassTop;
  Colour glassBottom;
  Colour ink;
  Colour lamp;
};

SysLook LookOf(SysState state) {
  switch (state) {
    case SysState::Working:
      return SysLook{Rgb(8, 30, 12), Rgb(4, 16, 6), Rgb(120, 240, 130), Rgb(70, 230, 90)};
    case SysState::Damaged:
      return SysLook{Rgb(40, 24, 2), Rgb(22, 12, 0), Rgb(255, 200, 60), Rgb(255, 176, 40)};
    case SysState::Broken:
      return SysLook{Rgb(54, 8, 6), Rgb(28, 4, 3), Rgb(255, 110, 90), Rgb(240, 40, 30)};
    case SysState::Pressed:
      break;
  }
  return SysLook{Rgb(190, 250, 255), Rgb(70, 190, 215), Rgb(8, 20, 40), Rgb(10, 60, 80)};
}

Surface SystemFace(const std::string& word, SysState state) {
  Surface s(48, 24);
  bool pressed = state == SysState::Pressed;
  KeyLook k = SteelKey();
  // The bezel: a thin steel key, so the glass gets the width the longest
  // names need.
  plat::FrameRect(s, s.Bounds(), k.rim);
  Rect bezel{1, 1, 46, 22};
  if (pressed) {
    plat::FillRect(s, bezel, Scale(k.faceBottom, 0.8));
    Bevel(s, bezel, Scale(k.light, 0.8), k.dark, 1, false);
  } else {
    VerticalGradient(s, bezel, k.faceTop, k.faceBottom);
    Bevel(s, bezel, k.light, k.dark, 1, true);
  }
  // The glass window inside the bezel.
  SysLook look = LookOf(state);
  Rect glass{3, 3, 42, 18};
  VerticalGradient(s, glass, look.glassTop, look.glassBottom);
  Bevel(s, Rect{2, 2, 44, 20}, Rgb(24, 26, 32), Rgb(136, 144, 158), 1, false);
  int d = pressed ? 1 : 0;
  if (!pressed) {
    // Behind the words a soft light of the lamp's colour.
    FaceGlow(s, Rect{3, 3, 42, 14}, Scale(look.lamp, 0.35), 0.5);
    // Lamp strip along the foot of the glass: solid when working, broken into
    // dashes when damaged, only a few dashes when beyond repair.
    for (int x = 6; x < 42; ++x) {
      bool on = true;
      if (state == SysState::Damaged) on = (x - 6) % 6 < 4;
      if (state == SysState::Broken) on = (x - 6) % 6 < 2;
      Colour c = on ? look.lamp : Scale(look.lamp, 0.3);
      s.SetPixel(x, 17, c);
      s.SetPixel(x, 18, Scale(c, 0.55));
    }
  }
  Rect box{3 + d, 3 + d, 42, 14};
  Text(s, kKeyFace, 12, 700, box, word, look.ink, HAlign::Centre, VAlign::Centre);
  return s;
}

// --- popup menus ----------------------------------------------------------

constexpr int kMenuW = 150;
constexpr int kMenuH = 272;
constexpr int kRowTop = 16;
constexpr int kRowH = 24;
constexpr int kBandX = 15;  // the highlight band's left edge

Rect RowSlot(int r) { return Rect{kBandX, kRowTop + kRowH * r + 2, 121, kRowH - 4}; }

void MenuRow(Surface& s, int r, const std::string& label, bool lit, bool warn) {
  Rect slot = RowSlot(r);
  int cy = slot.y + slot.h / 2;
  if (!lit) {
    VerticalGradient(s, slot, Rgb(12, 18, 38), Rgb(6, 9, 22));
    Bevel(s, slot, Rgb(18, 20, 26), Rgb(112, 120, 134), 1, false);
    FillCircle(s, 21.5, cy, 2.3, Rgb(70, 44, 8));
    FillCircle(s, 21.0, cy - 0.5, 1.0, Rgb(110, 70, 14));
    Colour ink = warn ? Rgb(255, 120, 100) : Rgb(210, 218, 230);
    Text(s, kKeyFace, 12, 700, Rect{27, slot.y, slot.w - 16, slot.h}, label, ink, HAlign::Left,
         VAlign::Centre);
  } else {
    // The lit row: an amber bar with dark words, the row lamp on and an arrow
    // pointing at the choice.
    VerticalGradient(s, slot, Rgb(250, 190, 70), Rgb(226, 150, 30));
    Bevel(s, slot, Rgb(255, 236, 170), Rgb(110, 60, 6), 1, true);
    FillCircle(s, 21.5, cy, 2.6, Rgb(80, 40, 0));
    FillCircle(s, 21.5, cy, 1.8, Rgb(255, 255, 220));
    Text(s, kKeyFace, 12, 700, Rect{27, slot.y, slot.w - 16, slot.h}, label, Rgb(30, 16, 2),
         HAlign::Left, VAlign::Centre);
    double ax = slot.Right() - 7;
    FillPolygon(s, {{ax, cy - 3.5}, {ax + 4, cy + 0.5}, {ax, cy + 4.5}}, Rgb(60, 30, 2));
  }
}

// Paints the menu with the rows of the given parity lit (parity -1: none).
// The band the game copies from a highlight picture covers the lit row and
// half of each neighbour, so a highlight picture lights only every other
// row: the neighbours it carries along are unlit and match the menu exactly.
Surface Menu(const std::string& title, const std::array<const char*, 10>& labels, int warnRow,
             int litParity, std::uint32_t seed) {
  Surface s(kMenuW, kMenuH);
  Plate(s, s.Bounds(), Rgb(66, 72, 82), false, seed);
  for (int x : {5, kMenuW - 6})
    for (int y : {5, kMenuH - 6}) Rivet(s, x, y, Rgb(66, 72, 82));
  // Title engraved in the header strip.
  EngravedText(s, kKeyFace, 11, 700, Rect{kBandX, 2, 121, 13}, title, st::kLabelInk,
               Rgb(26, 28, 34), Rgb(120, 128, 140));
  // Grooves down the side margins.
  for (int y = kRowTop; y < kRowTop + kRowH * 10; ++y) {
    s.SetPixel(8, y, Rgb(34, 37, 44));
    s.SetPixel(9, y, Rgb(110, 118, 130));
    s.SetPixel(kMenuW - 8, y, Rgb(34, 37, 44));
    s.SetPixel(kMenuW - 7, y, Rgb(110, 118, 130));
  }
  for (int r = 0; r < 10; ++r)
    MenuRow(s, r, labels[static_cast<std::size_t>(r)], litParity >= 0 && r % 2 == litParity,
            r == warnRow);
  return s;
}

// --- exit dialog ----------------------------------------------------------

Surface ExitDialog() {
  Surface s(300, 120);
  Colour plate = Rgb(72, 78, 88);
  Plate(s, s.Bounds(), plate, true, 0xE1);
  // Hazard stripes along the top edge mark it as a serious question.
  for (int y = 3; y < 9; ++y)
    for (int x = 12; x < 288; ++x) {
      bool stripe = ((x + y) / 6) % 2 == 0;
      s.SetPixel(x, y, stripe ? Rgb(214, 140, 20) : Rgb(22, 20, 18));
    }
  Bevel(s, Rect{11, 2, 278, 8}, Rgb(30, 32, 38), Rgb(140, 148, 160), 1, false);
  // The question on a screen.
  Rect glass{16, 14, 268, 62};
  Screen(s, glass, Rgb(6, 10, 24));
  Words(s, st::kTitleFace, 22, 700, Rect{16, 17, 268, 30}, "Exit Korvath Deluxe?", st::kAmber,
        Rgb(60, 30, 0));
  Text(s, kKeyFace, 13, 400, Rect{16, 47, 268, 22},
       "Unsaved progress of this mission will be lost.", Rgb(150, 200, 220));
  // Recesses the Yes and No keys sit in.
  for (int x : {32, 208}) {
    Rect well{x - 2, 85, 64, 29};
    plat::FillRect(s, well, Rgb(16, 18, 22));
    Bevel(s, well, Rgb(24, 26, 32), Rgb(140, 148, 160), 1, false);
  }
  // A red warning lamp between them.
  FillCircle(s, 150, 103.5, 8, Rgb(30, 32, 38));
  FillCircle(s, 150, 103.5, 7, Rgb(130, 136, 148));
  ShadeDisc(s, 150, 103.5, 5.5, [](double nx, double ny, double nz) {
    double lit = std::max(0.0, -0.4 * nx - 0.5 * ny + 0.75 * nz);
    return Mix(Rgb(120, 10, 6), Rgb(255, 120, 100), std::min(1.0, lit));
  });
  EngravedText(s, kKeyFace, 10, 700, Rect{110, 83, 80, 10}, "CONFIRM", st::kLabelInk,
               Rgb(26, 28, 34), Rgb(120, 128, 140));
  return s;
}

// --- waiting indicator ------------------------------------------------------

constexpr int kSegments = 14;

// A sensor sweep: a row of lamp segments behind glass. Frame 0 is idle; in
// frames 1 .. 10 the lit spot runs from left to right (the game plays them
// forwards and back).
Surface WaitFrame(int frame) {
  Surface s(79, 19);
  Colour bezel = Rgb(72, 78, 88);
  plat::FillRect(s, s.Bounds(), bezel);
  plat::FrameRect(s, s.Bounds(), st::kBevelDark);
  Bevel(s, Rect{1, 1, 77, 17}, Rgb(150, 158, 172), Rgb(30, 33, 40), 1, true);
  Rect glass{3, 3, 73, 13};
  plat::FillRect(s, glass, Rgb(4, 8, 18));
  Bevel(s, glass, Rgb(18, 20, 26), Rgb(120, 128, 140), 1, false);
  if (frame == 0) {
    Text(s, kKeyFace, 11, 700, Rect{3, 3, 73, 13}, "STANDBY", Rgb(200, 120, 20), HAlign::Centre,
         VAlign::Centre);
    return s;
  }
  double pos = (frame - 1) * (kSegments - 1) / 9.0;
  for (int i = 0; i < kSegments; ++i) {
    int x = 5 + i * 5;
    double dist = std::abs(i - pos);
    double k = std::exp(-dist * dist / 1.6);
    Colour seg = Mix(Rgb(10, 28, 16), Rgb(120, 255, 140), k);
    plat::FillRect(s, Rect{x, 6, 4, 7}, seg);
    if (k > 0.5) plat::FillRect(s, Rect{x + 1, 7, 2, 5}, Mix(seg, Rgb(230, 255, 230), k - 0.5));
  }
  Glow(s, 5 + pos * 5 + 2, 9.5, 9, Rgb(40, 140, 60), 0.6);
  // Keep the glow on the glass.
  Bevel(s, glass, Rgb(18, 20, 26), Rgb(120, 128, 140), 1, false);
  Bevel(s, Rect{1, 1, 77, 17}, Rgb(150, 158, 172), Rgb(30, 33, 40), 1, true);
  return s;
}

// --- numeric pad -------------------------------------------------------------

constexpr std::array<std::array<int, 2>, 12> kPadPlace = {{{58, 100},  // 0
                                                           {10, 70},
                                                           {58, 70},
                                                           {105, 70},
                                                           {10, 40},
                                                           {58, 40},
                                                           {105, 40},
                                                           {10, 10},
                                                           {58, 10},
                                                           {105, 10},
                                                           {10, 100},     // BK
                                                           {105, 100}}};  // OK

Surface PadBody() {
  Surface s(160, 138);
  Colour plate = Rgb(66, 72, 82);
  Plate(s, s.Bounds(), plate, false, 0x9A);
  // The well the keys sit in.
  Rect well{7, 7, 146, 124};
  plat::FillRect(s, well, Rgb(14, 16, 20));
  Bevel(s, well, Rgb(24, 26, 32), Rgb(140, 148, 160), 1, false);
  for (const auto& p : kPadPlace) {
    Rect r{p[0], p[1], 45, 28};
    plat::FillRect(s, r, Rgb(30, 33, 40));
    plat::FrameRect(s, r, Rgb(8, 9, 12));
  }
  return s;
}

Surface PadKey(const std::string& word, bool pressed) {
  Surface s(45, 28);
  KeyLook k = SteelKey();
  Colour ink = Rgb(236, 240, 248);
  Colour lit = st::kAmber;
  if (word == "OK") {
    k = KeyLook{Rgb(50, 120, 62), Rgb(28, 74, 36), Rgb(140, 210, 150), Rgb(8, 24, 10)};
    lit = Rgb(200, 255, 190);
  } else if (word == "BK") {
    k = KeyLook{Rgb(170, 104, 22), Rgb(110, 62, 8), Rgb(250, 200, 120), Rgb(36, 18, 2)};
    lit = Rgb(255, 236, 170);
  }
  Key(s, s.Bounds(), k, pressed);
  int d = pressed ? 1 : 0;
  Rect box{d, d - 1, 45, 28};
  if (pressed) {
    Words(s, st::kTitleFace, 18, 700, box, word, lit, Rgb(16, 10, 4));
  } else {
    Words(s, st::kTitleFace, 18, 700, box, word, ink, Rgb(16, 18, 22));
  }
  return s;
}

// --- course dial ----------------------------------------------------------

constexpr double kDialX = 46;
constexpr double kDialY = 74;

Surface CourseDial() {
  Surface s(135, 112);
  Colour plate = Rgb(66, 72, 82);
  Plate(s, s.Bounds(), plate, false, 0x5C);
  // Course read-out window; the code writes the number into it.
  Screen(s, Rect{9, 8, 80, 30}, Rgb(4, 8, 20));
  EngravedText(s, kKeyFace, 11, 700, Rect{91, 10, 40, 14}, "COURSE", st::kLabelInk, Rgb(26, 28, 34),
               Rgb(120, 128, 140));
  EngravedText(s, kKeyFace, 10, 700, Rect{91, 24, 40, 12}, "DEG", st::kLabelInk, Rgb(26, 28, 34),
               Rgb(120, 128, 140));
  // Wells for OK (80, 82) and Cancel (80, 56).
  for (int y : {56, 82}) {
    Rect well{79, y - 1, 52, 24};
    plat::FillRect(s, well, Rgb(16, 18, 22));
    Bevel(s, well, Rgb(24, 26, 32), Rgb(140, 148, 160), 1, false);
  }
  // The compass: a steel bezel ring and a dark face.
  FillCircle(s, kDialX, kDialY, 33.0, Rgb(22, 24, 30));
  ShadeDisc(s, kDialX, kDialY, 32.0, [](double nx, double ny, double) {
    double lit = 0.5 - 0.45 * (nx * 0.6 + ny * 0.8);
    return Mix(Rgb(50, 55, 64), Rgb(170, 178, 190), lit);
  });
  FillCircle(s, kDialX, kDialY, 28.5, Rgb(18, 20, 26));
  FillCircle(s, kDialX, kDialY, 27.5, Rgb(8, 14, 30));
  // Ticks every 15 degrees; the quarter marks heavier and amber.
  for (int deg = 0; deg < 360; deg += 15) {
    double a = deg * kPi / 180.0;
    double ca = std::cos(a);
    double sa = -std::sin(a);  // screen y grows downwards
    bool quarter = deg % 90 == 0;
    bool major = deg % 45 == 0;
    double r0 = quarter ? 24.0 : (major ? 23.5 : 25.0);
    Colour c = quarter ? st::kAmber : (major ? Rgb(170, 190, 210) : Rgb(100, 116, 140));
    Line(s, {kDialX + r0 * ca, kDialY + r0 * sa}, {kDialX + 27.0 * ca, kDialY + 27.0 * sa},
         quarter ? 1.6 : 1.0, c);
  }
  // Quarter numbers inside the ticks.
  struct Mark {
    const char* text;
    int x, y;
  };
  for (const Mark& m :
       {Mark{"0", 59, 74}, Mark{"90", 46, 62}, Mark{"180", 33, 74}, Mark{"270", 46, 86}}) {
    Text(s, kKeyFace, 10, 700, Rect{m.x - 10, m.y - 6, 20, 12}, m.text, Rgb(255, 200, 90),
         HAlign::Centre, VAlign::Centre);
  }
  // The needle's hub.
  FillCircle(s, kDialX, kDialY, 3.2, Rgb(30, 32, 38));
  FillCircle(s, kDialX - 0.4, kDialY - 0.4, 2.0, Rgb(150, 156, 168));
  return s;
}

}  // namespace

void AddControlPictures(DataSet& ds) {
  // Answer buttons and the spare faces.
  ds.AddPicture("butt1.bmp", AnswerFace(false, false));
  ds.AddPicture("butt1b.bmp", AnswerFace(true, false));
  ds.AddPicture("butt2.bmp", AnswerFace(false, true));
  ds.AddPicture("butt2b.bmp", AnswerFace(true, true));

  // Command group.
  const Colour ink = Rgb(220, 228, 240);
  const Colour lit = st::kAmber;
  struct Command {
    const char* up;
    const char* down;
    const char* word;
    int w, h, fontH;
    bool menu;
  };
  for (const Command& c : {Command{"targup.bmp", "targdn.bmp", "TARGET", 60, 24, 12, false},
                           Command{"torpup.bmp", "torpdn.bmp", "TORPEDO", 60, 24, 12, false},
                           Command{"phasup.bmp", "phasdn.bmp", "PHASER", 60, 24, 12, false},
                           Command{"op1.bmp", "op2.bmp", "OPERATIONS", 116, 25, 14, true},
                           Command{"compup.bmp", "compdn.bmp", "COMPUTER", 116, 25, 14, true}}) {
    ds.AddPicture(c.up, WordKey(c.w, c.h, c.word, c.fontH, false, ink, lit, c.menu));
    ds.AddPicture(c.down, WordKey(c.w, c.h, c.word, c.fontH, true, ink, lit, c.menu));
  }

  // System keys.
  struct System {
    const char* name;
    const char* word;
  };
  for (const System& sys :
       {System{"NAVIG", "NAV"}, System{"ENGINE", "ENGINE"}, System{"AUXEN", "AUX EN"},
        System{"SRS", "SRS"}, System{"LRS", "LRS"}, System{"SHIELDS", "SHIELD"},
        System{"TORPS", "TORPS"}, System{"MINES", "MINES"}, System{"TRACTR", "TRACTR"},
        System{"TRANSP", "TRANSP"}, System{"PLIFE", "P-LIFE"}, System{"BLIFE", "B-LIFE"},
        System{"COMP", "COMP"}, System{"PHASER", "PHASER"}})
    for (int f = 1; f <= 4; ++f)
      ds.AddPicture(std::string(sys.name) + std::to_string(f) + ".bmp",
                    SystemFace(sys.word, static_cast<SysState>(f)));

  // Popup menus: the menu, then its even-row and odd-row highlight pictures.
  const std::array<const char*, 10> ops = {
      "Shields",      "Damage Control", "Navigation",   "Recon Probes", "Wait",
      "Tractor Beam", "Transporters",   "Mine Control", "Security",     "Hyperspace"};
  const std::array<const char*, 10> comp = {
      "Status Report",     "Starbase Status", "Colony Status", "Planet Base Status",
      "Auto Alert Switch", "Self-Destruct",   "Save Mission",  "Stop Mission",
      "Sound On/Off",      "Exit Game"};
  ds.AddPicture("opmenu1.bmp", Menu("OPERATIONS", ops, -1, -1, 0x0F1));
  ds.AddPicture("opmenu2.bmp", Menu("OPERATIONS", ops, -1, 0, 0x0F1));
  ds.AddPicture("opmenu3.bmp", Menu("OPERATIONS", ops, -1, 1, 0x0F1));
  ds.AddPicture("comenu1.bmp", Menu("COMPUTER", comp, 5, -1, 0x0C2));
  ds.AddPicture("comenu2.bmp", Menu("COMPUTER", comp, 5, 1, 0x0C2));  // odd rows
  ds.AddPicture("comenu3.bmp", Menu("COMPUTER", comp, 5, 0, 0x0C2));  // even rows

  // Exit confirmation.
  ds.AddPicture("exitpop.bmp", ExitDialog());
  ds.AddPicture("yesup2.bmp",
                WordKey(60, 25, "YES", 16, false, Rgb(120, 240, 130), Rgb(170, 255, 170)));
  ds.AddPicture("yesdn2.bmp",
                WordKey(60, 25, "YES", 16, true, Rgb(120, 240, 130), Rgb(170, 255, 170)));
  ds.AddPicture("noup2.bmp",
                WordKey(60, 25, "NO", 16, false, Rgb(255, 130, 110), Rgb(255, 170, 150)));
  ds.AddPicture("nodn2.bmp",
                WordKey(60, 25, "NO", 16, true, Rgb(255, 130, 110), Rgb(255, 170, 150)));

  // Waiting indicator.
  for (int f = 0; f <= 10; ++f) ds.AddPicture("wait" + std::to_string(f) + ".bmp", WaitFrame(f));

  // Numeric pad.
  ds.AddPicture("numup.bmp", PadBody());
  for (const char* key : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "BK", "OK"}) {
    ds.AddPicture(std::string("numup") + key + ".bmp", PadKey(key, false));
    ds.AddPicture(std::string("numdn") + key + ".bmp", PadKey(key, true));
  }

  // Course dial and its keys.
  ds.AddPicture("degrees.bmp", CourseDial());
  ds.AddPicture("okup.bmp", WordKey(50, 22, "OK", 12, false, ink, lit));
  ds.AddPicture("okdn.bmp", WordKey(50, 22, "OK", 12, true, ink, lit));
  ds.AddPicture("canup.bmp", WordKey(50, 22, "CANCEL", 12, false, ink, lit));
  ds.AddPicture("candn.bmp", WordKey(50, 22, "CANCEL", 12, true, ink, lit));

  // The object panel's exit key.
  ds.AddPicture("exitup.bmp", WordKey(60, 25, "EXIT", 16, false, ink, lit));
  ds.AddPicture("exitdn.bmp", WordKey(60, 25, "EXIT", 16, true, ink, lit));
}

}  // namespace art
