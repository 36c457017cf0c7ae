#include "career/career_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/atomic_file.h"

namespace {

// Private to the player; see career_storage.h.
constexpr unsigned kCareerFileMode = 0600;

}  // namespace

CCareerStorage::ReadResult CDiskCareerStorage::ReadFile(const std::string& path,
                                                        std::size_t maxBytes, std::string& bytes) {
  bytes.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<unsigned long long>(info.st_size) > maxBytes) {
    ::close(fd);
    return ReadResult::Failed;
  }
  // Read until the end rather than trusting the size: the file may change
  // under us, and it must never grow past maxBytes in memory.
  bool ok = true;
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      ok = false;
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (!ok) bytes.clear();
  return ok ? ReadResult::Read : ReadResult::Failed;
}

bool CDiskCareerStorage::ReplaceFile(const std::string& path, std::string_view bytes) {
  return plat::ReplaceFileAtomically(path, bytes, nullptr,
                                     plat::ReplaceOptions{.newFileMode = kCareerFileMode});
}

void CDiskCareerStorage::Remove(const std::string& path) { ::unlink(path.c_str()); }
