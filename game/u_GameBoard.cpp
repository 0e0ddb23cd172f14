// The board of a loaded level: its creation with the player, the field enemies and the hunters,
// the level reset and the restart.
#include <memory>
#include <string>

#include "data/u_Global.h"
#include "data/u_GlobalSound.h"
#include "data/u_K7Sound.h"
#include "data/u_PicSet.h"
#include "game/u_Game.h"
#include "game/u_Graph_Gr32.h"
#include "platform/sys/Clock.h"
#include "rtl/DataFolder.h"
#include "rtl/Errors.h"
#include "rtl/Random.h"

namespace TGame {
namespace {

constexpr int32_t CellSize = 4;
// Field enemies start on the lattice 7, 17, ..., 127 in both directions.
constexpr int32_t LatticeLastCell = 127;

TGlobal::TGlobalVars& G() { return TGlobal::Vars; }

int32_t LatticeDraw() { return rtl::Random(13) * 10 + 7; }

// A collision radius from the geometry of a sprite kind; the kinds are 1-based entries.
template <size_t N>
float RadiusOf(const std::array<TGeom, N>& geoms, uint8_t kind) {
  const size_t entry = size_t(kind) + 1;
  if (entry >= N) rtl::RaiseRange();
  return static_cast<float>(geoms[entry].Size * 0.5L);
}

// The music of the level: opened when it differs from the one open, and started as soon as
// the game runs with the menu closed.
void ResetMusic() {
  TGlobal::TGlobalVars& g = G();
  TGlobal::TSoundState& s = TGlobal::Sound;
  // A level music without a file plays the default music; it is the same music as before.
  const bool sameDefault = g.MusicName == "Default" &&
                           !rtl::DataFolder::FileExists("Music\\" + Vars.LevelMusic + ".ogg");
  if (g.MusicName != Vars.LevelMusic && !sameDefault) {
    g.MusicName = Vars.LevelMusic;
    TGlobal::PlayMusic(g.MusicName, g.MenuVisible == 0);
  } else if (!s.MusicPlaying && g.Volume > 0 && !g.MenuVisible) {
    TK7Sound::PlayStream(s.MusicChannel, s.MusicStream);
    TK7Sound::SetVolume(s.MusicChannel, g.Volume);
    s.MusicPlaying = 1;
  }
}

// The board of a failed creation is dropped with its objects, so nothing reads them.
void DropBoard() {
  Vars.Board.reset();
  Vars.Movables.fill(nullptr);
}

}  // namespace

void CreateBoard() {
  if (Vars.PictureLayer == nullptr) rtl::RaiseGame("The scene's layers do not exist yet.");
  const TGameStat& st = Vars.GameStat;
  const int32_t picW = Vars.PictureLayer->Bitmap.Width(), picH = Vars.PictureLayer->Bitmap.Height();
  // Every start cell must lie inside the border ring.
  if (st.EnemyCount > 0 && (picW / CellSize <= LatticeLastCell + 1 || picH / CellSize <= LatticeLastCell + 1))
    rtl::RaiseRange("The picture is too small for the field enemies' start cells");
  const bool freeWalk = Vars.LineColor < 0;
  Vars.Board.reset();
  Vars.Board = std::make_unique<TQixBoard>();
  TQixBoard& board = *Vars.Board;
  board.OnCell = [](const TRect& r, uint8_t kind) {
    TRect cell = r;
    BoardCell(cell, kind);
  };
  board.OnPercent = [](float percent) { BoardPercent(percent); };
  board.OnEvent = [](uint8_t kind, void* info) { BoardEvent(kind, info); };
  if (board.Setup(picW, picH, CellSize, freeWalk) != S_OK) {
    DropBoard();
    rtl::RaiseGame("Das Spielfeld konnte nicht erzeugt werden. Stimmt die Gr\xF6\xDF" "e des Rasters?");
  }
  Sys::QueryPerformanceFrequency(Vars.PerfFrequency);
  Sys::QueryPerformanceCounter(Vars.LastPerfCount);

  try {
    auto player = std::make_unique<TQixPlayer>();
    Vars.Movables[0] = player.get();
    player->StartCell = TPoint{st.PlayerStartX, st.PlayerStartY};
    player->Speed = st.BorderSpeed;
    player->Radius = static_cast<float>(Vars.PlayerGeom.Size * 0.5L);
    player->Tag = 1;
    board.AddObject(std::move(player));

    for (int32_t i = 1; i <= st.EnemyCount; ++i) {
      auto enemy = std::make_unique<TQixFieldEnemy>();
      Vars.Movables[size_t(i)] = enemy.get();
      TPoint cell{LatticeDraw(), LatticeDraw()};
      for (bool clash = true; clash && i >= 2;) {
        clash = false;
        for (int32_t e = 1; e < i; ++e)
          if (Vars.EnemyStart[size_t(e)] == cell) clash = true;
        if (clash) cell = TPoint{LatticeDraw(), LatticeDraw()};
      }
      Vars.EnemyStart[size_t(i)] = cell;
      enemy->StartCell = cell;
      enemy->Speed = Vars.EnemySpeed[size_t(i)];
      enemy->Radius = RadiusOf(Vars.EnemyGeom, Vars.EnemyKind[size_t(i)]);
      enemy->Tag = i + 1;
      enemy->Kind = Vars.EnemyKind[size_t(i)];
      board.AddObject(std::move(enemy));  // draws the heading
    }

    for (int32_t j = 1; j <= st.HunterCount; ++j) {
      auto hunter = std::make_unique<TQixHunter>();
      Vars.Movables[size_t(8 + j)] = hunter.get();
      hunter->StartCell = Vars.HunterStart[size_t(j)];
      hunter->Speed = Vars.HunterSpeed[size_t(j)];
      hunter->Radius = RadiusOf(Vars.HunterGeom, Vars.HunterKind[size_t(j)]);
      hunter->Tag = st.EnemyCount + j + 1;
      hunter->Kind = Vars.HunterKind[size_t(j)];
      board.AddObject(std::move(hunter));
    }
  } catch (...) {
    DropBoard();
    throw;
  }
  ResetLevel();
}

void ResetLevel() {
  if (!Vars.Board || !Vars.Board->Edges) return;  // no level loaded
  TGlobal::TGlobalVars& g = G();
  TGameStat& st = Vars.GameStat;
  TQixBoard& board = *Vars.Board;

  ResetMusic();
  g.PictureWon = 0;
  g.SetWon = 0;
  Vars.EndMessageShown = 0;
  Vars.RollSoundOn = 0;
  StopSlot(4);
  StopSlot(13);
  StopSlot(23);
  Vars.NitroAnimEnd = 0;
  g.GameTime = 0;
  g.StartTick = Sys::GetTickCount();
  g.PauseStart = g.StartTick;
  g.EndTime = 0;
  Vars.HiscoreRank = -1;
  g.QixHitQixNext = 0;
  g.QixHitFieldNext = 0;
  g.QixHitPlayerNext = 0;
  g.LastMouseMoveTime = 0;
  board.Restart();
  st.NitroLevel = 0;
  st.CtrlHeld = 0;
  st.Nitros = 3;
  st.Lives = 3;
  st.Dead = 0;
  st.TimeBar = 0;
  st.TimeUsed = 0;
  for (int32_t t = 2; t <= st.EnemyCount + st.HunterCount + 1 && t <= 16; ++t) {
    Vars.WallHitTime[size_t(t)] = 0;
    Vars.BumpTime[size_t(t)] = 0;
  }
  for (int32_t i = 1; i <= st.EnemyCount && i <= 8; ++i) Vars.EnemyAnimEnd[size_t(i)] = 0;
  for (int32_t i = 1; i <= BonusSlotCount; ++i)
    if (Vars.Bonuses[size_t(i)].Layer != nullptr) Vars.Bonuses[size_t(i)].Layer->Visible = false;
  // A picture uncovered by a win fade stays under the next round.
  if (Vars.PictureLayer != nullptr) Vars.PictureLayer->Visible = false;
  TGraphGr32::RestoreRect(0, 0, 800, 600);
  TGraphGr32::DrawNitros(true, false);
  TGraphGr32::DrawLives(true, false);
  TGraphGr32::DrawPercent(0);
  TGraphGr32::DrawTimeBar(true);

  const uint8_t kind = board.FreeWalk ? ckClaimed : ckLine;
  const int32_t w = board.Width, h = board.Height, c = board.CellSize;
  TRect strips[4] = {{0, 0, w, c}, {0, 0, c, h}, {w - c, 0, w, h}, {0, h - c, w, h}};
  for (TRect& r : strips) BoardCell(r, kind);
  // Shows 0 and wins a level whose target is 0; an error of that win waits for the frame step.
  BoardPercent(0.0f);
  TGraphGr32::DrawTime(0, 0);
}

void RestartLevel() {
  if (!Vars.Board) return;  // no level loaded
  CreateBoard();
  Vars.GameStat.Dead = 0;
  if (G().HotButton != 0) TGraphGr32::DrawButtons(1, 1);
  G().HotButton = 0;
  G().GameState = gsFadeIn;
  G().StateTime = static_cast<uint32_t>(G().GameTime);
}

}  // namespace TGame
