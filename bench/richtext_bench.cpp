// Laying out the largest manual the game reads, in the shapes that cost the most to measure,
// with the real font engine at the manual edit's width. Each must stay far below the time a
// window may be blocked.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "data/u_FileLimits.h"
#include "platform/sdl/SdlText.h"
#include "platform/ui/RichPdf.h"
#include "platform/ui/SkinRichEdit.h"

namespace {

constexpr size_t kBytes = TFileLimits::Manual.Bytes;
constexpr double kEditWidth = 179;  // the manual edit's width less its padding

std::string Random(uint32_t seed) {
  std::string s(kBytes, ' ');
  for (char& c : s) {
    seed = seed * 134775813u + 1;
    c = char(seed >> 24);
  }
  return s;
}

std::string Repeated(const std::string& head, const std::string& unit) {
  std::string s = head;
  while (s.size() + unit.size() <= kBytes - 1) s += unit;
  return s + (head.empty() ? "" : "}");
}

// 0 random bytes, 1 one-letter words, 2 one word, then at the smallest font: 3 one-letter
// words, 4 control bytes, 5 soft hyphens (no width), 6 an unassigned byte, 7 DEL, each between
// blanks; 8 soft hyphens between blanks at the normal size; 9 one word of soft hyphens and
// letters at the smallest font.
std::string Shape(int64_t k) {
  switch (k) {
    case 0: return Random(7);
    case 1: return Repeated("", "a ");
    case 2: return std::string(kBytes, 'W');
    case 3: return Repeated("{\\rtf1\\fs1 ", "a ");
    case 5: return Repeated("{\\rtf1\\fs1 ", "\xAD ");
    case 6: return Repeated("{\\rtf1\\fs1 ", "\x81 ");
    case 7: return Repeated("{\\rtf1\\fs1 ", "\x7F ");
    case 8: return Repeated("", "\xAD ");
    case 9: return "{\\rtf1\\fs1 " + std::string(kBytes / 2, '\xAD') + std::string(kBytes / 2 - 16, 'W') + "}";
    default: return Repeated("{\\rtf1\\fs1 ", "\x01 ");  // 4
  }
}

struct TEngine {
  TEngine() { SdlText::Install(); }
  ~TEngine() { SdlText::Uninstall(); }
};

void BM_ManualLayoutOnScreen(benchmark::State& state) {
  TEngine engine;
  TRichStyle base;
  const TRichDocument doc = RichText::Read(Shape(state.range(0)), base, TAlignment::taLeftJustify);
  for (auto _ : state) {
    TScreenRichMeasure m;
    benchmark::DoNotOptimize(RichText::Layout(doc, kEditWidth, m));
  }
}
BENCHMARK(BM_ManualLayoutOnScreen)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->Iterations(1);

// The printed page: the same shapes on a page's width in points.
void BM_ManualLayoutOnPaper(benchmark::State& state) {
  TRichStyle base;
  const TRichDocument doc = RichText::Read(Shape(state.range(0)), base, TAlignment::taLeftJustify);
  for (auto _ : state) {
    RichPdf::THelveticaMeasure m;
    benchmark::DoNotOptimize(RichText::Layout(doc, RichPdf::PageWidth - 2 * RichPdf::Margin, m));
  }
}
BENCHMARK(BM_ManualLayoutOnPaper)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
BENCHMARK_MAIN();
