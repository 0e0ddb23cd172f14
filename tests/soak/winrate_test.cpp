// The difficulty curve: the soak bot's pilot plays each level of each picture set from a number
// of seeded tries and the win rate of every level is printed as a table. The quick form (one
// try of the first level of each set) proves that the pilot takes a level to its end; a long
// run also checks the curve: from the second level on, no level of a set's first half wins
// less than half as often as the level before it.
//
//   MORVA_WINRATE_TRIES   tries per level (default 1)
//   MORVA_WINRATE_SETS    sets to play, separated by commas (default Demo,Kosmos,Mandala)
//   MORVA_WINRATE_LEVELS  "all", or level numbers separated by commas (default 1)
//   MORVA_WINRATE_SEED    seed of the first try (default 1)
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "rtl/Random.h"
#include "tests/shell/ShellFixture.h"
#include "tests/soak/SoakPilot.h"

namespace {

std::string EnvText(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v == nullptr || *v == 0 ? fallback : std::string(v);
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');)
    if (!item.empty()) out.push_back(item);
  return out;
}

enum class TEnd { Won, Lost, TimedOut };

struct TLevelRate {
  std::string Set;
  int Level = 0;
  std::string Opponents;  // field enemies and hunters with their speeds
  int Tries = 0, Wins = 0, TimeOuts = 0;
  std::string TimedOutSeeds;
  double Rate() const { return Tries == 0 ? 0 : double(Wins) / Tries; }
};

class WinRate : public ShellFixture {
 protected:
  std::mt19937_64 rng;
  TSoakPilot pilot{rng, backend};

  // Plays the level loaded now from a fresh board to its end.
  TEnd PlayOnce(uint32_t seed) {
    rng.seed(seed);
    rtl::Randomize(seed);
    pilot.Reset();
    TGame::RestartLevel();
    // Twenty game minutes without an end count as a loss.
    for (int frame = 0; frame < 75000; ++frame) {
      const uint8_t st = g.GameState;
      if (st == TGame::gsWon || st == TGame::gsWonShown) return TEnd::Won;
      if (st == TGame::gsGameOver) return TEnd::Lost;
      if (st == TGame::gsPlaying) pilot.Step();
      else pilot.Hold(0, false);
      Application->ProcessMessages();
      Application->HandleMessage();
      backend.Advance(16);
      for (const std::string& e : errors) ADD_FAILURE() << "error shown: " << e;
      errors.clear();
    }
    return TEnd::TimedOut;
  }

  static std::string Opponents() {
    const TGame::TGameVars& v = TGame::Vars;
    std::string text = std::to_string(v.GameStat.EnemyCount) + " enemies";
    for (size_t i = 1; i <= v.GameStat.EnemyCount; ++i) text += (i == 1 ? " " : "/") + std::to_string(v.EnemySpeed[i]);
    text += ", " + std::to_string(v.GameStat.HunterCount) + " hunters";
    for (size_t j = 1; j <= v.GameStat.HunterCount; ++j) text += (j == 1 ? " " : "/") + std::to_string(v.HunterSpeed[j]);
    text += ", cut " + std::to_string(v.GameStat.CutSpeed) + ", goal " + std::to_string(v.GameStat.WinPercent);
    return text;
  }
};

TEST_F(WinRate, ThePilotPlaysEachLevelToItsEnd) {
  const int tries = std::atoi(EnvText("MORVA_WINRATE_TRIES", "1").c_str());
  const uint32_t seed = uint32_t(std::strtoul(EnvText("MORVA_WINRATE_SEED", "1").c_str(), nullptr, 10));
  const std::string levels = EnvText("MORVA_WINRATE_LEVELS", "1");
  std::vector<TLevelRate> table;
  for (const std::string& set : Split(EnvText("MORVA_WINRATE_SETS", "Demo,Kosmos,Mandala"))) {
    PutGameCfg("Pilot", set);
    Create();
    form->Show();
    if (g.MenuVisible) form->ToggleMenu(false);
    ASSERT_EQ(TGame::PicSet.SetName, set);
    std::vector<int> numbers;
    if (levels == "all")
      for (int n = 1; n <= TGame::PicSet.PictureCount; ++n) numbers.push_back(n);
    else
      for (const std::string& n : Split(levels))
        if (std::atoi(n.c_str()) <= TGame::PicSet.PictureCount) numbers.push_back(std::atoi(n.c_str()));
    for (int n : numbers) {
      TGame::PicSet.Selected = uint8_t(n);
      TGame::StartPicture();
      TLevelRate rate{set, n, Opponents(), 0, 0, 0, ""};
      for (int t = 0; t < tries; ++t) {
        const TEnd end = PlayOnce(seed + uint32_t(t));
        ++rate.Tries;
        if (end == TEnd::Won) ++rate.Wins;
        if (end == TEnd::TimedOut) {
          ++rate.TimeOuts;
          rate.TimedOutSeeds += " " + std::to_string(seed + uint32_t(t));
        }
      }
      std::printf("winrate: %-8s %2d  %3d%%  (%d of %d, %d timed out)  %s\n", set.c_str(), n,
                  int(rate.Rate() * 100 + 0.5), rate.Wins, rate.Tries, rate.TimeOuts, rate.Opponents.c_str());
      std::fflush(stdout);
      EXPECT_EQ(rate.TimeOuts, 0) << set << " " << n << ": the pilot found no end from seeds" << rate.TimedOutSeeds;
      table.push_back(rate);
    }
    Forms::ResetApplication();
    ResetShellModules();
    SoundLib::SetBackend(&rec);
    Application->OnException = [this](const std::exception& e) { errors.push_back(e.what()); };
  }
  // The curve, once the tries say enough: a level of a set's first half keeps at least half the
  // rate of the level before it.
  if (tries < 20) return;
  for (size_t i = 1; i < table.size(); ++i) {
    const TLevelRate& prev = table[i - 1];
    const TLevelRate& cur = table[i];
    if (prev.Set != cur.Set || cur.Level != prev.Level + 1) continue;
    int count = 0;
    for (const TLevelRate& r : table) count += r.Set == cur.Set;
    if (2 * cur.Level <= count) {
      EXPECT_GE(2 * cur.Rate(), prev.Rate()) << cur.Set << " " << cur.Level;
    }
  }
}

}  // namespace
