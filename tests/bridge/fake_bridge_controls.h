// A stand-in for the main window behind the bridge: a back buffer and a
// record of every control the bridge asked for.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/bridge_controls.h"

class CFakeBridgeControls : public IBridgeControls {
 public:
  struct Button {
    int index;
    std::string label;
    int x, y;
  };

  CFakeBridgeControls() : back_(636, 476, plat::Rgb(32, 32, 32)) {}

  // IMissionHost
  void ShowGameOver(const std::string& text) override { gameOver.push_back(text); }
  void LockCommandButtons() override { ++locks; }
  void PostEndOfMission() override { ++endOfMission; }
  void PlaySoundEffect(int n) override { sounds.push_back(n); }
  void StopSounds() override { ++soundStops; }
  void EnableCommandButtons() override {
    ++enables;
    if (onEnable) onEnable();
  }
  void DisableCommandButtons() override { ++disables; }
  void UpdateSystemButton(int system) override { refreshed.push_back(system); }
  void BuildCommandButtons(bool) override { ++builds; }

  // IBridgeControls
  plat::Surface& BackBuffer() override { return back_; }
  void Present(const plat::Rect& area) override { presented.push_back(area); }
  void Pause(int ms) override {
    pauses.push_back(ms);
    if (onPause) onPause(ms);
  }
  void ShowAnswerButton(int index, const std::string& caption, int x, int y) override {
    buttons.push_back({index, caption, x, y});
  }
  void HideAnswerButtons() override { buttons.clear(); }
  void OpenNumericPad(int column, int line) override {
    padOpen = true;
    padColumn = column;
    padLine = line;
  }
  void CloseNumericPad() override { padOpen = false; }
  // The dial answers with the queued courses in turn, then with `course`.
  int AskCourse(int initialCourse) override {
    dialShown.push_back(initialCourse);
    if (courses.empty()) return course;
    const int next = courses.front();
    courses.erase(courses.begin());
    return next;
  }
  void ShowPointerLabel(const std::string& text, int x, int y) override {
    label = text;
    labelX = x;
    labelY = y;
  }
  void HidePointerLabel() override { label.clear(); }
  void PostStopMission() override { ++stops; }
  void ShowObjectPanel(int kind, int row, int col) override {
    objectPanels.push_back({kind, std::to_string(row) + "," + std::to_string(col), 0, 0});
  }
  void ShowQuadrantPanel(int row, int col) override { quadrantPanels.push_back(row * 100 + col); }
  void ShowQuadrantVessels(int row, int col) override { vesselLists.push_back(row * 100 + col); }
  bool SoundOn() const override { return soundOn; }
  void SetSoundOn(bool on) override { soundOn = on; }
  std::string GameDirectory() const override { return gameDir; }
  void TextShown(std::string_view where, std::string_view text) override {
    texts.push_back(std::string(where) + " " + std::string(text));
  }

  bool Shown(std::string_view text) const {
    for (const std::string& t : texts)
      if (t.size() >= text.size() && t.compare(t.size() - text.size(), text.size(), text) == 0)
        return true;
    return false;
  }

  std::vector<std::string> gameOver;
  int locks = 0, endOfMission = 0, enables = 0, disables = 0, builds = 0, stops = 0;
  int soundStops = 0;
  std::vector<int> refreshed;  // the systems whose buttons were refreshed
  std::vector<int> sounds, pauses;
  // Looks at the screen while the game waits.
  std::function<void(int ms)> onPause;
  // Called whenever the command buttons come back, where the game checks
  // its books in a debug build.
  std::function<void()> onEnable;
  std::vector<plat::Rect> presented;
  std::vector<Button> buttons;
  bool padOpen = false;
  int padColumn = -1, padLine = -1;
  int course = -1;
  std::vector<int> courses;
  std::vector<int> dialShown;  // the course each opening of the dial showed
  std::string label;
  int labelX = 0, labelY = 0;
  std::vector<Button> objectPanels;
  std::vector<int> quadrantPanels, vesselLists;
  bool soundOn = true;
  std::string gameDir = ".";
  std::vector<std::string> texts;

 private:
  plat::Surface back_;
};
