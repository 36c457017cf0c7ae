/*
 * Caches font-match answers, keyed by family name and weight, for only as long as the conditions
 * they were found under still hold. Begin starts a fresh record by noting the watched environment
 * variables and the state of each given path. Load and Parse accept a saved record only when its
 * version, every variable and every path state equal those of now; any difference rejects the
 * whole record. Find and Add work only on a valid record. Text writes the tab-separated form that
 * Parse reads, and Save replaces the file in one step.
 */
#include "font_matches.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/atomic_file.h"

namespace plat::fontmatch {

namespace {

// Parse rejects any text whose first line is not exactly this.
constexpr const char* kHeader = "korvath font matches 1";
// A record holds a few dozen paths and a handful of answers; anything much
// larger is not one of ours.
constexpr std::streamsize kMaxRecordBytes = 256 * 1024;

// The "=" prefix tells a variable that is set but empty ("=") from one that is unset ("-"), so
// either change invalidates a record.
std::string Variable(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  return v != nullptr ? std::string("=") + v : std::string("-");
}

// Tabs and line ends separate the fields and the lines of the record.
bool Plain(const std::string& s) { return s.find_first_of("\t\n\r") == std::string::npos; }

}  // namespace

const std::vector<std::string>& MatchRecord::WatchedVariables() {
  static const std::vector<std::string> names = {"FONTCONFIG_FILE",
                                                 "FONTCONFIG_PATH",
                                                 "FONTCONFIG_SYSROOT",
                                                 "FC_LANG",
                                                 "LC_ALL",
                                                 "LC_CTYPE",
                                                 "LANG",
                                                 "HOME",
                                                 "XDG_CONFIG_HOME",
                                                 "XDG_DATA_HOME",
                                                 "XDG_CACHE_HOME"};
  return names;
}

// Mode, size, inode and modification time to the nanosecond. A missing path gives "-", so a path
// missing both then and now still matches.
std::string PathState(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "-";
  char text[160];
  std::snprintf(text, sizeof text, "%o %lld %llu %lld.%09ld", static_cast<unsigned>(st.st_mode),
                static_cast<long long>(st.st_size), static_cast<unsigned long long>(st.st_ino),
                static_cast<long long>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec);
  return text;
}

// Drops every earlier answer; the snapshot taken here is what Parse later compares against.
void MatchRecord::Begin(unsigned version, const std::vector<std::string>& paths) {
  valid_ = true;
  version_ = version;
  variables_.clear();
  for (const std::string& name : WatchedVariables()) variables_.emplace_back(name, Variable(name));
  paths_.clear();
  for (const std::string& p : paths) paths_.emplace_back(p, PathState(p));
  answers_.clear();
}

// The reset comes first, so every failed return leaves an invalid record. Opening at the end gives
// the size, which is checked against the limit before anything is read.
bool MatchRecord::Load(const std::string& path, unsigned version) {
  *this = MatchRecord{};
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0 || size > kMaxRecordBytes) return false;
  std::string text(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(text.data(), size)) return false;
  return Parse(text, version);
}

// Builds into r and moves it over *this only at the end, so any rejected line leaves the record
// empty and invalid.
bool MatchRecord::Parse(const std::string& text, unsigned version) {
  *this = MatchRecord{};
  if (text.size() > static_cast<std::size_t>(kMaxRecordBytes)) return false;
  MatchRecord r;
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line) || line != kHeader) return false;
  bool sawVersion = false;
  // Splitting always yields at least one field, so f[0] exists even for an empty line, which then
  // fails as unknown.
  while (std::getline(lines, line)) {
    std::vector<std::string> f;
    std::size_t from = 0;
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
      f.push_back(line.substr(from, tab - from));
    f.push_back(line.substr(from));
    // For example, "version\t3" loaded with version 4 rejects the record.
    if (f[0] == "version" && f.size() == 2) {
      if (f[1] != std::to_string(version)) return false;
      sawVersion = true;
    } else if (f[0] == "env" && f.size() == 3) {
      // Each watched variable once, and no other.
      const auto& watched = WatchedVariables();
      if (std::find(watched.begin(), watched.end(), f[1]) == watched.end()) return false;
      for (const auto& seen : r.variables_)
        if (seen.first == f[1]) return false;
      if (Variable(f[1]) != f[2]) return false;
      r.variables_.emplace_back(f[1], f[2]);
    } else if (f[0] == "path" && f.size() == 3) {
      // The state comes before the path here, the reverse of how paths_ stores the pair.
      if (PathState(f[2]) != f[1]) return false;
      r.paths_.emplace_back(f[2], f[1]);
    } else if (f[0] == "match" && f.size() == 5 && (f[3] == "0" || f[3] == "1")) {
      char* end = nullptr;
      const long weight = std::strtol(f[2].c_str(), &end, 10);
      if (end == f[2].c_str() || *end != '\0' || weight < 0 || weight > 1000) return false;
      r.answers_[{f[1], static_cast<int>(weight)}] = Answer{f[4], f[3] == "1"};
    } else {
      return false;
    }
  }
  // Every variable watched now must have been watched then.
  if (!sawVersion || r.variables_.size() != WatchedVariables().size()) return false;
  r.valid_ = true;
  r.version_ = version;
  *this = std::move(r);
  return true;
}

std::optional<Answer> MatchRecord::Find(const std::string& family, int weight) const {
  const auto it = answers_.find({family, weight});
  if (!valid_ || it == answers_.end()) return std::nullopt;
  return it->second;
}

void MatchRecord::Add(const std::string& family, int weight, const Answer& answer) {
  if (valid_) answers_[{family, weight}] = answer;
}

// Returns empty for an invalid record or for any field with a tab or line end, which would break
// the format; Save then writes nothing.
std::string MatchRecord::Text() const {
  if (!valid_) return {};
  std::string out = std::string(kHeader) + "\nversion\t" + std::to_string(version_) + "\n";
  for (const auto& [name, value] : variables_) {
    if (!Plain(name) || !Plain(value)) return {};
    out += "env\t" + name + "\t" + value + "\n";
  }
  for (const auto& [p, state] : paths_) {
    if (!Plain(p) || !Plain(state)) return {};
    out += "path\t" + state + "\t" + p + "\n";
  }
  for (const auto& [key, answer] : answers_) {
    if (!Plain(key.first) || !Plain(answer.file)) return {};
    out += "match\t" + key.first + "\t" + std::to_string(key.second) + "\t" +
           (answer.bold ? "1" : "0") + "\t" + answer.file + "\n";
  }
  return out;
}

bool MatchRecord::Save(const std::string& path) const {
  const std::string out = Text();
  if (out.empty()) return false;
  // The directory is the game's private one, made here if this is the
  // first thing the game keeps there.
  const std::filesystem::path dir = std::filesystem::path(path).parent_path();
  std::error_code ec;
  // A newly made directory is set to owner-only access; an existing one is left as it is.
  if (!dir.empty() && !std::filesystem::exists(dir, ec)) {
    if (!std::filesystem::create_directories(dir, ec)) return false;
    ::chmod(dir.c_str(), S_IRWXU);
  }
  return ReplaceFileAtomically(path, out);
}

}  // namespace plat::fontmatch
