#include "core/text_format.h"

#include <cstdarg>
#include <cstdio>

std::string Format(const char* pattern, ...) {
  char text[256];
  va_list args;
  va_start(args, pattern);
  const int n = std::vsnprintf(text, sizeof text, pattern, args);
  va_end(args);
  if (n < 0) return {};
  if (static_cast<std::size_t>(n) < sizeof text) return text;
  // Longer than any line the game shows; formatted again at full length.
  std::string longer(static_cast<std::size_t>(n) + 1, '\0');
  va_start(args, pattern);
  std::vsnprintf(longer.data(), longer.size(), pattern, args);
  va_end(args);
  longer.resize(static_cast<std::size_t>(n));
  return longer;
}
