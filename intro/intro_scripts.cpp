#include "intro/intro_scripts.h"

#include <cctype>
#include <limits>

namespace {

// The volume words of the timing script's actions 2 to 5.
constexpr std::uint32_t kSongVolumes[] = {28527, 29812, 32639, 36751};
constexpr int kSongLine = -1;

// Reads the text the way "%d" and "%s" read a stream: blanks skipped, then
// a number or a word; a failure leaves the position where it was.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool Int(int* out) {
    std::size_t p = SkipBlanks(pos_);
    bool negative = false;
    if (p < text_.size() && (text_[p] == '-' || text_[p] == '+')) negative = text_[p++] == '-';
    const std::size_t digits = p;
    long long value = 0;
    while (p < text_.size() && std::isdigit(static_cast<unsigned char>(text_[p])) != 0) {
      // A number too long for an int is held at the limit, as the library's
      // reading leaves it undefined.
      if (value <= std::numeric_limits<int>::max()) value = value * 10 + (text_[p] - '0');
      ++p;
    }
    if (p == digits) return false;
    if (value > std::numeric_limits<int>::max()) value = std::numeric_limits<int>::max();
    *out = static_cast<int>(negative ? -value : value);
    pos_ = p;
    return true;
  }

  bool Word(std::string* out, std::size_t limit) {
    std::size_t p = SkipBlanks(pos_);
    const std::size_t start = p;
    while (p < text_.size() && std::isspace(static_cast<unsigned char>(text_[p])) == 0) ++p;
    if (p == start || p - start > limit) return false;
    out->assign(text_.substr(start, p - start));
    pos_ = p;
    return true;
  }

 private:
  std::size_t SkipBlanks(std::size_t p) const {
    while (p < text_.size() && std::isspace(static_cast<unsigned char>(text_[p])) != 0) ++p;
    return p;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::vector<TimingEntry> ReadTimingScript(std::string_view text) {
  std::vector<TimingEntry> entries;
  Reader in(text);
  TimingEntry e;
  while (entries.size() < kMaxTimingEntries && in.Int(&e.frame) && in.Int(&e.delay) &&
         in.Int(&e.action))
    entries.push_back(e);
  return entries;
}

std::optional<std::uint32_t> SongVolumeFor(int action) {
  const int first = static_cast<int>(TimingAction::SongVolume1);
  const int last = static_cast<int>(TimingAction::SongVolume4);
  if (action < first || action > last) return std::nullopt;
  return kSongVolumes[action - first];
}

SoundList ReadSoundList(std::string_view text) {
  SoundList list;
  Reader in(text);
  int frame = 0, size = 0;
  std::string name;
  while (in.Int(&frame) && in.Int(&size) && in.Word(&name, kMaxSoundName)) {
    if (frame == kSongLine) {
      int volume = 0;
      if (!in.Int(&volume)) break;
      list.song = IntroSong{name, static_cast<std::uint32_t>(volume)};
      continue;
    }
    // Sounds beyond the table are read past, so that a song line after
    // them still counts.
    if (list.sounds.size() < kMaxIntroSounds) list.sounds.push_back(IntroSound{frame, name, size});
  }
  return list;
}

std::string ScriptPathFor(const std::string& animationPath, std::string_view extension) {
  // Only the file's own name changes case: the folders of a path on this
  // system are case-sensitive.
  const std::string folder = ScriptFolder(animationPath);
  std::string name = animationPath.substr(folder.size());
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::size_t dot = name.rfind(".FLC");
  if (dot != std::string::npos) name.erase(dot, 4);
  return folder + name + std::string(extension);
}

std::string ScriptFolder(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
