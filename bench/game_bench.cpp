// The game's costs against the 60 Hz frame budget: one full frame (the frame step and the
// composition of the 800 x 600 scene) of a crowded level, and one claim of half the field with
// the picture copied onto the scene.
#include <benchmark/benchmark.h>

#include <memory>

#include "data/u_Global.h"
#include "data/u_PicSet.h"
#include "game/u_Game.h"
#include "platform/app/Image32.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sys/Keys.h"
#include "rtl/Random.h"

namespace {

constexpr double FrameBudget = 1.0 / 60;

// Share of one 60 Hz frame taken by an iteration, in percent.
benchmark::Counter BudgetShare() {
  return benchmark::Counter(FrameBudget / 100,
                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void FillSprite(TBitmap32& b, int32_t size, uint32_t seed) {
  b.SetSize(size, size);
  b.DrawMode = dmBlend;
  for (int32_t y = 0; y < size; ++y)
    for (int32_t x = 0; x < size; ++x) {
      const int32_t edge = std::min(std::min(x, size - 1 - x), std::min(y, size - 1 - y));
      const uint8_t a = edge == 0 ? 0 : edge < 3 ? uint8_t(80 * edge) : 255;
      b.Pixel(x, y) = Color32(uint8_t(seed + x * 7), uint8_t(seed * 3 + y * 5), uint8_t(x ^ y), a);
    }
}

// A level of 8 field enemies and 3 hunters on a 540 x 540 picture at (30, 30), with the scene's
// real layers: the picture, 15 bonuses on the field and 12 sprites.
struct TLevel {
  THeadlessScope headless;
  TImage32 scene;

  TLevel() {
    rtl::Randomize(1);
    TGame::ResetVars();
    TGlobal::ResetVars();
    TGame::ResetPicSet();
    scene.SetBounds(0, 0, 800, 600);
    scene.SetupBitmap(true, 0xFF101010);
    TGame::TGameVars& v = TGame::Vars;
    v.Scene = &scene;
    TGame::CreateLayers();
    TBitmap32& pic = v.PictureLayer->Bitmap;
    pic.SetSize(540, 540);
    for (int32_t y = 0; y < 540; ++y)
      for (int32_t x = 0; x < 540; ++x) pic.Pixel(x, y) = Color32(uint8_t(x), uint8_t(y), uint8_t(x + y));
    v.PictureLayer->Location = FloatRect(30, 30, 570, 570);
    v.BackBmp = std::make_unique<TBitmap32>();
    v.BackBmp->SetSize(800, 600);
    v.BackBmp->Clear(0xFF404040);
    v.LineBmp->SetSize(4, 4);
    v.LineBmp->Clear(0xFFFFFFFF);
    TGame::PicSet.FieldLeft = 30;
    TGame::PicSet.FieldTop = 30;
    TGame::PicSet.PictureCount = 10;
    TGame::PicSet.Selected = 1;

    TGame::TGameStat& st = v.GameStat;
    st.EnemyCount = 8;
    st.HunterCount = 3;
    st.WinPercent = 100;  // never reached: the claim stays a claim
    st.BorderSpeed = 120;
    st.CutSpeed = 90;
    st.PlayerStartX = 67;
    st.PlayerStartY = 0;
    v.LineColor = 0x00FFFFFF;
    v.PlayerGeom = TGame::TGeom{0, 0, 32, 32, 10};
    v.FrameMs = v.PlayerFramePP = v.HunterFrameMs = 50;
    v.EnemyBumpFrameMs = v.EnemyWallFrameMs = 30;
    v.EnemyBumpAnim = v.EnemyWallAnim = 1;
    v.OppsBmp->SetSize(320, 32 * 34);
    FillSprite(*v.OppsBmp, 320, 5);
    v.EmptyPlayerBmp->SetSize(32, 32);
    v.EmptyPlayerBmp->DrawMode = dmBlend;
    v.BonusBmp->SetSize(320, 160);
    FillSprite(*v.BonusBmp, 320, 9);
    v.EmptyBonusBmp->SetSize(32, 32);
    v.EmptyBonusBmp->DrawMode = dmBlend;
    v.BonusMax = 15;
    for (int k = 1; k <= 5; ++k) v.BonusLife[size_t(k)] = 255;
    for (int i = 1; i <= 8; ++i) v.EnemySpeed[size_t(i)] = uint16_t(80 + 10 * i);
    for (auto& g : v.EnemyGeom) g = TGame::TGeom{0, 0, 32, 32, 14};
    for (int j = 1; j <= 3; ++j) {
      v.HunterStart[size_t(j)] = TPoint{0, 20 + 30 * j};
      v.HunterSpeed[size_t(j)] = 70;
    }
    for (auto& g : v.HunterGeom) g = TGame::TGeom{0, 0, 32, 32, 10};
    TGame::CreateBoard();
    TGlobal::Vars.GameState = TGame::gsPlaying;

    for (int32_t i = 1; i <= TGame::BonusSlotCount; ++i) {
      TBitmapLayer* l = v.Bonuses[size_t(i)].Layer;
      FillSprite(l->Bitmap, 32, uint32_t(i * 37));
      const float x = float(40 + (i * 97) % 500), y = float(40 + (i * 61) % 500);
      l->Location = FloatRect(x, y, x + 32, y + 32);
      l->Visible = true;
      v.Bonuses[size_t(i)].Kind = uint8_t(1 + i % 5);
      v.Bonuses[size_t(i)].SpawnTime = 0;
      v.Bonuses[size_t(i)].Cell = TPoint{-1, -1};
    }
    TGame::ShowSprites(true);
    for (int32_t i = 1; i <= 12; ++i) {
      TBitmapLayer* l = v.SpriteLayers[size_t(i)];
      FillSprite(l->Bitmap, 30, uint32_t(i * 11));
      const float x = float(40 + (i * 43) % 500), y = float(40 + (i * 71) % 500);
      l->Location = FloatRect(x, y, x + 30, y + 30);
    }
  }
  ~TLevel() { TGame::ResetVars(); }
};

void BM_GameFrame(benchmark::State& state) {
  TLevel level;
  TBitmap32 frame;
  level.headless.backend.KeysHeld = {VK_RIGHT};  // the player walks the ring
  for (auto _ : state) {
    level.headless.backend.Advance(16);
    TGlobal::Vars.GameTime += 16;
    TGame::GameFrame();
    TGlobal::UpdateSceneButtons();
    TGame::AnimateBonuses();
    while (level.scene.UpdateCount() > 0) level.scene.EndUpdate();
    level.scene.Compose(frame);
    benchmark::DoNotOptimize(frame.Bits());
    if (TGlobal::Vars.GameState != TGame::gsPlaying) {
      state.SkipWithError("the level left play");
      break;
    }
  }
  state.counters["budget_pct"] = BudgetShare();
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

// A cut down the middle column from ring to ring; the field enemies all stand right of it,
// so the left half is claimed, each cell copied from the picture and the cut painted.
void BM_ClaimHalf(benchmark::State& state) {
  TLevel level;
  TQixBoard& b = *TGame::Vars.Board;
  for (int i = 1; i <= 8; ++i) {
    TQixMovable& e = *TGame::Vars.Movables[size_t(i)];
    e.StartCell = TPoint{80 + 5 * i, 20 + 12 * i};
    e.Reset();
  }
  TBitField trail(b.Cols, b.Rows);
  for (int32_t y = 1; y < b.Rows - 1; ++y) trail.SetBit(b.Cols / 2, y, true);
  const std::vector<uint32_t> edges0 = b.Edges->Bits, claimed0 = b.Claimed->Bits;
  for (auto _ : state) {
    state.PauseTiming();
    b.Edges->Bits = edges0;
    b.Claimed->Bits = claimed0;
    state.ResumeTiming();
    b.ClaimArea(trail);
  }
  state.counters["percent"] = b.Percent;
  state.counters["budget_pct"] = BudgetShare();
}
BENCHMARK(BM_ClaimHalf)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
