/*
 * Draws the skin's shapes straight into a 32-bit bitmap. Rounded fills, frames and discs share one
 * method: Distance measures how far a pixel centre lies from the edge, Coverage turns that into an
 * opacity, and Blend lays the colour over what is there. Raised and Sunken stack these with the
 * fill first and the rim last, since each layer covers the one before. No state is kept between
 * calls.
 */
#include "platform/ui/SkinPaint.h"

#include <algorithm>
#include <cmath>

namespace SkinPaint {

namespace {

void Put(TBitmap32& dst, int32_t x, int32_t y, TColor32 c) {
  if (x >= 0 && y >= 0 && x < dst.Width() && y < dst.Height()) dst.Pixel(x, y) = c;
}

// Signed distance from the centre of pixel (X, Y) to the edge of a rounded rectangle;
// negative inside.
float Distance(const TRect& r, float radius, int32_t x, int32_t y) {
  // Folds the rectangle onto one quarter; qx and qy count from the centre of the corner arc. For a
  // 20 x 20 rectangle at 0 with radius 5, pixel (0, 10) gives qx = 9.5 - 5 = 4.5 and qy = 0.5 - 5
  // = -4.5, so the distance is 4.5 - 5 = -0.5, just inside.
  const float hx = float(r.Right - r.Left) / 2, hy = float(r.Bottom - r.Top) / 2;
  const float qx = std::fabs(float(x) + 0.5f - (float(r.Left) + hx)) - (hx - radius);
  const float qy = std::fabs(float(y) + 0.5f - (float(r.Top) + hy)) - (hy - radius);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The edge is spread over one pixel: -0.5 or less gives 255, 0.5 or more gives 0, and a centre
// right on the edge gives 128.
int32_t Coverage(float distance) { return int32_t(std::clamp(0.5f - distance, 0.0f, 1.0f) * 255 + 0.5f); }

// Needs a non-empty rectangle, as std::clamp must not get an upper limit below the lower one;
// callers test that first. A radius of -1, which Raised passes on when its own is 0, becomes 0.
int32_t ClampRadius(const TRect& r, int32_t radius) {
  return std::clamp(radius, 0, std::min(r.Right - r.Left, r.Bottom - r.Top) / 2);
}

}  // namespace

TColor32 Mix(TColor32 a, TColor32 b, int32_t num, int32_t den) {
  if (den <= 0) return a;
  // The division cuts towards zero: from 200 to 100 at 1 of 3 gives 200 - 33 = 167. num has to
  // stay within 0..den, or the result can leave the byte range and wrap.
  auto m = [&](uint8_t x, uint8_t y) { return uint8_t(x + (int32_t(y) - x) * num / den); };
  return Color32(m(RedOf(a), RedOf(b)), m(GreenOf(a), GreenOf(b)), m(BlueOf(a), BlueOf(b)));
}

void Blend(TBitmap32& dst, int32_t x, int32_t y, TColor32 c, int32_t alpha) {
  if (alpha <= 0 || x < 0 || y < 0 || x >= dst.Width() || y >= dst.Height()) return;
  TColor32& d = dst.Pixel(x, y);
  if (alpha >= 255) d = c | 0xFF000000u;
  else d = BlendPixel((c & 0x00FFFFFFu) | TColor32(alpha) << 24, d, 255);
}

void Fill(TBitmap32& dst, const TRect& r, TColor32 c) { dst.FillRect(r, c); }

void RoundFill(TBitmap32& dst, const TRect& r, int32_t radius, TColor32 top, TColor32 bottom) {
  const int32_t h = r.Bottom - r.Top;
  // Counting to h - 1 lets the last row reach bottom exactly; a one-row shape gets top.
  RoundFillRows(dst, r, radius, [&](int32_t y) { return Mix(top, bottom, y - r.Top, std::max(h - 1, 1)); });
}

void RoundFillRows(TBitmap32& dst, const TRect& r, int32_t radius, const std::function<TColor32(int32_t)>& row) {
  if (IsRectEmpty(r)) return;
  radius = ClampRadius(r, radius);
  const int32_t y0 = std::max(r.Top, 0), y1 = std::min(r.Bottom, dst.Height());
  for (int32_t y = y0; y < y1; ++y) {
    const TColor32 c = row(y) | 0xFF000000u;
    if (y >= r.Top + radius && y < r.Bottom - radius) {
      dst.FillRect(TRect{r.Left, y, r.Right, y + 1}, c);
      continue;
    }
    // A corner row: smoothed ends, a straight middle.
    dst.FillRect(TRect{r.Left + radius, y, r.Right - radius, y + 1}, c);
    for (int32_t i = 0; i < radius; ++i) {
      for (const int32_t x : {r.Left + i, r.Right - 1 - i})
        Blend(dst, x, y, c, Coverage(Distance(r, float(radius), x, y)));
    }
  }
}

void RoundFrame(TBitmap32& dst, const TRect& r, int32_t radius, TColor32 upper, TColor32 lower,
                int32_t alpha) {
  if (IsRectEmpty(r)) return;
  radius = ClampRadius(r, radius);
  const TRect in = Inflate(r, -1);
  const int32_t inRadius = std::max(radius - 1, 0);
  const int32_t h = r.Bottom - r.Top;
  const int32_t y0 = std::max(r.Top, 0), y1 = std::min(r.Bottom, dst.Height());
  for (int32_t y = y0; y < y1; ++y) {
    const TColor32 c = Mix(upper, lower, y - r.Top, std::max(h - 1, 1));
    auto ring = [&](int32_t x) {
      const int32_t outer = Coverage(Distance(r, float(radius), x, y));
      // The ring is what the outer shape covers and the inner one does not. On a straight side the
      // outermost pixel gives 255 - 0 and the next 255 - 255. A rectangle two pixels thick has no
      // inside and is drawn whole.
      const int32_t inner = IsRectEmpty(in) ? 0 : Coverage(Distance(in, float(inRadius), x, y));
      Blend(dst, x, y, c, std::max(outer - inner, 0) * alpha / 255);
    };
    // Between the corners the outline lies in the first columns at either side, so the middle is
    // skipped. The other rows are walked in full, as the top, the bottom and the arcs cross them.
    if (y > r.Top + radius && y < r.Bottom - 1 - radius) {
      for (int32_t i = 0; i <= radius; ++i) {
        ring(r.Left + i);
        // At a width of 2 * radius + 1 both sides meet in one column; the test keeps it from being
        // blended twice.
        if (r.Right - 1 - i > r.Left + i) ring(r.Right - 1 - i);
      }
    } else {
      for (int32_t x = std::max(r.Left, 0); x < std::min(r.Right, dst.Width()); ++x) ring(x);
    }
  }
}

void SoftShadow(TBitmap32& dst, const TRect& r, int32_t radius, int32_t spread, int32_t drop, int32_t alpha) {
  if (IsRectEmpty(r) || spread <= 0) return;
  const TRect s{r.Left, r.Top + drop, r.Right, r.Bottom + drop};
  radius = ClampRadius(s, radius);
  const TRect area = Inflate(s, spread);
  const int32_t y0 = std::max(area.Top, 0), y1 = std::min(area.Bottom, dst.Height());
  for (int32_t y = y0; y < y1; ++y) {
    // Inside the shape the shape itself will cover the shadow: only the margins need it.
    const bool middle = y >= s.Top + radius && y < s.Bottom - radius;
    for (int32_t x = std::max(area.Left, 0); x < std::min(area.Right, dst.Width()); ++x) {
      // Jumps over the inside of a middle row: with s from 0 to 100 and radius 8, x goes from 8
      // straight to 92. The skipped pixels get no shadow, so the shape has to be painted
      // afterwards.
      if (middle && x == s.Left + radius && s.Right - radius > x) x = s.Right - radius;
      const float d = Distance(s, float(radius), x, y);
      if (d >= float(spread)) continue;
      // Squaring f makes the shadow drop quickly near the shape and die out softly: with spread 9,
      // alpha 130 and d = 4.5, f is 0.5 and the opacity 32.
      const float f = d <= 0 ? 1.0f : 1.0f - d / float(spread);
      Blend(dst, x, y, 0, int32_t(float(alpha) * f * f));
    }
  }
}

void Raised(TBitmap32& dst, const TRect& r, int32_t radius, TColor32 top, TColor32 bottom, TColor32 rim) {
  RoundFill(dst, r, radius, top, bottom);
  // A sheen just under the top rim, then the rim itself: light above, dark below.
  const TRect in = Inflate(r, -1);
  RoundFrame(dst, in, radius - 1, Mix(top, 0xFFFFFFFFu, 1, 3), bottom, 110);
  RoundFrame(dst, r, radius, rim, 0xFF000000u, 255);
}

// The shade blends black at 65, 40 and 15 into the three rows below the top one, between the
// corners; the rim follows so that the shade cannot darken it.
void Sunken(TBitmap32& dst, const TRect& r, int32_t radius, TColor32 body, TColor32 rim) {
  RoundFill(dst, r, radius, body, body);
  // A shade under the upper edge, as if the well lay below the surface.
  for (int32_t i = 1; i <= 3; ++i)
    for (int32_t x = r.Left + radius; x < r.Right - radius; ++x) Blend(dst, x, r.Top + i, 0, 90 - 25 * i);
  RoundFrame(dst, r, radius, 0xFF000000u, rim, 255);
}

void Grip(TBitmap32& dst, const TRect& r, bool vertical, int32_t count, TColor32 light, TColor32 dark) {
  const int32_t cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
  for (int32_t k = 0; k < count; ++k) {
    // Ridges are 3 apart around the middle: a count of 3 gives -3, 0, 3 and a count of 4 gives -4,
    // -1, 2, 5. Each ridge is a light line with a dark one right after it.
    const int32_t at = (k - (count - 1) / 2) * 3 - (count % 2 == 0 ? 1 : 0);
    if (vertical) {
      const int32_t half = std::max((r.Bottom - r.Top) / 4, 2);
      dst.FillRect(TRect{cx + at - 1, cy - half, cx + at, cy + half}, light);
      dst.FillRect(TRect{cx + at, cy - half, cx + at + 1, cy + half}, dark);
    } else {
      const int32_t half = std::max((r.Right - r.Left) / 4, 2);
      dst.FillRect(TRect{cx - half, cy + at - 1, cx + half, cy + at}, light);
      dst.FillRect(TRect{cx - half, cy + at, cx + half, cy + at + 1}, dark);
    }
  }
}

TColor32 MeanColour(const TBitmap32& src, const TRect& r) {
  const TRect c = IntersectRect(r, src.BoundsRect());
  if (IsRectEmpty(c)) return 0xFF000000u;
  int64_t sr = 0, sg = 0, sb = 0, n = 0;
  // Takes about eight samples along the shorter side: an 80 x 40 area has a step of 5 and 16 * 8 =
  // 128 samples. The first pixel is in every sample, so n is at least 1.
  const int32_t step = std::max(std::min(c.Right - c.Left, c.Bottom - c.Top) / 8, 1);
  for (int32_t y = c.Top; y < c.Bottom; y += step)
    for (int32_t x = c.Left; x < c.Right; x += step) {
      const TColor32 p = src.Pixel(x, y);
      sr += RedOf(p);
      sg += GreenOf(p);
      sb += BlueOf(p);
      ++n;
    }
  return Color32(uint8_t(sr / n), uint8_t(sg / n), uint8_t(sb / n));
}

TFont Legible(const TFont& f, int32_t w, int32_t h, const std::string& text) {
  constexpr int32_t smallest = 9;
  if (f.Size >= smallest) return f;
  TFont big = f;
  big.Size = smallest;
  const TTextSize ext = Text::MultiLineExtent(big, text);
  return ext.cx <= w && ext.cy <= h ? big : f;
}

void EmbossedCaption(TBitmap32& dst, const TRect& box, const TFont& font, const std::string& text, TAlignment align) {
  TFont shade = font;
  shade.Color = 0;
  // The drop in a scratch bitmap of the part of the box that shows, laid over at half strength.
  const TRect dropBox = Offset(box, TPoint{1, 1});
  // The visible part alone sets the scratch bitmap's size, so a box far larger than the surface
  // needs no more memory. The text is shifted by the same corner to land in its place.
  const TRect shown = IntersectRect(dropBox, dst.BoundsRect());
  if (!IsRectEmpty(shown)) {
    TBitmap32 drop;
    drop.SetSize(shown.Right - shown.Left, shown.Bottom - shown.Top);
    Text::DrawCaption(drop, Offset(dropBox, TPoint{-shown.Left, -shown.Top}), shade, text, align);
    drop.DrawMode = dmBlend;
    drop.MasterAlpha = 150;
    drop.DrawTo(dst, shown.Left, shown.Top);
  }
  Text::DrawCaption(dst, box, font, text, align);
}

void Disc(TBitmap32& dst, const TRect& r, TColor32 c) {
  const int32_t d = std::min(r.Right - r.Left, r.Bottom - r.Top);
  if (d <= 0) return;
  const TRect sq{r.Left, r.Top, r.Left + d, r.Top + d};
  for (int32_t y = sq.Top; y < sq.Bottom; ++y)
    for (int32_t x = sq.Left; x < sq.Right; ++x) Blend(dst, x, y, c, Coverage(Distance(sq, float(d) / 2, x, y)));
}

void Tick(TBitmap32& dst, const TRect& r, TColor32 c) {
  const int32_t w = r.Right - r.Left, h = r.Bottom - r.Top;
  if (w < 4 || h < 4) return;
  // Short stroke down to the low point, long stroke up to the top right; two pixels thick.
  const int32_t lowX = r.Left + w / 3, lowY = r.Bottom - 2;
  for (int32_t x = r.Left; x <= lowX; ++x) {
    // One row up per column to the left: in a 12 x 12 box at 0 the low point is (4, 10) and the
    // stroke starts at (0, 6).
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
    // Row i is 2 * i + 1 wide, so the widths run 1, 3, 5, 7 away from the tip. Both directions
    // fill rows cy - 2 to cy + 1.
    const int32_t y = up ? cy - 2 + i : cy + 1 - i;
    dst.FillRect(TRect{cx - i, y, cx + i + 1, y + 1}, c);
  }
}

}  // namespace SkinPaint
