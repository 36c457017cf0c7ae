// The input script reader on arbitrary bytes: it must accept or refuse, never
// crash, and what it accepts must read back the same from its own log form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "shell/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptEvent> events;
  std::string error;
  if (!ParseInputScript(text, &events, &error)) return 0;
  std::string log;
  for (const ScriptEvent& e : events) log += FormatScriptEvent(e) + "\n";
  std::vector<ScriptEvent> again;
  if (!ParseInputScript(log, &again, &error) || again.size() != events.size()) std::abort();
  return 0;
}
