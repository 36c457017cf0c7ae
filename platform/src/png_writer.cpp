/*
 * Encodes a Surface as a PNG and saves it without leaving a half-written file in place. EncodePng
 * copies the pixels into a 24-bit SDL surface and hands it to the lazily loaded image library,
 * which writes through an SDL_RWops whose callbacks grow a MemoryFile vector. Only once encoding
 * succeeds does SavePng pass those bytes to ReplaceFileAtomically, with a fixed file mode.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "lazy_libs.h"
#include "platform/atomic_file.h"
#include "platform/system.h"

namespace plat {

namespace {

// Pictures are for looking at and passing around (bug reports, the installed
// data set), and nothing secret ever reaches one.
constexpr unsigned kPictureFileMode = 0644;

// The PNG is made in memory first and only then written out, so a picture
// the encoder gives up on never replaces a good one.
struct MemoryFile {
  // Write grows this on demand; pos may sit past the end after a Seek, and the next Write
  // zero-fills the gap.
  std::vector<std::uint8_t> bytes;
  std::size_t pos = 0;

  // data1 is set by EncodePng to a MemoryFile on its stack, so the RWops must not outlive that
  // call.
  static MemoryFile& Of(SDL_RWops* rw) {
    return *static_cast<MemoryFile*>(rw->hidden.unknown.data1);
  }

  static Sint64 Size(SDL_RWops* rw) { return static_cast<Sint64>(Of(rw).bytes.size()); }

  static Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
    MemoryFile& f = Of(rw);
    if (whence != RW_SEEK_SET && whence != RW_SEEK_CUR && whence != RW_SEEK_END) return -1;
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(f.pos)
                                          : static_cast<Sint64>(f.bytes.size());
    // Keeps the new position within 0..INT64_MAX without overflowing: at pos 10, SEEK_CUR with
    // offset -11 gives base 10, and -11 < -10 fails.
    if (offset < -base || offset > INT64_MAX - base) return -1;
    f.pos = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(f.pos);
  }

  static size_t Read(SDL_RWops* rw, void* ptr, size_t size, size_t maxnum) {
    MemoryFile& f = Of(rw);
    if (size == 0 || f.pos >= f.bytes.size()) return 0;
    // Only whole items are read: with 10 bytes left and size 4, count is 2 and 8 bytes are copied.
    size_t count = std::min(maxnum, (f.bytes.size() - f.pos) / size);
    std::memcpy(ptr, f.bytes.data() + f.pos, count * size);
    f.pos += count * size;
    return count;
  }

  static size_t Write(SDL_RWops* rw, const void* ptr, size_t size, size_t num) {
    MemoryFile& f = Of(rw);
    // Refuses a size*num that would overflow pos + n, reporting 0 items written.
    if (size == 0 || num > (SIZE_MAX - f.pos) / size) return 0;
    size_t n = size * num;
    if (f.pos + n > f.bytes.size()) f.bytes.resize(f.pos + n);
    std::memcpy(f.bytes.data() + f.pos, ptr, n);
    f.pos += n;
    return num;
  }

  // Nothing to release: the RWops and its MemoryFile both live on EncodePng's stack, and the save
  // is called with freedst 0.
  static int Close(SDL_RWops*) { return 0; }
};

// On any failure png is left untouched and false is returned.
bool EncodePng(const Surface& s, std::vector<std::uint8_t>& png) {
  const lazy::ImageApi* image = lazy::Image();
  if (image == nullptr) return false;
  // Surface pixels are 0x00BBGGRR words: bytes R, G, B, X in memory.
  SDL_Surface* img =
      SDL_CreateRGBSurfaceWithFormat(0, s.Width(), s.Height(), 24, SDL_PIXELFORMAT_RGB24);
  if (img == nullptr) return false;
  SDL_LockSurface(img);
  for (int y = 0; y < s.Height(); ++y) {
    auto* out =
        static_cast<std::uint8_t*>(img->pixels) + static_cast<std::ptrdiff_t>(y) * img->pitch;
    const Colour* in = s.Row(y);
    for (int x = 0; x < s.Width(); ++x) {
      out[3 * x] = static_cast<std::uint8_t>(RedOf(in[x]));
      out[3 * x + 1] = static_cast<std::uint8_t>(GreenOf(in[x]));
      out[3 * x + 2] = static_cast<std::uint8_t>(BlueOf(in[x]));
    }
  }
  SDL_UnlockSurface(img);

  MemoryFile file;
  SDL_RWops rw{};
  rw.size = MemoryFile::Size;
  rw.seek = MemoryFile::Seek;
  rw.read = MemoryFile::Read;
  rw.write = MemoryFile::Write;
  rw.close = MemoryFile::Close;
  rw.type = SDL_RWOPS_UNKNOWN;
  rw.hidden.unknown.data1 = &file;
  // An empty result counts as failure even when the library reports success.
  bool ok = image->SavePNG_RW(img, &rw, 0) == 0 && !file.bytes.empty();
  SDL_FreeSurface(img);
  if (ok) png = std::move(file.bytes);
  return ok;
}

}  // namespace

// An empty surface writes nothing and returns false; the target is replaced only by a complete
// encoding.
bool SavePng(const Surface& s, const std::string& path) {
  if (s.Empty()) return false;
  std::vector<std::uint8_t> png;
  if (!EncodePng(s, png)) return false;
  return ReplaceFileAtomically(path, std::span<const std::uint8_t>(png), nullptr,
                               ReplaceOptions{.newFileMode = kPictureFileMode});
}

}  // namespace plat
