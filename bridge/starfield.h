// The view screen starfield: stars (and now and then a planet picture) flying
// towards the viewer through a perspective projection, with a vanishing point
// that wanders about while the ship drifts and glides back when it stops.
//
// Pictures are not owned: they belong to whoever keeps the bridge's images and
// must outlive the starfield. Every random draw comes from GameRand, in the
// order the steps below make them, so a seed replays the same flight.
#pragma once

#include <vector>

#include "media/dib_image.h"
#include "platform/surface.h"

class CStar {
 public:
  static constexpr int kDepthRange = 100;

  // A new star for a W x H area, drawn from the pictures with one chance in
  // `rarity` of being one of them (an empty list gives dots only).
  void Create(int width, int height, const std::vector<CDibImage*>& pictures, int rarity);

  // Advances the star by `speed` depth units and draws it on dc, the
  // vanishing point moved by (ox, oy).
  void Step(plat::Surface& dc, int speed, int ox, int oy);

  // Puts the star at a chosen place with a chosen shape, e.g. for a still
  // picture of the field; the picture choice is left as it is.
  void Place(int dx, int dy, int z, int shape);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Dx() const { return dx_; }
  int Dy() const { return dy_; }
  int Z() const { return z_; }
  int Shape() const { return shape_; }
  bool IsPicture() const { return isPicture_; }
  int PictureIndex() const { return pictureIndex_; }

 private:
  // Everything but the shape, which a star keeps for its whole life.
  void Respawn();
  void Draw(plat::Surface& dc, int x, int y) const;

  int width_ = 0;
  int height_ = 0;
  int depth_ = kDepthRange;
  int cx_ = 0;
  int cy_ = 0;
  int dx_ = 0;
  int dy_ = 0;
  int z_ = 0;
  int shape_ = 0;
  int rarity_ = 1;
  std::vector<CDibImage*> pictures_;
  int pictureIndex_ = 0;
  bool isPicture_ = false;
};

class CStarfield {
 public:
  enum DriftState { Idle = 0, Drifting = 1, Returning = 2 };
  static constexpr int kInitialRarity = 200;

  // Appends a picture; a rarity above 0 becomes the field's rarity.
  void AddPicture(CDibImage* picture, int rarity);
  // Replaces the stars with `count` new ones for a width x height area. The
  // drift and the pictures are kept.
  void InitStarfield(int width, int height, int count);
  // One frame: optionally clears the area to black, moves the vanishing point
  // (drifting while `drift` is set, gliding back to the centre otherwise) and
  // steps every star by `speed`.
  void StepStarfield(plat::Surface& dc, int speed, bool clear, bool drift);

  int StarCount() const { return static_cast<int>(stars_.size()); }
  const CStar& Star(int i) const { return stars_[static_cast<std::size_t>(i)]; }
  CStar& Star(int i) { return stars_[static_cast<std::size_t>(i)]; }
  int Rarity() const { return rarity_; }
  int PictureCount() const { return static_cast<int>(pictures_.size()); }
  int GetDriftState() const { return driftState_; }
  double OffsetX() const { return ox_; }
  double OffsetY() const { return oy_; }
  double VelocityX() const { return vx_; }
  double VelocityY() const { return vy_; }

 private:
  void Drift();
  void ReturnToCentre();

  int driftState_ = Idle;
  double ox_ = 0.0;
  double oy_ = 0.0;
  double vx_ = 0.0;
  double vy_ = 0.0;
  int width_ = 0;
  int height_ = 0;
  std::vector<CStar> stars_;
  std::vector<CDibImage*> pictures_;
  int rarity_ = kInitialRarity;
};
