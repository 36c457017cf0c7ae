#include "media/bmp_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/little_endian.h"

namespace {

constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;
// Larger pictures than this are not ours to write; keeps every size below in
// 32 bits.
constexpr int kMaxSide = 16384;

void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  plat::PutLe16(out.data() + at, v);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  plat::PutLe32(out.data() + at, v);
}

// File header and info header for a picture whose pixels follow a colour
// table of tableEntries RGBQUADs.
std::vector<std::uint8_t> StartBmp(int width, int height, int bitCount, int tableEntries,
                                   std::size_t stride) {
  std::size_t bitsOffset = kFileHeaderBytes + kInfoHeaderBytes + 4u * tableEntries;
  std::size_t imageBytes = stride * static_cast<std::size_t>(height);
  std::vector<std::uint8_t> out(bitsOffset + imageBytes, 0);
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, static_cast<std::uint32_t>(out.size()));
  Put32(out, 10, static_cast<std::uint32_t>(bitsOffset));
  std::size_t h = kFileHeaderBytes;
  Put32(out, h + 0, kInfoHeaderBytes);
  Put32(out, h + 4, static_cast<std::uint32_t>(width));
  Put32(out, h + 8, static_cast<std::uint32_t>(height));
  Put16(out, h + 12, 1);  // planes
  Put16(out, h + 14, static_cast<std::uint32_t>(bitCount));
  Put32(out, h + 16, 0);  // no compression
  Put32(out, h + 20, static_cast<std::uint32_t>(imageBytes));
  Put32(out, h + 32, static_cast<std::uint32_t>(tableEntries));
  return out;
}

bool SizeOk(int width, int height) {
  return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide;
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp8(int width, int height, const plat::Palette& palette,
                                     const std::uint8_t* indicesTopDown) {
  if (!SizeOk(width, height) || indicesTopDown == nullptr) return {};
  std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~std::size_t{3};
  std::vector<std::uint8_t> out = StartBmp(width, height, 8, 256, stride);
  std::size_t table = kFileHeaderBytes + kInfoHeaderBytes;
  for (int i = 0; i < palette.Count(); ++i) {
    const plat::PaletteEntry& e = palette.Entry(i);
    out[table + 4u * i + 0] = e.blue;
    out[table + 4u * i + 1] = e.green;
    out[table + 4u * i + 2] = e.red;
  }
  std::size_t bits = table + 4u * 256;
  for (int y = 0; y < height; ++y) {
    // Stored bottom-up: the first row of the picture is the last in the file.
    std::size_t row = bits + static_cast<std::size_t>(height - 1 - y) * stride;
    std::memcpy(&out[row], indicesTopDown + static_cast<std::size_t>(y) * width,
                static_cast<std::size_t>(width));
  }
  return out;
}

std::vector<std::uint8_t> EncodeBmp24(int width, int height, const plat::Colour* pixelsTopDown) {
  if (!SizeOk(width, height) || pixelsTopDown == nullptr) return {};
  std::size_t stride = (3 * static_cast<std::size_t>(width) + 3) & ~std::size_t{3};
  std::vector<std::uint8_t> out = StartBmp(width, height, 24, 0, stride);
  std::size_t bits = kFileHeaderBytes + kInfoHeaderBytes;
  for (int y = 0; y < height; ++y) {
    std::size_t row = bits + static_cast<std::size_t>(height - 1 - y) * stride;
    const plat::Colour* src = pixelsTopDown + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      out[row + 3u * x + 0] = static_cast<std::uint8_t>(plat::BlueOf(src[x]));
      out[row + 3u * x + 1] = static_cast<std::uint8_t>(plat::GreenOf(src[x]));
      out[row + 3u * x + 2] = static_cast<std::uint8_t>(plat::RedOf(src[x]));
    }
  }
  return out;
}

bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  return WriteFileAtomically(path, bytes.data(), bytes.size());
}

bool WriteFileAtomically(const std::string& path, const std::uint8_t* bytes, std::size_t size) {
  if (path.empty() || (bytes == nullptr && size != 0)) return false;
  // The scratch file lies in the same directory so that the rename cannot
  // cross file systems; mkstemp makes its name unique.
  std::string scratch = path + ".XXXXXX";
  int fd = ::mkstemp(scratch.data());
  if (fd < 0) return false;

  // mkstemp creates the file private; a replaced file keeps its old mode, a
  // new one gets the usual rw-r--r--.
  struct stat old {};
  mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  bool ok = ::fchmod(fd, mode) == 0;

  std::size_t done = 0;
  while (ok && done < size) {
    ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(scratch.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    ::unlink(scratch.c_str());
    return false;
  }

  // Make the rename itself durable. Failing here changes nothing we could
  // undo, so it is not reported.
  std::string dir = path;
  std::size_t slash = dir.find_last_of('/');
  dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : dir.substr(0, slash));
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}
