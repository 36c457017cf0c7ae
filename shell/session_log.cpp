/*
 * Moves a run's input in and out as script lines. LoadInputScript and ScriptSeed read a script and
 * its seed, QueueScriptForHeadlessRun turns its events into queued platform input, calls and
 * waits, and ReadSecrets gathers the texts that its secret lines stand for. CInputLog goes the
 * other way: it folds each delivered event into one line, pairing mouse presses with releases
 * through its pressed_ and moved_ state. The remaining helpers choose where logs and cache live,
 * prune old logs, and write each shown text to a flushed transcript. A replay needs ReadSecrets
 * before QueueScriptForHeadlessRun, so that each secret line finds its text.
 */
#include "shell/session_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/keys.h"
#include "platform/null_backend.h"
#include "platform/system.h"

namespace fs = std::filesystem;

bool LoadInputScript(const std::string& path, std::vector<ScriptEvent>* events,
                     std::string* error) {
  std::error_code ec;
  // The size is checked before anything is read, so an oversized file is refused without being
  // loaded. A missing file fails here through ec and gets the same message as an unreadable one.
  const auto size = fs::file_size(path, ec);
  if (ec) {
    *error = "cannot read the script " + path;
    return false;
  }
  if (size > kMaxScriptBytes) {
    *error = "the script " + path + " is too large";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read the script " + path;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (!ParseInputScript(text.str(), events, error)) {
    *error = path + ", " + *error;
    return false;
  }
  return true;
}

// Only the first seed line counts. With none, *seed is left as it was and the caller keeps its
// own.
bool ScriptSeed(const std::vector<ScriptEvent>& events, std::uint32_t* seed) {
  for (const ScriptEvent& e : events) {
    if (e.kind == ScriptEvent::Seed) {
      *seed = e.seed;
      return true;
    }
  }
  return false;
}

void QueueScriptForHeadlessRun(const std::vector<ScriptEvent>& events,
                               const std::string& shotDirectory,
                               const std::vector<std::string>& secrets) {
  using plat::InputEvent;
  using Type = plat::InputEvent::Type;
  // Secret lines are counted as they come, so the n-th secret line takes secrets[n-1] even when an
  // earlier one had no usable text.
  std::size_t nextSecret = 0;
  for (const ScriptEvent& e : events) {
    const plat::Point at{e.x, e.y};
    switch (e.kind) {
      case ScriptEvent::Key:
        plat::null::PushInput(InputEvent::Key(e.key, e.modifiers));
        break;
      case ScriptEvent::Click:
      case ScriptEvent::RightClick: {
        const auto button =
            e.kind == ScriptEvent::Click ? plat::MouseButton::Left : plat::MouseButton::Right;
        plat::null::PushInput(InputEvent::Mouse(Type::MouseDown, button, at));
        plat::null::PushInput(InputEvent::Mouse(Type::MouseUp, button, at));
        break;
      }
      case ScriptEvent::Move:
        plat::null::PushInput(InputEvent::Mouse(Type::MouseMove, plat::MouseButton::Left, at));
        break;
      case ScriptEvent::Drag: {
        const plat::Point to{e.x2, e.y2};
        plat::null::PushInput(InputEvent::Mouse(Type::MouseDown, plat::MouseButton::Left, at));
        plat::null::PushInput(InputEvent::Mouse(Type::MouseMove, plat::MouseButton::Left, to));
        plat::null::PushInput(InputEvent::Mouse(Type::MouseUp, plat::MouseButton::Left, to));
        break;
      }
      case ScriptEvent::Wait:
        plat::null::PushWait(e.ms);
        break;
      case ScriptEvent::Shot: {
        fs::path file(e.file);
        if (file.is_relative()) file = fs::path(shotDirectory) / file;
        const std::string path = file.string();
        // The path is built now and captured by value, because the call runs later: only when the
        // queue reaches it, and the screen then shows what the earlier input did.
        plat::null::PushCall([path] { plat::System::Get().SaveScreenshot(path); });
        break;
      }
      case ScriptEvent::Frames: {
        fs::path file(e.file);
        if (file.is_relative()) file = fs::path(shotDirectory) / file;
        const std::string prefix = file.string();
        const int count = e.count;
        // The outer call arms a pause hook only when the queue reaches this event. The hook saves
        // one numbered frame per pause and then removes itself; for example, prefix shots/walk
        // with count 3 writes shots/walk-001.png, -002.png and -003.png. The counter is shared, so
        // every copy of the hook sees the same tally.
        plat::null::PushCall([prefix, count] {
          auto taken = std::make_shared<int>(0);
          plat::null::OnPause([prefix, count, taken] {
            char name[24];
            std::snprintf(name, sizeof name, "-%03d.png", ++*taken);
            plat::System::Get().SaveScreenshot(prefix + name);
            if (*taken >= count) plat::null::OnPause(nullptr);
          });
        });
        break;
      }
      case ScriptEvent::Quit:
        plat::null::PushInput(InputEvent::Of(Type::Quit));
        break;
      case ScriptEvent::Secret: {
        std::vector<int> keys;
        if (nextSecret < secrets.size() && SecretKeys(secrets[nextSecret], &keys))
          for (int key : keys) plat::null::PushInput(InputEvent::Key(key));
        // Advanced even when the text is missing or SecretKeys refuses it; nothing is typed for
        // such a line.
        ++nextSecret;
        break;
      }
      case ScriptEvent::Seed:
        break;
    }
  }
}

namespace {

// One line from a stream, without its line end; false at the end of input.
bool ReadLine(std::FILE* in, std::string* line) {
  line->clear();
  int c = 0;
  bool any = false;
  while ((c = std::fgetc(in)) != EOF) {
    any = true;
    if (c == '\n') break;
    // Keep reading a long line to its end, but hold no more than a field
    // could take and a little over, so the check below can refuse it.
    if (line->size() <= kMaxSecretLength) line->push_back(static_cast<char>(c));
  }
  // Dropping the carriage return of a CRLF line end keeps such input from failing the
  // letters-and-digits check. An empty line still sets any, so a blank line counts as read, not as
  // end of input.
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return any;
}

}  // namespace

bool ReadSecrets(int count, const std::string& scriptPath, std::FILE* in,
                 std::vector<std::string>* secrets, std::string* error) {
  secrets->clear();
  // A script without secret lines reads nothing from in.
  if (count <= 0) return true;
  const int fd = fileno(in);
  const bool terminal = fd >= 0 && isatty(fd) != 0;
  termios saved{};
  // Echo is turned off only when the current settings could be read, since only then can the same
  // settings be put back at the end. TCSAFLUSH also drops type-ahead, so keys pressed before the
  // prompt do not land in the first secret.
  const bool echoOff = terminal && tcgetattr(fd, &saved) == 0;
  if (echoOff) {
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(fd, TCSAFLUSH, &quiet);
  }
  bool ok = true;
  for (int i = 0; i < count && ok; ++i) {
    if (terminal) {
      std::fprintf(stderr, "kviwin: %s holds a password field (%d of %d); type it (not shown): ",
                   scriptPath.c_str(), i + 1, count);
      std::fflush(stderr);
    }
    std::string text;
    std::vector<int> keys;
    // Short input fails at the first field it lacks; for example, two lines for a count of three
    // fail at the third, and the loop ends because ok is false.
    if (!ReadLine(in, &text)) {
      *error = scriptPath + " holds " + std::to_string(count) +
               " password field(s), which no log keeps: give them on standard input, one per "
               "line, in the order the game asks for them";
      ok = false;
    } else if (!SecretKeys(text, &keys)) {
      *error = "password field " + std::to_string(i + 1) + " of " + scriptPath +
               ": a password has at most " + std::to_string(kMaxSecretLength) +
               " letters and digits";
      ok = false;
    } else {
      secrets->push_back(text);
    }
    // The copy in secrets is kept; the local buffer is wiped before it is freed.
    std::fill(text.begin(), text.end(), '\0');
    if (terminal) std::fputc('\n', stderr);
  }
  if (echoOff) tcsetattr(fd, TCSAFLUSH, &saved);
  // All or nothing: a failure at field 2 also drops field 1, so callers never see a partial list.
  if (!ok) secrets->clear();
  return ok;
}

std::string DefaultStateDir() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // An XDG directory given as a relative path is ignored in favour of HOME. With neither, the
  // system temporary directory is the last choice.
  if (state != nullptr && state[0] == '/') return (fs::path(state) / "korvath-deluxe").string();
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0')
    return (fs::path(home) / ".local" / "state" / "korvath-deluxe").string();
  return (fs::temp_directory_path() / "korvath-deluxe").string();
}

std::string DefaultCacheDir() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache != nullptr && cache[0] == '/') return (fs::path(cache) / "korvath-deluxe").string();
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0')
    return (fs::path(home) / ".cache" / "korvath-deluxe").string();
  return (fs::temp_directory_path() / "korvath-deluxe").string();
}

bool PrepareLogDirectory(const std::string& dir, std::size_t keep) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The directory is ours alone: what a player types is nobody else's.
  if (::chmod(dir.c_str(), S_IRWXU) != 0) return false;
  std::vector<fs::path> logs;
  // Only regular files named input-*.log are counted, and links are not. Other files, and whatever
  // a link points to, are left alone.
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("input-", 0) == 0 && e.path().extension() == ".log" && e.is_regular_file(ec) &&
        !e.is_symlink(ec))
      logs.push_back(e.path());
  }
  // The names carry the date and time, so the newest sort last.
  std::sort(logs.begin(), logs.end());
  // For example, 13 logs with keep 10 removes the first 3 by name, while keep 0 removes every log.
  // Removal errors are ignored and the result stays true.
  const std::size_t drop = logs.size() > keep ? logs.size() - keep : 0;
  for (std::size_t i = 0; i < logs.size(); ++i) {
    if (i < drop) {
      fs::remove(logs[i], ec);
    } else {
      ::chmod(logs[i].c_str(), S_IRUSR | S_IWUSR);
    }
  }
  return true;
}

// --- the input log ------------------------------------------------------------------

CInputLog::~CInputLog() {
  if (file_ != nullptr) std::fclose(file_);
}

bool CInputLog::Open(const std::string& path, const std::string& version, std::uint32_t seed,
                     const std::string& options) {
  // A new file of the user's alone; never through a link, never over
  // another file.
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  // fdopen can fail after open has succeeded. The descriptor is then closed so it does not leak,
  // and file_ stays null.
  file_ = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
  if (fd >= 0 && file_ == nullptr) ::close(fd);
  path_ = path;
  // The header is written even when no file opened. Write keeps every line in lines_, so Lines()
  // holds the seed line either way, and the result only tells whether it reached disk.
  Write("# kviwin " + version + " input log: play it again with --replay");
  if (!options.empty()) Write("# options: " + options);
  Write("seed " + std::to_string(seed));
  return file_ != nullptr;
}

void CInputLog::Write(const std::string& line) {
  lines_.push_back(line);
  if (file_ == nullptr) return;
  std::fputs(line.c_str(), file_);
  std::fputc('\n', file_);
  // A crash report is worth most when the log holds the last input.
  std::fflush(file_);
}

void CInputLog::Record(const plat::InputEvent& event) {
  using Type = plat::InputEvent::Type;
  // A pointer held down may wander outside the window; the log keeps the
  // point where it would have touched the edge.
  plat::InputEvent e = event;
  // A release at (700, -5), for example, is logged at (kScriptWidth - 1, 0).
  e.pos.x = std::clamp(e.pos.x, 0, kScriptWidth - 1);
  e.pos.y = std::clamp(e.pos.y, 0, kScriptHeight - 1);
  ScriptEvent s;
  switch (e.type) {
    case Type::KeyDown:
      if (plat::KeyName(e.key)[0] == '\0') return;  // nothing a script could type
      if (maskedKey_) {
        // What goes into a password field stays out of the log; where the
        // field is confirmed, a "secret" line stands for all of it.
        const MaskedKey m = maskedKey_(e.key);
        if (m == MaskedKey::Into) return;
        // For Ends, the secret line goes first and the confirming key itself is then logged as
        // usual, so a replay types the secret and then presses that key.
        if (m == MaskedKey::Ends) {
          ScriptEvent secret;
          secret.kind = ScriptEvent::Secret;
          Write(FormatScriptEvent(secret));
        }
      }
      s.kind = ScriptEvent::Key;
      s.key = e.key;
      s.modifiers = e.mods;
      Write(FormatScriptEvent(s));
      return;
    case Type::MouseDown:
      if (e.button == plat::MouseButton::Right) {
        s.kind = ScriptEvent::RightClick;
        s.x = e.pos.x;
        s.y = e.pos.y;
        Write(FormatScriptEvent(s));
      } else if (e.button == plat::MouseButton::Left) {
        // A left press writes nothing yet; the line waits for the release, which decides between
        // click and drag.
        pressed_ = true;
        moved_ = false;
        pressAt_ = e.pos;
      }
      return;
    case Type::MouseMove:
      if (pressed_) {
        moved_ = true;
        lastMove_ = e.pos;
        return;
      }
      s.kind = ScriptEvent::Move;
      s.x = e.pos.x;
      s.y = e.pos.y;
      Write(FormatScriptEvent(s));
      return;
    case Type::MouseUp:
      // A right release is dropped because its press was already logged as rclick. So is a left
      // release with no press seen since the last one.
      if (e.button != plat::MouseButton::Left || !pressed_) return;
      pressed_ = false;
      s.x = pressAt_.x;
      s.y = pressAt_.y;
      // A click needs both no move in between and a release at the press point. A release
      // elsewhere with no move events still becomes a drag: press (100,100) and release (120,90)
      // give drag 100 100 120 90.
      if (!moved_ && e.pos == pressAt_) {
        s.kind = ScriptEvent::Click;
      } else {
        // What happened between press and release is told by where it ended.
        s.kind = ScriptEvent::Drag;
        s.x2 = e.pos.x;
        s.y2 = e.pos.y;
      }
      Write(FormatScriptEvent(s));
      return;
    case Type::Quit:
      Write("quit");
      return;
    default:
      return;
  }
}

// --- the transcript ---------------------------------------------------------------------

CTranscript::~CTranscript() {
  if (file_ != nullptr) std::fclose(file_);
}

bool CTranscript::Open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

void CTranscript::Line(const std::string& text) {
  // With no transcript open, each line is dropped, so callers need not check whether one was asked
  // for.
  if (file_ == nullptr) return;
  std::fputs(text.c_str(), file_);
  std::fputc('\n', file_);
  // A run that dies (or a program that watches the run) finds every line
  // shown so far.
  std::fflush(file_);
}
