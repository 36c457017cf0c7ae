/*
 * Keeps a table of font faces, pixel heights and weights, one per font slot, and creates each
 * slot's font through the platform font call, recording in made_ which slots have been attempted.
 */
#include "bridge/bridge_layout.h"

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

void CGameFonts::Make(std::size_t i) const {
  fonts_[i] = plat::Font::Create(kFonts[i].face, kFonts[i].height, kFonts[i].weight);
  made_[i] = true;
}

// Every slot is attempted even after one fails, so later fonts still exist; the result is true
// only if each created font is non-null.
bool CGameFonts::Create() {
  bool all = true;
  for (std::size_t i = 0; i < kFonts.size(); ++i) {
    Make(i);
    all = all && fonts_[i] != nullptr;
  }
  return all;
}
