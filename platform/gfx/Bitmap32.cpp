/*
 * Writes pixels by copying, filling and alpha blending, and records what each write touches so
 * that a repaint can stay small. Fills and blits clip first, record the clipped rectangle once and
 * then go row by row through RowOf, which records nothing itself. The mask and colour key
 * functions go through the public accessors, which record for them. Recorded writes gather in
 * run_, pass to damage_ when a write lands elsewhere, and leave together through TakeDamage.
 */
#include "platform/gfx/Bitmap32.h"

#include <algorithm>
#include <cstring>

#include "platform/text/Text.h"

namespace {

// x / 255 rounded to nearest, for 0 <= x <= 255 * 255 * 2.
inline uint32_t Div255(uint32_t x) { return (x + 127) / 255; }

// S over an opaque D at alpha A (1..254): the common case of sprites over the scene.
inline TColor32 BlendOverOpaque(TColor32 s, TColor32 d, uint32_t a) {
  // The two weights sum to 255, so no channel can exceed 255 and spill into its neighbour. Red 255
  // over red 0 at alpha 128 gives (32640 + 127) / 255 = 128.
  const uint32_t na = 255 - a;
  const uint32_t r = Div255(RedOf(s) * a + RedOf(d) * na);
  const uint32_t g = Div255(GreenOf(s) * a + GreenOf(d) * na);
  const uint32_t b = Div255(BlueOf(s) * a + BlueOf(d) * na);
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

inline TColor32 Blend(TColor32 s, TColor32 d, uint8_t m) {
  const uint32_t a = Div255(uint32_t(AlphaOf(s)) * m);
  if (a == 0) return d;
  if (a == 255) return (s & 0x00FFFFFFu) | 0xFF000000u;
  const uint32_t ad = AlphaOf(d);
  if (ad == 255) return BlendOverOpaque(s, d, a);
  // Weights of source and destination colour, both scaled by 255.
  const uint32_t ws = a * 255;
  // The destination counts only as far as the source lets it through. With a = 128 and ad = 128,
  // ws is 32640 and wd is 16256, so red 255 over red 0 gives 170 and the resulting alpha is 128 +
  // 64 = 192. The divisor cannot be zero, since a is at least 1 here.
  const uint32_t wd = ad * (255 - a);
  const uint32_t den = ws + wd;
  auto mix = [&](uint32_t cs, uint32_t cd) { return (cs * ws + cd * wd + den / 2) / den; };
  const uint32_t ao = a + Div255(wd);
  return (ao << 24) | (mix(RedOf(s), RedOf(d)) << 16) | (mix(GreenOf(s), GreenOf(d)) << 8) |
         mix(BlueOf(s), BlueOf(d));
}

void BlendRow(const TColor32* s, TColor32* d, int32_t n, uint8_t m) {
  for (int32_t i = 0; i < n; ++i) {
    const TColor32 sp = s[i];
    const uint32_t as = AlphaOf(sp);
    if (as == 0) continue;
    // Shortcut with the same result as Blend, which would also return the source pixel unchanged.
    if (as == 255 && m == 255) {
      d[i] = sp;
    } else {
      d[i] = Blend(sp, d[i], m);
    }
  }
}

}  // namespace

TColor32 BlendPixel(TColor32 s, TColor32 d, uint8_t m) { return Blend(s, d, m); }

TRect IntersectRect(const TRect& a, const TRect& b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
  // A miss would leave inverted sides, such as Left 20 and Right 10; callers get an all-zero
  // rectangle instead, over which their loops do nothing.
  if (IsRectEmpty(r)) return TRect{};
  return r;
}

void TBitmap32::SetSize(int32_t width, int32_t height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // One zero side clears both, so an empty bitmap has a single form.
  if (width == 0 || height == 0) width = height = 0;
  width_ = width;
  height_ = height;
  pixels_.assign(size_t(width) * size_t(height), 0);
  ChangedAll();
}

void TBitmap32::Assign(const TBitmap32& other) {
  if (this == &other) return;
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = other.pixels_;
  // Must follow the new size, because it takes the bounds from it. The damage recorded in the
  // other bitmap is not copied.
  ChangedAll();
  DrawMode = other.DrawMode;
  MasterAlpha = other.MasterAlpha;
  Font = other.Font;
}

void TBitmap32::Clear(TColor32 color) {
  std::fill(pixels_.begin(), pixels_.end(), color);
  ChangedAll();
}

void TBitmap32::Grow(const TRect& r) {
  if (IsRectEmpty(r)) return;
  TRect& u = run_;
  // Joins only when the rows match and the columns touch or overlap, so the union holds no pixel
  // outside the two. A run of columns 0 to 10 and a write of 8 to 20 become 0 to 20.
  if (r.Top == u.Top && r.Bottom == u.Bottom && r.Left <= u.Right && r.Right >= u.Left) {
    u.Left = std::min(u.Left, r.Left);
    u.Right = std::max(u.Right, r.Right);
  } else if (r.Left == u.Left && r.Right == u.Right && r.Top <= u.Bottom && r.Bottom >= u.Top) {
    u.Top = std::min(u.Top, r.Top);
    u.Bottom = std::max(u.Bottom, r.Bottom);
  } else {
    // The run may still be empty here, as before the first write; Add ignores it then.
    damage_.Add(run_);
    run_ = r;
  }
}

void TBitmap32::ChangedAll() {
  damage_.Clear();
  // With the run covering the whole bitmap, later writes inside it end at the first test in
  // Changed.
  run_ = BoundsRect();
}

TDamage TBitmap32::TakeDamage() {
  // The open run has to join the list before the list is handed over, or the latest writes would
  // be lost.
  damage_.Add(run_);
  run_ = TRect{};
  return damage_.Take();
}

void TBitmap32::DrawTo(TBitmap32& dst, int32_t x, int32_t y) const {
  DrawTo(dst, x, y, BoundsRect());
}

void TBitmap32::DrawTo(TBitmap32& dst, int32_t x, int32_t y, const TRect& src) const {
  BlitBitmap(*this, src, dst, x, y, dst.BoundsRect(), DrawMode, MasterAlpha);
}

void BlitBitmap(const TBitmap32& source, const TRect& src, TBitmap32& dst, int32_t x, int32_t y,
                const TRect& clip, TDrawMode mode, uint8_t m) {
  // Opacity counts only when blending; an opaque copy ignores it.
  if (mode == dmBlend && m == 0) return;
  // Work in 64 bits: callers may pass any rectangle and position.
  const int64_t dx = int64_t(x) - src.Left;
  const int64_t dy = int64_t(y) - src.Top;
  // The offsets were taken from Src before this clipping, so cutting a side does not shift the
  // picture. With Src.Left = -5 and X = 10, source column 0 still lands on column 15.
  TRect s = IntersectRect(src, source.BoundsRect());
  if (IsRectEmpty(s)) return;
  const TRect c = IntersectRect(clip, dst.BoundsRect());
  if (IsRectEmpty(c)) return;
  const int64_t l = std::max<int64_t>(s.Left + dx, c.Left);
  const int64_t t = std::max<int64_t>(s.Top + dy, c.Top);
  const int64_t r = std::min<int64_t>(s.Right + dx, c.Right);
  const int64_t b = std::min<int64_t>(s.Bottom + dy, c.Bottom);
  if (r <= l || b <= t) return;
  const int32_t n = int32_t(r - l);
  // Recorded once for the whole area, because RowOf below does not record.
  dst.Changed(TRect{int32_t(l), int32_t(t), int32_t(r), int32_t(b)});
  for (int64_t yy = t; yy < b; ++yy) {
    const TColor32* sp = source.ScanLine(int32_t(yy - dy)) + (l - dx);
    TColor32* dp = dst.RowOf(int32_t(yy)) + l;
    if (mode == dmOpaque) {
      // A row may overlap itself when both bitmaps are the same one, which memcpy would not allow.
      std::memmove(dp, sp, size_t(n) * sizeof(TColor32));
    } else {
      BlendRow(sp, dp, n, m);
    }
  }
}

void TBitmap32::FillRect(const TRect& r, TColor32 color) {
  const TRect c = IntersectRect(r, BoundsRect());
  Changed(c);
  for (int32_t y = c.Top; y < c.Bottom; ++y) std::fill(RowOf(y) + c.Left, RowOf(y) + c.Right, color);
}

void TBitmap32::FillRectWin(const TRect& r, TColor color) { FillRect(r, WinColor(color)); }

void TBitmap32::Textout(int32_t x, int32_t y, const std::string& cp1252) {
  Text::TextOut(*this, x, y, Font, cp1252);
}

void IntensityToAlpha(TBitmap32& dst, const TBitmap32& mask) {
  const int32_t w = std::min(dst.Width(), mask.Width());
  const int32_t h = std::min(dst.Height(), mask.Height());
  for (int32_t y = 0; y < h; ++y) {
    TColor32* d = dst.ScanLine(y);
    const TColor32* s = mask.ScanLine(y);
    for (int32_t x = 0; x < w; ++x) {
      // The weights sum to 256, so white gives exactly 255 and black 0; pure green gives 44370 >>
      // 8 = 173.
      const uint32_t i = (61u * RedOf(s[x]) + 174u * GreenOf(s[x]) + 21u * BlueOf(s[x])) >> 8;
      d[x] = (d[x] & 0x00FFFFFFu) | (std::min(i, 255u) << 24);
    }
  }
}

void ChromaKey(TBitmap32& bmp, TColor32 key) {
  const TColor32 rgb = key & 0x00FFFFFFu;
  TColor32* p = bmp.Bits();
  const size_t n = size_t(bmp.Width()) * size_t(bmp.Height());
  for (size_t i = 0; i < n; ++i) {
    // Only the alpha is cleared and the colour stays, so blending skips the pixel while an opaque
    // copy still shows its colour. Bits has already marked the whole bitmap as changed, even if
    // nothing matches.
    if ((p[i] & 0x00FFFFFFu) == rgb) p[i] = rgb;
  }
}
