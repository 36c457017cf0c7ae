// The game program. Until the main window exists this opens the game's
// window and shows which data files it can find; Escape or the close box ends
// it.
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "core/game_random.h"
#include "platform/font.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "platform/window.h"
#include "shell/app/command_line.h"
#include "shell/app/game_dirs.h"

namespace {

// Checked and listed in this order.
const char* const kDataFiles[] = {"bmp.pkf", "wav.pkf", "main.pal", "monitor.pal",
                                  "newintro.bmp", "blank.bmp"};

class StatusWindow : public plat::Window {
 public:
  // If either font fails to load, painting only fills the background.
  StatusWindow(std::vector<std::string> dirs, std::string gameDir)
      : dirs_(std::move(dirs)), gameDir_(std::move(gameDir)) {
    title_ = plat::Font::Create("Arial", 18, 700);
    text_ = plat::Font::Create("Courier", 15, 700);
  }

 protected:
  // Example of the layout: the game directory at y=70, the six file rows from 98 to 188,
  // "Searched:" at 216, and each directory 18 px lower after that. FindDataFile runs again on
  // every paint, so the list shows the files as they are now.
  void OnPaint(plat::Surface& s) override {
    s.Fill(plat::Rgb(32, 32, 32));
    if (!title_ || !text_) return;
    title_->DrawInRect(s, plat::Rect{0, 20, s.Width(), 24}, "Korvath Deluxe",
                       plat::Rgb(255, 255, 0), plat::HAlign::Centre);
    int y = 70;
    text_->Draw(s, 20, y, "Game directory: " + gameDir_, plat::Rgb(255, 255, 255));
    y += 28;
    for (const char* f : kDataFiles) {
      std::string where = FindDataFile(f, dirs_);
      bool found = !where.empty();
      text_->Draw(s, 20, y, std::string(f), plat::Rgb(255, 255, 255));
      text_->Draw(s, 150, y, found ? "found" : "missing",
                  found ? plat::Rgb(0, 255, 0) : plat::Rgb(255, 64, 64));
      y += 18;
    }
    y += 10;
    text_->Draw(s, 20, y, "Searched:", plat::Rgb(192, 192, 192));
    for (const std::string& d : dirs_) {
      y += 18;
      text_->Draw(s, 40, y, d, plat::Rgb(192, 192, 192));
    }
    text_->DrawInRect(s, plat::Rect{0, s.Height() - 30, s.Width(), 20},
                      "Escape ends - Alt+Enter full screen - F12 screenshot",
                      plat::Rgb(160, 160, 160), plat::HAlign::Centre);
  }

  bool OnKeyDown(int key, unsigned) override {
    if (key == plat::key::Escape) {
      // Destroying the top window makes ForgetWindow quit, so Run returns 0.
      Destroy();
      return true;
    }
    return false;
  }

 private:
  std::vector<std::string> dirs_;
  std::string gameDir_;
  std::unique_ptr<plat::Font> title_;
  std::unique_ptr<plat::Font> text_;
};

}  // namespace

// Exit codes: 2 for a bad command line, 1 when the game directory or the window cannot be made,
// otherwise the code from Run.
int main(int argc, char** argv) {
  CommandLine cl;
  std::string error;
  if (!ParseCommandLine(argc, argv, &cl, &error)) {
    std::fprintf(stderr, "kviwin: %s\n", error.c_str());
    return 2;
  }
  if (cl.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (cl.version) {
    std::printf("kviwin (Korvath Deluxe) %s\n", KV_VERSION);
    return 0;
  }
  std::string gameDir = cl.gameDir.empty() ? DefaultGameDir() : cl.gameDir;
  if (!EnsureDirectory(gameDir)) {
    std::fprintf(stderr, "kviwin: cannot create the game directory %s\n", gameDir.c_str());
    return 1;
  }
  // A given seed makes runs repeatable; otherwise the current time is used.
  GameSrand(cl.seed ? *cl.seed : static_cast<std::uint32_t>(std::time(nullptr)));

  plat::Config config;
  // The null backend never fails to initialise.
  config.backend = cl.headless ? plat::BackendKind::Null : plat::BackendKind::Sdl;
  config.fullscreen = cl.fullscreen.value_or(false);
  config.scale = cl.scale;
  config.title = "Korvath Deluxe";
  config.screenshotDir = gameDir;
  if (!plat::System::Init(config, &error)) {
    std::fprintf(stderr, "kviwin: cannot open a window (%s); --headless runs without one\n",
                 error.c_str());
    return 1;
  }
  int code = 0;
  {
    // The block makes the window's destructor run before Shutdown, while the tree still exists to
    // remove it from.
    StatusWindow w(DataSearchDirs(gameDir, argv[0]), gameDir);
    // The empty rect is ignored, since a top-level window takes the configured size.
    w.Create(plat::WindowKind::TopLevel, nullptr, {});
    w.SetText("Korvath Deluxe");
    w.Show();
    // Paints before the loop starts, so the first frame already shows the status.
    w.RedrawNow();
    code = plat::System::Get().Run();
  }
  plat::System::Shutdown();
  return code;
}
