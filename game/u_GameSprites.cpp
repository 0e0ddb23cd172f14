// Sprite animation: the player, the field enemies and the hunters, each drawn from the
// opponents sheet into its own layer once per running frame.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "data/u_Global.h"
#include "data/u_PicSet.h"
#include "game/u_Game.h"
#include "game/u_Graph_Gr32.h"
#include "rtl/Errors.h"

namespace {

using TGame::Vars;

// Milliseconds divided by a frame time of the level; a time of 0 is the run time's division
// error, which the level loader keeps out for every animation a level uses.
int64_t DivMs(int64_t ms, int64_t frameMs) {
  if (frameMs == 0) rtl::RaiseDivByZero();
  return ms / frameMs;
}

// 9, 8, ..., 0, 1, ..., 9, 8, ...: one step per frame time, 18 steps per cycle.
int32_t ForthAndBack(int64_t steps) { return int32_t(std::llabs(steps % 18 - 9)); }

TBitmapLayer* Layer(int32_t i) {
  return i >= 1 && i <= TGame::SpriteLayerCount ? Vars.SpriteLayers[size_t(i)] : nullptr;
}

void DrawPlayer() {
  TQixMovable* player = Vars.Movables[0];
  TBitmapLayer* layer = Layer(1);
  if (player == nullptr || layer == nullptr) return;
  const int64_t now = TGlobal::Vars.GameTime;
  int32_t row, frame;
  if (now <= int64_t(Vars.NitroAnimEnd)) {
    row = 3;
    frame = int32_t(std::max<int64_t>(9 - (int64_t(Vars.NitroAnimEnd) - now) / 50, 0));
  } else {
    row = 0;
    frame = Vars.PlayerPingPong ? ForthAndBack(DivMs(now, Vars.PlayerFramePP)) : int32_t(DivMs(now, Vars.FrameMs) % 10);
  }
  TGame::UpdateSpriteLayer(*layer, row, frame, player->PixelPos, Vars.PlayerGeom);
}

void DrawFieldEnemy(int32_t i) {
  TQixMovable* enemy = Vars.Movables[size_t(i)];
  TBitmapLayer* layer = Layer(1 + i);
  const int32_t k = Vars.EnemyKind[size_t(i)];
  if (enemy == nullptr || layer == nullptr || k > 5) return;
  const size_t t = size_t(i) + 1;
  const int64_t now = TGlobal::Vars.GameTime;
  const int64_t o = Vars.EnemyAnimOffset[size_t(i)];
  int32_t row, frame;
  if (Vars.BumpTime[t] != 0 && Vars.EnemyBumpAnim) {
    const int64_t f = DivMs(now - int64_t(Vars.BumpTime[t]), Vars.EnemyBumpFrameMs);
    Vars.EnemyAnimEnd[size_t(i)] = uint32_t(o + now);
    if (f > 9) {
      // The bump is over, and so is a wall bounce that came during it.
      Vars.BumpTime[t] = 0;
      Vars.WallHitTime[t] = 0;
      row = 4 + 4 * k;
      frame = 9;
    } else {
      row = 6 + 4 * k;
      frame = int32_t(f);
    }
  } else if (Vars.WallHitTime[t] != 0 && Vars.EnemyWallAnim) {
    const int64_t f = DivMs(now - int64_t(Vars.WallHitTime[t]), Vars.EnemyWallFrameMs);
    Vars.EnemyAnimEnd[size_t(i)] = uint32_t(o + now);
    if (f > 9) {
      Vars.WallHitTime[t] = 0;
      row = 4 + 4 * k;
      frame = 9;
    } else {
      row = 7 + 4 * k;
      frame = int32_t(f);
    }
  } else {
    row = 4 + 4 * k;
    frame = ForthAndBack(DivMs(o + now - int64_t(Vars.EnemyAnimEnd[size_t(i)]), Vars.FrameMs));
  }
  TGame::UpdateSpriteLayer(*layer, row, frame, enemy->PixelPos, Vars.EnemyGeom[size_t(k) + 1]);
}

void DrawHunter(int32_t j) {
  TQixMovable* hunter = Vars.Movables[size_t(8 + j)];
  TBitmapLayer* layer = Layer(1 + Vars.GameStat.EnemyCount + j);
  const int32_t k = Vars.HunterKind[size_t(j)];
  if (hunter == nullptr || layer == nullptr || k > 1) return;
  const int64_t steps = DivMs(int64_t(Vars.HunterAnimOffset[size_t(j)]) + TGlobal::Vars.GameTime, Vars.HunterFrameMs);
  const int32_t frame = Vars.HunterPingPong ? ForthAndBack(steps) : int32_t(steps % 10);
  TGame::UpdateSpriteLayer(*layer, 28 + 3 * k, frame, hunter->PixelPos, Vars.HunterGeom[size_t(k) + 1]);
}

}  // namespace

namespace TGame {

void UpdateSpriteLayer(TBitmapLayer& Layer, int32_t Row, int32_t Frame, TPoint P, const TGeom& G) {
  if (!Vars.EmptyPlayerBmp || !Vars.OppsBmp) return;
  // The state fades set the alpha; a new frame keeps it.
  const uint8_t alpha = Layer.Bitmap.MasterAlpha;
  Layer.Bitmap.Assign(*Vars.EmptyPlayerBmp);
  Layer.Bitmap.MasterAlpha = alpha;
  const int32_t w = G.W, h = G.H;
  Vars.OppsBmp->DrawTo(Layer.Bitmap, 0, 0, TRect{Frame * w, Row * h, (Frame + 1) * w, (Row + 1) * h});
  const float left = float(P.X + PicSet.FieldLeft - w / 2 + G.OfsX);
  const float top = float(P.Y + PicSet.FieldTop - h / 2 + G.OfsY);
  Layer.Location = FloatRect(left, top, left + float(w), top + float(h));
}

void DrawSprites() {
  if (!Vars.Board) return;
  const uint8_t state = TGlobal::Vars.GameState;
  if (state < gsPlaying) return;
  // The death and respawn rows are drawn by their state rules; from the game over to the
  // shown win the player's layer keeps its last image.
  if (state == gsPlaying || state == gsLeaving || state == gsFadeIn) DrawPlayer();
  const int32_t enemies = std::min<int32_t>(Vars.GameStat.EnemyCount, 8);
  for (int32_t i = 1; i <= enemies; ++i) DrawFieldEnemy(i);
  const int32_t hunters = std::min<int32_t>(Vars.GameStat.HunterCount, 3);
  for (int32_t j = 1; j <= hunters; ++j) DrawHunter(j);
}

}  // namespace TGame
