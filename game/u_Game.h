// The game's module state: the scene's layers and the work bitmaps the game draws from.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/gfx/Bitmap32.h"
#include "platform/app/Image32.h"
#include "platform/gfx/Layers.h"
#include "rtl/Types.h"

namespace TGame {

constexpr int32_t BonusSlotCount = 15;
constexpr int32_t SpriteLayerCount = 14;

// One bonus on the field.
struct TBonusSlot {
  TBitmapLayer* Layer = nullptr;  // the slot's own bonus layer; visible means the slot is in use
  uint32_t SpawnTime = 0;         // GameTime of the drop minus 500 ms
  uint8_t Kind = 0;               // 1 to 5
  bool Collected = false;
  uint16_t X = 0;                 // pixel position of the dropping enemy, board coordinates
  uint16_t Y = 0;
  TPoint Cell;                    // board cell the pick-up tests
};

// The running level; the level loading fills in the rest of the record.
struct TGameStat {
  uint8_t EnemyCount = 0;   // field enemies, 0 to 8
  uint8_t HunterCount = 0;  // hunters, 0 to 3
};

struct TGameVars {
  // The main window's scene; the main window sets it before SetupScene and CreateLayers.
  TImage32* Scene = nullptr;

  // Layers, bottom to top; owned by the scene's layer collection.
  TBitmapLayer* PictureLayer = nullptr;
  std::array<TBonusSlot, BonusSlotCount + 1> Bonuses{};                 // [1..15]
  std::array<TBitmapLayer*, SpriteLayerCount + 1> SpriteLayers{};      // [1..14]

  // Work bitmaps, owned here. BackBmp is made by its first load.
  std::unique_ptr<TBitmap32> BackBmp;
  std::unique_ptr<TBitmap32> SheetBmp;
  std::unique_ptr<TBitmap32> OppsBmp;
  std::unique_ptr<TBitmap32> EmptyPlayerBmp;
  std::unique_ptr<TBitmap32> BonusBmp;
  std::unique_ptr<TBitmap32> EmptyBonusBmp;
  std::unique_ptr<TBitmap32> TextBmp;
  std::unique_ptr<TBitmap32> LineBmp;

  TGameStat GameStat;
  uint8_t CursorVisible = 1;  // 1 = the mouse cursor is shown
};

extern TGameVars Vars;
// Puts every module variable back to its initial value (tests); frees nothing of the scene.
void ResetVars();

// What FreeLayers releases beside the layers, owned by modules that install these:
// the set list and the board. Each runs only when set.
struct TFreeHooks {
  std::function<void()> FreeSetFolders;
  std::function<void()> FreeBoard;
};
extern TFreeHooks FreeHooks;

// Makes the layers in z order (picture, 15 bonuses, 14 sprites), all hidden, and the work
// bitmaps but BackBmp. Needs Vars.Scene.
void CreateLayers();
// Shows the cursor, frees the set list, the board, the bonus layers, the picture layer and the
// work bitmaps. The sprite layers stay with the scene, which frees them.
void FreeLayers();
// Hides all sprite layers; with Show, shows those of the player, the field enemies and the hunters.
void ShowSprites(bool show);

}  // namespace TGame
