/*
 * Turns a whole CRegion into a fixed-size binary image and back, and saves, lists, restores and
 * deletes those images as files in a directory. One walk template visits every field in file
 * order. It runs either with a Writer, which appends 32-bit little-endian integers and zero-padded
 * text fields, or with a Reader, which consumes them and marks itself failed on a short image or a
 * refused value. Decoding walks twice: first into a scratch region that must use up the image
 * exactly and pass the range checks, and only then into the real region. Restoring then resets the
 * state that belongs to the running session.
 */
#include "core/saved_mission.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>

#include "core/region.h"
#include "platform/atomic_file.h"

namespace {

// A saved mission is part of the player's career and nobody else's business.
constexpr unsigned kSavedMissionFileMode = 0600;

// Writes or reads the fields in file order. One template walks the layout
// for both directions, so the two can never disagree.
class Writer {
 public:
  explicit Writer(std::vector<std::uint8_t>* out) : out_(out) {}
  static constexpr bool kReading = false;
  void Refuse() {}
  // Stores the value's two's-complement bits low byte first, so -1 becomes FF FF FF FF and 258
  // becomes 02 01 00 00. Every integer field takes exactly 4 bytes.
  void Int(const std::int32_t& v) {
    auto u = static_cast<std::uint32_t>(v);
    const std::uint8_t le[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                                static_cast<std::uint8_t>(u >> 16),
                                static_cast<std::uint8_t>(u >> 24)};
    out_->insert(out_->end(), le, le + 4);
  }
  // Always emits exactly `field` bytes. At most field-1 characters are kept and the rest is
  // zero-filled, so at least one NUL ends the text: a 40-character name in a 32-byte field keeps
  // 31 characters and 1 zero.
  void Text(const std::string& s, std::size_t field) {
    std::size_t n = std::min(s.size(), field - 1);
    out_->insert(out_->end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    out_->insert(out_->end(), field - n, std::uint8_t{0});
  }

 private:
  std::vector<std::uint8_t>* out_;
};

class Reader {
 public:
  explicit Reader(const std::vector<std::uint8_t>& in) : in_(in) {}
  static constexpr bool kReading = true;
  // A value that no saved mission can hold.
  void Refuse() { ok_ = false; }
  // A read past the end sets the value to 0 and fails the reader without moving the position.
  // Later reads keep failing, so the walk can run to its end without any checks of its own.
  void Int(std::int32_t& v) {
    if (pos_ + 4 > in_.size()) {
      ok_ = false;
      v = 0;
      return;
    }
    const std::uint8_t* p = in_.data() + pos_;
    const std::uint32_t u =
        static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
        static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    pos_ += 4;
    v = static_cast<std::int32_t>(u);
  }
  // Consumes the whole field and keeps only the characters before the first NUL, looking at no
  // more than field-1 bytes. The text therefore never runs into the next field, even when the
  // image has no terminator.
  void Text(std::string& s, std::size_t field) {
    if (pos_ + field > in_.size()) {
      ok_ = false;
      s.clear();
      return;
    }
    const char* p = reinterpret_cast<const char*>(in_.data() + pos_);
    s.assign(p, strnlen(p, field - 1));
    pos_ += field;
  }
  // Success needs both no failed read or refusal and an exact match between the bytes consumed and
  // the image size. An image longer than the layout fails as well.
  bool Ok() const { return ok_ && pos_ == in_.size(); }

 private:
  const std::vector<std::uint8_t>& in_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// The fields shared by the mission's ship, contacts, starbases, vessels and planets, always read
// or written first in each record.
template <typename IO, typename Obj>
void Base(IO& io, Obj& o) {
  io.Int(o.tag);
  io.Int(o.power);
  io.Int(o.maxPower);
  io.Int(o.row);
  io.Int(o.col);
  io.Int(o.active);
  io.Int(o.spare);
}

// A contact's link to a vessel is saved as that vessel's slot in region.vessels, or -1 for none.
// The pointer is rebuilt from the slot when reading.
template <typename IO, typename Contact, typename Region>
void ContactRecord(IO& io, Contact& c, Region& region) {
  Base(io, c);
  io.Int(c.mark);
  io.Int(c.visible);
  io.Int(c.createdAt);
  // Stays -1 when writing a contact with no vessel.
  std::int32_t slot = -1;
  if constexpr (!IO::kReading) {
    if (c.vessel != nullptr) slot = static_cast<std::int32_t>(c.vessel - region.vessels.data());
  }
  io.Int(slot);
  if constexpr (IO::kReading) {
    // A slot outside -1 to kMaxVessels-1 refuses the whole image. The pointer is still only set
    // for an in-range slot, so the region never holds a link outside the array.
    if (slot < -1 || slot >= CRegion::kMaxVessels) io.Refuse();
    c.vessel = (slot >= 0 && slot < CRegion::kMaxVessels)
                   ? &region.vessels[static_cast<std::size_t>(slot)]
                   : nullptr;
  }
}

// The single definition of the file layout: the order of these calls is the order of bytes in the
// file. Adding, removing or moving a field changes the image size, which must still equal
// kSavedMissionBytes.
template <typename IO, typename Region>
void Walk(IO& io, Region& r) {
  CMission& m = r.mission;
  io.Int(r.level);
  io.Int(r.playerIndex);
  io.Int(r.now);
  io.Int(r.deadline);
  for (auto& v : r.sectors) io.Int(v);
  for (auto& v : r.reservedInts) io.Int(v);
  for (auto& v : r.quadrantCodes) io.Int(v);
  for (auto& v : r.regionSectors) io.Int(v);
  for (auto& v : r.krellanChart) io.Int(v);
  // A 32-byte text field: at most 31 characters survive a save.
  io.Text(r.regionName, 32);
  io.Int(r.missionSerial);
  io.Int(r.playerIndex);
  io.Int(r.state);
  io.Int(r.selectionMode);
  io.Int(r.commandPage);
  // The ship and the mission.
  Base(io, m);
  io.Text(m.shipName, 32);
  io.Int(m.over);
  io.Int(m.endCode);
  io.Int(m.sacrificeJustified);
  io.Int(m.heading);
  for (auto& v : m.shields) io.Int(v);
  io.Int(m.shieldsWarningShown);
  io.Int(m.powerWarningShown);
  io.Int(m.hitsThisAttack);
  io.Int(m.autoAlert);
  io.Int(m.srsProbeLaunched);
  io.Int(m.battery);
  io.Int(m.onBattery);
  io.Int(m.torpedoes);
  io.Int(m.crew);
  io.Int(m.marines);
  io.Int(m.prisoners);
  io.Int(m.shuttles);
  io.Int(m.enemiesKilled);
  io.Int(m.killQuota);
  ContactRecord(io, m.towed, r);
  io.Int(m.timeWarningShown);
  io.Int(m.timeCriticalShown);
  io.Int(m.dockedStarbaseWarningShown);
  io.Int(m.reserved);
  io.Int(m.lastEnemyHit);
  io.Int(m.stats.zaldronsEliminated);
  io.Int(m.stats.starbasesRescued);
  io.Int(m.stats.starbaseRescueFailures);
  io.Int(m.stats.vesselsDelivered);
  io.Int(m.stats.prisonersDelivered);
  io.Int(m.stats.krellanBasesDestroyed);
  io.Int(m.stats.coloniesRescued);
  io.Int(m.stats.colonyRescueFailures);
  io.Int(m.dockRow);
  io.Int(m.dockCol);
  io.Int(m.dockingQuestionPending);
  io.Int(m.probes);
  for (auto& v : m.damage) io.Int(v);
  for (auto& v : m.chart) io.Int(v);
  for (auto& v : m.chartTime) io.Int(v);
  io.Int(m.commandState);
  for (auto& v : m.eventFlags) io.Int(v);
  io.Int(m.intruderAboard);
  io.Int(m.intruderIsAgent);
  io.Int(m.intruderSpecies);
  io.Int(m.intruderDeck);
  io.Int(m.intruderLastSeenDeck);
  io.Int(m.searchInProgress);
  io.Int(m.searchMaxDeck);
  io.Int(m.securityQuestionPending);
  io.Int(m.lastStardateCheck);
  io.Int(m.manualTorpedoes);
  io.Int(m.fleetWithdrawing);
  io.Int(m.fleetFledReported);
  // The records.
  io.Int(r.starbaseCount);
  for (auto& b : r.starbases) {
    Base(io, b);
    io.Int(b.crewReplacements);
    io.Int(b.number);
    io.Int(b.underAttack);
    for (auto& a : b.attackers) io.Int(a);
    io.Int(b.attackerCount);
    io.Int(b.attackersAtStart);
    io.Int(b.siegeValue);
    io.Int(b.damageThisAttack);
  }
  io.Int(r.initialisedVessels);
  for (auto& c : r.contacts) ContactRecord(io, c, r);
  io.Int(r.vesselCount);
  for (auto& v : r.vessels) {
    Base(io, v);
    io.Int(v.vesselClass);
    io.Int(v.torpedoes);
    io.Int(v.classValue);
    io.Int(v.index);
    io.Int(v.orders);
    io.Int(v.targetRow);
    io.Int(v.targetCol);
    io.Int(v.escortOf);
    io.Int(v.timeMark);
  }
  io.Int(r.planetCount);
  for (auto& p : r.planets) {
    Base(io, p);
    io.Int(p.type);
    io.Int(p.owner);
    io.Int(p.colony);
    io.Int(p.damageThisAttack);
    io.Int(p.planetSpare);
    io.Int(p.population);
    io.Int(p.populationAtStart);
    io.Int(p.index);
  }
}

// Inclusive at both ends.
bool Between(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Values the game uses as indices or counts. A genuine saved mission always
// passes; anything else is not a saved mission of ours.
bool Plausible(const CRegion& r) {
  // The counts are checked before the loops below use them as bounds into the fixed arrays.
  if (!Between(r.starbaseCount, 0, CRegion::kMaxStarbases)) return false;
  if (!Between(r.vesselCount, 0, CRegion::kMaxVessels)) return false;
  if (!Between(r.initialisedVessels, 0, CRegion::kMaxVessels)) return false;
  if (!Between(r.planetCount, 0, CRegion::kMaxPlanets)) return false;
  if (!Between(r.level, 1, 10) || !Between(r.commandPage, 1, 3)) return false;
  const CMission& m = r.mission;
  if (!Between(m.row, 0, 99) || !Between(m.col, 0, 99)) return false;
  if (!Between(m.heading, 0, 3599) || !Between(m.endCode, Running, SelfDestructed)) return false;
  if (m.towed.active && (!Between(m.towed.row, 0, 99) || !Between(m.towed.col, 0, 99)))
    return false;
  for (int v : r.sectors)
    if (!Between(v, Empty, Planet)) return false;
  for (int v : r.regionSectors)
    if (!Between(v, Empty, Planet)) return false;
  for (int i = 0; i < r.starbaseCount; ++i) {
    const CStarbase& b = r.starbases[static_cast<std::size_t>(i)];
    if (!Between(b.row, 1, 10) || !Between(b.col, 1, 10)) return false;
    if (!Between(b.attackerCount, 0, CStarbase::kMaxAttackers)) return false;
  }
  for (const CContact& c : r.contacts) {
    if (c.active && (!Between(c.row, 1, 10) || !Between(c.col, 1, 10))) return false;
    // A link goes to a vessel slot in use.
    if (c.vessel != nullptr && c.vessel - r.vessels.data() >= r.vesselCount) return false;
  }
  // Only the upper bound needs checking, because the reader only sets pointers to slots from 0 up.
  if (m.towed.vessel != nullptr && m.towed.vessel - r.vessels.data() >= r.vesselCount) return false;
  for (int i = 0; i < r.vesselCount; ++i) {
    const CKrellanVessel& v = r.vessels[static_cast<std::size_t>(i)];
    if (!Between(v.vesselClass, -1, SupplyShip)) return false;
    // A class below 0 skips the position check.
    if (v.vesselClass >= 0 && (!Between(v.row, 1, 10) || !Between(v.col, 1, 10))) return false;
    if (!Between(v.escortOf, 0, CRegion::kMaxVessels - 1)) return false;
  }
  for (int i = 0; i < r.planetCount; ++i) {
    const CPlanet& p = r.planets[static_cast<std::size_t>(i)];
    if (!Between(p.row, 1, 10) || !Between(p.col, 1, 10)) return false;
    if (!Between(p.type, EarthLike, Gaseous) || !Between(p.owner, Unallied, KrellanOwner))
      return false;
  }
  return true;
}

}  // namespace

// Only ASCII letters and digits pass, which keeps path separators and dots out of the file name
// built from it.
bool IsValidSaveName(const std::string& name) {
  if (name.empty() || name.size() > 16) return false;
  return std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

// Reserving the image size up front means the walk's appends never reallocate.
std::vector<std::uint8_t> EncodeSavedMission(const CRegion& region) {
  std::vector<std::uint8_t> out;
  out.reserve(kSavedMissionBytes);
  // Writer::Int and Writer::Text take const references, so the const_cast below never leads to a
  // write into the region.
  Writer w(&out);
  // The walk takes the region by reference for both directions; writing
  // reads it only.
  Walk(w, const_cast<CRegion&>(region));
  return out;
}

bool DecodeSavedMission(const std::vector<std::uint8_t>& bytes, CRegion& region) {
  // Any other length is refused before anything is read.
  if (bytes.size() != kSavedMissionBytes) return false;
  {
    // Read into scratch first: the region changes only when all is well.
    auto scratch = std::make_unique<CRegion>();
    Reader check(bytes);
    Walk(check, *scratch);
    if (!check.Ok() || !Plausible(*scratch)) return false;
  }
  // The second walk reads the same bytes that have just been checked, so it cannot fail where the
  // scratch walk passed.
  Reader reader(bytes);
  // Resets the towed contact first, so any of its fields the walk does not cover start from
  // defaults rather than from the previous mission.
  region.mission.towed = CContact{};
  Walk(reader, region);
  return reader.Ok();
}

namespace fs = std::filesystem;

bool CRegion::SaveMission(const std::string& dir, const std::string& name) {
  if (!IsValidSaveName(name)) return false;
  char file[64];
  // The name is at most 16 characters, which leaves room in the 64-byte buffer for the dot and the
  // player index. For example, "ALPHA" with player 2 gives "ALPHA.2".
  std::snprintf(file, sizeof file, "%s.%d", name.c_str(), playerIndex);
  std::vector<std::uint8_t> bytes = EncodeSavedMission(*this);
  // A save over an older one of the same name must never lose both.
  if (!plat::ReplaceFileAtomically((fs::path(dir) / file).string(),
                                   std::span<const std::uint8_t>(bytes), nullptr,
                                   plat::ReplaceOptions{.newFileMode = kSavedMissionFileMode})) {
    return false;
  }
  // saveName changes only after the file has been replaced.
  saveName = name;
  return true;
}

// Fills savedGames with the saves of player `index`, in name order, and returns how many were
// listed.
int CRegion::ListSavedMissions(const std::string& dir, int index) {
  // Earlier entries are cleared, so slots beyond the returned count are empty.
  for (SavedGameEntry& e : savedGames) e = SavedGameEntry{};
  std::vector<std::string> names;
  std::string suffix = "." + std::to_string(index);
  std::error_code ec;
  // If the directory cannot be opened, ec is set and the loop sees no entries, so the result is 0.
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::string n = entry.path().filename().string();
    // The name must be longer than the suffix, so a file named just ".2" is skipped.
    if (n.size() <= suffix.size() ||
        n.compare(n.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    std::error_code ec2;
    // Only files of a saved mission's exact size are listed.
    if (!entry.is_regular_file(ec2) || entry.file_size(ec2) != kSavedMissionBytes) continue;
    names.push_back(n);
  }
  // The sort picks which files survive the kMaxSavedGames cut, as well as their order.
  std::sort(names.begin(), names.end());
  int count = 0;
  for (const std::string& n : names) {
    if (count == kMaxSavedGames) break;
    std::ifstream in(fs::path(dir) / n, std::ios::binary);
    unsigned char head[4];
    // A file that cannot give 4 bytes is skipped without using up a slot.
    if (!in.read(reinterpret_cast<char*>(head), 4)) continue;
    SavedGameEntry& e = savedGames[static_cast<std::size_t>(count++)];
    e.fileName = n.substr(0, 79);
    // The first field of the walk is the level, so the first 4 bytes, read little-endian, give it
    // without decoding the whole file.
    e.level = static_cast<std::int32_t>(head[0] | (head[1] << 8) | (head[2] << 16) |
                                        (static_cast<std::uint32_t>(head[3]) << 24));
  }
  return count;
}

// Returns 1 on success and 0 when the file cannot be opened or is refused. A refused file leaves
// the region untouched.
int CRegion::RestoreMission(const std::string& dir, const std::string& fileName) {
  std::ifstream in(fs::path(dir) / fileName, std::ios::binary);
  if (!in) return 0;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (!DecodeSavedMission(bytes, *this)) return 0;
  saveName = fileName;
  CMission& m = mission;
  // The options of the running session replace those stored in the file.
  m.options = options;
  // Warnings, pending commands and the interface start again from their initial state, whatever
  // the file held.
  m.timeWarningShown = m.timeCriticalShown = m.dockedStarbaseWarningShown = 0;
  m.reserved = 0;
  m.commandState = CommandState::None;
  m.entryStep = EntryStep::None;
  state = InProgress;
  selectionMode = SelectionMode::None;
  commandPage = 1;
  indicatorState = 1;
  indicatorFrame = 0;
  return 1;
}

// Removes the file named by saveName. It returns false when there is no name, and false without
// throwing when the removal fails.
bool CRegion::DeleteFinishedSave(const std::string& dir) {
  if (saveName.empty()) return false;
  std::error_code ec;
  return fs::remove(fs::path(dir) / saveName, ec);
}
