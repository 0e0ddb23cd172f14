// The game's module state: the running level, its board and objects, the scene's layers and the
// work bitmaps the game draws from, and the routines of the game.
#pragma once
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/QixBoard.h"
#include "engine/QixMovable.h"
#include "platform/gfx/Bitmap32.h"
#include "platform/app/Image32.h"
#include "platform/gfx/Layers.h"
#include "rtl/Classes.h"
#include "rtl/Types.h"

class TbsSkinCheckRadioBox;
class TbsSkinListBox;
class TImage;

namespace TGame {

constexpr int32_t BonusSlotCount = 15;
constexpr int32_t SpriteLayerCount = 14;
// The play field lies on the scene left of the side panel, whose first fixed part (the time
// bar) begins at x 625; the scene is 600 pixels high.
constexpr int32_t FieldRight = 625;
constexpr int32_t FieldBottom = 600;

// Game states (TGlobal::Vars.GameState).
constexpr uint8_t gsMenu = 10;
constexpr uint8_t gsPlaying = 100;     // d
constexpr uint8_t gsDying = 101;       // e
constexpr uint8_t gsRespawning = 102;  // f
constexpr uint8_t gsGameOver = 103;    // g
constexpr uint8_t gsWon = 104;         // h
constexpr uint8_t gsWonShown = 105;    // i
constexpr uint8_t gsLeaving = 110;     // n
constexpr uint8_t gsFadeIn = 120;      // x

// Bonus kinds.
constexpr uint8_t bkLife = 1;
constexpr uint8_t bkNitro = 2;
constexpr uint8_t bkSlow = 3;
constexpr uint8_t bkFast = 4;
constexpr uint8_t bkDeath = 5;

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

// The running level.
struct TGameStat {
  uint8_t CtrlHeld = 0;     // the nitro key was down in the previous frame
  uint8_t Dead = 0;         // killed, the death not yet over
  uint8_t WinPercent = 0;   // target percentage
  uint8_t NitroLevel = 0;   // nitros fired during the current cut
  uint8_t Nitros = 0;       // 0 to 3
  uint8_t Lives = 0;        // 0 to 3
  uint8_t BorderSpeed = 0;  // pixels per second on claimed ground
  uint8_t CutSpeed = 0;     // pixels per second while cutting
  uint8_t NitroStep = 0;    // added per nitro level
  uint8_t EnemyCount = 0;   // field enemies, 0 to 8
  uint8_t HunterCount = 0;  // hunters, 0 to 3
  uint8_t TimeBar = 0;      // 0 to 112
  uint8_t LastTimeBar = 0;
  uint8_t TimeWarn = 0;
  TPoint DeathPos;          // player's drawing position in the last playing frame
  int8_t TimeLimit = 0;     // seconds on claimed ground; 0 or less: no limit
  int32_t TimeUsed = 0;     // milliseconds on claimed ground since the last cut
  int32_t PlayerStartX = 0;
  int32_t PlayerStartY = 0;
};

// Sprite geometry of one cell.
struct TGeom {
  uint8_t OfsX = 0;
  uint8_t OfsY = 0;
  uint8_t W = 0;
  uint8_t H = 0;
  uint8_t Size = 0;  // collision circle's diameter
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

  // Values of the level file; arrays are 1-based.
  int32_t LineColor = 0;  // $00BBGGRR; negative: no line colour (free walk)
  uint8_t BackNo = 0;
  uint8_t LineNo = 0;
  uint8_t BonusSetNo = 0;
  uint8_t OppsSetNo = 0;       // the level's opponents set number (line 8)
  int8_t LoadedOppsSet = -1;   // opponents set now loaded; -1 none, 0 the default set
  std::string LevelMusic;
  std::array<TPoint, 9> EnemyStart{};
  std::array<TPoint, 4> HunterStart{};
  std::array<uint16_t, 9> EnemySpeed{};
  std::array<uint16_t, 4> HunterSpeed{};
  std::array<uint8_t, 9> EnemyKind{};
  std::array<uint8_t, 4> HunterKind{};
  std::array<uint16_t, 9> EnemyAnimOffset{};
  std::array<uint16_t, 4> HunterAnimOffset{};
  uint8_t BonusMax = 0;
  uint8_t BonusChance = 0;
  std::array<uint8_t, 6> BonusWeight{};
  std::array<uint8_t, 6> BonusLife{};
  uint8_t PlayerPingPong = 0;
  uint8_t HunterPingPong = 0;
  uint8_t EnemyBumpAnim = 0;
  uint8_t EnemyWallAnim = 0;
  uint8_t PlayerFramePP = 0;
  uint8_t FrameMs = 0;
  uint8_t EnemyBumpFrameMs = 0;
  uint8_t EnemyWallFrameMs = 0;
  uint8_t HunterFrameMs = 0;
  TGeom PlayerGeom;
  TGeom BonusGeom;
  std::array<TGeom, 7> EnemyGeom{};   // [1..6] by field-enemy kind + 1
  std::array<TGeom, 3> HunterGeom{};  // [1..2] by hunter kind + 1

  // The board of the current level and references to its objects: [0] the player,
  // [1..8] field enemies, [8 + j] hunter j.
  std::unique_ptr<TQixBoard> Board;
  std::array<TQixMovable*, 14> Movables{};
  int64_t PerfFrequency = 0;
  int64_t LastPerfCount = 0;

  // Round state.
  uint8_t RollSoundOn = 0;
  uint8_t EndMessageShown = 0;
  int8_t HiscoreRank = -1;      // 0 new best time, 1 to 4 another place, -1 not entered
  uint16_t ClockSecond = 0;     // seconds of the minute the running clock last drew
  uint32_t NitroAnimEnd = 0;
  std::array<uint32_t, 17> WallHitTime{};  // [2..16] by movable Tag
  std::array<uint32_t, 17> BumpTime{};     // [2..16] by movable Tag
  std::array<uint32_t, 9> EnemyAnimEnd{};  // [1..8]

  // Picture sets.
  std::array<bool, 11> Solved{};  // [1..10]: best-time file found at the last scan
  std::unique_ptr<rtl::TStringList> SetFolders;

  // An error raised inside the board's events, reported once the board's call has returned.
  std::exception_ptr PendingError;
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

// The main window's controls and calls the game drives; the main window sets them.
// An unset one is skipped.
struct TWindowParts {
  std::array<TbsSkinCheckRadioBox*, 11> CheckRadioBox{};  // [1..10], the picture boxes
  TbsSkinListBox* ListBox1 = nullptr;                     // the set list
  TImage* Image1 = nullptr;                               // avatar and preview
  std::function<void(bool)> ToggleMenu;                   // TMainForm.ToggleMenu
  std::function<double()> HiTimerDelta;                   // THiTimer.GetDelta, seconds
};
extern TWindowParts Window;
void ResetWindowParts();

// Layers (u_Game.cpp).
// Makes the layers in z order (picture, 15 bonuses, 14 sprites), all hidden, and the work
// bitmaps but BackBmp. Needs Vars.Scene.
void CreateLayers();
// Shows the cursor, frees the set list, the board, the bonus layers, the picture layer and the
// work bitmaps. The sprite layers stay with the scene, which frees them.
void FreeLayers();
// Hides all sprite layers; with Show, shows those of the player, the field enemies and the hunters.
void ShowSprites(bool show);

// Sound slots, played only while SoundOn is set (u_GameSound.cpp).
void PlaySlot(int32_t slot);
void StopSlot(int32_t slot);

// The frame step (u_GameFrame.cpp).
void GameFrame();

// Level loading (u_GameLevel.cpp) and the panel background (u_GamePanel.cpp).
void StartPicture();
void ReloadPanelGraphics();

// Board creation, reset and restart (u_GameBoard.cpp).
void CreateBoard();
void ResetLevel();
void RestartLevel();

// Board events, win and end of round (u_GameEvents.cpp).
void BoardCell(TRect& R, uint8_t Kind);
void BoardPercent(float Percent);
void BoardEvent(uint8_t Kind, void* Info);
void EndOfRound();
void AutoHideCursor();
// Added by gplay: the share BoardPercent shows and tests against the target, in tenths of a
// percent (the claimed share less two points once above two).
uint16_t ShownTenths(float Percent);

// Bonuses (u_GameBonus.cpp).
void SpawnBonus();
void PickUpBonuses();  // the frame step's pick-up
void AnimateBonuses();

// Sprites (u_GameSprites.cpp).
void DrawSprites();  // the frame step's sprite drawing
// Draws row, frame of OppsBmp into Layer over board point P with geometry G.
void UpdateSpriteLayer(TBitmapLayer& Layer, int32_t Row, int32_t Frame, TPoint P, const TGeom& G);

// Picture sets and progression (u_GameSets.cpp).
void ScanPictureSets();
void LoadSetInfo(const std::string& SetName, bool WithHiscores, bool ScanSolved, bool SelectNext, uint8_t Margin);
void NextPicture();
void MarkSetSolved();

// Picture chooser and gallery (u_GameChooser.cpp).
void FillSetList();
void SelectCurrentSet();
void RefreshHiscorePage();
void ShowPicturePreview();
std::string ReadCreditLine(const std::string& FileName);

}  // namespace TGame

namespace TGlobal {
// The on-scene buttons, once per frame in the running states (u_GameButtons.cpp).
void UpdateSceneButtons();
}  // namespace TGlobal
