// The operations and computer popup menus: a picture of ten rows; the row
// under the pointer is lit with a band taken from one of two highlight
// pictures, and a left click posts the row's command.
#pragma once

#include "media/dib_image.h"
#include "platform/geometry.h"
#include "platform/window.h"

// The row under y (menu coordinates): rows start at y = 16 and are 24
// pixels high; the division truncates toward zero, so everything above the
// first row counts as the first row. -1 below the tenth row.
int PopupMenuRowAt(int y);

class CPopupMenu : public plat::Window {
 public:
  static constexpr int kRows = 10;
  static constexpr int kFirstRowY = 16;
  static constexpr int kRowHeight = 24;
  static constexpr int kBandX = 15;
  static constexpr int kBandHeight = 48;
  static constexpr int kFirstRowCommand = 12701;
  static constexpr int kNoRowCommand = 12716;

  // Opens the menu at `at` (top-level coordinates), the picture's size. The
  // pictures are owned elsewhere. False when it is open already or cannot
  // be made.
  bool Open(plat::Window* topLevel, plat::Point at, CDibImage* picture, CDibImage* evenHighlight,
            CDibImage* oddHighlight, plat::Window* commandTarget);
  void Close();
  bool IsOpen() const { return IsCreated(); }
  // The lit row, or -1.
  int HighlightedRow() const { return row_; }

  // The menu as it looks with row lit (-1: none).
  void DrawMenu(plat::Surface& dc, int row) const;

 protected:
  void OnPaint(plat::Surface& canvas) override;
  void OnMouseMove(plat::Point p) override;
  void OnMouseDown(plat::MouseButton button, plat::Point p) override;

 private:
  void Highlight(int row);
  // The row under a point of the menu window, -1 outside the menu.
  int RowAt(plat::Point p) const;

  CDibImage* picture_ = nullptr;
  CDibImage* even_ = nullptr;
  CDibImage* odd_ = nullptr;
  plat::Window* commandTarget_ = nullptr;
  int row_ = -1;
};
