#include "bridge/bridge_layout.h"

#include <system_error>

namespace {
struct FontSpec {
  const char* face;
  int height;
  int weight;
};
constexpr std::array<FontSpec, CGameFonts::kCount> kFonts = {{
    {"Courier", 15, 700},
    {"Arial", 18, 700},
    {"Helvetica", 17, 700},
    {"Haettenschweiler", 15, 400},
    {"Haettenschweiler", 18, 700},
    {"Haettenschweiler", 17, 800},
    {"Helvetica", 23, 700},
    {"Helvetica", 14, 700},
    {"Helvetica", 17, 700},
}};
}  // namespace

namespace {
CGameFonts::Set MakeFonts() {
  CGameFonts::Set fonts;
  for (std::size_t i = 0; i < kFonts.size(); ++i)
    fonts[i] = plat::Font::Create(kFonts[i].face, kFonts[i].height, kFonts[i].weight);
  return fonts;
}
}  // namespace

bool CGameFonts::Create() {
  if (pending_.valid()) pending_.get();
  fonts_ = MakeFonts();
  bool all = true;
  for (const auto& font : fonts_) all = all && font != nullptr;
  return all;
}

void CGameFonts::CreateInBackground() {
  if (pending_.valid()) return;
  try {
    pending_ = std::async(std::launch::async, MakeFonts);
  } catch (const std::system_error&) {
    fonts_ = MakeFonts();  // no thread to be had: made here and now
  }
}
