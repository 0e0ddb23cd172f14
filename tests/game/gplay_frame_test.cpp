// The frame step on a real board: steering, nitros, cut and death sounds, dying and respawn,
// the fades and the end messages.
#include "tests/game/gplay_Fixture.h"

#include "platform/sys/Keys.h"

namespace {

using TGame::Vars;
TGlobal::TGlobalVars& G() { return TGlobal::Vars; }

class GplayFrame : public GplayLevel {
 protected:
  // A wall of claimed ground down column X, so a cut from the left ring ends there.
  void Wall(int32_t x) {
    for (int32_t y = 1; y < 134; ++y) {
      Vars.Board->Edges->SetBit(x, y, true);
      Vars.Board->Claimed->SetBit(x, y, true);
    }
  }
  // Runs 10 ms frames while Keys are held until the cut that is under way has ended.
  void RunUntilCutEnds(std::initializer_list<uint16_t> keys, int limit = 400) {
    Hold(keys);
    for (int i = 0; i < limit && Player().Drawing; ++i) Frame(10);
    ASSERT_FALSE(Player().Drawing);
  }
  void RunUntilCutting(std::initializer_list<uint16_t> keys) {
    Hold(keys);
    for (int i = 0; i < 100 && !Player().Drawing; ++i) Frame(10);
    ASSERT_TRUE(Player().Drawing);
  }
  int Count(int slot) const {
    const std::vector<int> p = Played();
    return int(std::count(p.begin(), p.end(), slot));
  }
  // One field enemy far off on the right keeps the rest of the field unclaimed.
  void StartWithWall(int32_t wallX) {
    Enemies(1);
    Start();
    TQixMovable& enemy = *Vars.Movables[1];
    enemy.StartCell = TPoint{100, 100};
    enemy.Reset();
    Wall(wallX);
  }
  // The sounds since the mark without the rolling sound of the first step off the ring.
  std::vector<int> PlayedWithoutRoll() const {
    std::vector<int> p = Played();
    p.erase(std::remove(p.begin(), p.end(), 23), p.end());
    return p;
  }
};

TEST_F(GplayFrame, ANitroNeedsAFreshCtrlPressDuringACutAndLocksTheDirection) {
  StartWithWall(20);
  // Ctrl held from claimed ground on into the cut fires nothing.
  RunUntilCutting({VK_RIGHT, VK_CONTROL});
  Frames(3, 10);
  EXPECT_EQ(Vars.GameStat.Nitros, 3);
  EXPECT_EQ(Vars.GameStat.NitroLevel, 0);
  EXPECT_FALSE(PlayedSlot(5));

  Hold({VK_RIGHT});
  Frame(10);
  MarkSounds();
  Hold({VK_RIGHT, VK_CONTROL});
  Frame(10);
  EXPECT_EQ(Vars.GameStat.Nitros, 2);
  EXPECT_EQ(Vars.GameStat.NitroLevel, 1);
  EXPECT_EQ(Vars.NitroAnimEnd, uint32_t(G().GameTime + 500));
  EXPECT_EQ(Played(), std::vector<int>{5});
  Frames(5, 10);  // still held: no second nitro
  EXPECT_EQ(Vars.GameStat.Nitros, 2);
  EXPECT_FLOAT_EQ(Player().Speed, 80 + 40);

  // The arrows no longer steer until the cut ends.
  Hold({VK_DOWN});
  Frames(3, 10);
  EXPECT_EQ(Player().Direction, (TPoint{1, 0}));

  MarkSounds();
  RunUntilCutEnds({VK_RIGHT});
  EXPECT_TRUE(PlayedSlot(6));
  EXPECT_FALSE(PlayedSlot(3));
  Hold({});
  Frame(10);
  EXPECT_EQ(Vars.GameStat.NitroLevel, 0);
  EXPECT_FLOAT_EQ(Player().Speed, 100);
}

TEST_F(GplayFrame, WithoutNitrosCtrlPlaysTheEmptySoundOncePerPress) {
  StartWithWall(60);
  Vars.GameStat.Nitros = 0;
  RunUntilCutting({VK_RIGHT});
  MarkSounds();
  for (int press = 0; press < 2; ++press) {
    Hold({VK_RIGHT, VK_CONTROL});
    Frames(3, 10);
    Hold({VK_RIGHT});
    Frame(10);
  }
  EXPECT_EQ(Count(7), 2);
  Vars.GameStat.TimeUsed = 500;  // no time on claimed ground runs during a cut
  Frame(10);
  EXPECT_EQ(Vars.GameStat.TimeUsed, 0);
  EXPECT_EQ(Count(5), 0);
  EXPECT_EQ(Vars.GameStat.NitroLevel, 0);
  EXPECT_FLOAT_EQ(Player().Speed, 80);
}

TEST_F(GplayFrame, ACutEndsWithItsSoundAndAlwaysTakesItsLoopAlong) {
  struct Case {
    const char* name;
    bool nitro, death;
    std::vector<int> atEnd;  // the cut's end and death sounds, in order
  } cases[] = {
      {"plain cut", false, false, {3}},
      {"cut with a nitro", true, false, {6}},
      {"cut ended by a field enemy", false, true, {10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGame::Vars.Board.reset();
    rec.Log.clear();
    StartWithWall(20);
    if (c.death) {
      // The field enemy hits the fresh cut on its third cell, inside the board's movement.
      TQixCellEvent cell = Vars.Board->OnCell;
      auto trails = std::make_shared<int>(0);
      Vars.Board->OnCell = [cell, trails](const TRect& r, uint8_t kind) {
        cell(r, kind);
        if (kind == ckTrail && ++*trails == 3) {
          TQixWallInfo info{TGame::Vars.Movables[1], TPoint{3, 67}};
          TGame::BoardEvent(qeTrailHit, &info);
        }
      };
    }
    RunUntilCutting({VK_RIGHT});
    EXPECT_EQ(PlayedWithoutRoll(), (std::vector<int>{2, 4}));
    EXPECT_TRUE(Sounding(4));
    if (c.nitro) {
      Hold({VK_RIGHT, VK_CONTROL});
      Frame(10);
    }
    MarkSounds();
    RunUntilCutEnds({VK_RIGHT});
    std::vector<int> end = Played();
    end.erase(std::remove(end.begin(), end.end(), 5), end.end());
    EXPECT_EQ(end, c.atEnd);
    EXPECT_FALSE(Sounding(4));
    EXPECT_EQ(G().GameState, c.death ? TGame::gsDying : TGame::gsPlaying);
    EXPECT_EQ(Vars.GameStat.Lives, c.death ? 2 : 3);
  }
}

TEST_F(GplayFrame, WhileCuttingATurnWaitsForTheThirdCell) {
  StartWithWall(60);
  RunUntilCutting({VK_RIGHT});
  ASSERT_EQ(Player().Steps, 1);
  Hold({VK_DOWN});
  for (int i = 0; i < 100 && Player().Steps < 3; ++i) {
    Frame(10);
    if (Player().Steps < 3) {
      ASSERT_EQ(Player().Direction, (TPoint{1, 0})) << "steps " << Player().Steps;
    }
  }
  Frame(10);
  EXPECT_EQ(Player().Direction, (TPoint{0, 1}));
}

TEST_F(GplayFrame, KeysAreTestedUpDownLeftRightAndTheRollHasFixedLimits) {
  struct Case {
    int32_t x, y;
    std::vector<uint16_t> keys;
    TPoint direction;
    bool roll;
  } cases[] = {
      {0, 67, {VK_RIGHT, VK_LEFT, VK_DOWN, VK_UP}, {0, -1}, true},
      {0, 67, {VK_RIGHT, VK_LEFT, VK_DOWN}, {0, 1}, true},
      {67, 0, {VK_RIGHT, VK_LEFT}, {-1, 0}, true},
      {0, 0, {VK_UP}, {0, -1}, false},      // at Y 2
      {0, 0, {VK_LEFT}, {-1, 0}, false},    // at X 2
      {67, 134, {VK_DOWN}, {0, 1}, false},  // at Y 538
      {134, 67, {VK_RIGHT}, {1, 0}, false}, // at X 538
      {0, 67, {}, {0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " keys " << c.keys.size());
    Vars.GameStat.PlayerStartX = c.x;
    Vars.GameStat.PlayerStartY = c.y;
    Start();
    backend.KeysHeld = c.keys;
    Frame(1);
    EXPECT_EQ(Player().Direction, c.direction);
    EXPECT_EQ(Vars.RollSoundOn, c.roll ? 1 : 0);
    EXPECT_EQ(Sounding(23), c.roll);
    Hold({});
    Frame(1);
    EXPECT_FALSE(Sounding(23));
  }
}

TEST_F(GplayFrame, TheFirstMoveAfterTheMenuUsesOneIdleInterval) {
  Start();
  G().GameState = TGame::gsMenu;
  Hold({VK_UP});
  Frame(5000);  // the menu's idle calls measure the time too
  const float y = Player().Pos.Y;
  EXPECT_EQ(Player().Direction, (TPoint{0, 0}));  // no steering in the menu
  G().GameState = TGame::gsPlaying;
  Frame(10);
  EXPECT_NEAR(y - Player().Pos.Y, 1.0f, 0.01f);  // 100 pixels per second for 10 ms
}

TEST_F(GplayFrame, DyingAndRespawningEndInTheFirstFrameOfTheirTenthStep) {
  Start();
  Vars.GameStat.Dead = 1;  // as the time bar sets it
  G().GameTime = 5000;
  Frame(10);
  EXPECT_EQ(Played(), std::vector<int>{10});
  ASSERT_EQ(G().GameState, TGame::gsDying);
  EXPECT_EQ(Vars.GameStat.Lives, 2);
  EXPECT_EQ(G().StateTime, 5010u);

  // Dying: 620 ms is frame 8; a frame at 630 ms is frame 9 and ends it.
  Frame(620);
  EXPECT_EQ(G().GameState, TGame::gsDying);
  MarkSounds();
  Frame(10);
  EXPECT_EQ(G().GameState, TGame::gsRespawning);
  EXPECT_EQ(Played(), std::vector<int>{21});
  EXPECT_EQ(G().StateTime, 5640u);
  EXPECT_EQ(Vars.GameStat.Dead, 1);

  // Respawning: a stall from 620 to 700 ms steps over the window and runs another cycle.
  Frame(620);
  Frame(80);
  EXPECT_EQ(G().GameState, TGame::gsRespawning);
  Frame(630);
  EXPECT_EQ(G().GameState, TGame::gsPlaying);
  EXPECT_EQ(Vars.GameStat.Dead, 0);
  EXPECT_EQ(G().StateTime, 5640u);  // unchanged at the end of the respawn
}

TEST_F(GplayFrame, TheLastLifeEndsInGameOverWithThePlayerInvisible) {
  Start();
  Vars.GameStat.Lives = 1;
  Vars.GameStat.Dead = 1;
  Frame(10);
  EXPECT_EQ(Played(), std::vector<int>{12});
  EXPECT_EQ(G().GameState, TGame::gsDying);
  EXPECT_EQ(Vars.GameStat.Lives, 0);
  Frame(640);
  EXPECT_EQ(G().GameState, TGame::gsGameOver);
  EXPECT_EQ(G().EndTime, G().GameTime);
  EXPECT_EQ(Vars.SpriteLayers[1]->Bitmap.MasterAlpha, 0);
  Frames(3, 100);
  EXPECT_EQ(Vars.SpriteLayers[1]->Bitmap.MasterAlpha, 0);
  EXPECT_EQ(Vars.GameStat.Dead, 1);  // a game over does not clear it
}

TEST_F(GplayFrame, TheFadesSetTheSpriteAlphasAndEndOnTime) {
  int toggles = 0;
  TGame::Window.ToggleMenu = [&](bool) {
    ++toggles;
    G().GameState = TGame::gsMenu;
  };
  Enemies(2);
  Vars.GameStat.HunterCount = 1;
  Vars.HunterStart[1] = TPoint{0, 10};
  struct Case {
    const char* name;
    uint8_t state;
    uint8_t lives;
    bool won;
    uint32_t dt;
    uint8_t stateAfter;
    int playerAlpha, othersAlpha;  // -1: not looked at
    int toggles;
  } cases[] = {
      {"win fade", TGame::gsWon, 3, true, 100, TGame::gsWon, 155, 155, 0},
      {"win fade over", TGame::gsWon, 3, true, 255, TGame::gsWonShown, 0, 0, 0},
      {"leave fade", TGame::gsLeaving, 3, false, 100, TGame::gsLeaving, 155, 155, 0},
      {"leave fade at 255", TGame::gsLeaving, 3, false, 255, TGame::gsLeaving, 0, 0, 0},
      {"leave fade over", TGame::gsLeaving, 3, false, 256, TGame::gsMenu, 0, 0, 1},
      {"leave after a win", TGame::gsLeaving, 3, true, 0, TGame::gsMenu, 0, 0, 1},
      {"leave without lives", TGame::gsLeaving, 0, false, 100, TGame::gsLeaving, 0, 155, 0},
      {"fade-in", TGame::gsFadeIn, 3, false, 200, TGame::gsFadeIn, 100, 100, 0},
      {"fade-in at 510", TGame::gsFadeIn, 3, false, 510, TGame::gsFadeIn, 255, 255, 0},
      {"fade-in over", TGame::gsFadeIn, 3, false, 512, TGame::gsPlaying, 255, 255, 0},
      {"fade-in without lives", TGame::gsFadeIn, 0, false, 200, TGame::gsFadeIn, 0, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    toggles = 0;
    G().GameState = c.state;
    G().GameTime = 1000;
    G().StateTime = 1000;
    G().PictureWon = c.won;
    Vars.GameStat.Lives = c.lives;
    if (c.lives == 0) Vars.GameStat.Dead = 1;
    for (int i = 1; i <= 14; ++i) Vars.SpriteLayers[size_t(i)]->Bitmap.MasterAlpha = 77;
    Frame(c.dt);
    EXPECT_EQ(G().GameState, c.stateAfter);
    EXPECT_EQ(toggles, c.toggles);
    EXPECT_EQ(Vars.SpriteLayers[1]->Bitmap.MasterAlpha, c.playerAlpha);
    for (int i = 2; i <= 4; ++i) EXPECT_EQ(Vars.SpriteLayers[size_t(i)]->Bitmap.MasterAlpha, c.othersAlpha) << i;
    EXPECT_EQ(Vars.SpriteLayers[5]->Bitmap.MasterAlpha, 77);  // not a sprite of this level
    if (c.state == TGame::gsFadeIn) {
      EXPECT_EQ(Vars.SpriteLayers[1]->Visible, c.lives > 0);
      for (int i = 2; i <= 14; ++i) EXPECT_EQ(Vars.SpriteLayers[size_t(i)]->Visible, i <= 4) << i;
    }
  }
}

TEST_F(GplayFrame, TheWinFadeUncoversThePictureAndDrawsItIntoTheScene) {
  Start();
  G().GameState = TGame::gsWon;
  G().StateTime = 0;
  Frame(100);
  EXPECT_TRUE(Vars.PictureLayer->Visible);
  EXPECT_EQ(Vars.PictureLayer->Bitmap.MasterAlpha, 100);
  EXPECT_NE(scene.Bitmap.Pixel(300, 300), PictureColour);
  Frame(155);
  EXPECT_FALSE(Vars.PictureLayer->Visible);
  EXPECT_EQ(G().GameState, TGame::gsWonShown);
  EXPECT_EQ(scene.Bitmap.Pixel(300, 300), PictureColour);
  EXPECT_NE(scene.Bitmap.Pixel(29, 300), PictureColour);
}

TEST_F(GplayFrame, TheFadeInResumesTheLoopOfACutUnderWay) {
  StartWithWall(60);
  RunUntilCutting({VK_RIGHT});
  Hold({});
  TGame::StopSlot(4);  // as the menu stops the effects
  G().GameState = TGame::gsFadeIn;
  G().StateTime = uint32_t(G().GameTime);
  Frame(500);
  EXPECT_FALSE(Sounding(4));
  Frame(20);
  EXPECT_EQ(G().GameState, TGame::gsPlaying);
  EXPECT_TRUE(Sounding(4));
}

class GplayMessages : public GplayFrame {
 protected:
  static constexpr TColor32 Hint = 0xFFFF0000, SetMsg = 0xFF00FF00, Best = 0xFF0000FF;
  void SetUp() override {
    GplayFrame::SetUp();
    TBitmap32& t = *Vars.TextBmp;
    t.SetSize(200, 120);
    t.FillRect(TRect{0, 30, 200, 60}, Hint);
    t.FillRect(TRect{0, 60, 200, 90}, SetMsg);
    t.FillRect(TRect{0, 90, 200, 120}, Best);
    t.DrawMode = dmBlend;
    Start();
  }
  // Scene pixel inside the strip whose top is at field row Y; the strips start at x 30 + 170.
  TColor32 At(int32_t y) const { return scene.Bitmap.Pixel(205, 30 + y + 5); }
  void Show(uint8_t state, int8_t rank, bool setWon, int32_t t) {
    scene.Bitmap.Clear(SceneColour);
    G().GameState = state;
    Vars.HiscoreRank = rank;
    G().SetWon = setWon;
    G().EndTime = 10000;
    G().GameTime = 10000 + t - 1;
    Frame(1);
  }
};

TEST_F(GplayMessages, BandsOfThePictureCarryThePulsingMessages) {
  struct Case {
    int8_t rank;
    bool setWon;
    TColor32 at20, at50;
  } cases[] = {
      {0, false, Best, SceneColour},
      {0, true, Best, SetMsg},
      {2, true, SetMsg, SceneColour},
      {-1, true, SetMsg, SceneColour},
      {-1, false, SceneColour, SceneColour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rank " << int(c.rank) << " set " << c.setWon);
    Show(TGame::gsWonShown, c.rank, c.setWon, 1750);  // the pulse's top
    EXPECT_EQ(At(20), c.at20);
    EXPECT_EQ(At(50), c.at50);
    Show(TGame::gsWonShown, c.rank, c.setWon, 1000);  // not yet
    EXPECT_EQ(At(20), SceneColour);
  }
}

TEST_F(GplayMessages, ThePulseRunsFromFiveToFullAndBackInOneAndAHalfSeconds) {
  struct Case {
    int32_t t;
    int pulse;
  } cases[] = {{1001, 5}, {1750, 255}, {1753, 254}, {2500, 5}, {2125, 130}, {3250, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    Show(TGame::gsWonShown, 0, false, c.t);
    const TColor32 p = At(20);
    // Blue text over the picture's band at the pulse's alpha.
    const int blue = int(p & 0xFF), red = int((p >> 16) & 0xFF);
    EXPECT_NEAR(blue, 0x60 + (255 - 0x60) * c.pulse / 255, 1);
    EXPECT_NEAR(red, 0x20 - 0x20 * c.pulse / 255, 1);
  }
}

TEST_F(GplayMessages, TheHintComesOnceAfterSevenSecondsUnlessTheSetIsWon) {
  const int32_t hintRow = 540 - 50;
  Show(TGame::gsGameOver, -1, false, 7000);
  EXPECT_EQ(At(hintRow), SceneColour);
  MarkSounds();
  Show(TGame::gsGameOver, -1, false, 7001);
  EXPECT_EQ(At(hintRow), Hint);
  EXPECT_EQ(At(20), SceneColour);  // a game over uncovers no band
  Show(TGame::gsGameOver, -1, false, 9000);
  EXPECT_EQ(At(hintRow), SceneColour);  // drawn once, then left on the scene
  EXPECT_EQ(Played(), std::vector<int>{20});

  Vars.EndMessageShown = 0;
  Show(TGame::gsWonShown, -1, true, 9000);
  EXPECT_EQ(At(hintRow), SceneColour);
}

}  // namespace
