// Composing one 800 x 600 scene frame with every layer the game shows, against a plain
// copy of such a frame (the memory-bound floor).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/app/Image32.h"

namespace {

// A sprite of the game's kind: an opaque body with a soft, semi-transparent rim.
void FillSprite(TBitmap32& b, int32_t w, int32_t h, uint32_t seed) {
  b.SetSize(w, h);
  b.DrawMode = dmBlend;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const int32_t edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
      const uint8_t a = edge == 0 ? 0 : edge < 3 ? uint8_t(80 * edge) : 255;
      b.Pixel(x, y) = Color32(uint8_t(seed + x * 7), uint8_t(seed * 3 + y * 5), uint8_t(x ^ y), a);
    }
}

struct TSceneFixture {
  TImage32 scene;
  TSceneFixture() {
    scene.SetBounds(0, 0, 800, 600);
    scene.SetupBitmap();
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) scene.Bitmap.Pixel(x, y) = Color32(uint8_t(x), uint8_t(y), uint8_t(x + y));
    // The level's picture over the play field, opaque.
    TBitmapLayer* picture = scene.Layers.Add();
    picture->Bitmap.SetSize(600, 560);
    picture->Bitmap.Clear(Color32(90, 120, 150));
    picture->Location = FloatRect(16, 20, 616, 580);
    // Fifteen bonus layers and fourteen sprite layers, 20 to 40 pixels, spread over the field.
    for (int32_t i = 0; i < 29; ++i) {
      TBitmapLayer* layer = scene.Layers.Add();
      const int32_t size = 20 + (i * 7) % 21;
      FillSprite(layer->Bitmap, size, size, uint32_t(i * 37));
      if (i % 5 == 0) layer->Bitmap.MasterAlpha = 160;  // some fading
      const float x = float(30 + (i * 97) % 540), y = float(40 + (i * 61) % 500);
      layer->Location = FloatRect(x, y, x + float(size), y + float(size));
    }
  }
};

// Argument 1: the picture layer shown (the win); 0: hidden, as while a level is played.
void BM_ComposeFrame(benchmark::State& state) {
  TSceneFixture f;
  f.scene.Layers.Items(0)->Visible = state.range(0) != 0;
  TBitmap32 frame;
  for (auto _ : state) {
    f.scene.Compose(frame);
    benchmark::DoNotOptimize(frame.Bits());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 800 * 600 * 4);
}
BENCHMARK(BM_ComposeFrame)->Arg(1)->Arg(0);

void BM_CopyFrame(benchmark::State& state) {
  std::vector<TColor32> src(800 * 600, 0xFF102030), dst(800 * 600);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size() * sizeof(TColor32));
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 800 * 600 * 4);
}
BENCHMARK(BM_CopyFrame);

}  // namespace

BENCHMARK_MAIN();
