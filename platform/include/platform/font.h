// Fonts by face name, pixel height and weight, and text drawing.
//
// Text is drawn in one solid colour with a transparent background and no
// smoothing, so every text pixel has exactly the colour asked for. Strings are
// 8-bit text (Windows-1252 for the accented letters of names).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/colour.h"
#include "platform/geometry.h"
#include "platform/surface.h"

namespace plat {

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Centre, Bottom };

class Font {
 public:
  // Finds the installed font that best matches the face, with its cell height
  // (ascent plus descent) at most `height` pixels and the weight (100 to 900,
  // 400 normal, 700 bold). A missing face gets the nearest substitute of the
  // same height and weight. Returns nullptr only when no font at all can be
  // loaded.
  static std::unique_ptr<Font> Create(const std::string& face, int height, int weight = 400);

  // Starts making, on a helper thread, the font the first screen shows, so
  // that the rest of the start-up overlaps it: the helper reads the system's
  // font configuration unless the record of earlier matches (a file,
  // matchRecord, kept up to date while it holds; none when empty) answers
  // for the face. The first Create of that same font takes the one made; the
  // first Create of any other waits for the helper. Without this call, the
  // first Create reads the configuration itself and no record is kept.
  static void PrepareInBackground(const std::string& face, int height, int weight,
                                  const std::string& matchRecord = {});

  virtual ~Font() = default;

  virtual int TextWidth(std::string_view text) const = 0;
  // The cell height of a line.
  virtual int Height() const = 0;
  // Draws text with the top of its cell at (x, y).
  virtual void Draw(Surface& target, int x, int y, std::string_view text, Colour c) const = 0;
  // Draws one line of text aligned inside a rectangle (it may overflow it).
  void DrawInRect(Surface& target, const Rect& box, std::string_view text, Colour c,
                  HAlign h = HAlign::Left, VAlign v = VAlign::Top) const;

  // The face that was asked for and the font file actually used.
  virtual const std::string& RequestedFace() const = 0;
  virtual const std::string& FontFile() const = 0;
};

}  // namespace plat
