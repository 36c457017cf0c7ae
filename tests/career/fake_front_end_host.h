// A stand-in for the main window behind the career screens: a back buffer to
// draw into and a record of everything the screens asked of the window.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "career/front_end.h"
#include "career/front_end_host.h"
#include "platform/surface.h"

class CFakeFrontEndHost : public IFrontEndHost {
 public:
  explicit CFakeFrontEndHost(plat::Colour fill = plat::Rgb(32, 32, 32)) : back_(636, 476, fill) {}

  plat::Surface& BackBuffer() override { return back_; }
  void Present(const plat::Rect& area) override { presented.push_back(area); }
  void PlaySoundEffect(int n) override { sounds.push_back(n); }
  void Pause(int ms) override { pauses.push_back(ms); }
  void PostCommand(int command) override { posted.push_back(command); }
  const CDibImage* FrontPicture() const override { return picture; }
  void TextShown(std::string_view text) override { texts.emplace_back(text); }

  bool Shown(const std::string& text) const {
    for (const std::string& t : texts)
      if (t == text) return true;
    return false;
  }

  // Runs the commands the front end posted, as the main window would, and
  // returns them in order.
  std::vector<int> RunPosted(CFrontEnd& fe) {
    std::vector<int> ran;
    while (!posted.empty()) {
      const int command = posted.front();
      posted.erase(posted.begin());
      ran.push_back(command);
      if (command == front_cmd::kLogonEnter) fe.LogonEnter();
      if (command == front_cmd::kRunMenuItem) lastItem = fe.RunMenuItem();
    }
    return ran;
  }

  const CDibImage* picture = nullptr;
  std::vector<plat::Rect> presented;
  std::vector<int> sounds;
  std::vector<int> pauses;
  std::vector<int> posted;
  std::vector<std::string> texts;
  int lastItem = -2;  // what the last RunMenuItem returned

 private:
  plat::Surface back_;
};
