// morva-gen OUTDIR: writes the generated content (sounds, music) as plain files in the
// data folder's layout under OUTDIR.
#include <cstdio>
#include <exception>

#include "tools/morva-gen/Generator.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: morva-gen OUTDIR\n");
    return 2;
  }
  try {
    const std::filesystem::path out(argv[1]);
    gen::GenerateSounds(out);
    gen::GenerateMusic(out);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "morva-gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
