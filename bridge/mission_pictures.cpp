#include "bridge/mission_pictures.h"

#include <algorithm>
#include <cstdio>

#include "core/world_types.h"
#include "media/packed_bitmap.h"

namespace {

// Pictures in sixteen directions are stored in pairs: pair i gives the even
// direction 2i and the odd direction 2i + 1.
constexpr std::array<int, 8> kA = {3, 2, 1, 8, 7, 6, 5, 4};
constexpr std::array<int, 8> kB = {67, 22, 337, 292, 247, 202, 157, 112};
constexpr std::array<int, 8> kC = {5, 4, 3, 2, 1, 8, 7, 6};
constexpr std::array<int, 16> kShieldShip = {0,   22,  45,  67,  90,  112, 135, 157,
                                             180, 202, 225, 247, 270, 292, 315, 337};

struct FamilyNames {
  const char* even;
  const char* odd;
};
constexpr std::array<FamilyNames, kSpriteFamilies> kFamilies = {{
    {"ship", "ship"},
    {"krellen", "krell"},
    {"kbattle", "kbatt"},
    {"ktrans", "ktran"},
    {"zaldron", "zald"},
}};

constexpr std::array<std::array<const char*, 5>, 3> kPlanetIcons = {{
    {"earthpi.bmp", "waterpi.bmp", "desertpi.bmp", "icepi.bmp", "gaspi.bmp"},
    {"uearthpi.bmp", "uwaterpi.bmp", "udesertp.bmp", "uicepi.bmp", "gaspi.bmp"},
    {"kearthpi.bmp", "kwaterpi.bmp", "kdesertp.bmp", "kicepi.bmp", "gaspi.bmp"},
}};
constexpr std::array<const char*, 5> kCloseUps = {"earthp.bmp", "waterp.bmp", "desertp.bmp",
                                                  "icep.bmp", "gasp.bmp"};

// The rest, in the order they are loaded.
constexpr const char* kOthers[] = {
    "newmain3.bmp", "blank.bmp",    "base.bmp",     "mine.bmp",     "space.bmp",
    "star.bmp",     "torp2.bmp",    "justship.bmp", "eshield.bmp",  "lite2a.bmp",
    "lite2b.bmp",   "lite3a.bmp",   "lite3b.bmp",   "lite1a.bmp",   "lite1b.bmp",
    "lite1c.bmp",   "lite1d.bmp",   "met1.bmp",     "met2.bmp",     "met3.bmp",
    "degrees.bmp",  "okup.bmp",     "okdn.bmp",     "canup.bmp",    "candn.bmp",
    "datback.bmp",  "c_green.bmp",  "c_red.bmp",    "c_yellow.bmp", "c_docked.bmp",
    "c_orbit.bmp",  "aason.bmp",    "aasoff.bmp",   "trcon.bmp",    "trcoff.bmp",
    "qinfo.bmp",    "kdest.bmp",    "kbattle.bmp",  "ktrans.bmp",   "zaldron.bmp",
    "empty.bmp",    "station.bmp",  "hcruise.bmp",  "exitup.bmp",   "exitdn.bmp",
    "starinfo.bmp", "mineinfo.bmp", "epinfo.bmp",   "wpinfo.bmp",   "dpinfo.bmp",
    "ipinfo.bmp",   "gpinfo.bmp",
};

int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }

}  // namespace

std::string SpriteName(SpriteFamily family, int direction) {
  const FamilyNames& f = kFamilies[static_cast<std::size_t>(family)];
  direction = Clamp(direction, 0, kDirections - 1);
  const auto pair = static_cast<std::size_t>(direction / 2);
  char name[32];
  if (direction % 2 == 1) {
    std::snprintf(name, sizeof name, "%s%d.bmp", f.odd, kB[pair]);
  } else {
    const int n = family == SpriteFamily::Zaldron ? kC[pair] : kA[pair];
    std::snprintf(name, sizeof name, "%s%d.bmp", f.even, n);
  }
  return name;
}

std::string ShieldShipName(int direction) {
  return "uga" + std::to_string(kShieldShip[static_cast<std::size_t>(Clamp(direction, 0, 15))]) +
         ".bmp";
}

std::string PlanetIconName(int type, int owner) {
  return kPlanetIcons[static_cast<std::size_t>(Clamp(owner, 0, 2))]
                     [static_cast<std::size_t>(Clamp(type, 0, 4))];
}

std::string PlanetCloseUpName(int type) { return kCloseUps[static_cast<std::size_t>(Clamp(type, 0, 4))]; }

std::string ExplosionFrameName(int frame) {
  char name[32];
  std::snprintf(name, sizeof name, "xpl%04d.bmp", 2 * Clamp(frame, 0, kExplosionFrames - 1) + 1);
  return name;
}

std::vector<std::string> CMissionPictures::Names() {
  std::vector<std::string> names;
  for (int f = 0; f < kSpriteFamilies; ++f)
    for (int d = 0; d < kDirections; ++d) names.push_back(SpriteName(static_cast<SpriteFamily>(f), d));
  for (int owner = 0; owner < 3; ++owner)
    for (int type = 0; type < 5; ++type) names.push_back(PlanetIconName(type, owner));
  for (int type = 0; type < 5; ++type) names.push_back(PlanetCloseUpName(type));
  for (int frame = 0; frame < kExplosionFrames; ++frame) names.push_back(ExplosionFrameName(frame));
  for (int d = 0; d < kDirections; ++d) names.push_back(ShieldShipName(d));
  for (const char* n : kOthers) names.push_back(n);
  // "gaspi.bmp" serves every holder; load it once.
  std::vector<std::string> unique;
  for (const std::string& n : names)
    if (std::find(unique.begin(), unique.end(), n) == unique.end()) unique.push_back(n);
  return unique;
}

int CMissionPictures::LoadMissionPictures(const PackArchive& pack, plat::Surface* dc) {
  pictures_.clear();
  index_.clear();
  missing_.clear();
  const std::vector<std::string> names = Names();
  // Reserved up front: the look-up tables below point into this vector.
  pictures_.reserve(names.size());
  for (const std::string& name : names) {
    Entry e;
    e.name = name;
    // Only the ship's picture for the panels keeps its pixels; every other
    // picture is only ever drawn.
    const bool discard = name != "justship.bmp";
    const int result = LoadPackedBitmap(pack, e.image, dc, "\\kvibmp\\" + name, false, discard);
    e.loaded = result == ImageLoaded && e.image.GetWidth() > 0;
    if (e.loaded) {
      index_.emplace(name, pictures_.size());
    } else {
      missing_.push_back(name);
    }
    pictures_.push_back(std::move(e));
  }
  for (int f = 0; f < kSpriteFamilies; ++f)
    for (int d = 0; d < kDirections; ++d)
      sprites_[static_cast<std::size_t>(f)][static_cast<std::size_t>(d)] =
          Get(SpriteName(static_cast<SpriteFamily>(f), d));
  for (int owner = 0; owner < 3; ++owner)
    for (int type = 0; type < 5; ++type)
      planetIcons_[static_cast<std::size_t>(owner)][static_cast<std::size_t>(type)] =
          Get(PlanetIconName(type, owner));
  for (int type = 0; type < 5; ++type)
    closeUps_[static_cast<std::size_t>(type)] = Get(PlanetCloseUpName(type));
  for (int frame = 0; frame < kExplosionFrames; ++frame)
    explosions_[static_cast<std::size_t>(frame)] = Get(ExplosionFrameName(frame));
  for (int d = 0; d < kDirections; ++d) shieldShips_[static_cast<std::size_t>(d)] = Get(ShieldShipName(d));
  return static_cast<int>(missing_.size());
}

CDibImage* CMissionPictures::Get(std::string_view name) {
  const auto it = index_.find(std::string(name));
  return it == index_.end() ? nullptr : &pictures_[it->second].image;
}

const CDibImage* CMissionPictures::Get(std::string_view name) const {
  const auto it = index_.find(std::string(name));
  return it == index_.end() ? nullptr : &pictures_[it->second].image;
}

CDibImage* CMissionPictures::Sprite(SpriteFamily family, int direction) {
  if (direction < 0 || direction >= kDirections) return nullptr;
  return sprites_[static_cast<std::size_t>(family)][static_cast<std::size_t>(direction)];
}
CDibImage* CMissionPictures::PlanetIcon(int type, int owner) {
  if (type < 0 || type > 4 || owner < 0 || owner > 2) return nullptr;
  return planetIcons_[static_cast<std::size_t>(owner)][static_cast<std::size_t>(type)];
}
CDibImage* CMissionPictures::PlanetCloseUp(int type) {
  return type < 0 || type > 4 ? nullptr : closeUps_[static_cast<std::size_t>(type)];
}
CDibImage* CMissionPictures::Explosion(int frame) {
  return frame < 0 || frame >= kExplosionFrames ? nullptr : explosions_[static_cast<std::size_t>(frame)];
}
CDibImage* CMissionPictures::ShieldShip(int direction) {
  return direction < 0 || direction >= kDirections ? nullptr
                                                   : shieldShips_[static_cast<std::size_t>(direction)];
}
