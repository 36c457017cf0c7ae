#include "shell/intro_launcher.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

extern char** environ;

bool RunIntroIfPresent(const std::string& programDir, bool windowed) {
  if (programDir.empty()) return false;
  const std::string path = (std::filesystem::path(programDir) / "kvintro").string();
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (::access(path.c_str(), X_OK) != 0) return false;

  // Started directly, never through a shell: the directory may hold any
  // characters, and there is nothing to expand.
  char arg0[] = "kvintro";
  char arg1[] = "--windowed";
  char* argv[] = {arg0, windowed ? arg1 : nullptr, nullptr};
  pid_t pid = 0;
  if (::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    // A signal delivered to the game while the intro plays must not leave
    // the intro running behind the main window.
    if (errno != EINTR) break;
  }
  return true;
}
