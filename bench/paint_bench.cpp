// Painting the control tree of a menu over the scene: the whole window, and the part a hovered
// button changes, as the frame repaints it.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/app/Image32.h"
#include "platform/sdl/SdlText.h"
#include "platform/ui/SkinButton.h"
#include "platform/ui/SkinLabel.h"
#include "platform/ui/SkinPanel.h"

namespace {

struct TMenuFixture {
  TControl root;
  TImage32* scene = new TImage32(&root);
  TbsSkinExPanel* page = new TbsSkinExPanel(&root);
  TMenuFixture() {
    SdlText::Install();
    root.SetBounds(0, 0, 800, 600);
    scene->SetParent(&root);
    scene->SetBounds(0, 0, 800, 600);
    scene->SetupBitmap();
    scene->Bitmap.Clear(Color32(40, 70, 90));
    page->SetParent(&root);
    page->SetBounds(150, 100, 300, 380);
    page->Caption = "Best times";
    for (int32_t i = 0; i < 8; ++i) {
      auto* l = new TbsSkinStdLabel(&root);
      l->SetParent(page);
      l->SetBounds(12, 40 + 24 * i, 0, 0);
      // The last name is wider than the page.
      l->Caption = std::to_string(i + 1) + ": 12.34 - " + (i == 7 ? std::string(15, 'W') : "Anna");
    }
    for (int32_t i = 0; i < 4; ++i) {
      auto* b = new TbsSkinButton(&root);
      b->SetParent(page);
      b->SetBounds(12 + 70 * i, 330, 64, 25);
      b->Caption = "Back";
    }
  }
  ~TMenuFixture() { SdlText::Uninstall(); }
};

void BM_PaintMenuWhole(benchmark::State& state) {
  TMenuFixture f;
  TBitmap32 frame;
  frame.SetSize(800, 600);
  for (auto _ : state) {
    f.root.PaintTree(frame, TPoint{0, 0});
    benchmark::DoNotOptimize(frame.Bits());
  }
}
BENCHMARK(BM_PaintMenuWhole)->Unit(benchmark::kMicrosecond);

// One button's rectangle, painted alone into a bitmap of its size.
void BM_PaintMenuButtonPart(benchmark::State& state) {
  TMenuFixture f;
  TBitmap32 part;
  part.SetSize(64, 25);
  for (auto _ : state) {
    f.root.PaintTree(part, TPoint{-(150 + 12), -(100 + 330)}, part.BoundsRect());
    benchmark::DoNotOptimize(part.Bits());
  }
}
BENCHMARK(BM_PaintMenuButtonPart)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
