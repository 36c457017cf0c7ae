/*
 * Picks the game directory from the environment, creates it when asked, and builds the ordered,
 * duplicate-free list of data directories that FindDataFile walks front to back. Because the game
 * directory is added first and later additions are skipped when already listed, a file in an
 * earlier directory always wins.
 */
#include "shell/game_dirs.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string DefaultGameDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // XDG_DATA_HOME counts only when it is an absolute path; an empty or relative value falls
  // through to HOME.
  if (xdg != nullptr && xdg[0] == '/') return (fs::path(xdg) / "korvath-deluxe").string();
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0')
    return (fs::path(home) / ".local" / "share" / "korvath-deluxe").string();
  // With neither variable usable, a relative name is returned, which resolves against the current
  // working directory.
  return "korvath-deluxe";
}

bool EnsureDirectory(const std::string& dir) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return true;
  fs::create_directories(dir, ec);
  // The directory is checked again because create_directories can fail, or the path can already
  // exist as a file; the error_code overloads keep filesystem errors from throwing.
  return fs::is_directory(dir, ec);
}

std::vector<std::string> DataSearchDirs(const std::string& gameDir, const std::string& argv0) {
  std::vector<std::string> dirs;
  auto add = [&](const fs::path& p) {
    std::error_code ec;
    // Normalising lets one directory reached by two spellings (a symlink, "..") be listed once; if
    // normalising fails, the path as given is compared instead.
    fs::path norm = fs::weakly_canonical(p, ec);
    std::string s = (ec ? p : norm).string();
    for (const std::string& d : dirs) {
      if (d == s) return;
    }
    dirs.push_back(s);
  };
  if (!gameDir.empty()) add(gameDir);
  // Beside the program: the build tree keeps the data set in <build>/data,
  // an installed program in <prefix>/share/korvath-deluxe.
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec && !argv0.empty()) exe = fs::absolute(argv0, ec);
  if (!exe.empty()) {
    fs::path bin = exe.parent_path();
    // For a program at /opt/kv/bin/kviwin this adds /opt/kv/bin/data, then
    // /opt/kv/share/korvath-deluxe.
    add(bin / "data");
    add(bin.parent_path() / "share" / "korvath-deluxe");
  }
#ifdef KV_INSTALL_DATA_DIR
  add(KV_INSTALL_DATA_DIR);
#endif
  return dirs;
}

std::string FindDataFile(const std::string& name, const std::vector<std::string>& dirs) {
  for (const std::string& d : dirs) {
    fs::path p = fs::path(d) / name;
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return {};
}
