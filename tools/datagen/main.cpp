// kvdatagen: makes the game's free data set.
//
//   kvdatagen OUTDIR [--contact-sheet FILE.png]
//
// Writes bmp.pkf, wav.pkf, main.pal, monitor.pal, newintro.bmp and blank.bmp
// into OUTDIR. The same sources always give the same bytes.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/datagen/modules.h"

int main(int argc, char** argv) {
  std::string out;
  std::string sheet;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--contact-sheet") == 0 && i + 1 < argc) {
      sheet = argv[++i];
    } else if (argv[i][0] != '-' && out.empty()) {
      out = argv[i];
    } else {
      std::fprintf(stderr, "usage: kvdatagen OUTDIR [--contact-sheet FILE.png]\n");
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: kvdatagen OUTDIR [--contact-sheet FILE.png]\n");
    return 2;
  }
  art::DataSet ds;
  art::BuildDataSet(ds);
  std::string error;
  if (!ds.Write(out, &error)) {
    std::fprintf(stderr, "kvdatagen: %s\n", error.c_str());
    return 1;
  }
  if (!sheet.empty() && !ds.WriteContactSheet(sheet)) {
    std::fprintf(stderr, "kvdatagen: cannot write %s\n", sheet.c_str());
    return 1;
  }
  return 0;
}
