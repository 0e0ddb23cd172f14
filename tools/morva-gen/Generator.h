// The parts of the content generator: each writes its files under the output folder, plain.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tools/morva-gen/Synth.h"

namespace gen {

struct TNamedSound {
  std::string Name;  // the default name: the file is "Sounds/Default_" + Name + ".K7V"
  TBuffer (*Make)();
};

// The default sounds in the order of the game's sound slots.
const std::vector<TNamedSound>& DefaultSounds();
void GenerateSounds(const std::filesystem::path& out);

struct TNamedMusic {
  std::string Name;  // the file is "Music/" + Name + ".ogg"
  TBuffer (*Make)();
};

const std::vector<TNamedMusic>& MusicTracks();
void GenerateMusic(const std::filesystem::path& out);

}  // namespace gen
