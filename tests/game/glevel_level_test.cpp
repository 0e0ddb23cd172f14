#include <gtest/gtest.h>

#include <sstream>

#include "game/u_GamePanel.h"
#include "tests/game/glevel_fixture.h"

namespace {

using namespace glevel;

TEST_F(Level, ReadsTheLevelFileByItsLineMapAndIgnoresTheUnreadLines) {
  Lines l = LevelLines(2, 1);
  // The indices below are fixed for two enemies and one hunter: 49 common lines, a blank and 10
  // enemy lines, a blank and 5 hunter lines make 66.
  ASSERT_EQ(l.size(), 66u);
  // Lines that are never read may hold anything.
  for (int unread : {0, 10, 11, 15, 18, 25, 29, 32, 36, 49, 50, 51, 55, 56, 60}) l[size_t(unread)] = "not a number";
  l[12] = "True";
  l[14] = "-1";
  l[16] = "false";
  PutLevel(1, l);
  Start(1);
  const TGame::TGameStat& g = Vars.GameStat;
  EXPECT_EQ(g.EnemyCount, 2);
  EXPECT_EQ(g.HunterCount, 1);
  EXPECT_EQ(Vars.LineColor, 255);
  EXPECT_EQ(Vars.LevelMusic, "Tune");
  EXPECT_EQ(Vars.PlayerPingPong, 1);
  EXPECT_EQ(Vars.HunterPingPong, 1);
  EXPECT_EQ(Vars.EnemyBumpAnim, 0);
  EXPECT_EQ(Vars.EnemyWallAnim, 1);
  EXPECT_EQ(Vars.PlayerFramePP, 40);
  EXPECT_EQ(Vars.FrameMs, 50);
  EXPECT_EQ(Vars.EnemyBumpFrameMs, 30);
  EXPECT_EQ(Vars.EnemyWallFrameMs, 30);
  EXPECT_EQ(Vars.HunterFrameMs, 60);
  EXPECT_EQ(g.BorderSpeed, 90);
  EXPECT_EQ(g.CutSpeed, 70);
  EXPECT_EQ(g.NitroStep, 20);
  EXPECT_EQ(g.WinPercent, 75);
  EXPECT_EQ(g.TimeLimit, 60);
  EXPECT_EQ(g.TimeWarn, 80);
  EXPECT_EQ(Vars.BonusMax, 15);
  EXPECT_EQ(Vars.BonusChance, 5);
  EXPECT_EQ(Vars.BonusWeight, (std::array<uint8_t, 6>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(Vars.BonusLife, (std::array<uint8_t, 6>{0, 8, 8, 8, 8, 8}));
  // Enemy blocks at 50..54 and 55..59, the hunter block at 61..65.
  EXPECT_EQ(Vars.EnemySpeed[1], 101);
  EXPECT_EQ(Vars.EnemyAnimOffset[1], 10);
  EXPECT_EQ(Vars.EnemyKind[1], 0);
  EXPECT_EQ(Vars.EnemySpeed[2], 102);
  EXPECT_EQ(Vars.EnemyAnimOffset[2], 20);
  EXPECT_EQ(Vars.EnemyKind[2], 1);
  // Column and row come from the first two lines of the hunter's block, 61 and 62.
  EXPECT_EQ(Vars.HunterStart[1], (TPoint{0, 10}));
  EXPECT_EQ(Vars.HunterSpeed[1], 61);
  EXPECT_EQ(Vars.HunterAnimOffset[1], 5);
  EXPECT_EQ(Vars.HunterKind[1], 0);
}

TEST_F(Level, NeedsExactlyTheLinesItsEnemiesAndHuntersRead) {
  struct Case {
    int e, h;
    size_t lines;  // up to 50 + 5E + 5H with hunters, 49 + 5E with enemies only, else 48
  } cases[] = {{0, 0, 49}, {2, 0, 60}, {0, 1, 56}, {2, 1, 66}, {8, 3, 106}};
  for (const Case& c : cases) {
    Lines l = LevelLines(c.e, c.h);
    ASSERT_EQ(l.size(), c.lines) << c.e << "+" << c.h;
    PutLevel(1, l);
    EXPECT_NO_THROW(Start(1)) << c.e << "+" << c.h;
    // Dropping the last line must fail, which proves that it is read. For 2+1 the highest index is
    // 50 + 10 + 5 = 65, so 66 lines load and 65 do not.
    l.pop_back();
    PutLevel(1, l);
    EXPECT_EQ(KindOf([&] { Start(1); }), rtl::ErrorKind::ListIndex) << c.e << "+" << c.h;
  }
}

TEST_F(Level, BonusMaxIsCappedAtTheFifteenSlots) {
  for (const auto& [text, stored] : {std::pair{"20", 15}, {"15", 15}, {"3", 3}}) {
    PutLevel(1, With(LevelLines(0, 0), {{37, text}}));
    Start(1);
    EXPECT_EQ(Vars.BonusMax, stored) << text;
  }
  // Only the upper end is capped: negative values for the time limit and the line colour are
  // stored as they stand.
  PutLevel(1, With(LevelLines(0, 0), {{34, "-5"}, {3, "-1"}}));
  Start(1);
  EXPECT_EQ(Vars.GameStat.TimeLimit, -5);
  EXPECT_EQ(Vars.LineColor, -1);
}

// A level that does not load leaves the level being played whole: values, images, picture,
// opponents cache and board.
TEST_F(Level, ABadLevelLeavesTheRunningLevelWhole) {
  LoadFirstLevel();
  const std::string before = Snapshot();
  const Lines good = With(LevelLines(2, 1), {{1, "2"}, {33, "60"}, {9, "Other"}, {5, "3"}, {4, "9"}});
  Put("Pics\\60.K7B", Bmp(20, 10, 0xFF00FF00));
  struct Case {
    int line;
    const char* value;
    rtl::ErrorKind kind;
  } cases[] = {
      {1, "9", rtl::ErrorKind::Range},          // nine field enemies
      {1, "256", rtl::ErrorKind::Range},
      {2, "4", rtl::ErrorKind::Range},          // four hunters
      {34, "200", rtl::ErrorKind::Range},       // time limit beyond a signed byte
      {34, "-129", rtl::ErrorKind::Range},
      {37, "256", rtl::ErrorKind::Range},
      {3, "2147483648", rtl::ErrorKind::Convert},
      {13, "maybe", rtl::ErrorKind::Convert},   // converted though it has no effect
      {24, "256", rtl::ErrorKind::Range},
      {20, "fast", rtl::ErrorKind::Convert},
      {52, "65536", rtl::ErrorKind::Range},     // enemy 1's speed
      {54, "6", rtl::ErrorKind::Range},         // enemy 1's kind
      {59, "255", rtl::ErrorKind::Range},       // enemy 2's kind
      {65, "2", rtl::ErrorKind::Range},         // the hunter's kind
      {61, "135", rtl::ErrorKind::Range},       // the hunter's start column, off the 135 columns
      {62, "-1", rtl::ErrorKind::Range},
      {30, "135", rtl::ErrorKind::Range},       // the player's start cell
      {31, "-1", rtl::ErrorKind::Range},
      {20, "0", rtl::ErrorKind::Range},         // frame time of the enemies' animation
      {26, "0", rtl::ErrorKind::Range},         // a marker that never moves along the walls
      {27, "0", rtl::ErrorKind::Range},         // nor when cutting
      {33, "0", rtl::ErrorKind::Range},         // a goal without its label file
      {33, "100", rtl::ErrorKind::Range},
  };
  for (const Case& c : cases) {
    Lines l = good;
    l[size_t(c.line)] = c.value;
    PutLevel(2, l);
    // A value that does not read names its line; a check over several values names the file.
    const bool wholeFile =
        c.line == 30 || c.line == 31 || c.line == 61 || c.line == 62 || (c.line == 20 && std::string(c.value) == "0");
    const std::string place = "Pics\\Demo\\Vals2.txt" + (wholeFile ? std::string() : ", line " + std::to_string(c.line));
    try {
      Start(2);
      ADD_FAILURE() << "no error at line " << c.line;
    } catch (const rtl::Error& e) {
      EXPECT_EQ(e.Kind(), c.kind) << "line " << c.line << " = " << c.value;
      EXPECT_EQ(std::string(e.what()).rfind(place + ": ", 0), 0u) << e.what();
    }
    EXPECT_EQ(Snapshot(), before) << "line " << c.line << " = " << c.value;
  }
  // And the good file loads.
  PutLevel(2, good);
  Start(2);
  EXPECT_NE(Snapshot(), before);
  EXPECT_EQ(Vars.GameStat.WinPercent, 60);
}

TEST_F(Level, AMissingFileLeavesTheRunningLevelWhole) {
  PutLevel(2, With(LevelLines(1, 0), {{7, "4"}, {8, "3"}, {4, "2"}, {6, "5"}}));
  LoadFirstLevel();
  const std::string before = Snapshot();
  // Each of these is loaded without a test, or is the last choice of its chain.
  for (const char* name : {"Pics\\Demo\\Pic2.K7G", "Pics\\Demo\\Vals2.txt", "Pics\\ButtonMsk.K7B",
                           "Pics\\Numbers.K7B", "Pics\\Text-0.K7B", "Pics\\Text-0a.K7B", "Pics\\75.K7B",
                           "Pics\\EmptyBonus.K7B", "Pics\\Bonus.Ofs", "Pics\\Bonusa.K7B", "Backs\\Back.K7G",
                           "Backs\\Line.K7B", "Pics\\Opps.K7B", "Pics\\PlayerOpps.Ofs"}) {
    const std::string saved = dir.Get(OnDisk(name).string());
    Remove(name);
    // The goal's label missing is the goal's fault, named at the level file's line.
    const bool goal = std::string(name) == "Pics\\75.K7B";
    EXPECT_EQ(KindOf([&] { Start(2); }), goal ? rtl::ErrorKind::Range : rtl::ErrorKind::FileOpen) << name;
    EXPECT_EQ(Snapshot(), before) << name;
    EXPECT_EQ(PicSet.Selected, 2);
    std::ofstream(dir.Path() / OnDisk(name), std::ios::binary) << saved;
  }
  Start(2);
  EXPECT_EQ(Vars.GameStat.EnemyCount, 1);
}

TEST_F(Level, OnlyTheTimingsTheLevelUsesMustBeAboveZero) {
  struct Case {
    int e, h;
    const char* pingPong;  // line 12
    const char* bump;      // line 16
    const char* wall;      // line 17
    const char* ms[5];     // lines 19 to 23: forth and back, frame, bump, wall, hunter
    bool loads;
  } cases[] = {
      {0, 0, "-1", "0", "0", {"40", "0", "0", "0", "0"}, true},   // only the player, forth and back
      {0, 0, "0", "-1", "-1", {"0", "50", "0", "0", "0"}, true},  // no enemy shows bump or wall
      {0, 0, "-1", "0", "0", {"0", "50", "30", "30", "60"}, false},
      {0, 0, "0", "0", "0", {"40", "0", "30", "30", "60"}, false},
      {1, 0, "-1", "0", "0", {"40", "0", "30", "30", "60"}, false},  // enemies always use the frame time
      {1, 0, "0", "-1", "0", {"0", "50", "0", "30", "0"}, false},
      {1, 0, "0", "0", "-1", {"0", "50", "30", "0", "0"}, false},
      {1, 0, "0", "0", "0", {"0", "50", "0", "0", "0"}, true},
      {0, 1, "0", "0", "0", {"0", "50", "0", "0", "0"}, false},
      {0, 1, "0", "0", "0", {"0", "50", "0", "0", "1"}, true},
  };
  LoadFirstLevel();
  for (const Case& c : cases) {
    Lines l = With(LevelLines(c.e, c.h), {{12, c.pingPong}, {16, c.bump}, {17, c.wall}});
    for (int i = 0; i < 5; ++i) l[size_t(19 + i)] = c.ms[i];
    PutLevel(1, l);
    if (c.loads)
      EXPECT_NO_THROW(Start(1)) << &c - cases;
    else
      EXPECT_EQ(KindOf([&] { Start(1); }), rtl::ErrorKind::Range) << &c - cases;
  }
}

TEST_F(Level, ThePictureMustFitTheCellsTheEnemiesStartLatticeAndTheField) {
  struct Case {
    int w, h, enemies;
    bool loads;
    rtl::ErrorKind kind;
  } cases[] = {
      {540, 540, 2, true, {}},
      {516, 516, 1, true, {}},  // 129 cells: lattice cell 127 lies inside the border
      {512, 540, 1, false, rtl::ErrorKind::Range},
      {540, 512, 1, false, rtl::ErrorKind::Range},
      // The field at (30, 30) holds 595 x 570 beside the side panel.
      {592, 568, 0, true, {}},
      {596, 540, 0, false, rtl::ErrorKind::Range},
      {540, 572, 0, false, rtl::ErrorKind::Range},
      {512, 512, 0, true, {}},  // no field enemies, no lattice
      {542, 540, 0, false, rtl::ErrorKind::Game},
      {540, 538, 0, false, rtl::ErrorKind::Game},
  };
  LoadFirstLevel();
  for (const Case& c : cases) {
    PutLevel(2, LevelLines(c.enemies, 0), Jpeg(c.w, c.h, 90));
    if (c.loads) {
      EXPECT_NO_THROW(Start(2)) << c.w << "x" << c.h;
      EXPECT_EQ(Vars.PictureLayer->Bitmap.Width(), c.w);
    } else {
      EXPECT_EQ(KindOf([&] { Start(2); }), c.kind) << c.w << "x" << c.h;
    }
  }
  PutLevel(2, LevelLines(0, 0), Jpeg(542, 540, 90));
  try {
    Start(2);
    ADD_FAILURE() << "no error";
  } catch (const rtl::Error& e) {
    EXPECT_STREQ(e.what(), "Pics\\Demo\\Pic2.K7G: Das Spielfeld konnte nicht erzeugt werden. Stimmt die Gr\xF6\xDF" "e des Rasters?");
  }
  EXPECT_EQ(Vars.PictureLayer->Bitmap.Width(), 512) << "the last good picture stays";
}

TEST_F(Level, ThePictureLayerLiesOverTheFieldOpaqueAndIsHiddenByTheReset) {
  // Run with the layer hidden and shown beforehand, so the result cannot depend on the state the
  // previous level left.
  for (bool visible : {false, true}) {
    Vars.PictureLayer->Visible = visible;
    Start(1);
    const TBitmapLayer& p = *Vars.PictureLayer;
    // A new level never plays over the uncovered picture of a won one.
    EXPECT_FALSE(p.Visible);
    // The field starts at 30 and the picture is 540 wide and high, hence 30 + 540 = 570 on both
    // axes.
    EXPECT_EQ(p.Location, FloatRect(30, 30, 570, 570));
    EXPECT_EQ(p.Bitmap.DrawMode, dmOpaque);
    EXPECT_EQ(p.Bitmap.MasterAlpha, 255);
    EXPECT_NEAR(int(RedOf(p.Bitmap.Pixel(270, 270))), 180, 2);
  }
}

TEST_F(Level, BonusSetFallsBackToTheUnnumberedFilesTogether) {
  // Blank cell and geometry of set 4 exist, its sheet does not: all three come unnumbered.
  Put("Pics\\EmptyBonus4.K7B", Bmp(8, 8, White));
  PutText("Pics\\Bonus4.Ofs", {"bonus 4", "16", "17", "3", "4", "5"});
  PutLevel(1, With(LevelLines(0, 0), {{7, "4"}}));
  Start(1);
  // The widths tell the sources apart: 48 and 24 belong to the unnumbered sheet and blank cell, 64
  // and 8 to those of set 4.
  EXPECT_EQ(Vars.BonusBmp->Width(), 48);
  EXPECT_EQ(Vars.BonusBmp->DrawMode, dmBlend);
  EXPECT_EQ(Vars.EmptyBonusBmp->Width(), 24);
  EXPECT_EQ(Vars.BonusGeom.W, 24);
  EXPECT_EQ(Vars.BonusGeom.OfsY, 2);

  // With its sheet, set 4 is taken whole; its blank cell is its own mask.
  Put("Pics\\Bonus4.K7B", Bmp(64, 16, Grey(10)));
  Put("Pics\\Bonus4a.K7B", Bmp(64, 16, White));
  Start(1);
  EXPECT_EQ(Vars.BonusBmp->Width(), 64);
  EXPECT_EQ(Vars.EmptyBonusBmp->Width(), 8);
  EXPECT_EQ(Vars.EmptyBonusBmp->DrawMode, dmBlend);
  EXPECT_EQ(AlphaOf(Vars.EmptyBonusBmp->Pixel(0, 0)), 255);
  EXPECT_EQ((std::array<int, 5>{Vars.BonusGeom.W, Vars.BonusGeom.H, Vars.BonusGeom.OfsX, Vars.BonusGeom.OfsY,
                                Vars.BonusGeom.Size}),
            (std::array<int, 5>{16, 17, 3, 4, 5}));

  // A numbered sheet without its blank cell does not fall back.
  Remove("Pics\\EmptyBonus4.K7B");
  // Only the presence of the sheet decides between numbered and unnumbered files. Once it is
  // found, the other files of the set are required.
  EXPECT_EQ(KindOf([&] { Start(1); }), rtl::ErrorKind::FileOpen);
}

TEST_F(Level, OpponentsSetStaysLoadedWhileLevelsNameTheSameNumber) {
  Put("Pics\\Opps2.K7B", Bmp(580, 2010, Grey(20)));
  Put("Pics\\Opps2a.K7B", Bmp(580, 2010, White));
  Put("Pics\\EmptyPlayer2.K7B", Bmp(40, 40, White));
  PutText("Pics\\PlayerOpps2.Ofs", OppsOfs(50));
  PutLevel(1, With(LevelLines(2, 1), {{8, "2"}}));
  PutLevel(2, With(LevelLines(1, 2), {{8, "2"}}));
  Start(1);
  EXPECT_EQ(Vars.LoadedOppsSet, 2);
  EXPECT_EQ(Vars.OppsBmp->Width(), 580);
  // W, H, OfsX, OfsY, Size per cell: the player, kinds 1 to 6, hunters 1 and 2.
  EXPECT_EQ(Vars.PlayerGeom.W, 50);
  EXPECT_EQ(Vars.PlayerGeom.H, 51);
  EXPECT_EQ(Vars.PlayerGeom.OfsX, 2);
  EXPECT_EQ(Vars.PlayerGeom.OfsY, 3);
  EXPECT_EQ(Vars.PlayerGeom.Size, 12);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(Vars.EnemyGeom[size_t(k)].W, 50 + k) << k;
  EXPECT_EQ(Vars.HunterGeom[1].W, 57);
  EXPECT_EQ(Vars.HunterGeom[2].H, 59);

  // The second level reads none of the set's files again.
  for (const char* f : {"Pics\\Opps2.K7B", "Pics\\Opps2a.K7B", "Pics\\EmptyPlayer2.K7B", "Pics\\PlayerOpps2.Ofs"})
    Remove(f);
  Start(2);
  EXPECT_EQ(Vars.LoadedOppsSet, 2);
  EXPECT_EQ(Vars.OppsBmp->Width(), 580);
  EXPECT_EQ(Vars.HunterGeom[2].W, 58);

  // A missing set falls back to the default set, which a level naming 0 then keeps...
  PutLevel(3, With(LevelLines(0, 0), {{8, "5"}}));
  Start(3);
  EXPECT_EQ(Vars.LoadedOppsSet, 0);
  EXPECT_EQ(Vars.OppsBmp->Width(), 280);
  PutLevel(4, With(LevelLines(0, 0), {{8, "0"}}));
  Remove("Pics\\Opps.K7B");
  EXPECT_NO_THROW(Start(4));
  // ...while the same missing number loads the default set again.
  EXPECT_EQ(KindOf([&] { Start(3); }), rtl::ErrorKind::FileOpen);
}

TEST_F(Level, OpponentsCacheChangesOnlyOnceTheSetHasLoaded) {
  Start(1);
  ASSERT_EQ(Vars.LoadedOppsSet, 0);
  Put("Pics\\Opps3.K7B", Bmp(300, 400, Grey(20)));
  Put("Pics\\Opps3a.K7B", Bmp(300, 400, White));
  PutLevel(2, With(LevelLines(0, 0), {{8, "3"}}));
  EXPECT_EQ(KindOf([&] { Start(2); }), rtl::ErrorKind::FileOpen);  // no EmptyPlayer3
  EXPECT_EQ(Vars.LoadedOppsSet, 0);
  EXPECT_EQ(Vars.OppsBmp->Width(), 280);
  // A set number the signed cache cannot hold.
  Put("Pics\\Opps200.K7B", Bmp(300, 400, Grey(20)));
  PutLevel(2, With(LevelLines(0, 0), {{8, "200"}}));
  EXPECT_EQ(KindOf([&] { Start(2); }), rtl::ErrorKind::Range);
  EXPECT_EQ(Vars.LoadedOppsSet, 0);
}

// A sheet holds ten frames a row of each cell, on the rows its sprites take; the fixture's
// largest cells (hunter kind 1: 28 x 29, rows 31 to 33) need 280 x 986 pixels.
TEST_F(Level, ASpriteSheetSmallerThanItsGeometryIsRefusedByName) {
  const struct {
    int w, h, line;  // line 0: the sheet loads
  } cases[] = {{280, 986, 0}, {279, 986, 41}, {280, 985, 41}, {1, 1, 1}};
  for (const auto& c : cases) {
    Put("Pics\\Opps.K7B", Bmp(c.w, c.h, Grey(20)));
    Put("Pics\\Oppsa.K7B", Bmp(c.w, c.h, White));
    Vars.LoadedOppsSet = -1;
    if (c.line == 0) {
      EXPECT_NO_THROW(Start(1)) << c.w << "x" << c.h;
      continue;
    }
    const TRaised r = RaisedBy([&] { Start(1); });
    EXPECT_EQ(r.Kind, rtl::ErrorKind::Range);
    EXPECT_EQ(r.Message.rfind("Pics\\Opps.K7B: ", 0), 0u) << r.Message;
    EXPECT_TRUE(r.Names("Pics\\PlayerOpps.Ofs, line " + std::to_string(c.line) + ",")) << r.Message;
  }
}

TEST_F(Level, AFieldEnemyKindWithoutSizeIsRefusedPerLevelEvenFromTheCachedSet) {
  Lines ofs = OppsOfs(20);
  // Index 25 is 1 title line + 4 cells of 5 lines + 4, the last value of cell 4.
  ofs[25] = "0";  // the size of kind 3 (EnemyGeom[4])
  PutText("Pics\\PlayerOpps.Ofs", ofs);
  PutLevel(1, LevelLines(3, 0));  // kinds 0 to 2
  PutLevel(2, LevelLines(4, 0));  // kinds 0 to 3
  Start(1);
  // Level 2 uses the set already in memory, so the size must be checked against the kinds each
  // level uses and not merely when the geometry file is read.
  EXPECT_EQ(KindOf([&] { Start(2); }), rtl::ErrorKind::Range);
  EXPECT_EQ(Vars.GameStat.EnemyCount, 3);
}

TEST_F(Level, ImageChainsTakeTheFirstFileThatExists) {
  PicSet.Selected = 3;
  PutLevel(3, With(LevelLines(0, 0), {{4, "5"}, {5, "7"}, {6, "2"}}));
  auto back = [&](int x, int y) { return int(RedOf(Vars.BackBmp->Pixel(x, y))); };

  // Unnumbered everything.
  Start(3);
  EXPECT_NEAR(back(100, 100), 100, 3);
  EXPECT_EQ(Vars.BackBmp->Pixel(707, 263), LabelRed) << "Pics\\75.K7B";
  EXPECT_NEAR(back(31, 31), 100, 3) << "no cover: the background's own field";
  EXPECT_EQ(Vars.TextBmp->Width(), 100);
  EXPECT_EQ(Vars.LineBmp->DrawMode, dmBlend) << "Backs\\Line.K7B takes its mask";

  // Each chain one step up.
  Put("Backs\\Back5.K7G", Jpeg(800, 600, 200));
  Put("Pics\\Demo\\75.K7B", Bmp(20, 10, 0xFF00C000));
  Put("Backs\\7.K7G", Jpeg(16, 16, 30));
  // Widths of 100, 101 and 102 mark which step of the text chain was taken.
  Put("Pics\\Demo\\Text-0.K7B", Bmp(101, 20, Grey(50)));
  Put("Pics\\Demo\\Text-0a.K7B", Bmp(101, 20, White));
  Put("Backs\\Line2.K7B", Bmp(4, 4, Grey(70)));
  Start(3);
  EXPECT_NEAR(back(100, 100), 200, 3);
  EXPECT_EQ(Vars.BackBmp->Pixel(707, 263), 0xFF00C000u);
  EXPECT_NEAR(back(31, 31), 30, 3);
  // The cover starts at 30, so it fills pixels 30 to 45 and 46 is the first one outside.
  EXPECT_NEAR(back(46, 46), 200, 3) << "the cover is 16 x 16";
  EXPECT_EQ(Vars.TextBmp->Width(), 101);
  EXPECT_EQ(Vars.LineBmp->DrawMode, dmOpaque) << "Line2 without Line2A";

  // And the top of each chain; the line mask is found whatever its case.
  Put("Pics\\Demo\\753.K7B", Bmp(20, 10, 0xFF0000F0));
  Put("Pics\\Demo\\Hide3.K7G", Jpeg(16, 16, 240));
  Put("Pics\\Demo\\Text3-0.K7B", Bmp(102, 20, Grey(50)));
  Put("Pics\\Demo\\Text3-0a.K7B", Bmp(102, 20, White));
  Put("Backs\\Line2a.K7B", Bmp(4, 4, White));
  Start(3);
  EXPECT_EQ(Vars.BackBmp->Pixel(707, 263), 0xFF0000F0u);
  EXPECT_NEAR(back(31, 31), 240, 3);
  EXPECT_EQ(Vars.TextBmp->Width(), 102);
  EXPECT_EQ(Vars.LineBmp->DrawMode, dmBlend);

  // A cover number of 0 means none, even when such a file exists.
  Remove("Pics\\Demo\\Hide3.K7G");
  Put("Backs\\0.K7G", Jpeg(16, 16, 30));
  // Hide3 had to go first, because the picture's own cover takes precedence over the number and
  // would hide the effect of the 0.
  PutLevel(3, With(LevelLines(0, 0), {{4, "5"}, {5, "0"}}));
  Start(3);
  EXPECT_NEAR(back(31, 31), 200, 3);
}

TEST_F(Level, GlyphSheetAndStripsFollowTheLanguage) {
  Put("Pics\\Numbers-1.K7B", Bmp(312, 140, 0xFF00C0C0));
  Put("Pics\\Text-1.K7B", Bmp(90, 20, Grey(50)));
  Put("Pics\\Text-1a.K7B", Bmp(90, 20, White));
  Start(1);
  // Row 0 lies above the button cells, which are rebuilt at load time, so this pixel still has the
  // colour from the file.
  EXPECT_EQ(Vars.SheetBmp->Pixel(300, 0), SheetBlue);
  TGlobal::Vars.Language = 1;
  Start(1);
  EXPECT_EQ(Vars.SheetBmp->Pixel(300, 0), 0xFF00C0C0u);
  EXPECT_EQ(Vars.SheetBmp->DrawMode, dmOpaque);
  EXPECT_EQ(Vars.TextBmp->Width(), 90);
  EXPECT_EQ(Vars.TextBmp->DrawMode, dmBlend);
  // No sheet of language 2: the shared one.
  TGlobal::Vars.Language = 2;
  // Unlike the glyph sheet, the strips have no shared version to fall back to, so language 2 must
  // bring its own.
  Put("Pics\\Text-2.K7B", Bmp(90, 20, Grey(50)));
  Put("Pics\\Text-2a.K7B", Bmp(90, 20, White));
  Start(1);
  EXPECT_EQ(Vars.SheetBmp->Pixel(300, 0), SheetBlue);
}

TEST(PanelBestTime, FirstLineGivesTheSecondsOfItsTimeAndAnyOtherLineNone) {
  struct Case {
    const char* line;
    uint32_t seconds;
  } cases[] = {{"01:23 - A", 83}, {"10:05 - A", 605}, {"59:59 - Bo", 3599}, {"-----", 0},   {"abc", 0},
               {"ab", 0},         {"01:2", 0},        {"0x:23 - A", 0},     {"99:99 - x", 0}, {"", 0}};
  for (const Case& c : cases) {
    TGlobal::Vars.Hiscores.Clear();
    TGlobal::Vars.Hiscores.Add(c.line);
    EXPECT_EQ(TGame::Panel::BestTimeSeconds(), c.seconds) << c.line;
  }
  TGlobal::Vars.Hiscores.Clear();  // a set that failed to load left no list
  EXPECT_EQ(TGame::Panel::BestTimeSeconds(), 0u);
}

// Button cells: white mask shows the panel under the button, black the sheet's own drawing,
// grey a mix of the two.
TEST_F(Level, ButtonCellsMixPanelAndSheetByTheMask) {
  constexpr TColor32 Panel13 = 0xFFC00000, Panel2 = 0xFF00C000;
  TBitmap32 back;
  back.SetSize(800, 600);
  back.Clear(0xFF000000);
  // The panel at button 3's place, y 440, stays black, yet the third row of cells is expected in
  // this colour: that row is mixed with the panel under button 1.
  back.FillRect(TRect{629, 350, 733, 379}, Panel13);
  back.FillRect(TRect{629, 395, 733, 424}, Panel2);
  TBitmap32 sheet;
  sheet.SetSize(312, 140);
  sheet.Clear(SheetBlue);
  BmpFile::TImage mask{312, 87, {}};
  for (int y = 0; y < 87; ++y)
    for (int x = 0; x < 312; ++x) mask.Pixels.push_back(x < 104 ? White : x < 208 ? 0xFF000000 : Grey(128));
  Put("Pics\\ButtonMsk.K7B", BmpFile::Write24(mask));
  TGame::Panel::BuildButtonCells(back, sheet);
  // The cells start at row 47 and are 29 high, so the rows are 47 to 75, 76 to 104 and 105 to 133.
  // The probes sit on both sides of these limits, and rows 46 and 134 must keep the sheet's
  // colour.
  struct Probe {
    int x, y;
    TColor32 want;
  } probes[] = {{10, 47, Panel13}, {103, 75, Panel13}, {10, 76, Panel2}, {10, 104, Panel2}, {10, 105, Panel13},
                {10, 133, Panel13}, {110, 50, SheetBlue}, {110, 80, SheetBlue}, {10, 46, SheetBlue},
                {10, 134, SheetBlue}, {311, 20, SheetBlue}};
  for (const Probe& p : probes) EXPECT_EQ(sheet.Pixel(p.x, p.y), p.want) << p.x << "," << p.y;
  const TColor32 mix = sheet.Pixel(220, 50);
  // The mask value is the panel's share: red is 192 * 128 / 255, about 96, and the sheet's blue
  // gets the remaining 127 / 255, about 95.
  EXPECT_NEAR(int(RedOf(mix)), 0xC0 * 128 / 255, 2);
  EXPECT_NEAR(int(BlueOf(mix)), 0xC0 * 127 / 255, 2);
  EXPECT_EQ(AlphaOf(mix), 255);
  EXPECT_EQ(sheet.DrawMode, dmOpaque);

  // The normal cells of buttons 1 and 2 and the label cell, at their places.
  TBitmap32 dest;
  dest.SetSize(800, 600);
  // Painted after the cells are built to mark the label cell. It is 74 x 24 and is drawn at
  // 630,177, so its last pixel is 703,200.
  sheet.FillRect(TRect{112, 23, 186, 47}, LabelRed);
  TGame::Panel::DrawButtonImages(sheet, dest);
  EXPECT_EQ(dest.Pixel(629, 350), Panel13);
  EXPECT_EQ(dest.Pixel(732, 378), Panel13);
  EXPECT_EQ(dest.Pixel(733, 378), 0u) << "104 wide";
  EXPECT_EQ(dest.Pixel(732, 379), 0u) << "29 high";
  EXPECT_EQ(dest.Pixel(629, 395), Panel2);
  EXPECT_EQ(dest.Pixel(630, 177), LabelRed);
  EXPECT_EQ(dest.Pixel(703, 200), LabelRed);
  EXPECT_EQ(dest.Pixel(704, 200), 0u);
  EXPECT_EQ(dest.Pixel(629, 440), 0u) << "button 3 is not drawn";
}

TEST_F(Level, ReloadPanelGraphicsBeforeAnyLevelDoesNothing) {
  // With these files gone, an attempt to load them would throw, so no error means that nothing was
  // read.
  for (const char* f : {"Pics\\Numbers.K7B", "Pics\\ButtonMsk.K7B", "Pics\\Text-0.K7B"}) Remove(f);
  EXPECT_NO_THROW(TGame::ReloadPanelGraphics());
  // An empty background bitmap must count as no level too, not just a missing one.
  Vars.BackBmp = std::make_unique<TBitmap32>();
  EXPECT_NO_THROW(TGame::ReloadPanelGraphics());
  EXPECT_TRUE(Vars.SheetBmp->Empty());
}

TEST_F(Level, ReloadPanelGraphicsShowsTheNewLanguagesButtonsAtOnce) {
  constexpr TColor32 German = 0xFF00C0C0;
  Put("Pics\\ButtonMsk.K7B", Bmp(312, 87, 0xFF000000));  // the sheet's drawing shows through
  Start(1);
  EXPECT_EQ(Vars.BackBmp->Pixel(629, 350), SheetBlue);
  Put("Pics\\Numbers-1.K7B", Bmp(312, 140, German));
  TGlobal::Vars.Language = 1;

  // Without the strips of the language nothing changes.
  EXPECT_EQ(KindOf([] { TGame::ReloadPanelGraphics(); }), rtl::ErrorKind::FileOpen);
  // The new sheet was available, but the strips failed; both are replaced together or not at all.
  EXPECT_EQ(Vars.SheetBmp->Pixel(300, 0), SheetBlue);
  EXPECT_EQ(Vars.TextBmp->Width(), 100);

  Put("Pics\\Text-1.K7B", Bmp(90, 20, Grey(50)));
  Put("Pics\\Text-1a.K7B", Bmp(90, 20, White));
  // Blackened so that a button colour found in the scene can only have been drawn by the reload.
  scene_.Bitmap.Clear(0xFF000000);
  TGame::ReloadPanelGraphics();
  EXPECT_EQ(Vars.TextBmp->Width(), 90);
  // The background bitmap must change along with the visible scene, or later redraws from it would
  // bring the old buttons back.
  for (TBitmap32* b : {&scene_.Bitmap, Vars.BackBmp.get()}) {
    EXPECT_EQ(b->Pixel(629, 350), German);
    // The last pixel of button 2: 629 + 104 - 1 and 395 + 29 - 1.
    EXPECT_EQ(b->Pixel(732, 423), German);
    EXPECT_EQ(b->Pixel(630, 177), German);
  }
  EXPECT_EQ(scene_.Bitmap.Pixel(629, 440), 0xFF000000u) << "button 3 is not drawn";
  EXPECT_EQ(Vars.BackBmp->Pixel(707, 263), LabelRed) << "the label stays";
}

}  // namespace
