// The intro program.
#include <cstdio>
#include <string>

#include "intro/intro_app.h"

// Exit status 2 marks a command line that could not be parsed. Help and version are answered
// before the intro runs.
int main(int argc, char** argv) {
  IntroOptions options;
  std::string error;
  if (!ParseIntroCommandLine(argc, argv, &options, &error)) {
    std::fprintf(stderr, "kvintro: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(IntroUsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("kvintro (Korvath Deluxe) %s\n", KV_VERSION);
    return 0;
  }
  // With no argv[0], the fixed program name is passed on instead.
  return RunIntro(options, argc > 0 ? argv[0] : "kvintro");
}
