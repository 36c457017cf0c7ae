#include "ui/numeric_pad.h"

#include "ui/controls_transcript.h"

namespace {

// Key k's corner: the digits laid out as on a calculator (7 8 9 on top),
// BK, 0 and OK on the bottom row.
constexpr std::array<plat::Point, CNumericPad::kKeys> kCorners = {{
    {48, 90},  // 0
    {0, 60},   // 1
    {48, 60},  // 2
    {95, 60},  // 3
    {0, 30},   // 4
    {48, 30},  // 5
    {95, 30},  // 6
    {0, 0},    // 7
    {48, 0},   // 8
    {95, 0},   // 9
    {0, 90},   // BK
    {95, 90},  // OK
}};

constexpr int kKeyInset = 10;
// Used only when a key has no face to take its size from.
constexpr int kFallbackKeyWidth = 40;
constexpr int kFallbackKeyHeight = 24;

}  // namespace

std::string PadFaceSuffix(int k) {
  if (k == CNumericPad::kBackKey) return "BK";
  if (k == CNumericPad::kOkKey) return "OK";
  return std::to_string(k);
}

plat::Point CNumericPad::KeyCorner(int k) { return kCorners[static_cast<std::size_t>(k)]; }

bool CNumericPad::Open(plat::Window* topLevel, plat::Point at, CDibImage* picture,
                       const std::array<std::array<CDibImage*, 2>, kKeys>& keyFaces,
                       plat::Window* commandTarget) {
  if (IsCreated()) return false;
  picture_ = picture;
  const int w = picture != nullptr ? picture->GetWidth() : 0;
  const int h = picture != nullptr ? picture->GetHeight() : 0;
  if (!Create(plat::WindowKind::Popup, topLevel, plat::Rect{at.x, at.y, w, h})) return false;
  // Every key takes the size of the first key's face.
  const CDibImage* first = keyFaces[0][0];
  const int kw = first != nullptr ? first->GetWidth() : kFallbackKeyWidth;
  const int kh = first != nullptr ? first->GetHeight() : kFallbackKeyHeight;
  for (int k = 0; k < kKeys; ++k) {
    CPictureButton& key = Key(k);
    const auto& faces = keyFaces[static_cast<std::size_t>(k)];
    const plat::Point c = KeyCorner(k);
    key.SetFaces(faces[0], faces[1]);
    key.SetPlace(0, 0, kw, kh);
    key.CreateButton(this, plat::Rect{c.x + kKeyInset, c.y + kKeyInset, kw, kh}, kFirstCommand + k,
                     commandTarget);
  }
  Show();
  RedrawNow();
  ReportControlText("pad", "open");
  return true;
}

void CNumericPad::Close() { Destroy(); }

void CNumericPad::OnPaint(plat::Surface& canvas) {
  if (picture_ != nullptr) picture_->Draw(canvas, 0, 0);
}
