// The service record, the promotion status and the mission report chain,
// driven as the main window drives them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "career/promotion.h"
#include "core/game_random.h"
#include "media/bmp_writer.h"
#include "media/pack_archive.h"
#include "screens_fixture.h"

namespace fs = std::filesystem;

namespace {

class RecordScreensTest : public CareerScreensTest {
 protected:
  // One officer on file with a record; he logs on and stands at the menu.
  void PutOfficer(int rank, int missionsAtRank, int average, int totalMissions = 0) {
    PutOfficers({"HALE", "MOSS"}, DefaultOptions());
    CCareerFiles files(dir_.string());
    files.LoadCareerFiles();
    PersonnelRecord* p = files.Officer(0);
    p->rank = rank;
    p->missionsAtRank = missionsAtRank;
    p->average = average;
    p->totalMissions = totalMissions;
    ASSERT_TRUE(files.SavePersonnel());
  }
  void AddEntries(const std::vector<ServiceEntry>& entries) {
    CCareerFiles files(dir_.string());
    files.LoadCareerFiles();
    for (const ServiceEntry& e : entries)
      ASSERT_TRUE(files.AddServiceEntry(e.officerId, e.missionSerial, e.rank, e.code, e.value));
  }
  PersonnelRecord OnFile(int position) {
    CCareerFiles files(dir_.string());
    files.LoadCareerFiles();
    return *files.Officer(position);
  }
  void ClickButton(int button) { ClickLarge(kButtonColumn[button] + 10, 285); }
  void ClickReportDone() { ClickLarge(245, fe_->PanelRect(FrontPanel::Large).h - 10); }
  // The texts shown since the last call.
  std::vector<std::string> NewTexts() {
    std::vector<std::string> t(host_.texts.begin() + static_cast<long>(seen_), host_.texts.end());
    seen_ = host_.texts.size();
    return t;
  }
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    for (const std::string& t : texts)
      if (t == text) return true;
    return false;
  }
  std::size_t seen_ = 0;
};

// Officer 1 (HALE): promoted twice, five class-2 awards, one service medal.
std::vector<ServiceEntry> HaleRecord() {
  return {{1, 10, 2, 2, 7800},  {1, 14, 3, 3, 8150},  {1, 20, 3, -2, 9600},
          {1, 21, 3, -2, 9700}, {1, 22, 3, -2, 9800}, {1, 23, 3, -2, 9900},
          {1, 24, 3, -2, 9650}, {1, 30, 3, -8, 8000}, {2, 11, 1, -5, 9900}};
}

TEST_F(RecordScreensTest, ServiceRecordPagesThroughPromotionsAndAwardedClassesOnly) {
  PutOfficer(3, 1, 8000);
  AddEntries(HaleRecord());
  LogOn("HALE");
  NewTexts();
  ChooseMenuItem(CFrontEnd::kItemServiceRecord);
  ASSERT_EQ(fe_->ScreenState(), FrontState::ServiceRecord);
  auto texts = NewTexts();
  EXPECT_TRUE(Has(texts, "SERVICE RECORD of: Lieutenant HALE "));
  EXPECT_TRUE(
      Has(texts, " Promoted to Lieutenant JG after mission 10 in 2 missions, Avg = 78.00 "));
  EXPECT_TRUE(Has(texts, " Promoted to Lieutenant after mission 14 in 3 missions, Avg = 81.50 "));
  EXPECT_TRUE(Has(texts, "PREV") && Has(texts, "NEXT") && Has(texts, "DONE"));

  // NEXT skips the classes he never won (and MOSS's class 5 is not his).
  std::vector<int> forward;
  for (int i = 0; i < 3; ++i) {
    ClickButton(kButtonNext);
    forward.push_back(fe_->ServiceRecordScreen().Page());
  }
  EXPECT_EQ(forward, (std::vector<int>{2, 8, 0}));
  std::vector<int> back;
  for (int i = 0; i < 3; ++i) {
    ClickButton(kButtonPrev);
    back.push_back(fe_->ServiceRecordScreen().Page());
  }
  EXPECT_EQ(back, (std::vector<int>{8, 2, 0}));

  // The class-2 page: the award cycle gave medals 3 to 6 twice, once, once, once.
  ClickButton(kButtonNext);
  texts = NewTexts();
  EXPECT_TRUE(Has(texts, "LEVEL II AWARDS"));
  EXPECT_TRUE(Has(texts, " (2) Silver Palm "));
  EXPECT_TRUE(Has(texts, " (1) Alliance Defense Service Medal "));
  EXPECT_TRUE(Has(texts, " (1) Distinguished Service Medal "));
  EXPECT_TRUE(Has(texts, " (1) Silver Palm with Oak Leaf Cluster "));
  EXPECT_EQ(fe_->ServiceRecordScreen().SelectedMedal(), 3);
  // The first listed medal is selected: yellow on the left, named on the right.
  const plat::Rect left = LineCore(0, 265, 66);
  EXPECT_GT(CountColour(left, kYellow), 0);
  EXPECT_GT(CountColour(LineCore(266, 531, 295 - 22), kYellow), 0);

  // Clicking the third listed medal (row 66 + 2 * 44) selects it.
  ClickLarge(100, 66 + 2 * 44 + 5);
  EXPECT_EQ(fe_->ServiceRecordScreen().SelectedMedal(), 5);
  EXPECT_EQ(CountColour(left, kYellow), 0);
  EXPECT_GT(CountColour(LineCore(0, 265, 66 + 2 * 44), kYellow), 0);
  // Below a medal's 22-pixel box nothing is chosen.
  ClickLarge(100, 66 + 2 * 44 + 30);
  EXPECT_EQ(fe_->ServiceRecordScreen().SelectedMedal(), 5);

  ClickButton(kButtonNext);
  EXPECT_TRUE(Has(NewTexts(), "EXCEPTIONAL SERVICE AWARDS:"));
  EXPECT_EQ(fe_->ServiceRecordScreen().SelectedMedal(), 22);

  ClickButton(kButtonDone);
  EXPECT_EQ(fe_->ScreenState(), FrontState::MainMenu);
}

TEST_F(RecordScreensTest, AnOfficerWithoutPromotionsSaysSoAndPagingStaysPut) {
  PutOfficer(1, 0, 0);
  LogOn("HALE");
  NewTexts();
  ChooseMenuItem(CFrontEnd::kItemServiceRecord);
  EXPECT_TRUE(Has(NewTexts(), "No promotions on record"));
  ClickButton(kButtonNext);
  EXPECT_EQ(fe_->ServiceRecordScreen().Page(), 0);
  ClickButton(kButtonPrev);
  EXPECT_EQ(fe_->ServiceRecordScreen().Page(), 0);
}

TEST_F(RecordScreensTest, ButtonsLightUnderThePointerAndTheLaterBoxWinsWhereTheyOverlap) {
  PutOfficer(1, 0, 0);
  LogOn("HALE");
  ChooseMenuItem(CFrontEnd::kItemServiceRecord);
  const plat::Point overlap = Large(80, 285);  // inside PREV's and NEXT's boxes
  EXPECT_EQ(fe_->ServiceRecordScreen().ButtonAt(overlap.x, overlap.y), kButtonNext);
  EXPECT_EQ(fe_->ServiceRecordScreen().ButtonAt(overlap.x, Large(0, 301).y), -1);
  fe_->FrontPointer(overlap.x, overlap.y);
  EXPECT_GT(CountColour(LineCore(65, 140, 278), kYellow), 0);
  EXPECT_EQ(CountColour(LineCore(0, 60, 278), kYellow), 0);
  const plat::Point away = Large(300, 100);
  fe_->FrontPointer(away.x, away.y);
  EXPECT_EQ(CountColour(LineCore(0, 240, 278), kYellow), 0);
}

TEST_F(RecordScreensTest, AnotherOfficersRecordFromThePersonnelListReturnsThere) {
  PutOfficer(3, 1, 8000);
  AddEntries(HaleRecord());
  LogOn("HALE");
  ChooseMenuItem(CFrontEnd::kItemPersonnel);
  ASSERT_EQ(fe_->ScreenState(), FrontState::Personnel);
  NewTexts();
  ClickLarge(100, 66 + 22 + 5);  // MOSS, the second line
  ASSERT_EQ(fe_->ScreenState(), FrontState::ServiceRecord);
  EXPECT_EQ(fe_->ServiceRecordScreen().Position(), 1);
  EXPECT_TRUE(Has(NewTexts(), "SERVICE RECORD of: Cadet MOSS "));
  ClickButton(kButtonNext);
  EXPECT_EQ(fe_->ServiceRecordScreen().Page(), 5);
  EXPECT_TRUE(Has(NewTexts(), "LEVEL V AWARDS"));
  ClickButton(kButtonDone);
  EXPECT_EQ(fe_->ScreenState(), FrontState::Personnel);
}

TEST_F(RecordScreensTest, MedalPicturesComeFromThePackThroughTheirMasks) {
  // A 20 x 20 medal: a blue disc on black. The black must stay see-through.
  std::vector<plat::Colour> pixels(20 * 20, plat::Rgb(0, 0, 0));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      if ((x - 10) * (x - 10) + (y - 10) * (y - 10) < 36) pixels[y * 20 + x] = plat::Rgb(0, 0, 255);
  PackWriter writer;
  ASSERT_TRUE(writer.Add("silvpalm.bmp", EncodeBmp24(20, 20, pixels.data())));
  const std::string path = (dir_ / "bmp.pkf").string();
  ASSERT_TRUE(writer.Write(path));
  auto pack = std::make_shared<PackArchive>();
  ASSERT_TRUE(pack->OpenOnDisk(path));

  // A grey front-end background, so that see-through parts can be told apart.
  const plat::Colour grey = plat::Rgb(50, 60, 70);
  CDibImage background;
  ASSERT_TRUE(background.CreateBlank24(640, 480));
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) background.SetPixelColour(x, y, grey);
  background.Realize(&host_.BackBuffer());
  host_.picture = &background;

  PutOfficer(3, 1, 8000);
  AddEntries(HaleRecord());
  LogOn("HALE");
  EXPECT_EQ(fe_->LoadFrontPictures(pack), 1);
  EXPECT_TRUE(fe_->Panels().MedalLoaded(3));
  EXPECT_FALSE(fe_->Panels().MedalLoaded(4));
  ChooseMenuItem(CFrontEnd::kItemServiceRecord);
  ClickButton(kButtonNext);
  ASSERT_EQ(fe_->ServiceRecordScreen().SelectedMedal(), 3);
  // Centred at three quarters of the width, 16 pixels above the middle.
  const plat::Rect panel = fe_->PanelRect(FrontPanel::Large);
  const int cx = panel.x + panel.w * 3 / 4, cy = panel.y + panel.h / 2 - 16;
  plat::Surface& back = host_.BackBuffer();
  EXPECT_EQ(back.GetPixel(cx, cy), plat::Rgb(0, 0, 255));
  // The picture's black corner lets the background through.
  EXPECT_EQ(back.GetPixel(cx - 9, cy - 9), grey);
  // A medal without a picture draws none, and its name is still there.
  ClickLarge(100, 66 + 44 + 5);
  EXPECT_EQ(fe_->ServiceRecordScreen().SelectedMedal(), 4);
  EXPECT_EQ(back.GetPixel(cx, cy), grey);
  EXPECT_GT(CountColour(LineCore(266, 531, panel.h - 22), kYellow), 0);
  host_.picture = nullptr;
}

// --- promotion status ----------------------------------------------------------

TEST_F(RecordScreensTest, PromotionStatusFromTheMenuAndBack) {
  PutOfficer(4, 3, 8000);
  LogOn("HALE");
  NewTexts();
  ChooseMenuItem(CFrontEnd::kItemPromotionStatus);
  ASSERT_EQ(fe_->ScreenState(), FrontState::PromotionStatus);
  auto texts = NewTexts();
  EXPECT_TRUE(Has(texts, "PROMOTION STATUS of: Lt. Commander HALE "));
  // (5 * 7500 - 8000 * 3) / 2 = 6750
  EXPECT_TRUE(Has(texts, "You need to complete 2 more missions with a 67.50% average rating"));
  EXPECT_TRUE(Has(texts, "** Click mouse to continue **"));
  // Nothing of the menu (small panel, wider on the right) is left beside
  // the large panel.
  const plat::Rect large = fe_->PanelRect(FrontPanel::Large);
  const plat::Rect small = fe_->PanelRect(FrontPanel::Small);
  const plat::Rect beside = plat::Rect::FromEdges(large.Right(), small.y, 636, small.Bottom());
  EXPECT_EQ(CountColour(beside, plat::Rgb(0, 0, 0)), beside.w * beside.h);
  ClickLarge(10, 10);
  EXPECT_EQ(fe_->ScreenState(), FrontState::MainMenu);
}

// --- the mission report chain ------------------------------------------------------

MissionOutcome Accomplished(int rating, int level = 1) {
  MissionOutcome o;
  o.finalRating = rating;
  o.endCode = ::Accomplished;
  o.level = level;
  o.missionSerial = 12;
  o.enemiesKilled = 55;
  o.killQuota = 55;
  o.now = 4321;
  o.shipName = "REPUBLIC";
  return o;
}

TEST_F(RecordScreensTest, ReportThenPromotionThenMenuWithTheCareerSavedAtOnce) {
  PutOfficer(1, 1, 8000);
  LogOn("HALE");
  fs::path saved = dir_ / "MYGAME.0";
  std::ofstream(saved) << "x";
  MissionOutcome outcome = Accomplished(7600);
  outcome.saveName = "MYGAME.0";
  NewTexts();
  fe_->ShowMissionReport(outcome);
  ASSERT_EQ(fe_->ScreenState(), FrontState::MissionReport);
  auto texts = NewTexts();
  EXPECT_TRUE(Has(texts, "** MESSAGE RECEIVED FROM KORVATH COMMAND"));
  EXPECT_TRUE(Has(texts, "Congratulations, Cadet HALE"));
  EXPECT_TRUE(Has(texts, "Your mission rating was 76.00% at rank 1."));
  EXPECT_TRUE(Has(texts, " 78.00%."));
  EXPECT_EQ(host_.sounds.back(), sound::Victory);
  // On the disk before the first click: the new average and the promotion.
  const PersonnelRecord now = OnFile(0);
  EXPECT_EQ(now.rank, 2);
  EXPECT_EQ(now.missionsAtRank, 0);
  EXPECT_FALSE(fs::exists(saved));

  // Only DONE moves on; it lights under the pointer.
  ClickLarge(100, 100);
  EXPECT_EQ(fe_->ScreenState(), FrontState::MissionReport);
  const int h = fe_->PanelRect(FrontPanel::Large).h;
  const plat::Point done = Large(245, h - 10);
  fe_->FrontPointer(done.x, done.y);
  EXPECT_GT(CountColour(LineCore(240, 300, h - 17), kYellow), 0);
  ClickReportDone();
  ASSERT_EQ(fe_->ScreenState(), FrontState::Promotion);
  texts = NewTexts();
  EXPECT_TRUE(Has(texts, "Congratulations, HALE!"));
  EXPECT_TRUE(Has(texts, "promoted to the rank of Lieutenant JG."));
  ClickLarge(10, 10);
  EXPECT_EQ(fe_->ScreenState(), FrontState::MainMenu);
}

TEST_F(RecordScreensTest, MedalAndRebuiltShipsFollowInOrder) {
  PutOfficer(9, 0, 0);
  {
    CCareerFiles files(dir_.string());
    files.LoadCareerFiles();
    files.Sequence().rebuildCounters[3] = 1;  // BISMARCK, back after this report
    ASSERT_TRUE(files.SaveSequence());
  }
  LogOn("HALE");
  fe_->ShowMissionReport(Accomplished(9999, 9));
  ASSERT_EQ(fe_->ScreenState(), FrontState::MissionReport);
  std::vector<FrontState> states;
  ClickReportDone();
  states.push_back(fe_->ScreenState());
  for (int i = 0; i < 2; ++i) {
    ClickLarge(10, 10);
    states.push_back(fe_->ScreenState());
  }
  // No promotion (one mission at rank 9); class 3 for 99%; then the notice.
  EXPECT_EQ(states, (std::vector<FrontState>{FrontState::MissionMedal, FrontState::RebuiltShips,
                                             FrontState::MainMenu}));
  EXPECT_TRUE(host_.Shown("Valcun Medal of Valour"));
  EXPECT_TRUE(host_.Shown("BISMARCK"));
  CCareerFiles files(dir_.string());
  files.LoadCareerFiles();
  EXPECT_EQ(files.Sequence().rebuildCounters[3], 0);
  ASSERT_EQ(files.ServiceRecord().size(), 1u);
  EXPECT_EQ(files.ServiceRecord()[0].code, -3);
}

TEST_F(RecordScreensTest, BackToMenuRepaintsTheFrontEndAndShowsTheMenu) {
  PutOfficer(1, 0, 0);
  LogOn("HALE");
  plat::FillRect(host_.BackBuffer(), host_.BackBuffer().Bounds(), plat::Rgb(9, 9, 9));
  fe_->BackToMenu();
  EXPECT_EQ(fe_->ScreenState(), FrontState::MainMenu);
  EXPECT_EQ(fe_->Panels().SelectedPanel(), FrontPanel::Small);
  // The bridge that was there is gone (no background picture: black).
  EXPECT_EQ(host_.BackBuffer().GetPixel(5, 5), plat::Rgb(0, 0, 0));
}

}  // namespace
