/*
 * Checks how the game builds its scene layers, shows the moving sprites and tears the lot down
 * again. The fixture puts a fresh scene into the shared game variables, and a test then calls
 * CreateLayers itself, since ShowSprites and FreeLayers work on the layers it makes. The expected
 * stack is one picture layer, 15 bonus layers and 14 sprite layers, 30 in all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/u_Game.h"
#include "platform/app/Cursor.h"

namespace {

class GameLayers : public testing::Test {
 protected:
  void SetUp() override {
    TGame::ResetVars();
    scene_ = std::make_unique<TImage32>();
    scene_->SetBounds(0, 0, 800, 600);
    TGame::Vars.Scene = scene_.get();
  }
  void TearDown() override {
    // The hooks hold references to locals of the test body, so they must not outlast it.
    TGame::FreeHooks = {};
    TGame::ResetVars();
  }
  std::unique_ptr<TImage32> scene_;
};

TEST_F(GameLayers, CreateMakesTheLayersInZOrderAllHidden) {
  TGame::CreateLayers();
  const TLayerCollection& layers = scene_->Layers;
  ASSERT_EQ(layers.Count(), 1 + 15 + 14);
  EXPECT_EQ(layers.Items(0), TGame::Vars.PictureLayer);
  EXPECT_EQ(TGame::Vars.PictureLayer->Bitmap.DrawMode, dmBlend);
  for (int32_t i = 1; i <= 15; ++i) EXPECT_EQ(layers.Items(i), TGame::Vars.Bonuses[size_t(i)].Layer);
  // The picture is item 0 and the bonuses are 1 to 15, so sprite 1 is item 16 and sprite 14 is
  // item 29.
  for (int32_t i = 1; i <= 14; ++i) EXPECT_EQ(layers.Items(15 + i), TGame::Vars.SpriteLayers[size_t(i)]);
  for (int32_t i = 0; i < layers.Count(); ++i) EXPECT_FALSE(layers.Items(i)->Visible) << i;
  EXPECT_FALSE(TGame::Vars.BackBmp);
  for (const auto* bmp : {&TGame::Vars.SheetBmp, &TGame::Vars.OppsBmp, &TGame::Vars.EmptyPlayerBmp,
                          &TGame::Vars.BonusBmp, &TGame::Vars.EmptyBonusBmp, &TGame::Vars.TextBmp,
                          &TGame::Vars.LineBmp}) {
    ASSERT_TRUE(*bmp);
    EXPECT_TRUE((*bmp)->Empty());
  }
}

TEST_F(GameLayers, ShowSpritesShowsThePlayerEnemiesAndHunters) {
  TGame::CreateLayers();
  struct Case {
    uint8_t enemies, hunters;
    bool show;
    // The player plus enemies plus hunters: 1 + 8 + 3 gives 12, so layers 13 and 14 stay hidden.
    int32_t visible;
  } cases[] = {{0, 0, true, 1}, {2, 1, true, 4}, {8, 3, true, 12}, {8, 3, false, 0}};
  for (const Case& c : cases) {
    TGame::Vars.GameStat.EnemyCount = c.enemies;
    TGame::Vars.GameStat.HunterCount = c.hunters;
    // All start visible, so the call has to hide the surplus layers itself.
    for (int32_t i = 1; i <= 14; ++i) TGame::Vars.SpriteLayers[size_t(i)]->Visible = true;
    TGame::ShowSprites(c.show);
    for (int32_t i = 1; i <= 14; ++i)
      EXPECT_EQ(TGame::Vars.SpriteLayers[size_t(i)]->Visible, i <= c.visible)
          << int(c.enemies) << "+" << int(c.hunters) << " layer " << i;
  }
}

TEST_F(GameLayers, FreeReleasesAllButTheSpriteLayersInOrder) {
  TGame::CreateLayers();
  TGame::Vars.BackBmp = std::make_unique<TBitmap32>();
  // The play field hid the cursor.
  Sys::ResetCursorState();
  Sys::ShowCursor(false);
  TGame::Vars.CursorVisible = 0;
  std::vector<std::string> calls;
  // The hooks note the state at the moment they run. The cursor must be back before the sets go,
  // and all 30 layers must still stand when the board goes.
  TGame::FreeHooks.FreeSetFolders = [&] {
    calls.push_back("cursor " + std::to_string(TGame::Vars.CursorVisible) + " shown " +
                    std::to_string(Sys::CursorCounter() >= 0));
    calls.push_back("sets");
  };
  TGame::FreeHooks.FreeBoard = [&] {
    calls.push_back("board, layers " + std::to_string(scene_->Layers.Count()));
  };
  TBitmapLayer* sprite1 = TGame::Vars.SpriteLayers[1];
  TGame::FreeLayers();
  EXPECT_EQ(calls, (std::vector<std::string>{"cursor 1 shown 1", "sets", "board, layers 30"}));
  EXPECT_EQ(Sys::CursorCounter(), 0);
  Sys::ResetCursorState();
  // The picture and the 15 bonus layers are gone, 30 - 16 = 14, so sprite 1 has moved down to item
  // 0.
  ASSERT_EQ(scene_->Layers.Count(), 14);
  EXPECT_EQ(scene_->Layers.Items(0), sprite1);
  EXPECT_EQ(TGame::Vars.PictureLayer, nullptr);
  EXPECT_EQ(TGame::Vars.Bonuses[15].Layer, nullptr);
  for (const auto* bmp : {&TGame::Vars.BackBmp, &TGame::Vars.SheetBmp, &TGame::Vars.OppsBmp,
                          &TGame::Vars.EmptyPlayerBmp, &TGame::Vars.BonusBmp, &TGame::Vars.EmptyBonusBmp,
                          &TGame::Vars.TextBmp, &TGame::Vars.LineBmp})
    EXPECT_FALSE(*bmp);
  // The scene frees the sprite layers with itself.
  scene_.reset();
}

TEST_F(GameLayers, CreateWithoutASceneIsAnError) {
  TGame::Vars.Scene = nullptr;
  EXPECT_THROW(TGame::CreateLayers(), rtl::Error);
}

}  // namespace
