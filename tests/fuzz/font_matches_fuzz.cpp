// The record of font matches from arbitrary bytes: it never crashes, and a
// record it accepts is written back as the same text, which it accepts again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/src/font_matches.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  plat::fontmatch::MatchRecord record;
  const bool accepted = record.Parse(text, 21401);
  if (accepted != record.Valid()) std::abort();
  if (!accepted) {
    if (record.Find("Liberation Sans", 700).has_value() || !record.Text().empty()) std::abort();
    return 0;
  }
  const std::string written = record.Text();
  plat::fontmatch::MatchRecord again;
  if (!written.empty() && (!again.Parse(written, 21401) || again.Text() != written)) std::abort();
  return 0;
}
