// The parts of the content generator: each writes its files under the output folder, plain.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/morva-gen/Canvas.h"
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

// Sizes the game's files and the level files in content/ agree on.
constexpr int kSpriteCell = 32;  // every sprite cell of Opps.K7B, and EmptyPlayer.K7B
constexpr int kOppsRows = 34;    // player 4, field enemies 6 x 4, hunters 2 x 3
constexpr int kBonusCell = 24;   // every cell of Bonus.K7B, and EmptyBonus.K7B
constexpr int kPicture = 540;    // pictures and covers, at the field (30, 30)
constexpr int kFieldLeft = 30, kFieldTop = 30;

// Image parts; Out is the output folder.
void GenerateSprites(const std::string& out);
void GeneratePanel(const std::string& out);
// The percentages the level files name, each gets a label Pics/<pct>.K7B.
void GenerateTargetLabels(const std::string& out, const std::vector<int>& percents);
// Every WinPercent of the level files in content/Pics.
inline const std::vector<int> kTargetPercents = {10, 60, 65, 70, 75, 80, 85};
void GenerateScreens(const std::string& out);
// Every picture of every set, with cover and avatar; plus the placeholder and the default
// avatar. Returns the jobs (one per picture) so they can run in parallel.
std::vector<std::function<void()>> PictureJobs(const std::string& out);
// One picture drawn again (for the start screen).
TCanvas PictureOf(const std::string& set, int number);

}  // namespace gen
