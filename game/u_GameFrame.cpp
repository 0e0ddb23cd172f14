// The frame step: the real time since the last frame, the animation of the game state,
// steering and nitros, the board's movement, deaths, sprites and the time bar.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <utility>

#include "data/u_Global.h"
#include "data/u_PicSet.h"
#include "game/u_Game.h"
#include "game/u_Graph_Gr32.h"
#include "platform/app/Image32.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Keys.h"

namespace TGame {
namespace {

TGlobal::TGlobalVars& G() { return TGlobal::Vars; }

// Milliseconds in the current state, without overflow.
int64_t StateAge() { return int64_t(G().GameTime) - int64_t(G().StateTime); }

uint8_t Alpha(int64_t a) { return static_cast<uint8_t>(std::clamp<int64_t>(a, 0, 255)); }

int32_t UsedSprites() {
  return std::min<int32_t>(Vars.GameStat.EnemyCount + Vars.GameStat.HunterCount + 1, SpriteLayerCount);
}

void SetSpriteAlpha(int32_t first, uint8_t alpha) {
  for (int32_t i = first; i <= UsedSprites(); ++i)
    if (TBitmapLayer* l = Vars.SpriteLayers[size_t(i)]) l->Bitmap.MasterAlpha = alpha;
}

void SetPlayerAlpha(uint8_t alpha) {
  if (TBitmapLayer* l = Vars.SpriteLayers[1]) l->Bitmap.MasterAlpha = alpha;
}

// The player's death or respawn frame.
void DrawPlayerFrame(int32_t row, int32_t frame, TPoint at) {
  if (TBitmapLayer* l = Vars.SpriteLayers[1]) UpdateSpriteLayer(*l, row, frame, at, Vars.PlayerGeom);
}

// Part of Src onto the scene's bitmap at (X, Y), by its draw mode at the given alpha.
void DrawStrip(TBitmap32& src, const TRect& part, int32_t x, int32_t y, uint8_t alpha) {
  if (Vars.Scene == nullptr) return;
  src.MasterAlpha = alpha;
  src.DrawTo(Vars.Scene->Bitmap, x, y, part);
}

// The hint some seconds after play ends, and the pulsing messages of a new best time and of
// a completed set, each over the band of the picture it covers.
void EndMessages() {
  if (Vars.PictureLayer == nullptr || !Vars.TextBmp) return;
  TBitmap32& pic = Vars.PictureLayer->Bitmap;
  TBitmap32& text = *Vars.TextBmp;
  const int64_t t = int64_t(G().GameTime) - int64_t(G().EndTime);
  const int32_t tw = text.Width();
  const int32_t x0 = (pic.Width() - tw) / 2;
  const int32_t left = PicSet.FieldLeft + x0, top = PicSet.FieldTop;
  if (!G().SetWon && t > 7000 && !Vars.EndMessageShown) {
    DrawStrip(text, TRect{0, 30, tw, 60}, left, top + pic.Height() - 50, 255);
    Vars.EndMessageShown = 1;
    PlaySlot(20);
  }
  if (t <= 1000) return;
  const uint8_t pulse = static_cast<uint8_t>(255 - std::llabs(((t - 1000) / 3) % 500 - 250));
  if (Vars.HiscoreRank == 0) {
    DrawStrip(pic, TRect{x0, 20, x0 + tw, 50}, left, top + 20, 255);
    DrawStrip(text, TRect{0, 90, tw, 120}, left, top + 20, pulse);
  }
  if (G().SetWon) {
    const int32_t y = Vars.HiscoreRank == 0 ? 50 : 20;
    DrawStrip(pic, TRect{x0, y, x0 + tw, y + 30}, left, top + y, 255);
    DrawStrip(text, TRect{0, 60, tw, 90}, left, top + y, pulse);
  }
}

void StateAnimation(TQixPlayer& player) {
  TGlobal::TGlobalVars& g = G();
  TGameStat& st = Vars.GameStat;
  switch (g.GameState) {
    case gsPlaying: {
      st.DeathPos = player.PixelPos;
      SpawnBonus();
      const int32_t seconds = g.GameTime / 1000;
      if (seconds % 60 != Vars.ClockSecond) TGraphGr32::DrawTime(static_cast<uint32_t>(seconds), 0);
      break;
    }
    case gsDying: {
      const int32_t k = static_cast<int32_t>((StateAge() / 70) % 10);
      if (k == 9) {
        if (st.Lives == 0) {
          g.GameState = gsGameOver;
          EndOfRound();
          SetPlayerAlpha(0);
        } else {
          TGraphGr32::DrawTimeBar(true);
          g.GameState = gsRespawning;
          PlaySlot(21);
        }
        g.StateTime = static_cast<uint32_t>(g.GameTime);
      }
      if (g.GameState != gsGameOver) SetPlayerAlpha(255);
      DrawPlayerFrame(1, k, st.DeathPos);
      break;
    }
    case gsRespawning: {
      const int32_t k = static_cast<int32_t>((StateAge() / 70) % 10);
      if (k == 9) {
        g.GameState = gsPlaying;
        st.Dead = 0;
      }
      SetPlayerAlpha(255);
      DrawPlayerFrame(2, k, player.PixelPos);
      break;
    }
    case gsGameOver:
    case gsWonShown:
      EndMessages();
      break;
    case gsWon: {
      const uint8_t a = Alpha(std::min<int64_t>(StateAge(), 255));
      SetSpriteAlpha(1, static_cast<uint8_t>(255 - a));
      if (TBitmapLayer* pic = Vars.PictureLayer) {
        pic->Visible = true;
        pic->Bitmap.MasterAlpha = a;
        if (a == 255) {
          if (Vars.Scene != nullptr) pic->Bitmap.DrawTo(Vars.Scene->Bitmap, PicSet.FieldLeft, PicSet.FieldTop);
          pic->Visible = false;
          g.GameState = gsWonShown;
        }
      }
      break;
    }
    case gsLeaving: {
      int64_t t = g.PictureWon ? 256 : StateAge();
      if (t > 255) {
        t = 255;
        if (Window.ToggleMenu) Window.ToggleMenu(false);
      }
      const int32_t first = st.Lives > 0 ? 1 : 2;
      if (st.Lives == 0) SetPlayerAlpha(0);
      SetSpriteAlpha(first, Alpha(255 - t));
      break;
    }
    case gsFadeIn: {
      int64_t t = StateAge() / 2;
      if (t > 255) {
        t = 255;
        g.GameState = gsPlaying;
        if (player.Drawing) PlaySlot(4);  // the cut's loop resumes
      }
      ShowSprites(false);
      const int32_t first = st.Lives > 0 ? 1 : 2;
      if (st.Lives == 0) SetPlayerAlpha(0);
      for (int32_t i = first; i <= UsedSprites(); ++i)
        if (TBitmapLayer* l = Vars.SpriteLayers[size_t(i)]) {
          l->Visible = true;
          l->Bitmap.MasterAlpha = Alpha(t);
        }
      break;
    }
    default:
      break;
  }
}

// Arrow keys, first held wins; returns whether the rolling sound is asked for.
bool Steer(TQixPlayer& player) {
  const TGameStat& st = Vars.GameStat;
  if (G().GameState != gsPlaying || st.NitroLevel != 0) return false;
  if (player.Drawing && player.Steps != 0 && player.Steps < 3) return false;
  struct TKey {
    uint16_t Vk;
    uint8_t Code;
  };
  static const TKey keys[] = {{VK_UP, 3}, {VK_DOWN, 4}, {VK_LEFT, 1}, {VK_RIGHT, 2}};
  const TPoint p = player.PixelPos;
  for (const TKey& k : keys) {
    if (!Sys::GetAsyncKeyState(k.Vk)) continue;
    player.SetDirection(k.Code);
    if (player.Drawing) return false;
    // The limits are fixed, whatever the board's size.
    switch (k.Code) {
      case 3: return p.Y > 2;
      case 4: return p.Y < 538;
      case 1: return p.X > 2;
      default: return p.X < 538;
    }
  }
  player.SetDirection(0);
  return false;
}

void NitroKey(const TQixPlayer& player) {
  TGameStat& st = Vars.GameStat;
  if (!Sys::GetAsyncKeyState(VK_CONTROL) || G().GameState != gsPlaying) {
    st.CtrlHeld = 0;
    return;
  }
  // A nitro needs a fresh press during a cut.
  if (player.Drawing && !st.CtrlHeld) {
    if (st.Nitros > 0) {
      ++st.NitroLevel;
      --st.Nitros;
      Vars.NitroAnimEnd = static_cast<uint32_t>(G().GameTime) + 500u;
      PlaySlot(5);
      TGraphGr32::DrawNitros(false, false);
    } else {
      PlaySlot(7);
    }
  }
  st.CtrlHeld = 1;
}

}  // namespace

void GameFrame() {
  if (!Vars.Board || Vars.Board->Player == nullptr) return;  // no level loaded
  TGlobal::TGlobalVars& g = G();
  TGameStat& st = Vars.GameStat;
  TQixPlayer& player = *Vars.Board->Player;

  int64_t reading = 0;
  Sys::QueryPerformanceCounter(reading);
  const float delta =
      static_cast<float>(static_cast<long double>(reading - Vars.LastPerfCount) / Vars.PerfFrequency);
  Vars.LastPerfCount = reading;

  StateAnimation(player);
  if (g.GameState < 100) return;
  AutoHideCursor();

  const bool roll = Steer(player);
  const uint8_t rollOn = g.SoundOn && roll ? 1 : 0;
  if (rollOn != Vars.RollSoundOn) {
    Vars.RollSoundOn = rollOn;
    if (rollOn)
      PlaySlot(23);
    else
      StopSlot(23);
  }
  NitroKey(player);
  // Set before the move, so a cut that ends in it still counts its nitros.
  if (player.Drawing) {
    player.Speed = static_cast<float>(st.CutSpeed + st.NitroStep * st.NitroLevel);
  } else {
    st.NitroLevel = 0;
    player.Speed = st.BorderSpeed;
  }

  const bool wasCutting = player.Drawing;
  if (g.GameState >= gsPlaying && g.GameState <= gsGameOver) Vars.Board->Update(delta);
  if (player.Drawing) st.TimeUsed = 0;

  const bool cutEnded = wasCutting && !player.Drawing;
  if (g.SoundOn && g.GameState == gsPlaying) {
    if (!wasCutting && player.Drawing) {
      PlaySlot(2);
      PlaySlot(4);
    } else if (cutEnded && !st.Dead) {
      PlaySlot(st.NitroLevel > 0 ? 6 : 3);
    }
    if (st.Dead) {
      if (st.Lives == 1)
        PlaySlot(12);
      else if (st.Lives > 1)
        PlaySlot(10);
    }
  }
  // Every cut that ends takes its loop with it, a death included.
  if (cutEnded) StopSlot(4);

  if (g.GameState == gsPlaying) {
    if (st.Dead && st.Lives > 0) {
      --st.Lives;
      TGraphGr32::DrawLives(false, false);
      g.GameState = gsDying;
      if (g.SoundOn) StopSlot(13);
      g.StateTime = static_cast<uint32_t>(g.GameTime);
    } else if (st.Dead) {
      g.GameState = gsGameOver;
      EndOfRound();
      g.StateTime = static_cast<uint32_t>(g.GameTime);
    } else {
      PickUpBonuses();
    }
  }
  // An error of the win, raised inside the board's call, is reported now that it returned.
  if (Vars.PendingError) std::rethrow_exception(std::exchange(Vars.PendingError, nullptr));

  if (Vars.Scene != nullptr) Vars.Scene->BeginUpdate();
  DrawSprites();
  TGraphGr32::DrawTimeBar(false);
}

}  // namespace TGame
