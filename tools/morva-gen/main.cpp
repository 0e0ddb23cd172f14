// morva-gen OUTDIR [CONTACTDIR]: writes the generated content (sounds, music, pictures,
// sprite sheets, panel art, start screen, menu backgrounds) as plain files in the data
// folder's layout under OUTDIR; with CONTACTDIR also contact sheets of every image there.
#include <cstdio>
#include <exception>

#include "tools/morva-gen/Assets.h"
#include "tools/morva-gen/Generator.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: morva-gen OUTDIR [CONTACTDIR]\n");
    return 2;
  }
  try {
    const std::string out = argv[1];
    std::vector<std::function<void()>> jobs = gen::PictureJobs(out);
    jobs.insert(jobs.begin(), {[out] { gen::GenerateSounds(out); },
                               [out] { gen::GenerateMusic(out); },
                               [out] { gen::GenerateSprites(out); },
                               [out] { gen::GeneratePanel(out); },
                               [out] { gen::GenerateScreens(out); },
                               [out] { gen::GenerateTargetLabels(out, gen::kTargetPercents); }});
    gen::RunParallel(jobs);
    if (argc == 3) gen::WriteContactSheets(argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "morva-gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
