// Replacing a file in one step: the new contents go to a scratch file of
// their own beside the target, are flushed to the disk, and the scratch file
// is then renamed over the target (and the rename itself flushed). A crash or
// a full disk at any moment leaves the old file or the new one, never a torn
// one, and a failed replace removes its scratch file again.
//
// Every scratch file has a name no other replace uses at the same time (the
// process id and a counter, created exclusively), so two saves of the same
// file, from two threads or two copies of the game, never write into each
// other's scratch file; the later rename wins whole. Scratch names are hidden
// (a leading dot) and end in ".tmp", so a listing of saved missions ("*.3")
// never takes one for a save.
//
// Plain C++ only: no SDL here, so the mission core can link it alone.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace plat {

struct ReplaceOptions {
  // Permission bits of the file when there was none before; the umask
  // applies, as for any new file. Private unless the caller says otherwise.
  unsigned newFileMode = 0600;
  // A file that exists keeps its permission bits, so a mode the player gave
  // it (say, to share a game directory with his group) survives a rewrite.
  bool keepExistingMode = true;
};

// Where a writer puts the new contents; it goes straight to the scratch file.
class ReplaceSink {
 public:
  // False once any write has failed; later writes are ignored.
  bool Write(std::span<const std::uint8_t> bytes);
  bool Write(std::string_view text);

  ReplaceSink(const ReplaceSink&) = delete;
  ReplaceSink& operator=(const ReplaceSink&) = delete;

 private:
  friend struct ReplaceAccess;
  explicit ReplaceSink(int fd) : fd_(fd) {}
  int fd_;
  int error_ = 0;  // errno of the first failure
};

// Writes the new contents into the sink; false abandons the replace.
using ReplaceWriter = std::function<bool(ReplaceSink&)>;

// Replaces path with what writer writes. True when the new file is in place.
// False when anything failed before the rename (no scratch file, a short
// write, no flush, no rename, or the writer gave up): the old file, or the
// absence of one, is exactly as it was, no scratch file is left behind, and
// error (when given) says what went wrong, naming the path only. Once the
// rename has happened the replace counts as done; a failure to flush the
// directory afterwards can't bring the old file back, so it is not reported.
bool ReplaceFileAtomically(const std::string& path, const ReplaceWriter& writer,
                           std::string* error = nullptr, const ReplaceOptions& options = {});
bool ReplaceFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                           std::string* error = nullptr, const ReplaceOptions& options = {});
bool ReplaceFileAtomically(const std::string& path, std::string_view text,
                           std::string* error = nullptr, const ReplaceOptions& options = {});

// For tests: while one of these lives, every replace made by this thread
// fails at the given step the way the disk would make it fail: Write stores
// half of the first write and then reports a full disk; Rename writes and
// flushes the whole scratch file and then has the rename refused. Either way
// the replace cleans up as for a real failure. Other threads are not affected.
enum class ReplaceFault { Write, Rename };
class ScopedReplaceFault {
 public:
  explicit ScopedReplaceFault(ReplaceFault fault);
  ~ScopedReplaceFault();
  ScopedReplaceFault(const ScopedReplaceFault&) = delete;
  ScopedReplaceFault& operator=(const ScopedReplaceFault&) = delete;

 private:
  int previous_;
};

}  // namespace plat
