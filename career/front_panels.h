// The two panels the career screens write on, over the front-end background
// picture, and everything the screens draw with: lines of text, the medal
// pictures and the check mark, and the screens of the report chain as
// planned by career/promotion.h. The window hands the front end its input;
// this draws into the window's back buffer and asks for what changed to be
// shown.
#pragma once

#include <memory>
#include <string_view>

#include "career/front_colours.h"
#include "career/front_end_host.h"
#include "career/front_pictures.h"
#include "career/promotion.h"
#include "platform/font.h"
#include "platform/geometry.h"

class PackArchive;

enum class FrontPanel { Small, Large };

class CFrontPanels {
 public:
  // Height of a line box.
  static constexpr int kLineHeight = 17;
  // Column values of WriteText other than a pixel column; the report
  // chain's plans use the same ones.
  static constexpr int kCentreOnPanel = kColumnCentred;
  static constexpr int kCentreBetweenLimits = kColumnCentredLeftHalf;

  explicit CFrontPanels(IFrontEndHost& host) : host_(host) {}
  CFrontPanels(const CFrontPanels&) = delete;
  CFrontPanels& operator=(const CFrontPanels&) = delete;

  // The panels' one font.
  static constexpr const char* kFontFace = "Arial";
  static constexpr int kFontHeight = 18;
  static constexpr int kFontWeight = 700;

  // Sets the panels for the display mode (the font is made for the first
  // text).
  void Init(bool fullScreen);
  IFrontEndHost& Host() const { return host_; }

  void SelectPanel(FrontPanel p) { panel_ = p; }
  FrontPanel SelectedPanel() const { return panel_; }
  plat::Rect PanelRect(FrontPanel p) const;
  plat::Rect CurrentPanel() const { return PanelRect(panel_); }
  // A window point in the coordinates of a panel.
  plat::Point OnPanel(FrontPanel p, int x, int y) const;
  // The picture's pixel that lands on (0, 0) of the back buffer.
  plat::Point PictureOffset() const;
  // Draws the whole background picture into the back buffer (black when
  // there is none).
  void PaintBackground();
  // Copies the current panel's rectangle of the background again.
  void RepaintPanel();
  // Copies any rectangle (window coordinates) of the background again.
  void RestoreBackground(const plat::Rect& area);

  // The limits, in panel pixels, that kCentreBetweenLimits centres between.
  // Each screen that uses them sets them; by default the left half.
  void SetCentreLimits(int left, int right);
  int TextWidth(std::string_view text) const;
  // Writes one line on the current panel at (column, row). Returns the line
  // box in window coordinates (as wide as the text, 17 pixels high).
  plat::Rect WriteText(std::string_view text, int column, int row, FrontColour colour,
                       bool inverse = false);
  // Draws text at a window point and keeps it out of the transcript: the
  // echo of a text entry, which may be a password.
  void DrawUnrecorded(int x, int y, std::string_view text, FrontColour colour);

  // --- pictures ------------------------------------------------------------

  int LoadPictures(std::shared_ptr<const PackArchive> pack, plat::Surface* dc);
  bool MedalLoaded(int medal) const { return pictures_.MedalLoaded(medal); }
  // A medal centred on a point of the current panel; a medal whose picture
  // is missing from the pack is named but not shown.
  void DrawMedalPicture(int medal, int centreX, int centreY);
  // The check mark with its top left corner at a window point.
  void DrawCheckMark(const plat::Rect& box);

  // One screen of the report chain (or the promotion status), on the large
  // panel, with its picture and its sound.
  void DrawScreenPlan(const ScreenPlan& plan);

 private:
  int PlanRow(int row) const;
  const plat::Font* Font() const;

  IFrontEndHost& host_;
  mutable std::unique_ptr<plat::Font> font_;
  mutable bool fontMade_ = false;
  CFrontPictures pictures_;
  bool fullScreen_ = false;
  FrontPanel panel_ = FrontPanel::Small;
  int centreLeft_ = 0;
  int centreRight_ = -1;  // -1: half the panel's width
  // Everything the lines written since the last panel repaint covered.
  plat::Rect written_;
};
