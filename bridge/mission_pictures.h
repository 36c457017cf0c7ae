// The pictures of a running mission: the bridge background, the sprites of
// the sector view in sixteen directions, planets, explosions, lamps, meters
// and the pictures of the information panels. They are named when the main
// window is created, read from the bitmap pack when first shown, and kept
// for the run.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "media/dib_image.h"

class PackArchive;

// The sector view's sprite families.
enum class SpriteFamily { Ship = 0, Destroyer = 1, Battlecruiser = 2, SupplyShip = 3, Zaldron = 4 };
constexpr int kSpriteFamilies = 5;
constexpr int kDirections = 16;
constexpr int kExplosionFrames = 32;

// The pictures of the sector view's cells other than vessels and planets.
enum class CellPicture { Space = 0, Star = 1, Starbase = 2, Mine = 3, Torpedo = 4 };
constexpr int kCellPictures = 5;

// The bridge background.
inline constexpr char kBridgeBackground[] = "newmain3.bmp";

// The pack name of a family's picture for a direction (0 to 15), and of the
// shield display's ship for a direction.
std::string SpriteName(SpriteFamily family, int direction);
std::string ShieldShipName(int direction);
// "earthpi.bmp", "uearthpi.bmp", ... by planet type and holder.
std::string PlanetIconName(int type, int owner);
std::string PlanetCloseUpName(int type);
std::string ExplosionFrameName(int frame);  // frame 0..31

class CMissionPictures {
 public:
  // Every name this class loads, in loading order.
  static std::vector<std::string> Names();

  // Takes the pictures' names and the pack they come from. Each picture is
  // read from the pack and made ready for dc the first time it is asked
  // for, so start-up reads none that its first screen does not show. The
  // pack stays open with the pictures. Returns how many of the names the
  // pack does not hold; a picture that is missing or cannot be read is
  // drawn as nothing.
  int LoadMissionPictures(std::shared_ptr<const PackArchive> pack, plat::Surface* dc);
  // Counts the loads: a picture made from the pictures of one load may be
  // kept until the next.
  int Generation() const { return generation_; }

  // A picture by its pack name (without folder), nullptr when it isn't
  // there or cannot be read.
  CDibImage* Get(std::string_view name);

  CDibImage* Cell(CellPicture which);
  CDibImage* Sprite(SpriteFamily family, int direction);
  CDibImage* PlanetIcon(int type, int owner);
  CDibImage* PlanetCloseUp(int type);
  CDibImage* Explosion(int frame);
  CDibImage* ShieldShip(int direction);

 private:
  enum class State { Unread, Ready, Unusable };
  struct Entry {
    std::string name;
    CDibImage image;
    State state = State::Unread;
  };
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  // The picture of an entry, read on first use; nullptr when unusable.
  CDibImage* Picture(std::size_t entry);
  std::size_t Find(std::string_view name) const;

  std::shared_ptr<const PackArchive> pack_;
  plat::Surface* dc_ = nullptr;
  std::vector<Entry> pictures_;
  int generation_ = 0;
  std::unordered_map<std::string, std::size_t> index_;
  // The entries of the pictures the sector view asks for every frame,
  // looked up once.
  std::array<std::size_t, kCellPictures> cells_{};
  std::array<std::array<std::size_t, kDirections>, kSpriteFamilies> sprites_{};
  std::array<std::array<std::size_t, 5>, 3> planetIcons_{};
  std::array<std::size_t, 5> closeUps_{};
  std::array<std::size_t, kExplosionFrames> explosions_{};
  std::array<std::size_t, kDirections> shieldShips_{};
};
