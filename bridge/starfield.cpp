#include "bridge/starfield.h"

#include <algorithm>

#include "core/game_random.h"
#include "platform/colour.h"
#include "platform/geometry.h"

namespace {

// A uniform draw in [0, 1].
double Uniform() { return GameRand() / 32767.0; }

}  // namespace

// --- CStar -------------------------------------------------------------------

void CStar::Create(int width, int height, const std::vector<CDibImage*>& pictures, int rarity) {
  width_ = width;
  height_ = height;
  depth_ = kDepthRange;
  cx_ = width / 2;
  cy_ = height / 2;
  pictures_ = pictures;
  rarity_ = rarity;
  // One star in fifty twinkles as a little cross.
  shape_ = static_cast<int>(Uniform() * 50);
  Respawn();
}

void CStar::Respawn() {
  isPicture_ = false;
  if (!pictures_.empty()) isPicture_ = static_cast<int>(Uniform() * rarity_) == 0;
  dx_ = static_cast<int>(Uniform() * width_) - width_ / 2;
  dy_ = static_cast<int>(Uniform() * height_) - height_ / 2;
  // A star dead on the vanishing point would never move.
  if (dx_ == 0 && dy_ == 0) dx_ = 10;
  z_ = static_cast<int>(Uniform() * depth_);
  if (isPicture_) {
    int n = static_cast<int>(pictures_.size());
    pictureIndex_ = std::min(static_cast<int>(Uniform() * n), n - 1);
  }
}

void CStar::Place(int dx, int dy, int z, int shape) {
  dx_ = dx;
  dy_ = dy;
  z_ = z;
  shape_ = shape;
}

void CStar::Step(plat::Surface& dc, int speed, int ox, int oy) {
  z_ -= speed;
  // Past the viewer: the projection below would divide by zero or less.
  if (z_ < -63) Respawn();

  int a = dx_ * 64 / (z_ + 64);
  int b = dy_ * 64 / (z_ + 64);
  // The field is turned by 45 degrees so that stars stream out diagonally.
  int x = cx_ + a - b + ox;
  int y = cy_ + a + b + oy;

  // Far outside the area: start again, but this frame still shows the star
  // where it got to (with its new depth).
  if (x < -width_ || x + 3 > 2 * width_ || y < -height_ || y + 3 > 2 * height_) Respawn();

  // On the far plane a star has no size yet.
  if (z_ == depth_) return;
  Draw(dc, x, y);
}

void CStar::Draw(plat::Surface& dc, int x, int y) const {
  if (isPicture_) {
    CDibImage* picture = pictures_[static_cast<std::size_t>(pictureIndex_)];
    if (picture == nullptr) return;
    if (z_ > 0) {
      // Grows as it comes nearer; beyond the far plane it has no size at all.
      int w = static_cast<int>(picture->GetWidth() * (100.1 - z_) * 0.01);
      int h = static_cast<int>(picture->GetHeight() * (100.1 - z_) * 0.01);
      picture->Draw(dc, x, y, std::max(w, 0), std::max(h, 0));
    } else {
      picture->Draw(dc, x, y);
    }
    return;
  }

  int g = (205 - z_) & 0xFF;
  plat::Colour grey = plat::Rgb(g, g, g);
  if (shape_ == 1) {
    plat::FillRect(dc, plat::Rect{x + 1, y, 1, 3}, grey);
    plat::FillRect(dc, plat::Rect{x, y + 1, 3, 1}, grey);
  } else if (z_ <= 0) {
    plat::FillRect(dc, plat::Rect{x, y, 2, 2}, grey);
  } else {
    dc.SetPixel(x, y, grey);
  }
}

// --- CStarfield --------------------------------------------------------------

void CStarfield::AddPicture(CDibImage* picture, int rarity) {
  pictures_.push_back(picture);
  if (rarity > 0) rarity_ = rarity;
}

void CStarfield::InitStarfield(int width, int height, int count) {
  width_ = width;
  height_ = height;
  stars_.assign(static_cast<std::size_t>(std::max(count, 0)), CStar{});
  for (CStar& star : stars_) star.Create(width, height, pictures_, rarity_);
}

void CStarfield::StepStarfield(plat::Surface& dc, int speed, bool clear, bool drift) {
  if (clear) plat::FillRect(dc, plat::Rect{0, 0, width_, height_}, 0);
  if (drift) {
    Drift();
  } else {
    ReturnToCentre();
  }
  int ox = static_cast<int>(ox_);
  int oy = static_cast<int>(oy_);
  for (CStar& star : stars_) star.Step(dc, speed, ox, oy);
}

void CStarfield::Drift() {
  if (driftState_ == Idle) {
    if (Uniform() > 0.85) {
      driftState_ = Drifting;
      vx_ = Uniform() - 0.5;
      vy_ = -(Uniform() - 0.5);
    }
    return;
  }
  ox_ += vx_ * (width_ / 64);
  oy_ += vy_ * (height_ / 64);
  // Bounce off the edges of a box half the area wide and high.
  if (ox_ < -width_ / 2 || ox_ > width_ / 2 || oy_ < -height_ / 2 || oy_ > height_ / 2) {
    vx_ = -vx_;
    vy_ = -vy_;
  }
}

void CStarfield::ReturnToCentre() {
  if (driftState_ == Drifting) {
    // Glide back in a hundred equal steps.
    driftState_ = Returning;
    vx_ = -ox_ * 0.01;
    vy_ = -oy_ * 0.01;
    ox_ += vx_;
    oy_ += vy_;
  } else if (driftState_ == Returning) {
    ox_ += vx_;
    oy_ += vy_;
    if (ox_ > -0.001 && ox_ < 0.001) ox_ = 0.0;
    if (oy_ > -0.001 && oy_ < 0.001) oy_ = 0.0;
    if (ox_ == 0.0 && oy_ == 0.0) driftState_ = Idle;
  }
}
