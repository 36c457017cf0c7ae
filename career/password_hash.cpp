#include "career/password_hash.h"

#include <crypt.h>
#include <string.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace {

constexpr char kScheme[] = "$y$";
constexpr std::size_t kSchemeChars = sizeof kScheme - 1;
// The library's own ceiling for a pass phrase.
constexpr std::size_t kMaxPhraseChars = 512;
// yescrypt's cost numbers; 0 asks for the library's default.
constexpr unsigned long kHighestAcceptedCost = 5;

bool UsablePhrase(std::string_view typed) {
  return typed.size() <= kMaxPhraseChars && typed.find('\0') == std::string_view::npos;
}

// The parameter field of a setting: the text between "$y$" and the next '$'.
std::string_view CostField(std::string_view setting) {
  if (setting.substr(0, kSchemeChars) != kScheme) return {};
  std::size_t end = setting.find('$', kSchemeChars);
  if (end == std::string_view::npos) return {};
  return setting.substr(kSchemeChars, end - kSchemeChars);
}

// The cost fields we are willing to compute: the library's default cost (the
// one every hash of ours is made with) and the cheaper costs 1 to 5 (5 being
// that default when this was written), each asked of the library itself so
// that the way it writes a cost stays its own business.
const std::vector<std::string>& AcceptedCostFields() {
  static const std::vector<std::string> fields = [] {
    std::vector<std::string> found;
    for (unsigned long cost = 0; cost <= kHighestAcceptedCost; ++cost) {
      char setting[CRYPT_GENSALT_OUTPUT_SIZE];
      if (crypt_gensalt_rn(kScheme, cost, nullptr, 0, setting, sizeof setting) == nullptr) continue;
      std::string_view field = CostField(setting);
      if (!field.empty()) found.emplace_back(field);
    }
    return found;
  }();
  return fields;
}

// The library's work area, wiped when we are done with it: it holds the
// typed text and the intermediate state of the hash.
struct CryptArea {
  CryptArea() : data(std::make_unique<crypt_data>()) {}
  ~CryptArea() { explicit_bzero(data.get(), sizeof(crypt_data)); }
  CryptArea(const CryptArea&) = delete;
  CryptArea& operator=(const CryptArea&) = delete;
  std::unique_ptr<crypt_data> data;
};

// crypt_rn answers a failure with nullptr or with a text starting '*'.
const char* Crypt(const std::string& phrase, const std::string& setting, CryptArea& area) {
  const char* out = crypt_rn(phrase.c_str(), setting.c_str(), area.data.get(),
                             static_cast<int>(sizeof(crypt_data)));
  if (out == nullptr || out[0] != '$') return nullptr;
  return out;
}

}  // namespace

bool HashPassword(std::string_view typed, std::string& hash) {
  if (!UsablePhrase(typed)) return false;
  char setting[CRYPT_GENSALT_OUTPUT_SIZE];
  if (crypt_gensalt_rn(kScheme, 0, nullptr, 0, setting, sizeof setting) == nullptr) return false;
  if (setting[0] != '$') return false;
  CryptArea area;
  std::string phrase(typed);
  const char* out = Crypt(phrase, setting, area);
  bool ok = out != nullptr;
  if (ok) hash = out;
  explicit_bzero(phrase.data(), phrase.size());
  return ok;
}

bool VerifyPassword(std::string_view typed, std::string_view stored) {
  if (!UsablePhrase(typed) || stored.find('\0') != std::string_view::npos) return false;
  std::string_view cost = CostField(stored);
  const std::vector<std::string>& accepted = AcceptedCostFields();
  if (cost.empty() || std::find(accepted.begin(), accepted.end(), cost) == accepted.end()) {
    return false;
  }
  CryptArea area;
  std::string phrase(typed);
  const char* out = Crypt(phrase, std::string(stored), area);
  bool match = out != nullptr && SameSecret(out, stored);
  explicit_bzero(phrase.data(), phrase.size());
  return match;
}

bool SameSecret(std::string_view a, std::string_view b) {
  // No early exit at the first difference, so the time taken says nothing
  // about how much of a guess was right.
  if (a.size() != b.size()) return false;
  volatile unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    diff = static_cast<unsigned char>(
        diff | (static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i])));
  }
  return diff == 0;
}
