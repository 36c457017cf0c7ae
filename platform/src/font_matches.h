#pragma once
// The font files fontconfig picked for the faces the game asked for, kept in
// a small file between runs. Reading the font configuration is the longest
// part of starting the game, and its answers only change when something it
// reads changes. So the record also keeps what the answers came from: the
// fontconfig version, the environment variables it looks at, and for every
// configuration file, configuration directory and font directory (and the
// user's places for them, present or not) its kind, size, inode and time of
// change. The record is used only while every one of them is as it was; else
// the configuration is read as ever and the record made afresh.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plat::fontmatch {

struct Answer {
  std::string file;
  bool bold = false;
};

class MatchRecord {
 public:
  // The environment variables the configuration depends on.
  static const std::vector<std::string>& WatchedVariables();

  // Reads the record at path. False, and the record left empty, when it is
  // missing, malformed, or anything it was made from has changed.
  bool Load(const std::string& path, unsigned version);
  // The same from the text of a record.
  bool Parse(const std::string& text, unsigned version);

  // Starts a record for the configuration just read: the fontconfig version
  // and the paths it read or would read (their state is taken now).
  void Begin(unsigned version, const std::vector<std::string>& paths);
  bool Valid() const { return valid_; }

  std::optional<Answer> Find(const std::string& family, int weight) const;
  void Add(const std::string& family, int weight, const Answer& answer);

  // Replaces the file at path with the record, in one step. False when it
  // could not be written (or holds a name the format cannot carry).
  bool Save(const std::string& path) const;
  // The text Save writes; empty when there is nothing it could write.
  std::string Text() const;

 private:
  bool valid_ = false;
  unsigned version_ = 0;
  std::vector<std::pair<std::string, std::string>> variables_;  // name, value
  std::vector<std::pair<std::string, std::string>> paths_;      // path, state
  std::map<std::pair<std::string, int>, Answer> answers_;
};

// The state of a path as the record keeps it: "-" when it does not exist.
std::string PathState(const std::string& path);

// The file fontconfig picks for a family and weight when it reads its
// configuration its own standard way (FcInit's), not the game's quicker one:
// what the game's answers are checked against.
std::string StandardMatch(const std::string& family, int weight);

}  // namespace plat::fontmatch
