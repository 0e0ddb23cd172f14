// The game's side of the board's events: cells painted on the scene, the percentage and the
// win, contacts turned into lost lives, hit times and hit sounds; the end of a round and the
// cursor that hides over the field.
#include <algorithm>
#include <cstdint>
#include <exception>

#include "data/u_Global.h"
#include "data/u_GlobalHiscores.h"
#include "data/u_GlobalSound.h"
#include "data/u_K7Sound.h"
#include "data/u_PicSet.h"
#include "game/u_Game.h"
#include "game/u_Graph_Gr32.h"
#include "platform/app/Forms.h"
#include "platform/app/Image32.h"
#include "platform/app/Cursor.h"
#include "rtl/Numbers.h"

namespace TGame {
namespace {

TGlobal::TGlobalVars& G() { return TGlobal::Vars; }

// A hit sound starts again only 100 ms of game time after its last start.
void ThrottledHit(int32_t& next, int32_t slot) {
  if (!G().SoundOn || next > G().GameTime) return;
  StopSlot(slot);
  PlaySlot(slot);
  next = static_cast<int32_t>(std::min<int64_t>(int64_t(G().GameTime) + 100, INT32_MAX));
}

// Hit times are kept by movable tag, 2 to 16; other tags have none.
void SetHitTime(std::array<uint32_t, 17>& times, const TQixMovable* m) {
  if (m == nullptr || m->Tag < 2 || m->Tag > 16) return;
  times[size_t(m->Tag)] = static_cast<uint32_t>(G().GameTime);
}

// The open cut is hit: the cut is dropped and the player dies.
void CutHit(const TQixMovable* enemy) {
  TQixPlayer* player = Vars.Board ? Vars.Board->Player : nullptr;
  if (player == nullptr || !player->Vulnerable) return;
  player->AbortLine();
  Vars.GameStat.Dead = 1;
  SetHitTime(Vars.BumpTime, enemy);
}

// One step of the win. An error does not stop the rest of the win (the board's call is
// under way); the first one is kept and reported by the frame step.
template <class F>
bool WinStep(F&& step) {
  try {
    step();
    return true;
  } catch (...) {
    if (!Vars.PendingError) Vars.PendingError = std::current_exception();
    return false;
  }
}

// The round can no longer be won once the last life is lost.
bool RoundLost() {
  return G().GameState == gsGameOver || (Vars.GameStat.Dead && Vars.GameStat.Lives == 0);
}

void WinPicture() {
  G().PictureWon = 1;
  int8_t rank = -1;
  // Entered into the list as the file holds it now: another copy of the game may have saved
  // a time since this one loaded it.
  std::string file;
  WinStep([&] {
    file = TGlobal::HiscoreFileName(PicSet.SetName, PicSet.Selected);
    TGlobal::ReloadHiscores(file);
    rank = TGlobal::InsertHiscore(G().GameTime / 1000, 0, 4);
  });
  Vars.HiscoreRank = rank;
  if (rank >= 0) WinStep([&] { TGlobal::SaveHiscores(file); });
  G().GameState = gsWon;
  G().SetWon = 0;
  EndOfRound();
  if (PicSet.Selected != PicSet.PictureCount)
    WinStep([] { TGraphGr32::DrawTempButton(); });
  else
    WinStep([] { MarkSetSolved(); });
  for (int32_t i = 1; i <= BonusSlotCount; ++i)
    if (Vars.Bonuses[size_t(i)].Layer != nullptr) Vars.Bonuses[size_t(i)].Layer->Visible = false;
  if (G().SoundOn) {
    TGlobal::TSoundState& s = TGlobal::Sound;
    if (s.MusicPlaying) {
      TK7Sound::StopStream(s.MusicStream);
      s.MusicPlaying = 0;
    }
    for (int32_t k = 1; k <= TGlobal::SoundSlotCount; ++k) StopSlot(k);
    PlaySlot(Vars.HiscoreRank == 0 ? 19 : Vars.HiscoreRank > 0 ? 18 : 11);
  }
  G().StateTime = static_cast<uint32_t>(G().GameTime);
}

}  // namespace

void BoardCell(TRect& R, uint8_t Kind) {
  if (Vars.Scene == nullptr || Kind > ckErase) return;
  TImage32& scene = *Vars.Scene;
  TBitmap32& dst = scene.Bitmap;
  const int32_t dx = PicSet.FieldLeft, dy = PicSet.FieldTop;
  const TRect to{R.Left + dx, R.Top + dy, R.Right + dx, R.Bottom + dy};
  TSceneUpdate update(scene);
  switch (Kind) {
    case ckClaimed:
      if (Vars.PictureLayer != nullptr)
        BlitBitmap(Vars.PictureLayer->Bitmap, R, dst, to.Left, to.Top, dst.BoundsRect(), dmOpaque, 255);
      break;
    case ckTrail:
      if (Vars.LineBmp) Vars.LineBmp->DrawTo(dst, to.Left, to.Top);
      break;
    case ckLine:
      dst.FillRectWin(to, static_cast<TColor>(Vars.LineColor));
      break;
    case ckErase:
      if (Vars.BackBmp) BlitBitmap(*Vars.BackBmp, to, dst, to.Left, to.Top, dst.BoundsRect(), dmOpaque, 255);
      break;
    default:
      break;
  }
}

uint16_t ShownTenths(float Percent) {
  uint16_t v = rtl::Narrow<uint16_t>(rtl::Round(static_cast<long double>(Percent) * 10));
  if (v > 20) v = static_cast<uint16_t>(v - 20);
  return v;
}

void BoardPercent(float Percent) {
  const uint16_t v = ShownTenths(Percent);
  TGraphGr32::DrawPercent(v);
  // One win per round: the reset clears PictureWon.
  if (v >= Vars.GameStat.WinPercent * 10 && !G().PictureWon && !RoundLost()) WinPicture();
}

void BoardEvent(uint8_t Kind, void* Info) {
  switch (Kind) {
    case qeTrailCrossed:
      if (Vars.Board && Vars.Board->Player) Vars.Board->Player->AbortLine();
      Vars.GameStat.Dead = 1;
      break;
    case qeTrailHit:
      CutHit(static_cast<TQixWallInfo*>(Info)->Enemy);
      break;
    case qePlayerHit: {
      const TQixMovable* enemy = *static_cast<TQixMovable**>(Info);
      const auto* player = static_cast<const TQixPlayer*>(Vars.Movables[0]);
      if (player != nullptr && player->Drawing)
        CutHit(enemy);
      else
        ThrottledHit(G().QixHitPlayerNext, 24);  // on claimed ground a touch costs nothing
      break;
    }
    case qeEnemyBump: {
      const auto* bump = static_cast<TQixBumpInfo*>(Info);
      ThrottledHit(G().QixHitQixNext, 9);
      SetHitTime(Vars.BumpTime, bump->Enemy);
      SetHitTime(Vars.BumpTime, bump->Other);
      break;
    }
    case qeWallBounce:
      ThrottledHit(G().QixHitFieldNext, 8);
      SetHitTime(Vars.WallHitTime, static_cast<TQixWallInfo*>(Info)->Enemy);
      break;
    default:
      break;  // hunters never harm the player
  }
}

void EndOfRound() {
  if (Vars.CursorVisible == 0) {
    // Over the next-picture button, or over the restart button after the last picture.
    const int32_t y = PicSet.Selected < PicSet.PictureCount ? 460 : 415;
    if (G().FullScreen) {
      Sys::SetCursorPos(694, y);
    } else {
      const TForm* form = Application != nullptr ? Application->MainForm : nullptr;
      const int32_t left = form ? form->Left : 0, top = form ? form->Top : 0;
      Sys::SetCursorPos(left + 694 + 13, top + y + 33);
    }
  }
  G().EndTime = G().GameTime;
}

void AutoHideCursor() {
  const int32_t picW = Vars.PictureLayer ? Vars.PictureLayer->Bitmap.Width() : 0;
  const int32_t edge = PicSet.FieldLeft + picW + 3;
  if (G().MousePos.X > edge) {
    if (Vars.CursorVisible == 0) {
      Vars.CursorVisible = 1;
      Sys::ShowCursor(true);
    }
  } else if (Vars.CursorVisible != 0 && int64_t(G().GameTime) - int64_t(G().LastMouseMoveTime) > 1000 &&
             G().GameState == gsPlaying) {
    Vars.CursorVisible = 0;
    Sys::ShowCursor(false);
  }
}

}  // namespace TGame
