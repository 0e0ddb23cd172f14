// Two levels of the game's own sets played from the menu to their end, frame by frame on the
// fake clock: a win of a set's last picture, and a game over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/u_GlobalHiscores.h"
#include "data/u_PicSet.h"
#include "game/u_Game.h"
#include "rtl/Strings.h"
#include "shell/MainUnit.h"
#include "tests/shell/ShellFixture.h"

namespace {

class ScriptedLevel : public ShellFixture {
 protected:
  // Frames of 16 ms until Done holds or Limit frames have run; the number run.
  template <class F>
  int Play(int limit, F done) {
    int n = 0;
    for (; n < limit && !done(); ++n) {
      backend.Advance(16);
      Idle();
      EXPECT_TRUE(errors.empty()) << errors[0];
      if (!errors.empty()) break;
    }
    return n;
  }
  static int Luma(TColor32 c) { return (61 * RedOf(c) + 174 * GreenOf(c) + 21 * BlueOf(c)) >> 8; }
  std::string Read(const std::string& rel) const {
    std::ifstream in(dir.Path() / rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

TEST_F(ScriptedLevel, ACutWinsTheLastPictureOfASetWithItsBestTimeAndTheSetMarker) {
  // A set of one picture: the quick level of Demo, its picture and the Demo set file with one
  // picture counted.
  namespace fs = std::filesystem;
  fs::create_directories(dir.Path() / "Pics/Solo");
  fs::copy_file(dir.Path() / "Pics/Demo/Vals1.txt", dir.Path() / "Pics/Solo/Vals1.txt");
  fs::copy_file(dir.Path() / "Pics/Demo/Pic1.K7G", dir.Path() / "Pics/Solo/Pic1.K7G");
  rtl::TStringList set;
  set.SetText(Read("Pics/Demo/values.txt"));
  set[17] = "1";
  dir.Put("Pics/Solo/values.txt", set.Text());
  PutGameCfg("Anna", "Solo");
  Create();
  ASSERT_EQ(TGame::PicSet.SetName, "Solo");
  ASSERT_EQ(TGame::Vars.GameStat.EnemyCount, 0);
  form->ToggleMenu(false);  // play: the fade-in, then the player waits on the bottom border
  Play(100, [&] { return g.GameState == TGame::gsPlaying; });
  ASSERT_EQ(g.GameState, TGame::gsPlaying);
  backend.KeysHeld = {VK_UP};  // one cut straight up to the top border
  const int frames = Play(2000, [&] { return g.PictureWon != 0; });
  backend.KeysHeld.clear();
  ASSERT_TRUE(g.PictureWon) << "after " << frames << " frames";
  EXPECT_TRUE(g.SetWon);
  Play(60, [&] { return g.GameState == TGame::gsWonShown; });
  EXPECT_EQ(g.GameState, TGame::gsWonShown);
  // The time is the one in the best-time list of picture 1, under the player's name.
  const std::string hiscore = TGlobal::HiscoreFileName("Solo", 1);
  ASSERT_TRUE(rtl::DataFolder::FileExists(hiscore)) << hiscore;
  EXPECT_NE(TGlobal::Vars.Hiscores[0].find("Anna"), std::string::npos) << TGlobal::Vars.Hiscores[0];
  EXPECT_EQ(TGlobal::TimeOfLine(TGlobal::Vars.Hiscores[0]), g.EndTime / 1000);
  EXPECT_TRUE(rtl::DataFolder::FileExists(TGlobal::SolvedFileName("Solo")));
  // The end messages run on without an error; the set is complete, so no hint comes.
  Play(600, [] { return false; });
  EXPECT_EQ(g.GameState, TGame::gsWonShown);
  EXPECT_FALSE(TGame::Vars.EndMessageShown);
}

TEST_F(ScriptedLevel, ANewBestTimeShowsItsMessageOverThePicture) {
  // A slow best time to beat: the first time ever entered is no new best time.
  std::string best = TGlobal::HiscoreFileName("Demo", 1);
  for (char& c : best)
    if (c == '\\') c = '/';
  dir.Put(best, "59:00 - Bob\r\n---\r\n---\r\n---\r\n---\r\n");
  PutGameCfg("Anna", "Demo");
  Create();
  form->ToggleMenu(false);
  Play(100, [&] { return g.GameState == TGame::gsPlaying; });
  backend.KeysHeld = {VK_UP};
  Play(2000, [&] { return g.PictureWon != 0; });
  backend.KeysHeld.clear();
  ASSERT_EQ(TGame::Vars.HiscoreRank, 0);
  // At the pulse's top, 1.75 s after the win, the strip lies on the light sky of the picture
  // (field rows 20 to 49). Along its middle it is dark band or light text, hardly ever the
  // grey of a picture seen through a thin band.
  Play(400, [&] { return g.GameTime - g.EndTime >= 1750; });
  ASSERT_EQ(g.GameState, TGame::gsWonShown);
  const TBitmap32& pic = TGame::Vars.PictureLayer->Bitmap;
  int dark = 0, grey = 0, light = 0;
  for (int x = 190; x < 410; ++x) {
    const int on = Luma(form->Scene->Bitmap.Pixel(x, 30 + 35));
    dark += on < 48;
    grey += on >= 48 && on < 150;
    light += Luma(pic.Pixel(x - 30, 35)) >= 100;
  }
  EXPECT_EQ(light, 220) << "the test wants the light sky of Morning Lake under the strip";
  EXPECT_GE(dark, 80);
  EXPECT_LE(grey, 40);
}

TEST_F(ScriptedLevel, StayingOnTheBorderPastTheTimeLimitLosesEveryLife) {
  // Picture 10 (three field enemies, three hunters, 60 s on claimed ground) opens once 9 is won.
  std::string won = TGlobal::HiscoreFileName("Demo", 9);
  for (char& c : won)
    if (c == '\\') c = '/';
  dir.Put(won, "01:00 - Anna\r\n");
  PutGameCfg("Anna", "Demo", 10);
  Create();
  ASSERT_EQ(TGame::PicSet.Selected, 10);
  ASSERT_EQ(TGame::Vars.GameStat.TimeLimit, 60);
  form->ToggleMenu(false);
  const int frames = Play(20000, [&] { return g.GameState == TGame::gsGameOver; });
  ASSERT_EQ(g.GameState, TGame::gsGameOver) << "after " << frames << " frames";
  EXPECT_EQ(TGame::Vars.GameStat.Lives, 0);
  EXPECT_FALSE(g.PictureWon);
  EXPECT_FALSE(rtl::DataFolder::FileExists(TGlobal::HiscoreFileName("Demo", 10)));
  // The board still moves in the game over, and no win comes of it.
  Play(500, [] { return false; });
  EXPECT_EQ(g.GameState, TGame::gsGameOver);
  EXPECT_TRUE(TGame::Vars.EndMessageShown) << "the hint after 7 s";
}

}  // namespace
