// The rules of the bridge displays: what the sector view shows with blind
// sensors, the marks on damaged vessels, the animation list, the lamps and
// the stardate.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge_fixture.h"
#include "media/pack_archive.h"
#include "media/sound_table.h"

namespace {

class DisplaysTest : public BridgeTest {
 protected:
  void SetUp() override {
#ifndef KV_BUILD_DATA_DIR
    GTEST_SKIP() << "built without the free data set";
#else
    BridgeTest::SetUp();
    ASSERT_TRUE(pack_->OpenOnDisk(std::string(KV_BUILD_DATA_DIR) + "/bmp.pkf"));
    ASSERT_EQ(pictures_.LoadMissionPictures(pack_, &controls_.BackBuffer()), 0);
    // An empty quadrant around the ship at sector (5, 5).
    for (int r = 1; r <= 10; ++r)
      for (int c = 1; c <= 10; ++c) region_->SetSector(Empty, r, c);
    for (CContact& c : region_->contacts) c.SetActive(0);
    M().row = (region_->ShipQuadrantRow() - 1) * 10 + 4;
    M().col = (region_->ShipQuadrantCol() - 1) * 10 + 4;
    region_->SetSector(Ship, 5, 5);
#endif
  }
  // A Krellan contact without a vessel record, at a sector of the quadrant.
  CContact& PutContact(int slot, int row, int col, int power) {
    CContact& c = region_->contacts[static_cast<std::size_t>(slot)];
    c.tag = CContact::kKrellanTagBase + slot;
    c.SetActive(1);
    c.SetPosition(row, col);
    c.SetPower(power);
    c.maxPower = 500;
    c.visible = 1;
    region_->SetSector(Krellan, row, col);
    return c;
  }
  // After each change, a display drawn by the bridge under test (which may
  // keep what it drew before) must be the display a bridge that never drew
  // draws; copyState gives that bridge the test bridge's own settings.
  void ExpectDrawnAsAfresh(const std::vector<std::function<void()>>& changes,
                           const std::function<void(CBridge&)>& copyState,
                           const std::function<void(CBridge&)>& draw) {
    plat::Surface& back = controls_.BackBuffer();
    int n = 0;
    for (const auto& change : changes) {
      SCOPED_TRACE(n++);
      change();
      back.Fill(plat::Rgb(1, 2, 3));
      draw(*bridge_);
      const plat::Surface kept = back;
      back.Fill(plat::Rgb(1, 2, 3));
      CBridge fresh(*region_, controls_, pictures_, fonts_, bridge_->Layout());
      copyState(fresh);
      draw(fresh);
      ASSERT_EQ(kept, back);
    }
  }
  plat::Rect CellRect(int row, int col) const {
    const plat::Rect v = bridge_->Layout().SectorView();
    return plat::Rect{v.x + (col - 1) * 16, v.y + (row - 1) * 16, 16, 16};
  }
  // Whether a cell shows exactly a picture.
  bool CellShows(int row, int col, CDibImage* picture) {
    plat::Surface expected(16, 16, plat::Rgb(0, 0, 0));
    picture->Draw(expected, 0, 0, 16, 16);
    const plat::Rect r = CellRect(row, col);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (controls_.BackBuffer().GetPixel(r.x + x, r.y + y) != expected.GetPixel(x, y))
          return false;
    return true;
  }

  // Whether the back buffer shows exactly a picture (its own size) at (x, y).
  bool AreaShows(int x, int y, CDibImage* picture) {
    if (picture == nullptr) return false;
    plat::Surface expected(picture->GetWidth(), picture->GetHeight(), plat::Rgb(0, 0, 0));
    picture->Draw(expected, 0, 0);
    for (int py = 0; py < picture->GetHeight(); ++py)
      for (int px = 0; px < picture->GetWidth(); ++px)
        if (controls_.BackBuffer().GetPixel(x + px, y + py) != expected.GetPixel(px, py))
          return false;
    return true;
  }
  // Whether a cell shows some direction of a family's sprite.
  bool CellShowsSprite(int row, int col, SpriteFamily family) {
    for (int d = 0; d < kDirections; ++d)
      if (CellShows(row, col, pictures_.Sprite(family, d))) return true;
    return false;
  }
  // Makes a picture a 16 by 16 square of one colour.
  static void Paint(CDibImage& picture, plat::Colour colour) {
    picture.CreateBlank24(16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) picture.SetPixelColour(x, y, colour);
    picture.Realize(nullptr);
  }
  // The vessel in tow at a sector of the ship's quadrant.
  CContact& Tow(int tag, int row, int col, int power) {
    CContact& tow = M().towed;
    tow.tag = tag;
    tow.SetActive(1);
    tow.SetPosition((region_->ShipQuadrantRow() - 1) * 10 + row - 1,
                    (region_->ShipQuadrantCol() - 1) * 10 + col - 1);
    tow.SetPower(power);
    tow.maxPower = 500;
    tow.visible = 1;
    region_->SetSector(tag == CContact::kZaldronTag ? Zaldron : Krellan, row, col);
    return tow;
  }

  std::shared_ptr<PackArchive> pack_ = std::make_shared<PackArchive>();
};

// The long-range map is drawn several times a move; whatever is kept between
// drawings, the screen must be what a bridge that never drew the map before
// draws, after every kind of change the map shows.
TEST_F(DisplaysTest, TheLongRangeMapDrawnAgainIsTheMapDrawnAfresh) {
  const std::vector<std::function<void()>> changes = {
      [] {},
      [&] { M().RecordScan(3, 4); },
      [&] { region_->now += 5000; },
      [&] { M().RecordScan(3, 4); },
      [&] {
        bridge_->highlightQuadrantRow = 2;
        bridge_->highlightQuadrantCol = 7;
      },
      [&] {
        bridge_->selectedQuadrantRow = 5;
        bridge_->selectedQuadrantCol = 5;
        M().commandState = CommandState::TargetCalculator;
      },
      [&] { M().commandState = CommandState::None; },
      [&] { M().row = M().row > 10 ? M().row - 10 : M().row + 10; },
      [] {}};
  ExpectDrawnAsAfresh(
      changes,
      [&](CBridge& fresh) {
        fresh.highlightQuadrantRow = bridge_->highlightQuadrantRow;
        fresh.highlightQuadrantCol = bridge_->highlightQuadrantCol;
        fresh.selectedQuadrantRow = bridge_->selectedQuadrantRow;
        fresh.selectedQuadrantCol = bridge_->selectedQuadrantCol;
      },
      [](CBridge& b) { b.DrawLongRangeMap(); });
}

// The sector view likewise, after every kind of change its cells show.
// The map's siege marks, found in one pass, are those of looking each
// quadrant up: the first surviving starbase there under attack, or the first
// planet there an Uga world being taken.
TEST_F(DisplaysTest, SiegeMarksAreThoseOfTheQuadrantLookups) {
  struct Base {
    int row, col, power, underAttack;
  };
  struct World {
    int row, col, owner, spare;
  };
  const Base bases[] = {{2, 3, 5000, 1},    // under attack
                        {4, 4, -1, 1},      // destroyed: no mark
                        {4, 4, 5000, 0},    // the survivor there is quiet
                        {6, 6, 5000, 0},    // quiet, and first in its quadrant
                        {6, 6, 5000, 1},    // so this one is hidden
                        {11, 2, 5000, 1}};  // off the map
  const World worlds[] = {{7, 1, Uga, 1},      {7, 9, KrellanOwner, 1},
                          {8, 8, Uga, 0},      {8, 8, Uga, 1},  // the first one counts
                          {2, 3, Unallied, 0}, {10, 10, Uga, 1}};
  region_->starbaseCount = static_cast<int>(std::size(bases));
  for (std::size_t i = 0; i < std::size(bases); ++i) {
    CStarbase& b = region_->starbases[i];
    b.row = bases[i].row;
    b.col = bases[i].col;
    b.power = bases[i].power;
    b.underAttack = bases[i].underAttack;
  }
  region_->planetCount = static_cast<int>(std::size(worlds));
  for (std::size_t i = 0; i < std::size(worlds); ++i) {
    CPlanet& p = region_->planets[i];
    p.row = worlds[i].row;
    p.col = worlds[i].col;
    p.owner = worlds[i].owner;
    p.planetSpare = worlds[i].spare;
  }
  const std::array<bool, 100> marks = bridge_->SiegeMarks();
  int marked = 0;
  for (int qr = 1; qr <= 10; ++qr) {
    for (int qc = 1; qc <= 10; ++qc) {
      const CStarbase* b = region_->FindStarbase(qr, qc);
      const CPlanet* p = region_->FindPlanet(qr, qc);
      const bool expected = (b != nullptr && b->underAttack != 0) ||
                            (p != nullptr && p->owner == Uga && p->planetSpare != 0);
      EXPECT_EQ(marks[static_cast<std::size_t>((qr - 1) * 10 + qc - 1)], expected)
          << qr << "," << qc;
      marked += expected ? 1 : 0;
    }
  }
  EXPECT_EQ(marked, 3);  // 2,3  7,1  10,10
}

TEST_F(DisplaysTest, TheSectorViewDrawnAgainIsTheViewDrawnAfresh) {
  CContact* k = nullptr;
  const std::vector<std::function<void()>> changes = {
      [] {},
      [&] { k = &PutContact(0, 3, 3, 400); },
      [&] { k->SetPower(40); },  // disabled: the corner marks
      [&] { k->SetPower(0); },   // captured: red marks
      [&] { M().heading = 900; },
      [&] { region_->SetSector(Mine, 8, 2); },
      [&] {
        bridge_->shimmerRow = 8;
        bridge_->shimmerCol = 2;
      },
      [&] { bridge_->shimmerRow = 0; },
      [&] { M().damage[ShortRangeSensors] = 300; },
      [&] { M().damage[ShortRangeSensors] = 0; },
      [&] { pictures_.LoadMissionPictures(pack_, &controls_.BackBuffer()); },
      [] {}};
  ExpectDrawnAsAfresh(
      changes,
      [&](CBridge& fresh) {
        fresh.shimmerRow = bridge_->shimmerRow;
        fresh.shimmerCol = bridge_->shimmerCol;
      },
      [](CBridge& b) { b.DrawSectorView(false, false); });
}

TEST_F(DisplaysTest, BlindSensorsHideVesselsBeyondTwoSectorsButNotStars) {
  PutContact(0, 5, 8, 400);  // three columns away
  PutContact(1, 5, 7, 400);  // two away: still seen
  region_->SetSector(Star, 8, 5);
  bridge_->DrawSectorView(false, false);
  CDibImage* space = pictures_.Get("space.bmp");
  EXPECT_FALSE(CellShows(5, 8, space));
  EXPECT_FALSE(CellShows(5, 7, space));

  M().damage[ShortRangeSensors] = 100;
  bridge_->DrawSectorView(false, false);
  EXPECT_EQ(Count(CellRect(5, 8), plat::Rgb(0, 0, 0)), 256);  // not drawn at all
  EXPECT_EQ(Count(CellRect(1, 1), plat::Rgb(0, 0, 0)), 256);  // empty and far: black too
  EXPECT_FALSE(CellShows(5, 7, space));
  EXPECT_TRUE(CellShows(8, 5, pictures_.Get("star.bmp")));
  EXPECT_TRUE(CellShows(4, 4, space));  // near the ship empty space shows

  // A probe in the quadrant gives the sight back.
  M().srsProbeLaunched = 1;
  bridge_->DrawSectorView(false, false);
  EXPECT_FALSE(CellShows(5, 8, space));
  EXPECT_GT(Count(CellRect(5, 8), plat::Rgb(0, 0, 0)), 0);
  EXPECT_LT(Count(CellRect(5, 8), plat::Rgb(0, 0, 0)), 256);
}

TEST_F(DisplaysTest, DisabledAndCapturedVesselsCarryCornerMarks) {
  PutContact(0, 2, 2, 30);
  PutContact(1, 2, 8, 0);
  PutContact(2, 8, 2, 400);
  bridge_->DrawSectorView(false, false);
  const plat::Surface& back = controls_.BackBuffer();
  const plat::Rect disabled = CellRect(2, 2), captured = CellRect(2, 8), hostile = CellRect(8, 2);
  EXPECT_EQ(back.GetPixel(disabled.x, disabled.y), plat::Rgb(255, 255, 0));
  EXPECT_EQ(back.GetPixel(captured.Right() - 1, captured.Bottom() - 1), plat::Rgb(255, 50, 50));
  EXPECT_EQ(Count(hostile, plat::Rgb(255, 255, 0)) + Count(hostile, plat::Rgb(255, 50, 50)), 0);
}

TEST_F(DisplaysTest, AZaldronIsDrawnOnceSeenAndTheVesselInTowWithItsMarks) {
  struct Case {
    int visible;
    int power;
    bool seeZaldrons;  // the option that shows it through its cloak
    bool drawn;
  };
  const Case cases[] = {
      {0, 600, false, false},  // cloaked: empty space
      {0, 100, false, false},  // still cloaked
      {0, 99, false, true},    // the cloak has worn off
      {1, 600, false, true},   // revealed
      {0, 600, true, true},    // seen through the cloak
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.visible << " " << c.power << " " << c.seeZaldrons);
    region_->options.flags[OptUseFollowing] = c.seeZaldrons ? 1 : 0;
    region_->options.flags[OptSeeZaldrons] = c.seeZaldrons ? 1 : 0;
    region_->PlaceZaldron();
    CContact& z = region_->contacts[CRegion::kMaxContacts - 1];
    z.visible = c.visible;
    z.SetPower(c.power);
    bridge_->DrawSectorView(false, false);
    EXPECT_EQ(CellShowsSprite(z.row, z.col, SpriteFamily::Zaldron), c.drawn);
    EXPECT_EQ(CellShows(z.row, z.col, pictures_.Get("space.bmp")), !c.drawn);
    region_->SetSector(Empty, z.row, z.col);
    z.SetActive(0);
  }

  // The vessel in tow, behind the ship: its class picture, and the corner
  // marks of a captured vessel.
  CContact& tow = Tow(CContact::kKrellanTagBase + 7, 5, 4, 400);
  bridge_->DrawSectorView(false, false);
  EXPECT_TRUE(CellShowsSprite(5, 4, SpriteFamily::Destroyer));
  tow.SetPower(0);
  bridge_->DrawSectorView(false, false);
  const plat::Rect cell = CellRect(5, 4);
  EXPECT_EQ(controls_.BackBuffer().GetPixel(cell.x, cell.y), plat::Rgb(255, 50, 50));
  EXPECT_FALSE(CellShows(5, 4, pictures_.Get("space.bmp")));
}

TEST_F(DisplaysTest, AlertLampsForZaldronsAndForBasesAndColonies) {
  const BridgeLayout& layout = bridge_->Layout();
  CPlanet* colony = nullptr;
  for (CPlanet& p : region_->planets)
    if (p.owner == Uga && p.colony == 1) colony = &p;
  ASSERT_NE(colony, nullptr);
  CStarbase& base = region_->starbases[0];
  struct Case {
    const char* what;
    std::function<void()> setUp;
    const char* zaldronLamp;  // the picture shown, nullptr: dark
    const char* baseLamp;
  };
  const Case cases[] = {
      {"all quiet", [] {}, nullptr, nullptr},
      {"a Zaldron in the quadrant", [&] { region_->PlaceZaldron(); }, "lite2a.bmp", nullptr},
      {"a Zaldron in tow with strength", [&] { Tow(CContact::kZaldronTag, 5, 4, 30); },
       "lite2a.bmp", nullptr},
      {"a Zaldron in tow without", [&] { Tow(CContact::kZaldronTag, 5, 4, 0); }, nullptr, nullptr},
      {"a colony below a quarter, no siege", [&] { colony->power = 2400; }, nullptr, "lite1c.bmp"},
      {"a colony under attack at half",
       [&] {
         colony->power = 5000;
         colony->planetSpare = 1;
       },
       nullptr, "lite1a.bmp"},
      {"a starbase under attack below a quarter",
       [&] {
         base.power = 3700;
         base.underAttack = 1;
       },
       nullptr, "lite1c.bmp"},
      {"a destroyed starbase",
       [&] {
         base.power = -1;
         base.underAttack = 1;
       },
       nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (CContact& k : region_->contacts) k.SetActive(0);
    M().towed.SetActive(0);
    colony->power = colony->maxPower;
    colony->planetSpare = 0;
    base.power = CStarbase::kMaxPower;
    base.underAttack = 0;
    c.setUp();
    bridge_->DrawAlertLamps();
    const plat::Point z = layout.AlertLamp(0), b = layout.AlertLamp(2);
    for (const char* lit : {"lite2a.bmp", "lite2b.bmp"}) {
      EXPECT_EQ(AreaShows(z.x, z.y, pictures_.Get(lit)),
                c.zaldronLamp != nullptr && std::string(lit) == c.zaldronLamp)
          << lit;
    }
    for (const char* lit : {"lite1a.bmp", "lite1b.bmp", "lite1c.bmp", "lite1d.bmp"}) {
      EXPECT_EQ(AreaShows(b.x, b.y, pictures_.Get(lit)),
                c.baseLamp != nullptr && std::string(lit) == c.baseLamp)
          << lit;
    }
  }
}

TEST_F(DisplaysTest, AnExplosionShowsEachOfItsPicturesFromFrameFiveToThirtySix) {
  // Every picture a colour of its own, so that a cell tells which it shows.
  auto colourOf = [](int k) { return plat::Rgb(8 * k, 255 - 8 * k, 77); };
  for (int k = 0; k < kExplosionFrames; ++k) {
    CDibImage* picture = pictures_.Explosion(k);
    ASSERT_NE(picture, nullptr);
    Paint(*picture, colourOf(k));
  }
  const plat::Colour targetColour = plat::Rgb(1, 2, 3);
  CDibImage target;
  Paint(target, targetColour);
  const plat::Rect cell = CellRect(3, 3);
  for (bool withPicture : {true, false}) {
    SCOPED_TRACE(withPicture);
    bridge_->AddEffect(AnimationEntry::Explosion, 22, withPicture ? &target : nullptr, 1, 0);
    std::vector<int> shown;  // per frame drawn: the picture in the cell, -1 none
    bool running = true;
    for (int frame = withPicture ? 0 : 4; running && frame < 60; ++frame) {
      running = bridge_->DrawSectorView(false, true);
      const plat::Colour centre = controls_.BackBuffer().GetPixel(cell.x + 8, cell.y + 8);
      int picture = -1;
      for (int k = 0; k < kExplosionFrames; ++k)
        if (colourOf(k) == centre) picture = k;
      shown.push_back(picture);
      // Frame 4: the target under no flash and no explosion yet.
      if (frame == 4 && withPicture) { EXPECT_EQ(Count(cell, targetColour), 256); }
    }
    std::vector<int> expected(withPicture ? 5 : 1, -1);
    for (int k = 0; k < kExplosionFrames; ++k) expected.push_back(k);
    EXPECT_EQ(shown, expected);
  }
}

TEST_F(DisplaysTest, AnimationListReusesASectorsSlotAndDropsWhenFull) {
  CDibImage* picture = pictures_.Get("star.bmp");
  bridge_->AddEffect(AnimationEntry::Explosion, 23, picture, 1, 90);
  EXPECT_EQ(bridge_->Animations()[0].frame, 0);
  bridge_->AddEffect(AnimationEntry::ShieldFlash, 23, nullptr, 1, 90);
  EXPECT_EQ(bridge_->Animations()[0].kind, AnimationEntry::ShieldFlash);
  EXPECT_EQ(bridge_->Animations()[0].frame, 4);  // no picture: frame 4
  EXPECT_EQ(bridge_->Animations()[1].kind, AnimationEntry::Free);
  for (int s = 0; s < 12; ++s)
    bridge_->AddEffect(AnimationEntry::ShieldFlash, 40 + s, nullptr, 2, 0);
  int used = 0;
  for (const AnimationEntry& a : bridge_->Animations()) used += a.kind != AnimationEntry::Free;
  EXPECT_EQ(used, 10);
  bridge_->AddBeam(44, 45, plat::Rgb(0, 255, 0));  // full: dropped
  for (const AnimationEntry& a : bridge_->Animations()) EXPECT_NE(a.kind, AnimationEntry::Beam);

  // Running them ends with the list free, the blast on the fourth frame.
  bridge_->RunAnimations();
  for (const AnimationEntry& a : bridge_->Animations()) EXPECT_EQ(a.kind, AnimationEntry::Free);
  ASSERT_FALSE(controls_.sounds.empty());
  EXPECT_EQ(controls_.sounds.front(), sound::Blast);
}

TEST_F(DisplaysTest, ABeamTravelsFiveFramesInItsColour) {
  bridge_->AddBeam(44, 47, plat::Rgb(0, 255, 0));
  int frames = 0;
  bool green = false;
  while (bridge_->DrawSectorView(false, true)) {
    ++frames;
    green = green || Count(bridge_->Layout().SectorView(), plat::Rgb(0, 255, 0)) > 0;
  }
  EXPECT_EQ(frames, 4);  // the fifth frame frees the entry
  EXPECT_TRUE(green);
}

TEST_F(DisplaysTest, BlinkingTakesTenPausesAndTheStardateTurnsRedNearTheEnd) {
  M().intruderAboard = 1;
  controls_.pauses.clear();
  bridge_->BlinkAlertLamp(1);
  EXPECT_EQ(controls_.pauses, std::vector<int>(10, 250));

  const plat::Rect date =
      plat::Rect::FromEdges(571, 413 + bridge_->Layout().y0, 613, 436 + bridge_->Layout().y0);
  region_->now = region_->deadline - 510;  // (e - c) / 10 = 51
  bridge_->DrawStardate();
  EXPECT_EQ(Count(date, plat::Rgb(255, 0, 0)), 0);
  EXPECT_GT(Count(date, plat::Rgb(255, 255, 255)), 0);
  region_->now = region_->deadline - 500;
  bridge_->DrawStardate();
  EXPECT_GT(Count(date, plat::Rgb(255, 0, 0)), 0);
}

}  // namespace

// A font made when first asked for is the font made with all nine at once,
// whatever the order of asking.
TEST(GameFonts, MadeWhenFirstAskedForAreTheFontsMadeAtOnce) {
  CGameFonts atOnce;
  ASSERT_TRUE(atOnce.Create());
  CGameFonts asked;
  for (int i = CGameFonts::kCount - 1; i >= 0; --i) {
    const auto f = static_cast<GameFont>(i);
    const plat::Font* a = atOnce.Get(f);
    const plat::Font* b = asked.Get(f);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr) << i;
    EXPECT_EQ(asked.Get(f), b) << i;  // made once, then kept
    EXPECT_EQ(b->FontFile(), a->FontFile()) << i;
    EXPECT_EQ(b->RequestedFace(), a->RequestedFace()) << i;
    EXPECT_EQ(b->Height(), a->Height()) << i;
    EXPECT_EQ(b->TextWidth("Korvath 0123"), a->TextWidth("Korvath 0123")) << i;
  }
}
