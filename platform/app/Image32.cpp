/*
 * Composes a bitmap and the layers above it into a surface, and gathers change notices while an
 * update is open. Paint clips to the surface, copies the bitmap row by row except under opaque
 * layers, then has the layers paint over the result. Compose runs the same path at origin 0, 0 on
 * a frame it first sizes to the control.
 */
#include "platform/app/Image32.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// D := S made opaque; in blocks of eight so the compiler keeps it in vector registers.
void CopyOpaque(const TColor32* s, TColor32* d, int32_t n) {
  // With n = 19, two blocks cover 16 pixels and the last loop does the other 3.
  int32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    TColor32 t[8];
    std::memcpy(t, s + i, sizeof t);
    for (TColor32& p : t) p |= 0xFF000000u;
    std::memcpy(d + i, t, sizeof t);
  }
  for (; i < n; ++i) d[i] = s[i] | 0xFF000000u;
}

}  // namespace

void TImage32::SetupBitmap(bool doClear, TColor32 clearColor) {
  if (Bitmap.Width() != Width || Bitmap.Height() != Height) Bitmap.SetSize(Width, Height);
  if (doClear) Bitmap.Clear(clearColor);
}

void TImage32::EndUpdate() {
  if (updateCount_ == 0) return;
  // However many notices came during the update, one goes out. The count is already 0 here, so
  // Changed runs OnChange instead of noting it again.
  if (--updateCount_ == 0 && changedInUpdate_) {
    changedInUpdate_ = false;
    Changed();
  }
}

void TImage32::Changed() {
  if (updateCount_ > 0) {
    changedInUpdate_ = true;
    return;
  }
  if (OnChange) OnChange();
}

void TImage32::Invalidate() {
  invalidated_ = true;
  if (OnInvalidate) OnInvalidate();
}

void TImage32::Paint(TBitmap32& surface, TPoint origin) {
  // Cleared before the clipping test, so a paint that falls wholly outside the surface also
  // answers the request.
  invalidated_ = false;
  const TRect area = IntersectRect(TRect{origin.X, origin.Y, origin.X + Width, origin.Y + Height},
                                   surface.BoundsRect());
  if (IsRectEmpty(area)) return;
  const TRect shown = IntersectRect(
      area, TRect{origin.X, origin.Y, origin.X + Bitmap.Width(), origin.Y + Bitmap.Height()});
  if (shown != area) surface.FillRect(area, 0xFF000000);
  // Opaque layers replace what lies under them: the bitmap is not copied there.
  std::vector<TRect> covers;
  for (int32_t i = 0; i < Layers.Count(); ++i) {
    const TBitmapLayer& layer = *Layers.Items(i);
    if (!layer.Visible || layer.Bitmap.Empty() || layer.Bitmap.DrawMode != dmOpaque) continue;
    const TRect r = layer.DestRect();
    const TRect c = IntersectRect(shown, TRect{r.Left + origin.X, r.Top + origin.Y, r.Right + origin.X,
                                               r.Bottom + origin.Y});
    if (!IsRectEmpty(c)) covers.push_back(c);
  }
  // The row walk below only moves right, so it needs the covers ordered by Left.
  std::sort(covers.begin(), covers.end(), [](const TRect& a, const TRect& b) { return a.Left < b.Left; });
  for (int32_t y = shown.Top; y < shown.Bottom; ++y) {
    const TColor32* s = std::as_const(Bitmap).ScanLine(y - origin.Y);
    TColor32* d = surface.ScanLine(y);
    int32_t x = shown.Left;
    for (const TRect& c : covers) {
      // Skipping covers that end at or before x keeps x from moving back when covers overlap or
      // nest. For a row 0 to 100 with covers 10 to 40 and 30 to 60, pixels 0 to 10 and 60 to 100
      // are copied.
      if (y < c.Top || y >= c.Bottom || c.Right <= x) continue;
      if (c.Left > x) CopyOpaque(s + (x - origin.X), d + x, c.Left - x);
      x = c.Right;
    }
    if (x < shown.Right) CopyOpaque(s + (x - origin.X), d + x, shown.Right - x);
  }
  Layers.Paint(surface, origin, area);
}

// Width fills the high 32 bits and height the low; the uint32_t casts stop a sign extension from
// spilling into the other half.
void TImage32::Look(TLookKey& key) const { key.Add(uint64_t(uint32_t(Bitmap.Width())) << 32 | uint32_t(Bitmap.Height())); }

void TImage32::TakeDamage(TDamage& out) {
  out.Add(Bitmap.TakeDamage(), 0, 0, TRect{0, 0, Width, Height});
  Layers.TakeDamage(out);
}

void TImage32::Compose(TBitmap32& frame) {
  if (frame.Width() != Width || frame.Height() != Height) frame.SetSize(Width, Height);
  Paint(frame, TPoint{0, 0});
}
