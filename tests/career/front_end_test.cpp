// The career front end: panels, the text writer, the logon and enrolment
// state machine and the main menu, drawn into a fake window's back buffer.
#include "career/front_end.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "career/career_files.h"
#include "front_end_fixture.h"
#include "media/bmp_writer.h"
#include "media/dib_image.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace fs = std::filesystem;

namespace {

// Builds a front end over a fake window whose background picture is a 640 by 480 pattern, then
// drives it with keys, clicks and pointer moves. Each posted command is run before the next input,
// as the main window would. The logon cases trace the name, password and recruit-question states
// to the main menu or back to the name entry, checking written texts, pauses and what was enrolled
// on file. Drawing tests read the back buffer pixel by pixel: ink must match the exact colours
// here, and every other pixel must match the picture at the display mode's offset.
constexpr plat::Colour kGreen = plat::Rgb(0, 255, 0);
constexpr plat::Colour kWhite = plat::Rgb(255, 255, 255);
constexpr plat::Colour kYellow = plat::Rgb(255, 255, 0);
constexpr plat::Colour kGrey = plat::Rgb(200, 200, 200);
constexpr plat::Colour kBlue = plat::Rgb(0, 0, 255);
constexpr plat::Colour kBlack = plat::Rgb(0, 0, 0);

// The background: dull colours none of the text colours can be mistaken for,
// different at every position so a wrong source offset shows.
plat::Colour BackgroundAt(int x, int y) { return plat::Rgb(x % 97 + 20, y % 89 + 20, 60); }

// Adds to the fixture a background picture, loaded from an in-memory BMP of BackgroundAt and
// handed to the fake window before any front end is made.
class FrontEndTest : public FrontEndFixture {
 protected:
  void SetUp() override {
    FrontEndFixture::SetUp();
    // If the headless platform failed to start, setup stops here and loads no picture.
    if (HasFatalFailure()) return;

    std::vector<plat::Colour> pixels;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) pixels.push_back(BackgroundAt(x, y));
    std::vector<std::uint8_t> bmp = EncodeBmp24(640, 480, pixels.data());
    plat::Surface dc(1, 1);
    ASSERT_EQ(picture_.LoadFromMemory(&dc, bmp.data(), bmp.size()), ImageLoaded);
    // The fake window gives the front end this picture; a test can set it to null to get a black
    // background.
    host_.picture = &picture_;
  }

  // An officer on file, with an options file that is not the default.
  void PutOfficerOnFile(const std::string& name, const std::string& password) {
    CCareerFiles files(dir_.string());
    // Enrols the officer through the same career files the front end reads.
    files.LoadCareerFiles();
    const int position = files.EnrolOfficer(name, password);
    ASSERT_GE(position, 0);
    // Every flag is set to 1, so a logon that reads this file shows OptUseFollowing set, while the
    // default leaves it clear.
    files.Options().flags.fill(1);
    ASSERT_TRUE(files.SaveOptions(position));
  }

  CFrontEnd& Start(bool fullScreen = false) {
    // StartLogon opens the name entry on the small panel.
    MakeFrontEnd(fullScreen).StartLogon();
    return *fe_;
  }

  void Type(const std::string& text) {
    for (char c : text) fe_->TextKey(c);
  }
  void Enter() {
    // Enter only posts a command, so the queue is run here straight away.
    fe_->TextKey(plat::key::Enter);
    RunPosted();
  }

  // Converts small panel pixels to back buffer pixels.
  plat::Point SmallPanelPoint(int px, int py) const {
    const plat::Rect p = fe_->PanelRect(FrontPanel::Small);
    return plat::Point{p.x + px, p.y + py};
  }

  // The set of colours in a rectangle of the back buffer.
  std::set<plat::Colour> ColoursIn(const plat::Rect& r) {
    std::set<plat::Colour> seen;
    for (int y = r.y; y < r.Bottom(); ++y)
      for (int x = r.x; x < r.Right(); ++x) seen.insert(host_.BackBuffer().GetPixel(x, y));
    return seen;
  }
  // Counts exact matches only; each comparison adds 0 or 1.
  int CountColour(const plat::Rect& r, plat::Colour c) {
    int n = 0;
    for (int y = r.y; y < r.Bottom(); ++y)
      for (int x = r.x; x < r.Right(); ++x) n += host_.BackBuffer().GetPixel(x, y) == c;
    return n;
  }
  // Reads row by row, so two captures of the same rectangle compare pixel for pixel.
  std::vector<plat::Colour> Pixels(const plat::Rect& r) {
    std::vector<plat::Colour> v;
    for (int y = r.y; y < r.Bottom(); ++y)
      for (int x = r.x; x < r.Right(); ++x) v.push_back(host_.BackBuffer().GetPixel(x, y));
    return v;
  }
  // Whether every pixel of r shows the background picture as the windowed
  // offset (2, 28) places it.
  bool ShowsBackground(const plat::Rect& r) {
    for (int y = r.y; y < r.Bottom(); ++y)
      for (int x = r.x; x < r.Right(); ++x)
        if (host_.BackBuffer().GetPixel(x, y) != BackgroundAt(x + 2, y + 28)) return false;
    return true;
  }

  CDibImage picture_;
};

// --- the logon state machine ---------------------------------------------------

enum class Step { Type, Enter, KeyY, KeyN, ClickYes, ClickNo };
// One scripted input; text is used only by Step::Type.
struct Input {
  Step step;
  std::string text;
};

// Expected outcome of one scripted logon: the final state, texts that must be among those written,
// the exact list of pauses, and who is logged on or enrolled.
struct LogonCase {
  const char* what;
  std::vector<Input> inputs;
  FrontState screenState;
  std::vector<std::string> texts;  // each must have been written
  std::vector<int> pauses;
  std::string loggedOn;  // name of the officer logged on, "" for nobody
  bool optionsFromFile;  // the officer's options file was read
  std::string enrolled;  // a recruit on file afterwards, with password
  std::string enrolledPassword;
};

class LogonFlow : public FrontEndTest, public ::testing::WithParamInterface<LogonCase> {};

TEST_P(LogonFlow, EndsWhereItShould) {
  const LogonCase& c = GetParam();
  // Every case starts with SMITH and Baker on file, Baker in mixed case.
  PutOfficerOnFile("SMITH", "SESAME");
  PutOfficerOnFile("Baker", "OVEN");
  CFrontEnd& fe = Start();
  for (const Input& in : c.inputs) {
    switch (in.step) {
      case Step::Type:
        Type(in.text);
        break;
      case Step::Enter:
        Enter();
        break;
      case Step::KeyY:
        fe.TextKey('Y');
        break;
      case Step::KeyN:
        fe.TextKey('N');
        break;
      case Step::ClickYes: {
        plat::Point p = SmallPanelPoint(40, 75);
        fe.FrontClick(p.x, p.y);
        break;
      }
      case Step::ClickNo: {
        plat::Point p = SmallPanelPoint(140, 75);
        fe.FrontClick(p.x, p.y);
        break;
      }
    }
    // Runs each input's posted commands before the next input; after Enter, which runs them
    // itself, the queue is already empty.
    RunPosted();
  }
  EXPECT_EQ(fe.ScreenState(), c.screenState);
  for (const std::string& t : c.texts) EXPECT_TRUE(host_.Shown(t)) << t;
  // Pauses are compared as a whole list, so a case expecting none fails if any pause happened.
  EXPECT_EQ(host_.pauses, c.pauses);
  if (c.loggedOn.empty()) {
    // With nobody logged on and the screen back at the name entry, the entry must be open and
    // empty.
    if (c.screenState == FrontState::LogonName) {
      EXPECT_TRUE(fe.LogonScreen().Entry().IsOpen() && fe.EntryText().empty());
    }
  } else {
    const PersonnelRecord* officer = fe.Career().Officer(fe.PlayerIndex());
    ASSERT_NE(officer, nullptr);
    EXPECT_EQ(officer->name, c.loggedOn);
    // PutOfficerOnFile sets every flag, so OptUseFollowing shows whether the officer's own options
    // file was read.
    EXPECT_EQ(fe.Career().Options().Raw(OptUseFollowing), c.optionsFromFile);
  }
  if (!c.enrolled.empty()) {
    // A separate reader confirms that the recruit was written to disk at rank 1 with the typed
    // password.
    CCareerFiles reread(dir_.string());
    reread.LoadCareerFiles();
    const int position = reread.FindOfficer(c.enrolled);
    ASSERT_GE(position, 0);
    EXPECT_EQ(reread.Officer(position)->rank, 1);
    EXPECT_TRUE(reread.CheckPassword(position, c.enrolledPassword));
  }
}

// JONES is not on file, so typing it and pressing Enter leads to the recruit question.
const Input kName{Step::Type, "JONES"};
const Input kEnter{Step::Enter, ""};

// A known name pauses 1500 ms after the password check, whether the password is right or wrong.
// Names match with case, so BAKER is not Baker, and an empty name is still looked up.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogonFlow,
    ::testing::Values(LogonCase{"unknown name, N key: back to the name entry",
                                {kName, kEnter, {Step::KeyN, ""}},
                                FrontState::LogonName,
                                {"'JONES' is not registered with Korvath", "Are you a new recruit?",
                                 "(Y)ES", "(N)O", "Enter Your Last Name:"},
                                {},
                                "",
                                false,
                                "",
                                ""},
                      LogonCase{"unknown name, No clicked",
                                {kName, kEnter, {Step::ClickNo, ""}},
                                FrontState::LogonName,
                                {},
                                {},
                                "",
                                false,
                                "",
                                ""},
                      LogonCase{"unknown name, Y key, password: enrolled",
                                {kName, kEnter, {Step::KeyY, ""}, {Step::Type, "X9Y"}, kEnter},
                                FrontState::MainMenu,
                                {"KORVATH OFFICERS ACADEMY", "UNITED GALACTIC ALLIANCE",
                                 "Welcome aboard Cadet JONES! I wish to congratulate you on being",
                                 "U.G.A.S. Republic.",
                                 "Enter Password: ", "SELECT AN OPTION:", "- Exit Korvath Deluxe"},
                                {},
                                "JONES",
                                false,
                                "JONES",
                                "X9Y"},
                      LogonCase{"unknown name, Yes clicked, password: enrolled",
                                {kName, kEnter, {Step::ClickYes, ""}, {Step::Type, "PW"}, kEnter},
                                FrontState::MainMenu,
                                {"SELECT AN OPTION:"},
                                {},
                                "JONES",
                                false,
                                "JONES",
                                "PW"},
                      LogonCase{"known name, right password: main menu with his options",
                                {{Step::Type, "SMITH"}, kEnter, {Step::Type, "SESAME"}, kEnter},
                                FrontState::MainMenu,
                                {"Your name is on file,", "but you must prove your identity",
                                 "Enter Your Password:", "Welcome back to duty Cadet SMITH!",
                                 "SELECT AN OPTION:"},
                                {1500},
                                "SMITH",
                                true,
                                "",
                                ""},
                      LogonCase{"known name, wrong password: message, then the name entry",
                                {{Step::Type, "SMITH"}, kEnter, {Step::Type, "SESAMe"}, kEnter},
                                FrontState::LogonName,
                                {"** Wrong password, Krellan spy!!!"},
                                {1500},
                                "",
                                false,
                                "",
                                ""},
                      LogonCase{"name differing only in case is a recruit",
                                {{Step::Type, "BAKER"}, kEnter},
                                FrontState::RecruitQuestion,
                                {"'BAKER' is not registered with Korvath"},
                                {},
                                "",
                                false,
                                "",
                                ""},
                      LogonCase{"empty name is looked up and leads to the recruit question",
                                {kEnter},
                                FrontState::RecruitQuestion,
                                {"'' is not registered with Korvath"},
                                {},
                                "",
                                false,
                                "",
                                ""}));

TEST_F(FrontEndTest, KnownNameOpensAMaskedPasswordEntry) {
  PutOfficerOnFile("SMITH", "SESAME");
  CFrontEnd& fe = Start();
  Type("SMITH");
  Enter();
  EXPECT_EQ(fe.LogonScreen().Step(), LogonStep::Password);
  EXPECT_TRUE(fe.LogonScreen().Entry().IsOpen());
  EXPECT_TRUE(fe.LogonScreen().Entry().Masked());
  const plat::Rect panel = fe.Panels().CurrentPanel();
  // The masked echo starts at column 158 and runs to the small panel's right edge: 357 - 158 = 199
  // pixels wide, one 17-pixel line high.
  EXPECT_EQ(fe.LogonScreen().Entry().EchoArea(),
            (plat::Rect{panel.x + 158, panel.y + 68, 357 - 158, 17}));
}

TEST_F(FrontEndTest, AcademyWelcomeOpensOnTheLargePanel) {
  CFrontEnd& fe = Start();
  Type("NEWBIE");
  Enter();
  // Y answers the recruit question, and the academy welcome moves to the large panel.
  fe.TextKey('Y');
  EXPECT_EQ(fe.Panels().SelectedPanel(), FrontPanel::Large);
  EXPECT_EQ(fe.LogonScreen().Step(), LogonStep::RecruitPassword);
  EXPECT_TRUE(fe.LogonScreen().Entry().Masked());
  const plat::Rect large = fe.PanelRect(FrontPanel::Large);
  // Here the echo starts at column 134 and runs to the large panel's 531-pixel width.
  EXPECT_EQ(fe.LogonScreen().Entry().EchoArea(),
            (plat::Rect{large.x + 134, large.y + 208, 531 - 134, 17}));
  // The password prompt is yellow, on row 208 of the large panel.
  EXPECT_GT(CountColour(plat::Rect{large.x, large.y + 208, 130, 17}, kYellow), 0);
  // Enrolment goes back to the small panel.
  Type("ABC");
  Enter();
  EXPECT_EQ(fe.Panels().SelectedPanel(), FrontPanel::Small);
  EXPECT_EQ(fe.ScreenState(), FrontState::MainMenu);
}

// --- the text entry ------------------------------------------------------------

struct KeyCase {
  const char* what;
  std::string before;  // typed first
  int key;
  std::string after;
  bool clicks;  // the key-click sound was played
};

class TextEntryKeys : public FrontEndTest, public ::testing::WithParamInterface<KeyCase> {};

// Only letters and digits are accepted, up to sixteen. An accepted key, or a backspace that
// removes something, plays sound 0; any other key changes nothing and stays silent.
TEST_P(TextEntryKeys, AcceptsLettersAndDigitsOnly) {
  const KeyCase& c = GetParam();
  CFrontEnd& fe = Start();
  Type(c.before);
  host_.sounds.clear();
  fe.TextKey(c.key);
  EXPECT_EQ(fe.EntryText(), c.after);
  EXPECT_EQ(host_.sounds, c.clicks ? std::vector<int>{0} : std::vector<int>{});
  // No key but Enter posts a command.
  EXPECT_TRUE(host_.posted.empty());
}

// The sixteenth character is still accepted; the seventeenth is refused without a sound.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextEntryKeys,
    ::testing::Values(
        KeyCase{"letter", "AB", 'C', "ABC", true}, KeyCase{"digit", "AB", '7', "AB7", true},
        KeyCase{"sixteenth character", "ABCDEFGHIJKLMNO", 'P', "ABCDEFGHIJKLMNOP", true},
        KeyCase{"seventeenth character", "ABCDEFGHIJKLMNOP", 'Q', "ABCDEFGHIJKLMNOP", false},
        KeyCase{"backspace", "AB", plat::key::Backspace, "A", true},
        KeyCase{"backspace on empty", "", plat::key::Backspace, "", false},
        KeyCase{"blank", "AB", plat::key::Space, "AB", false},
        KeyCase{"period", "AB", plat::key::Period, "AB", false},
        KeyCase{"minus", "AB", plat::key::Minus, "AB", false},
        KeyCase{"function key", "AB", plat::key::F1, "AB", false},
        KeyCase{"escape", "AB", plat::key::Escape, "AB", false}));

TEST_F(FrontEndTest, EnterClicksAndPostsLogonEnterOnce) {
  CFrontEnd& fe = Start();
  Type("AB");
  host_.sounds.clear();
  // TextKey returns true only when it posts. While LogonEnter is still queued, further keys are
  // refused, 'C' included, and play no sound.
  EXPECT_TRUE(fe.TextKey(plat::key::Enter));
  EXPECT_FALSE(fe.TextKey(plat::key::Enter));  // the first is still on its way
  EXPECT_FALSE(fe.TextKey('C'));
  EXPECT_EQ(host_.sounds, std::vector<int>{0});
  // Running the command looks up AB, which is not on file, so the screen moves to the recruit
  // question.
  EXPECT_EQ(RunPosted(), std::vector<int>{front_cmd::kLogonEnter});
  EXPECT_EQ(fe.LogonScreen().Step(), LogonStep::RecruitQuestion);
}

TEST_F(FrontEndTest, RecruitQuestionIgnoresOtherKeys) {
  CFrontEnd& fe = Start();
  Type("AB");
  Enter();
  host_.sounds.clear();
  // While the question is open, only Y and N count; these keys return false, play nothing and post
  // nothing.
  for (int key : {int{'A'}, int{'1'}, plat::key::Enter, plat::key::Backspace}) {
    EXPECT_FALSE(fe.TextKey(key));
  }
  EXPECT_EQ(fe.LogonScreen().Step(), LogonStep::RecruitQuestion);
  EXPECT_TRUE(host_.sounds.empty());
  EXPECT_TRUE(host_.posted.empty());
}

// --- drawing -----------------------------------------------------------------

TEST_F(FrontEndTest, NamePromptIsPureGreenInsideRowZeroOfTheSmallPanel) {
  CFrontEnd& fe = Start();
  const plat::Rect panel = fe.Panels().CurrentPanel();
  // The small panel in windowed mode, matching the display mode table below.
  EXPECT_EQ(panel, (plat::Rect{253, 83, 357, 208}));
  const plat::Rect row0{panel.x, panel.y, 164, 17};
  // More than 50 green pixels in the first 164 columns of row 0 show that the name prompt was
  // written there.
  EXPECT_GT(CountColour(row0, kGreen), 50);
  // Everything else of the panel is the background picture, untouched.
  EXPECT_TRUE(ShowsBackground(plat::Rect{panel.x, panel.y + 17, panel.w, panel.h - 17}));
  // And the row-0 box holds only green ink over the background.
  for (int y = row0.y; y < row0.Bottom(); ++y)
    for (int x = row0.x; x < row0.Right(); ++x) {
      const plat::Colour c = host_.BackBuffer().GetPixel(x, y);
      // A pixel that is not pure green must be the picture at the windowed offset, so any blended
      // colour fails.
      if (c != kGreen) { EXPECT_EQ(c, BackgroundAt(x + 2, y + 28)) << x << "," << y; }
    }
}

TEST_F(FrontEndTest, EchoIsWhiteAndRestoredFromTheBackground) {
  CFrontEnd& fe = Start();
  const plat::Rect echo = fe.LogonScreen().Entry().EchoArea();
  // With the entry empty, the echo area holds no white yet.
  EXPECT_EQ(CountColour(echo, kWhite), 0);
  Type("KIRK");
  EXPECT_GT(CountColour(echo, kWhite), 30);
  for (int y = echo.y; y < echo.Bottom(); ++y)
    for (int x = echo.x; x < echo.Right(); ++x) {
      const plat::Colour c = host_.BackBuffer().GetPixel(x, y);
      if (c != kWhite) { ASSERT_EQ(c, BackgroundAt(x + 2, y + 28)); }
    }
  // Four backspaces erase KIRK, and the echo area is restored from the picture rather than filled
  // with a colour.
  for (int i = 0; i < 4; ++i) fe.TextKey(plat::key::Backspace);
  EXPECT_TRUE(ShowsBackground(echo));
}

TEST_F(FrontEndTest, NameEchoShowsTheLettersButAPasswordEchoOnlyStars) {
  PutOfficerOnFile("SMITH", "SESAME");
  CFrontEnd& fe = Start();
  const plat::Rect nameEcho = fe.LogonScreen().Entry().EchoArea();
  // Types one key, captures the echo area, then erases the key, leaving the entry as it was.
  auto echoOf = [&](int key, const plat::Rect& area) {
    fe.TextKey(key);
    std::vector<plat::Colour> pixels = Pixels(area);
    fe.TextKey(plat::key::Backspace);
    return pixels;
  };
  // In the name echo, different letters draw different pixels.
  EXPECT_NE(echoOf('A', nameEcho), echoOf('W', nameEcho));

  Type("SMITH");
  Enter();
  const plat::Rect passwordEcho = fe.LogonScreen().Entry().EchoArea();
  const std::vector<plat::Colour> a = echoOf('A', passwordEcho);
  // In the password echo, letters and digits alike draw the same star.
  EXPECT_EQ(a, echoOf('W', passwordEcho));
  EXPECT_EQ(a, echoOf('7', passwordEcho));
  EXPECT_NE(a, Pixels(passwordEcho));  // something was drawn: the star
  // Two characters, two stars: more white than one.
  Type("AB");
  const int two = CountColour(passwordEcho, kWhite);
  fe.TextKey(plat::key::Backspace);
  EXPECT_GT(two, CountColour(passwordEcho, kWhite));
}

TEST_F(FrontEndTest, InverseTextIsBlackOnABoxOfTheColour) {
  CFrontEnd& fe = Start();
  // WriteText returns the box it drew in, one 17-pixel line high.
  const plat::Rect box = fe.Panels().WriteText("ORDERS", 10, 100, FrontColour::Blue, true);
  EXPECT_EQ(box.h, 17);
  EXPECT_GT(box.w, 20);
  // Inverse text fills its box with the colour and draws the glyphs in black, so only these two
  // colours appear, with more fill than ink.
  EXPECT_EQ(ColoursIn(box), (std::set<plat::Colour>{kBlue, kBlack}));
  EXPECT_GT(CountColour(box, kBlue), CountColour(box, kBlack));
  // Plain text leaves the background between the glyphs.
  const plat::Rect plain = fe.Panels().WriteText("ORDERS", 10, 140, FrontColour::Blue, false);
  EXPECT_EQ(CountColour(plain, kBlack), 0);
  EXPECT_GT(CountColour(plain, kBlue), 0);
  // Plain glyphs cover less than half of their box.
  EXPECT_LT(CountColour(plain, kBlue), plain.w * plain.h / 2);
}

TEST_F(FrontEndTest, ColumnsPlaceAndCentreTheLineBox) {
  CFrontEnd& fe = Start();
  const plat::Rect panel = fe.Panels().CurrentPanel();
  struct Case {
    int column;
    std::function<int(int width)> left;  // expected left edge, panel pixels
  } cases[] = {
      {0, [](int) { return 0; }},
      {57, [](int) { return 57; }},
      {CFrontPanels::kCentreOnPanel, [&](int w) { return (panel.w - w) / 2; }},
      {CFrontPanels::kCentreBetweenLimits, [&](int w) { return (panel.w / 2 - w) / 2; }},
  };
  // Columns 0 and 57 are offsets from the panel's left edge, and kCentreOnPanel centres on the
  // whole panel. kCentreBetweenLimits, with the default limits, centres on the left half: a
  // 60-pixel box on the 357-pixel panel would start at (178 - 60) / 2 = 59.
  for (const Case& c : cases) {
    const plat::Rect box = fe.Panels().WriteText("ABORT", c.column, 30, FrontColour::Grey);
    EXPECT_EQ(box.x - panel.x, c.left(box.w)) << c.column;
    EXPECT_EQ(box.y, panel.y + 30);
  }
  // With limits 100 and 300, the box centres in that 200-pixel span: a 60-pixel box would start at
  // 100 + 70 = 170.
  fe.Panels().SetCentreLimits(100, 300);
  const plat::Rect box =
      fe.Panels().WriteText("ABORT", CFrontPanels::kCentreBetweenLimits, 30, FrontColour::Grey);
  EXPECT_EQ(box.x - panel.x, 100 + (200 - box.w) / 2);
}

TEST_F(FrontEndTest, SevenColours) {
  const std::pair<FrontColour, plat::Colour> table[] = {
      {FrontColour::White, plat::Rgb(255, 255, 255)}, {FrontColour::Yellow, plat::Rgb(255, 255, 0)},
      {FrontColour::Green, plat::Rgb(0, 255, 0)},     {FrontColour::Red, plat::Rgb(255, 0, 0)},
      {FrontColour::Grey, plat::Rgb(200, 200, 200)},  {FrontColour::Blue, plat::Rgb(0, 0, 255)},
      {FrontColour::Cyan, plat::Rgb(0, 255, 255)},
  };
  // The pixel checks throughout rely on these exact RGB values for the seven colours.
  for (const auto& [colour, rgb] : table) EXPECT_EQ(ColourOf(colour), rgb);
}

TEST_F(FrontEndTest, PanelsAndPictureOffsetFollowTheDisplayMode) {
  struct Case {
    bool fullScreen;
    plat::Rect small, large;
    plat::Point offset;
  } cases[] = {
      {true, {256, 110, 357, 208}, {56, 59, 531, 295}, {0, 0}},
      {false, {253, 83, 357, 208}, {53, 59, 531, 295}, {2, 28}},
  };
  // In full screen the picture is read unshifted. In windowed mode both panels move 3 pixels left,
  // the small one also moves 27 up, and the picture is read at offset (2, 28).
  for (const Case& c : cases) {
    // Start makes a new front end each time, replacing the previous one.
    CFrontEnd& fe = Start(c.fullScreen);
    EXPECT_EQ(fe.PanelRect(FrontPanel::Small), c.small);
    EXPECT_EQ(fe.PanelRect(FrontPanel::Large), c.large);
    // Scribble over the panel, repaint it: the picture is back, read from
    // the mode's offset.
    plat::FillRect(host_.BackBuffer(), c.small, plat::Rgb(1, 2, 3));
    // RepaintPanel redraws the current panel, here the small one, from the picture.
    fe.Panels().RepaintPanel();
    // Samples every fifth column and every seventh row.
    for (int y = c.small.y; y < c.small.Bottom(); y += 7)
      for (int x = c.small.x; x < c.small.Right(); x += 5)
        ASSERT_EQ(host_.BackBuffer().GetPixel(x, y), BackgroundAt(x + c.offset.x, y + c.offset.y));
  }
}

TEST_F(FrontEndTest, WithoutAPictureAPanelRepaintsBlack) {
  host_.picture = nullptr;
  CFrontEnd& fe = Start();
  const plat::Rect panel = fe.Panels().CurrentPanel();
  const plat::Rect below{panel.x, panel.y + 17, panel.w, panel.h - 17};
  // Without a picture, the panel is black below the prompt line.
  EXPECT_EQ(ColoursIn(below), std::set<plat::Colour>{kBlack});
  // The whole background, too, is black without a picture.
  EXPECT_EQ(host_.BackBuffer().GetPixel(panel.x - 1, panel.y), kBlack);
  // The prompt is still drawn, green on black.
  EXPECT_GT(CountColour(plat::Rect{panel.x, panel.y, 164, 17}, kGreen), 0);
}

// --- the recruit question ---------------------------------------------------------

struct HitCase {
  int px, py;  // small panel pixels
  int expected;
};

TEST_F(FrontEndTest, RecruitHitBoxes) {
  CFrontEnd& fe = Start();
  Type("AB");
  Enter();
  // Yes (1) covers small panel columns 30 to 80 and rows 68 to 85. No (0) covers columns 130 to
  // 180 on the same rows. Points outside both give -1, including the gap at column 100.
  const HitCase cases[] = {
      {30, 68, 1},  {80, 85, 1},  {55, 75, 1},  {29, 75, -1},  {81, 75, -1},  {55, 67, -1},
      {55, 86, -1}, {130, 68, 0}, {180, 85, 0}, {129, 75, -1}, {181, 75, -1}, {100, 75, -1},
  };
  for (const HitCase& c : cases) {
    const plat::Point p = SmallPanelPoint(c.px, c.py);
    EXPECT_EQ(fe.LogonScreen().RecruitAnswerAt(p.x, p.y), c.expected) << c.px << "," << c.py;
  }
}

TEST_F(FrontEndTest, RecruitPointerHighlightsTheAnswerUnderIt) {
  CFrontEnd& fe = Start();
  Type("AB");
  Enter();
  const plat::Point yesAt = SmallPanelPoint(30, 68);
  const plat::Point noAt = SmallPanelPoint(130, 68);
  // Each answer's box is 60 by 17 from its top-left corner; its label is grey unless it is
  // highlighted.
  const plat::Rect yesBox{yesAt.x, yesAt.y, 60, 17};
  const plat::Rect noBox{noAt.x, noAt.y, 60, 17};
  struct Case {
    int px, py;
    int highlight;
    bool yesYellow, noYellow;
  } cases[] = {
      {100, 100, -1, false, false},
      {40, 70, 1, true, false},
      {150, 70, 0, false, true},
      {100, 75, -1, false, false},
  };
  for (const Case& c : cases) {
    const plat::Point p = SmallPanelPoint(c.px, c.py);
    // Each move redraws both answers: the one under the pointer in yellow, the other in grey.
    fe.FrontPointer(p.x, p.y);
    EXPECT_EQ(fe.LogonScreen().RecruitHighlight(), c.highlight);
    EXPECT_EQ(CountColour(yesBox, kYellow) > 0, c.yesYellow) << c.px;
    EXPECT_EQ(CountColour(yesBox, kGrey) > 0, !c.yesYellow) << c.px;
    EXPECT_EQ(CountColour(noBox, kYellow) > 0, c.noYellow) << c.px;
    EXPECT_EQ(CountColour(noBox, kGrey) > 0, !c.noYellow) << c.px;
  }
  EXPECT_EQ(fe.LogonScreen().Step(), LogonStep::RecruitQuestion);  // pointing answers nothing
}

// --- the main menu ----------------------------------------------------------------

class MainMenuTest : public FrontEndTest {
 protected:
  // Logs SMITH on with the right password through the real prompts, which includes the 1500 ms
  // pause of the password check.
  CFrontEnd& LoggedOn() {
    PutOfficerOnFile("SMITH", "SESAME");
    CFrontEnd& fe = Start();
    Type("SMITH");
    Enter();
    Type("SESAME");
    Enter();
    EXPECT_EQ(fe.ScreenState(), FrontState::MainMenu);
    return fe;
  }
  // Menu item n is drawn on row 21 * (n + 1) of the small panel from column 6, so item 0 is on row
  // 21.
  plat::Rect ItemBox(int item) {
    const plat::Point at = SmallPanelPoint(6, 21 * (item + 1));
    return plat::Rect{at.x, at.y, 200, 17};
  }
};

TEST_F(MainMenuTest, HitBoxes) {
  CFrontEnd& fe = LoggedOn();
  // Item 0 covers rows 17 to 41, item 1 rows 42 to 62, and item 8 rows 189 to 210. Rows above 17
  // or below 210, and columns outside 0 to 356, hit nothing.
  const HitCase cases[] = {
      {10, 16, -1},  {10, 17, 0},  {10, 41, 0},   {10, 42, 1},   {10, 62, 1},
      {10, 63, 2},   {10, 188, 7}, {10, 189, 8},  {10, 207, 8},  {10, 210, 8},
      {10, 211, -1}, {0, 100, 3},  {356, 100, 3}, {-1, 100, -1}, {357, 100, -1},
  };
  for (const HitCase& c : cases) {
    const plat::Point p = SmallPanelPoint(c.px, c.py);
    EXPECT_EQ(fe.MainMenu().ItemAt(p.x, p.y), c.expected) << c.px << "," << c.py;
  }
}

TEST_F(MainMenuTest, DrawsTitleAndNineItems) {
  CFrontEnd& fe = LoggedOn();
  // The title on row 0 is yellow.
  EXPECT_GT(
      CountColour(plat::Rect{SmallPanelPoint(0, 0).x, SmallPanelPoint(0, 0).y, 357, 17}, kYellow),
      0);
  // Before any pointer move, every item is white and none is highlighted.
  for (int i = 0; i < CFrontEnd::kMenuItems; ++i) {
    EXPECT_GT(CountColour(ItemBox(i), kWhite), 0) << i;
    EXPECT_EQ(CountColour(ItemBox(i), kYellow), 0) << i;
  }
  EXPECT_TRUE(host_.Shown("- Obtain your current standing towards promotion"));
  EXPECT_EQ(fe.MainMenu().Highlight(), -1);
}

TEST_F(MainMenuTest, PointerHighlightsOneItemInYellow) {
  CFrontEnd& fe = LoggedOn();
  for (int item : {2, 5, 8, 0}) {
    // The pointer sits 5 rows into each item's line.
    const plat::Point p = SmallPanelPoint(50, 21 * (item + 1) + 5);
    fe.FrontPointer(p.x, p.y);
    EXPECT_EQ(fe.MainMenu().Highlight(), item);
    for (int i = 0; i < CFrontEnd::kMenuItems; ++i) {
      EXPECT_EQ(CountColour(ItemBox(i), kYellow) > 0, i == item) << item << " " << i;
      EXPECT_EQ(CountColour(ItemBox(i), kWhite) > 0, i != item) << item << " " << i;
    }
  }
  // A point left of the panel clears the highlight.
  const plat::Point away = SmallPanelPoint(-20, 50);
  fe.FrontPointer(away.x, away.y);
  EXPECT_EQ(fe.MainMenu().Highlight(), -1);
  EXPECT_EQ(CountColour(ItemBox(0), kYellow), 0);
}

TEST_F(MainMenuTest, ClickPlaysSoundOneAndPostsTheChosenItem) {
  CFrontEnd& fe = LoggedOn();
  host_.sounds.clear();
  // Item 3's line starts at row 84, and the click lands 3 rows into it.
  const plat::Point p = SmallPanelPoint(50, 21 * 4 + 3);  // item 3
  fe.FrontClick(p.x, p.y);
  // A menu click plays sound 1 and posts kRunMenuItem; the item runs only when the window runs
  // that command.
  EXPECT_EQ(host_.sounds, std::vector<int>{1});
  EXPECT_EQ(fe.MainMenu().ChosenItem(), 3);
  EXPECT_EQ(RunPosted(), std::vector<int>{front_cmd::kRunMenuItem});
  EXPECT_EQ(host_.lastItem, 3);
  EXPECT_EQ(fe.ScreenState(), FrontState::Personnel);  // item 3 opens the personnel list

  host_.sounds.clear();
  const plat::Point outside = SmallPanelPoint(400, 50);
  // On the personnel screen, a click at that point plays no sound and posts nothing.
  fe.FrontClick(outside.x, outside.y);
  EXPECT_TRUE(host_.sounds.empty());
  EXPECT_TRUE(host_.posted.empty());
}

TEST_F(MainMenuTest, BackToLogonSaysGoodByeThenOpensTheNameEntry) {
  CFrontEnd& fe = LoggedOn();
  // Item 6's line starts at row 147.
  const plat::Point p = SmallPanelPoint(50, 21 * 7 + 3);  // item 6
  fe.FrontClick(p.x, p.y);
  RunPosted();
  EXPECT_EQ(host_.lastItem, CFrontEnd::kItemBackToLogon);
  EXPECT_EQ(fe.ScreenState(), FrontState::GoodBye);
  EXPECT_TRUE(host_.Shown("Thanks for playing, Cadet SMITH"));
  EXPECT_TRUE(host_.Shown("Hope to see you back on duty real soon!"));
  // The good-bye prompt is yellow on the small panel's last line, 18 rows above its 208-pixel
  // bottom.
  const plat::Point bottom = SmallPanelPoint(0, 208 - 18);
  EXPECT_GT(CountColour(plat::Rect{bottom.x, bottom.y, 357, 17}, kYellow), 0);
  // The old menu is gone from the panel.
  EXPECT_EQ(CountColour(ItemBox(3), kWhite), 0);
  // A click on the good-bye screen returns to an empty, open name entry.
  fe.FrontClick(p.x, p.y);
  EXPECT_EQ(fe.ScreenState(), FrontState::LogonName);
  EXPECT_TRUE(fe.LogonScreen().Entry().IsOpen());
  EXPECT_EQ(fe.EntryText(), "");
}

}  // namespace
