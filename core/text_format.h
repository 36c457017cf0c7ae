// printf-style formatting into a std::string, for the game's many texts
// built from a pattern and a few numbers.
#pragma once

#include <string>

__attribute__((format(printf, 1, 2))) std::string Format(const char* pattern, ...);
