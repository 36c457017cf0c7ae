// The headless platform most suites draw and click with: the null backend,
// no sound, a virtual clock.
#pragma once

#include <string>

#include "platform/system.h"

// Starts the headless platform; empty text on success, else what went wrong.
inline std::string StartHeadlessPlatform() {
  plat::Config config;
  config.backend = plat::BackendKind::Null;
  config.audio = false;
  std::string error;
  if (!plat::System::Init(config, &error)) return error.empty() ? "cannot start" : error;
  return {};
}

// Runs every command and timer that is due, as the main loop would between
// two inputs, until nothing is left.
inline void RunPosted() {
  while (plat::System::Get().PumpPending()) {}
}
