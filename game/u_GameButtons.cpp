// The on-scene buttons of the side panel: restart, leave and next picture. They are images
// of the glyph sheet, tested against the mouse once per frame.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "data/u_Global.h"
#include "data/u_PicSet.h"
#include "game/u_Game.h"
#include "game/u_Graph_Gr32.h"

namespace {

constexpr int32_t HoverSlot = 1;
constexpr int32_t MoveSlot = 4;

// Image 0 normal, 1 hover, 2 pressed of button I onto the scene.
void DrawButtonCell(int32_t i, int32_t image) {
  if (TGame::Vars.Scene == nullptr || !TGame::Vars.SheetBmp) return;
  const TGame::TPicSet& p = TGame::PicSet;
  const int32_t w = p.ButtonWidth, h = p.ButtonHeight;
  const TRect src{image * w, i * h + 18, (image + 1) * w, (i + 1) * h + 18};
  TGame::Vars.SheetBmp->DrawTo(TGame::Vars.Scene->Bitmap, p.ButtonX[size_t(i)], p.ButtonY[size_t(i)], src);
}

bool Over(int32_t i, const TPoint& m) {
  const TGame::TPicSet& p = TGame::PicSet;
  const int32_t x = p.ButtonX[size_t(i)], y = p.ButtonY[size_t(i)];
  return x <= m.X && m.X < x + p.ButtonWidth && y <= m.Y && m.Y < y + p.ButtonHeight;
}

void RunAction(int32_t button) {
  TGlobal::TGlobalVars& g = TGlobal::Vars;
  switch (button) {
    case 1:
      TGame::RestartLevel();
      break;
    case 2:
      g.GameState = TGame::gsLeaving;
      TGame::StopSlot(MoveSlot);
      g.StateTime = uint32_t(g.GameTime);
      break;
    case 3:
      TGame::NextPicture();
      TGame::RestartLevel();
      break;
    default:
      break;
  }
}

}  // namespace

namespace TGraphGr32 {

void DrawButtons(uint8_t First, uint8_t Last) {
  TGlobal::TGlobalVars& g = TGlobal::Vars;
  const int32_t hot = std::abs(g.HotButton);
  for (int32_t i = std::max<int32_t>(First, 1); i <= std::min<int32_t>(Last, 3); ++i) {
    if (i != hot && g.ButtonLit[size_t(i)]) {
      DrawButtonCell(i, 0);
      g.ButtonLit[size_t(i)] = 0;
    }
    if (i == hot) {
      DrawButtonCell(i, g.HotButton > 0 ? 1 : 2);
      g.ButtonLit[size_t(i)] = 1;
    }
  }
}

}  // namespace TGraphGr32

namespace TGlobal {

void UpdateSceneButtons() {
  TGlobalVars& g = Vars;
  const int32_t n = g.PictureWon && !g.SetWon ? 3 : 2;
  int32_t h = 0;
  for (int32_t i = 1; i <= n; ++i)
    if (Over(i, g.MousePos)) h = g.MouseButtonDown ? -i : i;
  if (h == g.HotButton) return;
  // While the player dies or comes back only the restart button reacts.
  if (!(std::abs(h) == 1 || g.GameState == TGame::gsPlaying || g.GameState >= TGame::gsGameOver)) return;
  if (g.SoundOn && h > 0 && !g.ButtonLit[size_t(h)]) TGame::PlaySlot(HoverSlot);
  g.HotButton = h;
  if (h != 0) g.ButtonLit[size_t(std::abs(h))] = 1;
  TGraphGr32::DrawButtons(1, uint8_t(n));
  if (g.HotButton < 0) RunAction(-g.HotButton);
}

}  // namespace TGlobal
