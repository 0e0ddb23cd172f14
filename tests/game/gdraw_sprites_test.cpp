/*
 * Checks which sheet cell each sprite layer shows at a given game time, where a layer is placed
 * and how a cell is blended. The fixture sets up one player, two field enemies and two hunters
 * with different cell sizes, and a sheet whose pixels tell their own position. A test sets
 * GameTime, calls DrawSprites and turns the layer's pixels back into a row and a frame. Bumps,
 * wall bounces and animation phases are kept in the globals and changed by drawing, so the times
 * within one test must run forward.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/QixMovable.h"
#include "game/u_Game.h"
#include "tests/game/gdraw_Fixture.h"
#include "tests/support/ErrorKind.h"

namespace {

using gdraw::BlockSource;

// A row and frame of -1 stand for a layer that shows no cell of the expected size.
struct Shown {
  int32_t Row, Frame;
  friend bool operator==(const Shown&, const Shown&) = default;
};
// gtest finds this by the type of its argument and uses it to print a readable row and frame when
// a comparison fails.
std::ostream& operator<<(std::ostream& o, const Shown& s) { return o << "row " << s.Row << " frame " << s.Frame; }

class Sprites : public gdraw::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    TGame::TGameVars& v = TGame::Vars;
    gdraw::FillNamed(*v.OppsBmp, 200, 700, gdraw::SheetFlag);
    // An opaque copy keeps pixel values as they are, so they still tell their place in the sheet.
    // A blend would alter them.
    v.OppsBmp->DrawMode = dmOpaque;
    v.EmptyPlayerBmp->SetSize(20, 20);
    v.PlayerGeom = {2, 3, 12, 10, 8};
    // Geometries are stored at kind + 1, so the kinds 0 and 2 set below use entries 1 and 3. The
    // cell sizes differ, which makes a mixed-up kind visible.
    v.EnemyGeom[1] = {0, 0, 16, 14, 10};
    v.EnemyGeom[3] = {1, 1, 14, 12, 10};
    v.HunterGeom[1] = {0, 0, 10, 8, 6};
    v.HunterGeom[2] = {4, 0, 20, 20, 6};
    v.Board = std::make_unique<TQixBoard>();
    v.Movables[0] = &player_;
    for (size_t i = 1; i <= 2; ++i) v.Movables[i] = &enemies_[i - 1];
    // Hunters start at slot 9 of Movables, although there are only two enemies. The layers have no
    // such gap: 1 is the player, 2 and 3 the enemies, 4 and 5 the hunters.
    for (size_t j = 1; j <= 2; ++j) v.Movables[8 + j] = &hunters_[j - 1];
    v.GameStat.EnemyCount = 2;
    v.GameStat.HunterCount = 2;
    v.EnemyKind[1] = 0;
    v.EnemyKind[2] = 2;
    v.HunterKind[1] = 0;
    v.HunterKind[2] = 1;
    v.FrameMs = 10;
    v.PlayerFramePP = 10;
    v.HunterFrameMs = 10;
    v.EnemyBumpFrameMs = 30;
    v.EnemyWallFrameMs = 20;
    v.EnemyBumpAnim = 1;
    v.EnemyWallAnim = 1;
    TGlobal::Vars.GameState = TGame::gsPlaying;
  }

  // The sheet cell a sprite layer shows, for a sprite of that geometry.
  static Shown ShownIn(int32_t layer, const TGame::TGeom& g) {
    const TBitmap32& b = TGame::Vars.SpriteLayers[size_t(layer)]->Bitmap;
    // A blanked layer is smaller than the cell, so it is answered here before any pixel is read.
    if (b.Width() < g.W || b.Height() < g.H) return {-1, -1};
    const TPoint s = BlockSource(b, 0, 0, g.W, g.H);
    if (s.X < 0 || s.X % g.W != 0 || s.Y % g.H != 0) return {-1, -1};
    return {s.Y / g.H, s.X / g.W};
  }
  // DrawSprites redraws the other layers too, so after this call ShownIn can read any of them at
  // the same time without drawing again.
  static Shown At(int32_t time, int32_t layer, const TGame::TGeom& g) {
    TGlobal::Vars.GameTime = time;
    TGame::DrawSprites();
    return ShownIn(layer, g);
  }
  // Empties the layers, so that a cell found afterwards must come from the next draw.
  static void Blank() {
    for (int32_t i = 1; i <= TGame::SpriteLayerCount; ++i) TGame::Vars.SpriteLayers[size_t(i)]->Bitmap.SetSize(0, 0);
  }

  TQixPlayer player_;
  TQixFieldEnemy enemies_[2];
  TQixHunter hunters_[2];
};

TEST_F(Sprites, PlayerForthAndBackRunsEighteenStepsPerCycle) {
  TGame::Vars.PlayerPingPong = 1;
  // The frame is the distance of the step from 9, with the step taken modulo 18: step 17 gives 8,
  // and step 18 starts over at 9.
  const int32_t want[] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8};
  for (int32_t s = 0; s < 20; ++s)
    EXPECT_EQ(At(1 + 10 * s, 1, TGame::Vars.PlayerGeom), (Shown{0, want[s]})) << "step " << s;
}

TEST_F(Sprites, PlayerFramesWithoutPingPongAndTheNitroRow) {
  TGame::Vars.FrameMs = 20;
  // The normal frame is time div 20 modulo 10. The nitro row counts down to its end in steps of 50
  // ms, as 9 - (end - time) div 50: at 1250 that is 9 - 5 = 4. At 1000 it would be -1 and is held
  // at 0. The end time itself still belongs to the nitro.
  struct Case {
    uint32_t nitroEnd;
    int32_t time;
    Shown shown;
  } cases[] = {
      {0, 1, {0, 0}},       {0, 19, {0, 0}},      {0, 20, {0, 1}},      {0, 199, {0, 9}},   {0, 200, {0, 0}},
      {1500, 1000, {3, 0}},  // the frame of the nitro
      {1500, 1050, {3, 0}}, {1500, 1051, {3, 1}}, {1500, 1250, {3, 4}}, {1500, 1450, {3, 8}},
      {1500, 1451, {3, 9}},  // the last 50 ms
      {1500, 1500, {3, 9}}, {1500, 1501, {0, 5}},
  };
  for (const Case& c : cases) {
    TGame::Vars.NitroAnimEnd = c.nitroEnd;
    EXPECT_EQ(At(c.time, 1, TGame::Vars.PlayerGeom), c.shown) << "nitro end " << c.nitroEnd << " at " << c.time;
  }
}

TEST_F(Sprites, FieldEnemyBumpThenNormalRowFromFrameNine) {
  TGame::TGameVars& v = TGame::Vars;
  v.EnemyAnimOffset[2] = 35;
  const TGame::TGeom& g = v.EnemyGeom[3];  // kind 2: rows 12 to 15
  EXPECT_EQ(At(0, 3, g), (Shown{12, 6})) << "the offset sets the phase at the start";
  // Bump times are indexed by layer, so 3 is the second enemy, while its offset and animation end
  // above and below use its own number, 2.
  v.BumpTime[3] = 1000;
  struct Step {
    int32_t time;
    // Ten bump frames of 30 ms fill 1000 to 1299. The draw at 1300 ends the bump and restarts the
    // normal row at frame 9, which then runs down to 0 and back up.
    Shown shown;
  } steps[] = {{1000, {14, 0}}, {1029, {14, 0}}, {1030, {14, 1}}, {1299, {14, 9}},
               {1300, {12, 9}}, {1309, {12, 9}}, {1310, {12, 8}}, {1390, {12, 0}}, {1400, {12, 1}}};
  for (const Step& s : steps) EXPECT_EQ(At(s.time, 3, g), s.shown) << "at " << s.time;
  EXPECT_EQ(v.BumpTime[3], 0u);
  // The end is stored with the offset added. At 1310 the phase is 1310 + 35 - 1335 = 10 ms, one
  // step, hence frame 8.
  EXPECT_EQ(v.EnemyAnimEnd[2], 35u + 1300u);
  EXPECT_EQ(ShownIn(2, v.EnemyGeom[1]), (Shown{4, 5})) << "the other enemy runs on its own phase";
}

TEST_F(Sprites, FieldEnemyWallBounceAndItsPrecedence) {
  TGame::TGameVars& v = TGame::Vars;
  const TGame::TGeom& g = v.EnemyGeom[1];  // kind 0: rows 4 to 7
  // A wall bounce alone.
  v.WallHitTime[2] = 500;
  // A bounce has ten frames of 20 ms, so it lasts through 699 and the draw at 700 clears it.
  EXPECT_EQ(At(500, 2, g), (Shown{7, 0}));
  EXPECT_EQ(At(699, 2, g), (Shown{7, 9}));
  EXPECT_EQ(At(700, 2, g), (Shown{4, 9}));
  EXPECT_EQ(v.WallHitTime[2], 0u);
  EXPECT_EQ(At(710, 2, g), (Shown{4, 8}));
  // A wall bounce during a bump shows nothing of its own and ends with the bump.
  v.BumpTime[2] = 1000;
  v.WallHitTime[2] = 1100;
  EXPECT_EQ(At(1150, 2, g), (Shown{6, 5}));
  EXPECT_EQ(At(1300, 2, g), (Shown{4, 9}));
  EXPECT_EQ(v.WallHitTime[2], 0u);
  EXPECT_EQ(At(1310, 2, g), (Shown{4, 8}));
  // With the bump animation off a bump shows nothing and stays recorded; walls still show.
  v.EnemyBumpAnim = 0;
  v.BumpTime[2] = 2000;
  v.WallHitTime[2] = 2000;
  EXPECT_EQ(At(2040, 2, g), (Shown{7, 2}));
  // The bounce ran out at 2200, but the phase restarts at the draw that notices it. Counted from
  // 2200, this would be ten steps and frame 1 instead of 9.
  EXPECT_EQ(At(2300, 2, g), (Shown{4, 9}));
  EXPECT_EQ(v.BumpTime[2], 2000u);
  v.EnemyWallAnim = 0;
  v.WallHitTime[2] = 2400;
  EXPECT_EQ(At(2405, 2, g), (Shown{4, 1})) << "the normal row counts on from the end of the last bounce";
}

TEST_F(Sprites, HuntersUseTheirKindsRowAndCellSize) {
  TGame::TGameVars& v = TGame::Vars;
  v.HunterAnimOffset[2] = 25;
  v.HunterPingPong = 0;
  // 47 ms are four steps. The second hunter is 25 ms ahead, so 72 ms make seven. Going forth and
  // back, the same steps give 9 - 4 = 5 and 9 - 7 = 2.
  EXPECT_EQ(At(47, 4, v.HunterGeom[1]), (Shown{28, 4}));
  EXPECT_EQ(ShownIn(5, v.HunterGeom[2]), (Shown{31, 7}));
  EXPECT_EQ(v.SpriteLayers[4]->Bitmap.Width(), 20) << "the blank cell gives the size";
  v.HunterPingPong = 1;
  EXPECT_EQ(At(47, 4, v.HunterGeom[1]), (Shown{28, 5}));
  EXPECT_EQ(ShownIn(5, v.HunterGeom[2]), (Shown{31, 2}));
  EXPECT_EQ(At(185, 4, v.HunterGeom[1]), (Shown{28, 9}));
}

TEST_F(Sprites, WhatEachStateRedraws) {
  struct Case {
    uint8_t state;
    bool player, others;
  } cases[] = {{TGame::gsMenu, false, false},     {TGame::gsPlaying, true, true},  {TGame::gsDying, false, true},
               {TGame::gsRespawning, false, true}, {TGame::gsGameOver, false, true}, {TGame::gsWon, false, true},
               {TGame::gsWonShown, false, true},  {TGame::gsLeaving, true, true},  {TGame::gsFadeIn, true, true}};
  // The player layer is left alone while dying, respawning, after the game is over and after a
  // win; the others stay still only in the menu.
  for (const Case& c : cases) {
    Blank();
    TGlobal::Vars.GameState = c.state;
    TGlobal::Vars.GameTime = 1;
    TGame::DrawSprites();
    const TGame::TGameVars& v = TGame::Vars;
    EXPECT_EQ(ShownIn(1, v.PlayerGeom).Row >= 0, c.player) << int(c.state);
    EXPECT_EQ(ShownIn(2, v.EnemyGeom[1]).Row >= 0, c.others) << int(c.state);
    EXPECT_EQ(ShownIn(3, v.EnemyGeom[3]).Row >= 0, c.others) << int(c.state);
    EXPECT_EQ(ShownIn(4, v.HunterGeom[1]).Row >= 0, c.others) << int(c.state);
    EXPECT_EQ(ShownIn(5, v.HunterGeom[2]).Row >= 0, c.others) << int(c.state);
    EXPECT_TRUE(v.SpriteLayers[6]->Bitmap.Empty()) << "no layer past the level's sprites";
  }
}

TEST_F(Sprites, LayerUpdateKeepsTheAlphaAndPlacesTheCellOverTheField) {
  TGame::PicSet.FieldLeft = 30;
  TGame::PicSet.FieldTop = 40;
  TBitmapLayer& layer = *TGame::Vars.SpriteLayers[7];
  layer.Bitmap.MasterAlpha = 77;
  // The cell is centred on the point with halves rounded down, then moved by the geometry's offset
  // and the field's corner. First case, left edge: 30 + 100 - 6 + 2 = 126. The last case shows
  // that the place is not clipped to the field.
  struct Case {
    TGame::TGeom g;
    TPoint p;
    TFloatRect where;
  } cases[] = {{{2, 3, 12, 10, 0}, {100, 50}, {126, 88, 138, 98}},
               {{0, 0, 13, 9, 0}, {0, 0}, {24, 36, 37, 45}},
               {{200, 0, 4, 4, 0}, {538, 538}, {766, 576, 770, 580}}};
  for (const Case& c : cases) {
    TGame::UpdateSpriteLayer(layer, 1, 2, c.p, c.g);
    EXPECT_EQ(layer.Location, c.where) << c.p.X;
    EXPECT_EQ(layer.Bitmap.MasterAlpha, 77);
    EXPECT_EQ(gdraw::SourceOf(layer.Bitmap.Pixel(0, 0), gdraw::SheetFlag), (TPoint{2 * c.g.W, c.g.H}));
  }
  // A cell outside the sheet leaves the blank cell.
  TGame::UpdateSpriteLayer(layer, 100, 0, {0, 0}, TGame::Vars.PlayerGeom);
  // Row 100 of a cell 10 high would start at 1000, below the 700 rows of the sheet.
  EXPECT_EQ(layer.Bitmap.Pixel(0, 0), 0u);
  EXPECT_EQ(layer.Bitmap.Width(), 20);
}

TEST_F(Sprites, SheetCellsBlendOntoTheBlankCellByTheirMask) {
  TGame::TGameVars& v = TGame::Vars;
  // One row of three pixels: a white, a black and a grey mask over red, on a blue blank cell.
  v.OppsBmp->SetSize(3, 1);
  v.OppsBmp->Pixel(0, 0) = 0xFFFF0000;
  v.OppsBmp->Pixel(1, 0) = 0x00FF0000;
  v.OppsBmp->Pixel(2, 0) = 0x80FF0000;
  v.OppsBmp->DrawMode = dmBlend;
  v.EmptyPlayerBmp->SetSize(3, 1);
  v.EmptyPlayerBmp->Clear(0xFF0000FF);
  v.EmptyPlayerBmp->DrawMode = dmBlend;
  TBitmapLayer& layer = *v.SpriteLayers[1];
  layer.Bitmap.MasterAlpha = 128;
  TGame::UpdateSpriteLayer(layer, 0, 0, {10, 10}, {0, 0, 3, 1, 0});
  EXPECT_EQ(layer.Bitmap.Pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(layer.Bitmap.Pixel(1, 0), 0xFF0000FFu);
  // The grey pixel is mixed by its own mask at full strength, 255, not at the layer's 128. The
  // next check makes sure that some blue really came through.
  EXPECT_EQ(layer.Bitmap.Pixel(2, 0), BlendPixel(0x80FF0000, 0xFF0000FF, 255));
  EXPECT_NE(layer.Bitmap.Pixel(2, 0), 0xFFFF0000u);
  EXPECT_EQ(layer.Bitmap.DrawMode, dmBlend);
  EXPECT_EQ(layer.Bitmap.MasterAlpha, 128) << "the fade's alpha is not applied to the cell itself";
}

TEST_F(Sprites, ZeroFrameTimeInUseIsTheDivisionError) {
  // The player without ping-pong divides the time by FrameMs, so a zero must surface as an error
  // and not as some frame.
  TGame::Vars.FrameMs = 0;
  TGlobal::Vars.GameTime = 100;
  EXPECT_EQ(KindOf([] { TGame::DrawSprites(); }), rtl::ErrorKind::DivByZero);
  // Unused it does no harm: the player ping-pongs and the enemies are in their bump.
  TGame::Vars.PlayerPingPong = 1;
  // At time 100 both bumps are 10 ms old and still on frame 0. They use EnemyBumpFrameMs, the
  // player PlayerFramePP and the hunters HunterFrameMs, so nothing divides by FrameMs.
  TGame::Vars.BumpTime[2] = TGame::Vars.BumpTime[3] = 90;
  TGame::DrawSprites();
  EXPECT_EQ(ShownIn(2, TGame::Vars.EnemyGeom[1]), (Shown{6, 0}));
}

TEST_F(Sprites, NothingIsDrawnWithoutABoardOrASheet) {
  // The sprites are still registered and the state is playing, so the missing board alone stops
  // the drawing.
  TGame::Vars.Board.reset();
  Blank();
  TGlobal::Vars.GameTime = 1;
  TGame::DrawSprites();
  for (int32_t i = 1; i <= 5; ++i) EXPECT_TRUE(TGame::Vars.SpriteLayers[size_t(i)]->Bitmap.Empty()) << i;
  TGame::Vars.OppsBmp.reset();
  // Without a sheet not even the blank cell is put into the layer, unlike for a cell outside the
  // sheet.
  TGame::UpdateSpriteLayer(*TGame::Vars.SpriteLayers[1], 0, 0, {0, 0}, TGame::Vars.PlayerGeom);
  EXPECT_TRUE(TGame::Vars.SpriteLayers[1]->Bitmap.Empty());
}

}  // namespace
