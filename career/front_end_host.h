// What the career screens need from the window that owns them. The main
// window implements this; the tests use a small fake of it. The front end
// draws into the back buffer and then asks for the changed rectangle to be
// shown, so the back buffer always holds what the player sees.
#pragma once

#include <string_view>

#include "platform/geometry.h"
#include "platform/surface.h"

class CDibImage;

// Commands the front end posts to the main window. The window runs them when
// they arrive, after the handler that posted them has returned.
namespace front_cmd {
enum Command : int {
  kStartLogon = 20000,          // CFrontEnd::StartLogon
  kLogonEnter = 20001,          // CFrontEnd::LogonEnter
  kRunMenuItem = 20002,         // CFrontEnd::RunMenuItem
  kResumeSavedMission = 20003,  // resume CFrontEnd::ChosenSaveName()
  kStartNewMission = 57600,     // start the mission the set-up screens prepared
};
}  // namespace front_cmd

class IFrontEndHost {
 public:
  virtual ~IFrontEndHost() = default;

  // The 636 x 476 back buffer, in window coordinates.
  virtual plat::Surface& BackBuffer() = 0;
  // Copies this rectangle of the back buffer to the window.
  virtual void Present(const plat::Rect& area) = 0;
  // Plays a sound effect of the sound pack (media/sound_table.h).
  virtual void PlaySoundEffect(int n) = 0;
  // Shows the screen as it is and waits; input that arrives meanwhile waits
  // for us.
  virtual void Pause(int ms) = 0;
  // Posts one of the front_cmd commands to the window.
  virtual void PostCommand(int command) = 0;
  // The front-end background picture ("monitor2.bmp"); nullptr when it
  // could not be loaded, in which case the panels are repainted black.
  virtual const CDibImage* FrontPicture() const = 0;
  // Every line the front end writes, for the transcript. Optional.
  virtual void TextShown(std::string_view /*text*/) {}
};
