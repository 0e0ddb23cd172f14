#include "platform/ui/SkinPaint.h"

#include <algorithm>

namespace SkinPaint {

namespace {

TColor32 Mix(TColor32 a, TColor32 b, int32_t num, int32_t den) {
  auto m = [&](uint8_t x, uint8_t y) { return uint8_t(x + (int32_t(y) - x) * num / den); };
  return Color32(m(RedOf(a), RedOf(b)), m(GreenOf(a), GreenOf(b)), m(BlueOf(a), BlueOf(b)));
}

void Put(TBitmap32& dst, int32_t x, int32_t y, TColor32 c) {
  if (x >= 0 && y >= 0 && x < dst.Width() && y < dst.Height()) dst.Pixel(x, y) = c;
}

}  // namespace

void Fill(TBitmap32& dst, const TRect& r, TColor32 c) { dst.FillRect(r, c); }

void Frame(TBitmap32& dst, const TRect& r, TColor32 c) {
  Edge(dst, r, c, c);
}

void Edge(TBitmap32& dst, const TRect& r, TColor32 light, TColor32 dark) {
  if (IsRectEmpty(r)) return;
  dst.FillRect(TRect{r.Left, r.Top, r.Right, r.Top + 1}, light);
  dst.FillRect(TRect{r.Left, r.Top, r.Left + 1, r.Bottom}, light);
  dst.FillRect(TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom}, dark);
  dst.FillRect(TRect{r.Right - 1, r.Top, r.Right, r.Bottom}, dark);
}

void Gradient(TBitmap32& dst, const TRect& r, TColor32 top, TColor32 bottom) {
  const int32_t h = r.Bottom - r.Top;
  for (int32_t y = r.Top; y < r.Bottom; ++y)
    dst.FillRect(TRect{r.Left, y, r.Right, y + 1}, Mix(top, bottom, y - r.Top, std::max(h - 1, 1)));
}

void Disc(TBitmap32& dst, const TRect& r, TColor32 c) {
  // Twice the coordinates so the centre may fall between pixels.
  const int32_t cx = r.Left + r.Right - 1, cy = r.Top + r.Bottom - 1;
  const int32_t rad = std::min(r.Right - r.Left, r.Bottom - r.Top);
  for (int32_t y = r.Top; y < r.Bottom; ++y)
    for (int32_t x = r.Left; x < r.Right; ++x) {
      const int32_t dx = 2 * x - cx, dy = 2 * y - cy;
      if (dx * dx + dy * dy <= rad * rad) Put(dst, x, y, c);
    }
}

void Tick(TBitmap32& dst, const TRect& r, TColor32 c) {
  const int32_t w = r.Right - r.Left, h = r.Bottom - r.Top;
  if (w < 4 || h < 4) return;
  // Short stroke down to the low point, long stroke up to the top right; two pixels thick.
  const int32_t lowX = r.Left + w / 3, lowY = r.Bottom - 2;
  for (int32_t x = r.Left; x <= lowX; ++x) {
    const int32_t y = lowY - (lowX - x);
    Put(dst, x, y, c);
    Put(dst, x, y - 1, c);
  }
  for (int32_t x = lowX; x < r.Right; ++x) {
    const int32_t y = lowY - (x - lowX) * (h - 2) / std::max(r.Right - 1 - lowX, 1);
    Put(dst, x, y, c);
    Put(dst, x, y - 1, c);
  }
}

void Arrow(TBitmap32& dst, const TRect& r, bool up, TColor32 c) {
  const int32_t cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
  for (int32_t i = 0; i < 4; ++i) {
    const int32_t y = up ? cy - 2 + i : cy + 1 - i;
    dst.FillRect(TRect{cx - i, y, cx + i + 1, y + 1}, c);
  }
}

}  // namespace SkinPaint
