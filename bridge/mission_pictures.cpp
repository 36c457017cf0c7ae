/*
 * Names every picture of a mission and reads each one from the pack only when it is first asked
 * for. LoadMissionPictures makes one Entry per name from Names(). It marks names the pack lacks as
 * Unusable and maps each name to its entry index. It then resolves the per-category index tables
 * once, using the same naming functions that callers use. Every accessor goes through Picture,
 * which reads an Unread entry once and keeps the result, Ready or Unusable. Each load raises the
 * generation and replaces the pack and surface.
 */
#include "bridge/mission_pictures.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/world_types.h"
#include "media/pack_archive.h"
#include "media/packed_bitmap.h"
#include "media/picture_manifest.h"

namespace {

// A family's pictures in sixteen directions carry one name for the even
// directions and a shorter one for the odd ones.
struct FamilyNames {
  const char* even;
  const char* odd;
};
// Indexed by the SpriteFamily value. For example, SpriteName(Destroyer, 3) uses the odd name
// "krell".
constexpr std::array<FamilyNames, kSpriteFamilies> kFamilies = {{
    {"ship", "ship"},
    {"krellen", "krell"},
    {"kbattle", "kbatt"},
    {"ktrans", "ktran"},
    {"zaldron", "zald"},
}};

// Rows by owner 0 to 2, columns by planet type 0 to 4. The last column is the same file for every
// owner.
constexpr std::array<std::array<const char*, 5>, 3> kPlanetIcons = {{
    {"earthpi.bmp", "waterpi.bmp", "desertpi.bmp", "icepi.bmp", "gaspi.bmp"},
    {"uearthpi.bmp", "uwaterpi.bmp", "udesertp.bmp", "uicepi.bmp", "gaspi.bmp"},
    {"kearthpi.bmp", "kwaterpi.bmp", "kdesertp.bmp", "kicepi.bmp", "gaspi.bmp"},
}};
// Order must follow CellPicture, since Cell indexes cells_ by the enum's value.
constexpr std::array<const char*, kCellPictures> kCellNames = {"space.bmp", "star.bmp", "base.bmp",
                                                               "mine.bmp", "torp2.bmp"};

constexpr std::array<const char*, 5> kCloseUps = {"earthp.bmp", "waterp.bmp", "desertp.bmp",
                                                  "icep.bmp", "gasp.bmp"};

// Every name function clamps its input, so an out-of-range value names the nearest picture instead
// of indexing past a table; direction 20 gives direction 15.
int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }

}  // namespace

std::string SpriteName(SpriteFamily family, int direction) {
  const FamilyNames& f = kFamilies[static_cast<std::size_t>(family)];
  direction = Clamp(direction, 0, kDirections - 1);
  const std::vector<int>& numbers =
      family == SpriteFamily::Zaldron ? ZaldronDirectionNumbers() : DirectionNumbers();
  // The number in the file name comes from a per-direction table, the Zaldron family having its
  // own; direction parity picks only the prefix.
  const int n = numbers[static_cast<std::size_t>(direction)];
  char name[32];
  std::snprintf(name, sizeof name, "%s%d.bmp", direction % 2 == 1 ? f.odd : f.even, n);
  return name;
}

std::string ShieldShipName(int direction) {
  const int n = ShieldShipNumbers()[static_cast<std::size_t>(Clamp(direction, 0, kDirections - 1))];
  return "uga" + std::to_string(n) + ".bmp";
}

std::string PlanetIconName(int type, int owner) {
  return kPlanetIcons[static_cast<std::size_t>(Clamp(owner, 0, 2))]
                     [static_cast<std::size_t>(Clamp(type, 0, 4))];
}

std::string PlanetCloseUpName(int type) {
  return kCloseUps[static_cast<std::size_t>(Clamp(type, 0, 4))];
}

std::string ExplosionFrameName(int frame) {
  char name[32];
  // Only odd-numbered files are used: frame 0 is "xpl0001.bmp", frame 31 is "xpl0063.bmp".
  std::snprintf(name, sizeof name, "xpl%04d.bmp", 2 * Clamp(frame, 0, kExplosionFrames - 1) + 1);
  return name;
}

std::vector<std::string> CMissionPictures::Names() {
  std::vector<std::string> names = PackedPictureNames(PictureUser::Mission);
  // The bridge has always loaded its background after the shield display's
  // ships, at the head of the panels' pictures.
  const auto background = std::find(names.begin(), names.end(), kBridgeBackground);
  const auto lastShip = std::find(names.begin(), names.end(), ShieldShipName(kDirections - 1));
  // The rotate shifts the range left by one, so the background lands just after the last shield
  // ship. [bg, a, uga, b] becomes [a, uga, bg, b]. It applies only when both names are present and
  // the background comes first.
  if (background != names.end() && lastShip != names.end() && background < lastShip)
    std::rotate(background, background + 1, lastShip + 1);
  return names;
}

int CMissionPictures::LoadMissionPictures(std::shared_ptr<const PackArchive> pack,
                                          plat::Surface* dc) {
  // Raised before anything else, so pictures built from the previous load show as stale.
  ++generation_;
  pack_ = std::move(pack);
  dc_ = dc;
  pictures_.clear();
  index_.clear();
  const std::vector<std::string> names = Names();
  pictures_.reserve(names.size());
  int missing = 0;
  for (const std::string& name : names) {
    Entry e;
    e.name = name;
    // Names absent from the pack, or every name when there is no pack, are Unusable from the
    // start. Picture therefore never dereferences pack_ for them.
    if (pack_ == nullptr || !PackHoldsPicture(*pack_, std::string(kPictureFolder) + name)) {
      e.state = State::Unusable;
      ++missing;
    }
    // If a name repeats, emplace keeps the first entry, and the later duplicate is never found.
    index_.emplace(name, pictures_.size());
    pictures_.push_back(std::move(e));
  }
  // The tables are filled here once, so per-frame accessors skip the map. A name not in the list
  // stores kNone, which Picture turns into nullptr.
  for (std::size_t c = 0; c < cells_.size(); ++c) cells_[c] = Find(kCellNames[c]);
  for (int f = 0; f < kSpriteFamilies; ++f)
    for (int d = 0; d < kDirections; ++d)
      sprites_[static_cast<std::size_t>(f)][static_cast<std::size_t>(d)] =
          Find(SpriteName(static_cast<SpriteFamily>(f), d));
  for (int owner = 0; owner < 3; ++owner)
    for (int type = 0; type < 5; ++type)
      planetIcons_[static_cast<std::size_t>(owner)][static_cast<std::size_t>(type)] =
          Find(PlanetIconName(type, owner));
  for (int type = 0; type < 5; ++type)
    closeUps_[static_cast<std::size_t>(type)] = Find(PlanetCloseUpName(type));
  for (int frame = 0; frame < kExplosionFrames; ++frame)
    explosions_[static_cast<std::size_t>(frame)] = Find(ExplosionFrameName(frame));
  for (int d = 0; d < kDirections; ++d)
    shieldShips_[static_cast<std::size_t>(d)] = Find(ShieldShipName(d));
  return missing;
}

std::size_t CMissionPictures::Find(std::string_view name) const {
  const auto it = index_.find(std::string(name));
  return it == index_.end() ? kNone : it->second;
}

CDibImage* CMissionPictures::Picture(std::size_t entry) {
  if (entry >= pictures_.size()) return nullptr;
  Entry& e = pictures_[entry];
  // A read happens at most once. A failed load, or an image of width 0, becomes Unusable and is
  // never retried.
  if (e.state == State::Unread) {
    // Only the ship's picture for the panels keeps its pixels; every other
    // picture is only ever drawn.
    const bool discard = e.name != "justship.bmp";
    const int result = LoadPackedBitmap(*pack_, e.image, dc_, std::string(kPictureFolder) + e.name,
                                        false, discard);
    e.state = result == ImageLoaded && e.image.GetWidth() > 0 ? State::Ready : State::Unusable;
  }
  return e.state == State::Ready ? &e.image : nullptr;
}

CDibImage* CMissionPictures::Get(std::string_view name) { return Picture(Find(name)); }

CDibImage* CMissionPictures::Cell(CellPicture which) {
  const auto i = static_cast<std::size_t>(which);
  return i < cells_.size() ? Picture(cells_[i]) : nullptr;
}
CDibImage* CMissionPictures::Sprite(SpriteFamily family, int direction) {
  if (direction < 0 || direction >= kDirections) return nullptr;
  return Picture(sprites_[static_cast<std::size_t>(family)][static_cast<std::size_t>(direction)]);
}
CDibImage* CMissionPictures::PlanetIcon(int type, int owner) {
  // Range checks come before indexing. Note that the table is stored [owner][type] while the
  // arguments come as (type, owner).
  if (type < 0 || type > 4 || owner < 0 || owner > 2) return nullptr;
  return Picture(planetIcons_[static_cast<std::size_t>(owner)][static_cast<std::size_t>(type)]);
}
CDibImage* CMissionPictures::PlanetCloseUp(int type) {
  return type < 0 || type > 4 ? nullptr : Picture(closeUps_[static_cast<std::size_t>(type)]);
}
CDibImage* CMissionPictures::Explosion(int frame) {
  return frame < 0 || frame >= kExplosionFrames
             ? nullptr
             : Picture(explosions_[static_cast<std::size_t>(frame)]);
}
CDibImage* CMissionPictures::ShieldShip(int direction) {
  return direction < 0 || direction >= kDirections
             ? nullptr
             : Picture(shieldShips_[static_cast<std::size_t>(direction)]);
}
