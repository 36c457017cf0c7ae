#include "ui/popup_menu.h"

int PopupMenuRowAt(int y) {
  const int row = (y - CPopupMenu::kFirstRowY) / CPopupMenu::kRowHeight;
  return row >= CPopupMenu::kRows ? -1 : row;
}

bool CPopupMenu::Open(plat::Window* topLevel, plat::Point at, CDibImage* picture,
                      CDibImage* evenHighlight, CDibImage* oddHighlight,
                      plat::Window* commandTarget) {
  if (IsCreated()) return false;
  picture_ = picture;
  even_ = evenHighlight;
  odd_ = oddHighlight;
  commandTarget_ = commandTarget;
  row_ = -1;
  const int w = picture != nullptr ? picture->GetWidth() : 0;
  const int h = picture != nullptr ? picture->GetHeight() : 0;
  if (!Create(plat::WindowKind::Popup, topLevel, plat::Rect{at.x, at.y, w, h})) return false;
  Show();
  RedrawNow();
  return true;
}

void CPopupMenu::Close() { Destroy(); }

void CPopupMenu::DrawMenu(plat::Surface& dc, int row) const {
  if (picture_ != nullptr) picture_->Draw(dc, 0, 0);
  if (row < 0) return;
  CDibImage* band = row % 2 == 0 ? even_ : odd_;
  if (band == nullptr || odd_ == nullptr) return;
  // The band reaches half a row above and below the row itself, over the
  // row's separators.
  const int y = kFirstRowY + kRowHeight * row - 12;
  const int w = odd_->GetWidth();
  band->Draw(dc, kBandX, y, w, kBandHeight, kBandX, y, w, kBandHeight);
}

void CPopupMenu::OnPaint(plat::Surface& canvas) { DrawMenu(canvas, row_); }

void CPopupMenu::Highlight(int row) {
  if (row == row_) return;
  row_ = row;
  Invalidate();
}

int CPopupMenu::RowAt(plat::Point p) const {
  // The menu holds the mouse while it is open, so points beside it arrive
  // too: only the menu's own rectangle has rows.
  if (p.x < 0 || p.y < 0 || p.x >= Width() || p.y >= Height()) return -1;
  return PopupMenuRowAt(p.y);
}

void CPopupMenu::OnMouseMove(plat::Point p) { Highlight(RowAt(p)); }

void CPopupMenu::OnMouseDown(plat::MouseButton button, plat::Point p) {
  if (button != plat::MouseButton::Left) return;
  // A press without a move before it still picks the row it lands on.
  Highlight(RowAt(p));
  plat::Window* target = commandTarget_ != nullptr ? commandTarget_ : Parent();
  if (target != nullptr) target->PostCommand(row_ >= 0 ? kFirstRowCommand + row_ : kNoRowCommand);
}
