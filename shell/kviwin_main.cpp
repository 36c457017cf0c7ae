// The game program.
#include <cstdio>
#include <string>

#include "shell/command_line.h"
#include "shell/game_app.h"

// A parse failure exits with status 2 and the parser's message; help and version print and exit 0
// before any window exists.
int main(int argc, char** argv) {
  CommandLine cl;
  std::string error;
  if (!ParseCommandLine(argc, argv, &cl, &error)) {
    std::fprintf(stderr, "kviwin: %s\n", error.c_str());
    return 2;
  }
  if (cl.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (cl.version) {
    std::printf("kviwin (Korvath Deluxe) %s\n", KV_VERSION);
    return 0;
  }
  // An empty argv falls back to the program's own name.
  return RunGame(cl, argc > 0 ? argv[0] : "kviwin", KV_VERSION);
}
