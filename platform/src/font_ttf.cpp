// Fonts through fontconfig (finding a file for a face) and SDL_ttf
// (rendering). Rendering is unsmoothed so text pixels are exactly the colour
// asked for, as on the 256-colour screens the game was drawn for.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "font_matches.h"
#include "platform/font.h"

namespace plat {

namespace {

// Faces the game asks for that no free font set has under that name, and the
// free face of the same build that stands in for them.
struct Substitute {
  const char* face;
  const char* use;
};
constexpr std::array<Substitute, 6> kSubstitutes = {{
    {"Haettenschweiler", "Liberation Sans Narrow"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Courier", "Liberation Mono"},
    {"Courier New", "Liberation Mono"},
    {"Helvetica", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
}};

bool EnsureTtf() {
  static bool ok = [] {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return false;
    return true;
  }();
  return ok;
}

// The system's font configuration, read once. It is read as FcInit reads
// it, less the descriptions of the optional configurations that FcInit also
// parses for listing tools (a third of its time), which matching never looks
// at. Where the configuration cannot be read that way (no file, no cache
// directory), FcInit reads it with its own fallbacks.
bool LoadConfiguration() {
  static const bool loaded = [] {
    FcConfig* config = FcConfigCreate();
    bool ok = config != nullptr && FcConfigParseAndLoad(config, nullptr, FcTrue) != FcFalse;
    if (ok) {
      FcStrList* cacheDirs = FcConfigGetCacheDirs(config);
      ok = cacheDirs != nullptr && FcStrListNext(cacheDirs) != nullptr;
      if (cacheDirs != nullptr) FcStrListDone(cacheDirs);
    }
    ok = ok && FcConfigBuildFonts(config) != FcFalse && FcConfigSetCurrent(config) != FcFalse;
    if (config != nullptr) FcConfigDestroy(config);  // the current one holds its own reference
    return ok || FcInit() != FcFalse;
  }();
  return loaded;
}

// The record of earlier matches (font_matches.h) and the answers of this
// run, under g_matchLock. Like everything the helper thread below uses, they
// are declared before g_helperDone, so that at exit they are destroyed only
// after it has waited for the helper.
std::mutex g_matchLock;
std::string g_recordPath;
fontmatch::MatchRecord g_record;
std::map<std::pair<std::string, int>, fontmatch::Answer> g_answers;

// The helper thread, if one was started: it reads the record of earlier
// matches, then makes the font for the first screen (reading the font
// configuration only if the record cannot answer), and keeps that font until
// the first screen asks for it. Its work ends when g_helperDone is ready, so
// that no other font is made while it still makes its own.
struct AheadRequest {
  std::string face;
  int height = 0;
  int weight = 0;
};
std::unique_ptr<Font> g_ahead;               // written by the helper before g_helperDone is ready
std::optional<AheadRequest> g_aheadRequest;  // under g_helperLock
std::mutex g_helperLock;
std::shared_future<void> g_helperDone;
thread_local bool t_onHelper = false;

bool FontconfigReady() {
  std::shared_future<void> pending;
  if (!t_onHelper) {
    const std::lock_guard<std::mutex> hold(g_helperLock);
    pending = g_helperDone;
  }
  if (pending.valid()) pending.wait();
  return LoadConfiguration();
}

// What the configuration just read depends on: its files and their
// directories, the font directories, and the user's places for both, which
// may not exist yet.
std::vector<std::string> ConfigurationPaths() {
  std::vector<std::string> paths;
  const auto take = [&paths](FcStrList* list, bool withParent) {
    if (list == nullptr) return;
    while (FcChar8* p = FcStrListNext(list)) {
      const std::string path(reinterpret_cast<const char*>(p));
      paths.push_back(path);
      const std::size_t slash = path.rfind('/');
      if (withParent && slash != std::string::npos && slash > 0)
        paths.push_back(path.substr(0, slash));
    }
    FcStrListDone(list);
  };
  take(FcConfigGetConfigFiles(nullptr), true);
  take(FcConfigGetConfigDirs(nullptr), false);
  take(FcConfigGetFontDirs(nullptr), false);
  const char* home = std::getenv("HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* data = std::getenv("XDG_DATA_HOME");
  const std::string homeDir = home != nullptr ? home : "";
  const std::string configDir =
      config != nullptr && config[0] != '\0' ? config : homeDir + "/.config";
  const std::string dataDir = data != nullptr && data[0] != '\0' ? data : homeDir + "/.local/share";
  for (const std::string& p :
       {configDir + "/fontconfig", configDir + "/fontconfig/fonts.conf",
        configDir + "/fontconfig/conf.d", dataDir + "/fonts", homeDir + "/.fonts",
        homeDir + "/.fonts.conf", homeDir + "/.fonts.conf.d"})
    paths.push_back(p);
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  return paths;
}

// The font file a configuration (the current one for nullptr) picks for a
// face and weight, with whether it is bold by itself.
std::string MatchIn(FcConfig* config, const std::string& face, int weight, bool* isBold) {
  *isBold = false;
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, FcWeightFromOpenType(std::clamp(weight, 1, 1000)));
  FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pat, &result);
  std::string file;
  if (match != nullptr) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr)
      file = reinterpret_cast<const char*>(path);
    int w = 0;
    if (FcPatternGetInteger(match, FC_WEIGHT, 0, &w) == FcResultMatch)
      *isBold = w >= FC_WEIGHT_DEMIBOLD;
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return file;
}

// The font file the system's configuration picks for a face and weight.
std::string AskFontconfig(const std::string& face, int weight, bool* isBold) {
  *isBold = false;
  if (!FontconfigReady()) return {};
  return MatchIn(nullptr, face, weight, isBold);
}

// The game asks for a few faces at several sizes: each face and weight is
// matched once (fontconfig's configuration stays as it was loaded), or taken
// from the record of earlier runs while that holds. New answers go into the
// record.
std::string MatchFile(const std::string& face, int weight, bool* isBold) {
  const std::lock_guard<std::mutex> hold(g_matchLock);
  auto [it, fresh] = g_answers.try_emplace({face, weight});
  if (fresh) {
    if (std::optional<fontmatch::Answer> known = g_record.Find(face, weight)) {
      it->second = *known;
    } else {
      it->second.file = AskFontconfig(face, weight, &it->second.bold);
      if (!g_recordPath.empty() && !it->second.file.empty()) {
        if (!g_record.Valid()) g_record.Begin(FcGetVersion(), ConfigurationPaths());
        g_record.Add(face, weight, it->second);
        g_record.Save(g_recordPath);
      }
    }
  }
  *isBold = it->second.bold;
  return it->second.file;
}

// Windows-1252 text to UTF-8 for the renderer. The bytes 0x80 to 0x9F that
// have no letter in that code page become '?'.
std::string ToUtf8(std::string_view text) {
  static const char16_t kHigh[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    char32_t u = c;
    if (c >= 0x80 && c < 0xA0) u = kHigh[c - 0x80] != 0 ? kHigh[c - 0x80] : U'?';
    if (c < 0x20) u = U' ';
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (u >> 6)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (u >> 12)));
      out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
  }
  return out;
}

// A font file mapped into memory, shared by every size opened from it: the
// renderer then reads its tables without a system call for each.
class MappedFontFile {
 public:
  static std::shared_ptr<const MappedFontFile> Open(const std::string& path) {
    // Never destroyed: the font helper thread may still open a file while
    // the program ends.
    static auto& open = *new std::map<std::string, std::weak_ptr<const MappedFontFile>>();
    if (auto shared = open[path].lock()) return shared;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    void* data = MAP_FAILED;
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
      data = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (data == MAP_FAILED) return nullptr;
    auto file = std::shared_ptr<const MappedFontFile>(
        new MappedFontFile(data, static_cast<std::size_t>(st.st_size)));
    open[path] = file;
    return file;
  }
  MappedFontFile(const MappedFontFile&) = delete;
  MappedFontFile& operator=(const MappedFontFile&) = delete;
  ~MappedFontFile() { ::munmap(data_, size_); }
  const void* Data() const { return data_; }
  int Size() const { return static_cast<int>(size_); }

 private:
  MappedFontFile(void* data, std::size_t size) : data_(data), size_(size) {}
  void* data_;
  std::size_t size_;
};

class TtfFont final : public Font {
 public:
  TtfFont(TTF_Font* font, std::string face, std::string file,
          std::shared_ptr<const MappedFontFile> bytes)
      : bytes_(std::move(bytes)), font_(font), face_(std::move(face)), file_(std::move(file)) {}
  ~TtfFont() override {
    if (font_ != nullptr && TTF_WasInit() != 0) TTF_CloseFont(font_);
  }

  int TextWidth(std::string_view text) const override {
    if (text.empty()) return 0;
    return Shape(text).width;
  }

  int Height() const override { return TTF_FontHeight(font_); }

  void Draw(Surface& target, int x, int y, std::string_view text, Colour c) const override {
    if (text.empty()) return;
    Shaped& run = Shape(text);
    if (!run.rendered) Render(run, text);
    for (const InkSpan& span : run.ink) {
      const int ty = y + span.row;
      if (ty < 0 || ty >= target.Height()) continue;
      const int x0 = std::max(x + span.from, 0);
      const int x1 = std::min(x + span.to, target.Width());
      if (x0 < x1) std::fill(target.Row(ty) + x0, target.Row(ty) + x1, c);
    }
  }

  const std::string& RequestedFace() const override { return face_; }
  const std::string& FontFile() const override { return file_; }

 private:
  // A run of ink pixels on one row of a rendered text: columns from <= x < to.
  struct InkSpan {
    int row;
    int from;
    int to;
  };
  // A line of text as the renderer laid it out: its advance width and, once
  // drawn, its ink. The game draws the same short texts over and over (chart
  // codes, gauges, prompts), and shaping them each time costs far more than
  // filling the ink.
  struct Shaped {
    int width = 0;
    bool rendered = false;
    std::vector<InkSpan> ink;
  };
  // Enough for every text on a screen; past it the cache starts again.
  static constexpr std::size_t kMaxCachedTexts = 2048;

  Shaped& Shape(std::string_view text) const {
    auto it = cache_.find(text);
    if (it != cache_.end()) return it->second;
    if (cache_.size() >= kMaxCachedTexts) cache_.clear();
    Shaped run;
    int h = 0;
    if (TTF_SizeUTF8(font_, ToUtf8(text).c_str(), &run.width, &h) != 0) run.width = 0;
    return cache_.emplace(std::string(text), std::move(run)).first->second;
  }

  void Render(Shaped& run, std::string_view text) const {
    run.rendered = true;
    SDL_Color fg{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderUTF8_Solid(font_, ToUtf8(text).c_str(), fg);
    if (s == nullptr) return;
    // A solid rendering is 8-bit: index 0 is the background, anything else ink.
    if (SDL_LockSurface(s) == 0) {
      const auto* base = static_cast<const std::uint8_t*>(s->pixels);
      for (int row = 0; row < s->h; ++row) {
        const std::uint8_t* src = base + static_cast<std::ptrdiff_t>(row) * s->pitch;
        for (int col = 0; col < s->w;) {
          if (src[col] == 0) {
            ++col;
            continue;
          }
          const int from = col;
          while (col < s->w && src[col] != 0) ++col;
          run.ink.push_back(InkSpan{row, from, col});
        }
      }
      SDL_UnlockSurface(s);
    }
    SDL_FreeSurface(s);
  }

  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  std::shared_ptr<const MappedFontFile> bytes_;  // outlives font_, which reads it
  TTF_Font* font_;
  std::string face_;
  std::string file_;
  mutable std::unordered_map<std::string, Shaped, TextHash, std::equal_to<>> cache_;
};

std::unique_ptr<Font> MakeFont(const std::string& face, int height, int weight) {
  if (!EnsureTtf()) return nullptr;
  height = std::clamp(height, 4, 200);
  std::string family = face;
  for (const Substitute& s : kSubstitutes) {
    if (strcasecmp(s.face, face.c_str()) == 0) family = s.use;
  }
  bool fileIsBold = false;
  std::string file = MatchFile(family, weight, &fileIsBold);
  if (file.empty()) file = MatchFile("sans-serif", weight, &fileIsBold);
  if (file.empty()) return nullptr;
  std::shared_ptr<const MappedFontFile> bytes = MappedFontFile::Open(file);
  TTF_Font* f = nullptr;
  if (bytes != nullptr && bytes->Size() > 0) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->Data(), bytes->Size());
    if (rw != nullptr) f = TTF_OpenFontRW(rw, 1, height);
  } else {
    f = TTF_OpenFont(file.c_str(), height);
  }
  if (f == nullptr) return nullptr;
  // The height asked for is the whole cell (ascent plus descent): take the
  // largest size whose cell fits.
  for (int size = height; size > 1; --size) {
    if (TTF_SetFontSize(f, size) != 0) break;
    if (TTF_FontHeight(f) <= height) break;
  }
  if (weight >= 600 && !fileIsBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  TTF_SetFontHinting(f, TTF_HINTING_MONO);
  return std::make_unique<TtfFont>(f, face, file, std::move(bytes));
}

}  // namespace

std::string fontmatch::StandardMatch(const std::string& family, int weight) {
  FcConfig* standard = FcInitLoadConfigAndFonts();
  if (standard == nullptr) return {};
  bool bold = false;
  std::string file = MatchIn(standard, family, weight, &bold);
  FcConfigDestroy(standard);
  return file;
}

void Font::PrepareInBackground(const std::string& face, int height, int weight,
                               const std::string& matchRecord) {
  const std::lock_guard<std::mutex> hold(g_helperLock);
  if (g_helperDone.valid()) return;
  try {
    g_helperDone = std::async(std::launch::async, [face, height, weight, matchRecord] {
                     t_onHelper = true;
                     if (!matchRecord.empty()) {
                       const std::lock_guard<std::mutex> match(g_matchLock);
                       g_recordPath = matchRecord;
                       g_record.Load(matchRecord, static_cast<unsigned>(FcGetVersion()));
                     }
                     g_ahead = MakeFont(face, height, weight);
                     // The text shaper sets itself up for a font on its first
                     // text: that is done here too.
                     if (g_ahead != nullptr) g_ahead->TextWidth("Korvath 0123456789");
                   }).share();
    g_aheadRequest = AheadRequest{face, height, weight};
  } catch (const std::system_error&) {
    // No thread to be had: the first Create reads the configuration itself.
  }
}

std::unique_ptr<Font> Font::Create(const std::string& face, int height, int weight) {
  std::shared_future<void> pending;
  bool ahead = false;
  {
    const std::lock_guard<std::mutex> hold(g_helperLock);
    pending = g_helperDone;
    if (g_aheadRequest && g_aheadRequest->face == face && g_aheadRequest->height == height &&
        g_aheadRequest->weight == weight) {
      g_aheadRequest.reset();
      ahead = true;
    }
  }
  // The renderer makes one font at a time: nothing is made while the
  // helper makes its own.
  if (pending.valid()) pending.wait();
  if (ahead) return std::move(g_ahead);
  return MakeFont(face, height, weight);
}

void Font::DrawInRect(Surface& target, const Rect& box, std::string_view text, Colour c, HAlign h,
                      VAlign v) const {
  int w = TextWidth(text);
  int th = Height();
  int x = box.x;
  if (h == HAlign::Centre) x = box.x + (box.w - w) / 2;
  if (h == HAlign::Right) x = box.Right() - w;
  int y = box.y;
  if (v == VAlign::Centre) y = box.y + (box.h - th) / 2;
  if (v == VAlign::Bottom) y = box.Bottom() - th;
  Draw(target, x, y, text, c);
}

}  // namespace plat
