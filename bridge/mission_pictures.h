// The pictures of a running mission: the bridge background, the sprites of
// the sector view in sixteen directions, planets, explosions, lamps, meters
// and the pictures of the information panels. They are loaded once, from the
// bitmap pack, when the main window is created, and kept for the run.
#pragma once

#include <array>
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

  // Loads every picture; returns how many could not be loaded (missing from
  // the pack or unreadable). Missing pictures are drawn as nothing.
  int LoadMissionPictures(const PackArchive& pack, plat::Surface* dc);
  const std::vector<std::string>& Missing() const { return missing_; }
  // Counts the loads: a picture made from the pictures of one load may be
  // kept until the next.
  int Generation() const { return generation_; }

  // A picture by its pack name (without folder), nullptr when it isn't
  // loaded.
  CDibImage* Get(std::string_view name);
  const CDibImage* Get(std::string_view name) const;

  CDibImage* Sprite(SpriteFamily family, int direction);
  CDibImage* PlanetIcon(int type, int owner);
  CDibImage* PlanetCloseUp(int type);
  CDibImage* Explosion(int frame);
  CDibImage* ShieldShip(int direction);

 private:
  struct Entry {
    std::string name;
    CDibImage image;
    bool loaded = false;
  };
  std::vector<Entry> pictures_;
  int generation_ = 0;
  std::unordered_map<std::string, std::size_t> index_;  // loaded pictures only
  std::vector<std::string> missing_;
  // The pictures the sector view asks for every frame, looked up once.
  std::array<std::array<CDibImage*, kDirections>, kSpriteFamilies> sprites_{};
  std::array<std::array<CDibImage*, 5>, 3> planetIcons_{};
  std::array<CDibImage*, 5> closeUps_{};
  std::array<CDibImage*, kExplosionFrames> explosions_{};
  std::array<CDibImage*, kDirections> shieldShips_{};
};
