#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

namespace plat {

namespace {

// No fault, or a ReplaceFault plus one.
thread_local int tFault = 0;

bool FaultIs(ReplaceFault fault) { return tFault == static_cast<int>(fault) + 1; }

// Distinguishes the scratch files of one process; the process id tells
// processes apart.
std::atomic<unsigned long> gScratchCounter{0};

// Enough tries to step over scratch files that crashed runs left behind
// under the same process id; more would mean the directory is not ours.
constexpr int kScratchTries = 100;
// The target's name goes into the scratch name; long names are cut so the
// scratch name stays well inside the file system's limit.
constexpr std::size_t kMaxNameInScratch = 120;

std::string Describe(const std::string& what, const std::string& path, int err) {
  return what + " " + path + ": " + std::error_code(err, std::generic_category()).message();
}

void SetError(std::string* error, const std::string& what, const std::string& path, int err) {
  if (error != nullptr) *error = Describe(what, path, err);
}

// The scratch file while it is ours: closed and removed on every way out
// except a successful rename.
class Scratch {
 public:
  Scratch() = default;
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch() {
    CloseQuietly();
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  // Creates a new scratch file beside target; errno tells why not.
  bool Create(const std::string& target, unsigned mode) {
    std::size_t slash = target.find_last_of('/');
    std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    name.resize(std::min(name.size(), kMaxNameInScratch));
    for (int i = 0; i < kScratchTries; ++i) {
      char suffix[64];
      std::snprintf(suffix, sizeof suffix, ".%ld.%lu.tmp", static_cast<long>(::getpid()),
                    gScratchCounter.fetch_add(1));
      std::string candidate = dir + "." + name + suffix;
      // Exclusive and not through a link: the file is ours alone, whatever
      // else lies in the directory.
      int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      static_cast<mode_t>(mode & 07777));
      if (fd >= 0) {
        fd_ = fd;
        path_ = std::move(candidate);
        return true;
      }
      if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
  }

  int Fd() const { return fd_; }
  const std::string& Path() const { return path_; }

  bool Close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

  // The scratch file has become the target: nothing left to remove.
  void Release() { path_.clear(); }

 private:
  void CloseQuietly() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  int fd_ = -1;
  std::string path_;
};

void SyncDirectoryOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

struct ReplaceAccess {
  static ReplaceSink MakeSink(int fd) { return ReplaceSink(fd); }
  static int Error(const ReplaceSink& sink) { return sink.error_; }
};

bool ReplaceSink::Write(std::span<const std::uint8_t> bytes) {
  if (error_ != 0) return false;
  std::size_t wanted = bytes.size();
  if (FaultIs(ReplaceFault::Write)) wanted /= 2;
  std::size_t done = 0;
  while (done < wanted) {
    ssize_t n = ::write(fd_, bytes.data() + done, wanted - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = n < 0 ? errno : ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (FaultIs(ReplaceFault::Write)) {
    error_ = ENOSPC;
    return false;
  }
  return true;
}

bool ReplaceSink::Write(std::string_view text) {
  return Write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()),
                                             text.size()));
}

bool ReplaceFileAtomically(const std::string& path, const ReplaceWriter& writer, std::string* error,
                           const ReplaceOptions& options) {
  if (path.empty() || path.back() == '/') {
    SetError(error, "cannot replace", path, EISDIR);
    return false;
  }
  struct stat old {};
  bool keepMode =
      options.keepExistingMode && ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);

  Scratch scratch;
  if (!scratch.Create(path, options.newFileMode)) {
    SetError(error, "cannot create a scratch file for", path, errno);
    return false;
  }
  if (keepMode && ::fchmod(scratch.Fd(), old.st_mode & 0777) != 0) {
    SetError(error, "cannot give the new file the mode of", path, errno);
    return false;
  }

  ReplaceSink sink = ReplaceAccess::MakeSink(scratch.Fd());
  bool written = writer(sink);
  if (int err = ReplaceAccess::Error(sink); err != 0) {
    SetError(error, "cannot write", path, err);
    return false;
  }
  if (!written) {
    SetError(error, "nothing written for", path, ECANCELED);
    return false;
  }
  if (::fsync(scratch.Fd()) != 0) {
    SetError(error, "cannot flush", path, errno);
    return false;
  }
  if (!scratch.Close()) {
    SetError(error, "cannot write", path, errno);
    return false;
  }

  if (FaultIs(ReplaceFault::Rename)) {
    SetError(error, "cannot rename over (simulated)", path, EIO);
    return false;
  }
  if (std::rename(scratch.Path().c_str(), path.c_str()) != 0) {
    SetError(error, "cannot rename over", path, errno);
    return false;
  }
  scratch.Release();
  SyncDirectoryOf(path);
  return true;
}

bool ReplaceFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                           std::string* error, const ReplaceOptions& options) {
  return ReplaceFileAtomically(
      path, [bytes](ReplaceSink& sink) { return sink.Write(bytes); }, error, options);
}

bool ReplaceFileAtomically(const std::string& path, std::string_view text, std::string* error,
                           const ReplaceOptions& options) {
  return ReplaceFileAtomically(
      path, [text](ReplaceSink& sink) { return sink.Write(text); }, error, options);
}

ScopedReplaceFault::ScopedReplaceFault(ReplaceFault fault) : previous_(tFault) {
  tFault = static_cast<int>(fault) + 1;
}

ScopedReplaceFault::~ScopedReplaceFault() { tFault = previous_; }

}  // namespace plat
