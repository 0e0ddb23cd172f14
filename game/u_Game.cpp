/*
 * Holds the game's shared state and creates, shows and releases the scene's layers and work
 * bitmaps. CreateLayers needs the scene first, and its order of adding sets the z order.
 * ShowSprites then works from the level's object counts, and FreeLayers also runs the installed
 * hooks.
 */
#include "game/u_Game.h"

#include <algorithm>

#include "platform/app/Cursor.h"
#include "rtl/Errors.h"

namespace TGame {

TGameVars Vars;
TFreeHooks FreeHooks;
TWindowParts Window;

// The assignment destroys the bitmaps, board and set list held by smart pointers, but only drops
// the raw layer pointers.
void ResetVars() { Vars = TGameVars{}; }
void ResetWindowParts() { Window = TWindowParts{}; }

void CreateLayers() {
  if (Vars.Scene == nullptr) rtl::RaiseGame("The scene does not exist yet.");
  TLayerCollection& layers = Vars.Scene->Layers;
  Vars.PictureLayer = layers.Add();
  Vars.PictureLayer->Bitmap.DrawMode = dmBlend;
  Vars.PictureLayer->Visible = false;
  for (int32_t i = 1; i <= BonusSlotCount; ++i) {
    Vars.Bonuses[size_t(i)].Layer = layers.Add();
    Vars.Bonuses[size_t(i)].Layer->Visible = false;
  }
  for (auto* bmp : {&Vars.LineBmp, &Vars.OppsBmp, &Vars.SheetBmp, &Vars.BonusBmp, &Vars.TextBmp,
                    &Vars.EmptyPlayerBmp, &Vars.EmptyBonusBmp})
    *bmp = std::make_unique<TBitmap32>();
  for (int32_t i = 1; i <= SpriteLayerCount; ++i) Vars.SpriteLayers[size_t(i)] = layers.Add();
  ShowSprites(false);
}

void FreeLayers() {
  // The play field may have hidden the cursor.
  Vars.CursorVisible = 1;
  Sys::ShowCursor(true);
  if (FreeHooks.FreeSetFolders) FreeHooks.FreeSetFolders();
  if (FreeHooks.FreeBoard) FreeHooks.FreeBoard();
  // Deleting a layer takes it out of the scene's collection.
  for (int32_t i = 1; i <= BonusSlotCount; ++i) {
    // Deleting null does nothing, so clearing each pointer lets a repeated call pass.
    delete Vars.Bonuses[size_t(i)].Layer;
    Vars.Bonuses[size_t(i)].Layer = nullptr;
  }
  delete Vars.PictureLayer;
  Vars.PictureLayer = nullptr;
  for (auto* bmp : {&Vars.BonusBmp, &Vars.OppsBmp, &Vars.LineBmp, &Vars.TextBmp, &Vars.EmptyPlayerBmp,
                    &Vars.EmptyBonusBmp, &Vars.SheetBmp, &Vars.BackBmp})
    bmp->reset();
}

void ShowSprites(bool show) {
  // Hiding all first keeps sprites of a level with more objects from staying on screen.
  for (int32_t i = 1; i <= SpriteLayerCount; ++i)
    if (Vars.SpriteLayers[size_t(i)] != nullptr) Vars.SpriteLayers[size_t(i)]->Visible = false;
  if (!show) return;
  // The player's layer, then one per field enemy and per hunter; the level keeps it to 12.
  const int32_t used = std::min<int32_t>(Vars.GameStat.EnemyCount + Vars.GameStat.HunterCount + 1, SpriteLayerCount);
  // With 3 field enemies and 2 hunters, used is 6: layers 1 to 6 show, 7 to 14 stay hidden.
  for (int32_t i = 1; i <= used; ++i)
    if (Vars.SpriteLayers[size_t(i)] != nullptr) Vars.SpriteLayers[size_t(i)]->Visible = true;
}

}  // namespace TGame
