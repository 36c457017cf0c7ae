// Writing 8-bit FLC animations: the data set generator's free intro is made
// with this, and the tests make their files with it.
//
//   CFlcWriter writer(320, 240, 70);
//   for (...) writer.AddFrame(pixels, palette);
//   std::vector<std::uint8_t> file = writer.Finish();
//
// The first frame is stored whole (COLOR_256 + BYTE_RUN), every later one as
// the change from the frame before (a COLOR_256 chunk when the palette
// changed, and DELTA_FLC or BYTE_RUN, whichever is smaller), and the file
// ends with the ring frame from the last picture back to the first, so a
// player can loop without decoding frame 1 again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "intro/flc.h"
#include "platform/palette.h"

class CFlcWriter {
 public:
  // width and height 1 to kFlcMaxSide; speedMs is the header's delay between
  // frames. An invalid size makes every AddFrame fail.
  CFlcWriter(int width, int height, std::uint32_t speedMs);

  // Adds a picture of width x height colour indices, row after row, with its
  // palette (entries past the palette's count are black). WrongBufferSize
  // or BadSize when the picture does not fit the animation, TooManyFrames
  // past 65535 frames, FileTooLargeToWrite past 4 GB; the frame is then not
  // added. A whole frame is stored as a complete picture even when a delta
  // would be smaller: a cut of the film repaints every pixel, and with them
  // whatever a player drew over the last picture.
  FlcError AddFrame(std::span<const std::uint8_t> pixels, const plat::Palette& palette,
                    bool whole = false);

  int FrameCount() const { return frames_; }

  // The complete file: header, the frames added, and the ring frame. Empty
  // when no frame has been added. The writer is unchanged, so more frames
  // may follow and Finish be called again.
  std::vector<std::uint8_t> Finish() const;

 private:
  // A palette as 256 RGB triples, the form both colour chunk and comparison want.
  using Rgb = std::vector<std::uint8_t>;

  std::vector<std::uint8_t> EncodeFrame(std::span<const std::uint8_t> previous,
                                        const Rgb& previousRgb,
                                        std::span<const std::uint8_t> pixels, const Rgb& rgb,
                                        bool first) const;

  int width_;
  int height_;
  std::uint32_t speedMs_;
  bool valid_;
  int frames_ = 0;
  std::vector<std::uint8_t> body_;  // the frames added, back to back
  std::size_t frame2Offset_ = 0;    // of the second frame within body_, once there is one
  std::vector<std::uint8_t> firstPixels_;
  Rgb firstRgb_;
  std::vector<std::uint8_t> lastPixels_;
  Rgb lastRgb_;
};
