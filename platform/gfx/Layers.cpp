/*
 * Paints a stack of bitmap layers and works out which areas of the scene their changes affect.
 * Painting runs from the bottom up, with a plain blit where the sizes agree and a stretch where
 * they differ. For damage, each layer's present look is compared with the one remembered in
 * taken_, while gone_ and order_ cover freed layers and changes of the stack. Layer and collection
 * point at each other, and a layer's destructor takes it off the list.
 */
#include "platform/gfx/Layers.h"

#include <algorithm>
#include <cmath>

#include "rtl/Errors.h"

namespace {

// Rounds a location side; false for NaN, infinity and values far off any bitmap.
bool RoundSide(float v, int32_t& out) {
  // The limit keeps the conversion below within the range of int32_t.
  if (!std::isfinite(v) || std::fabs(v) > 1.0e9f) return false;
  out = int32_t(std::nearbyint(v));  // ties to even in the default rounding mode
  return true;
}

}  // namespace

TBitmapLayer::~TBitmapLayer() {
  if (collection_ != nullptr) {
    // Uses the place last reported as shown, not the present location, since that is the area to
    // be repainted.
    if (taken_.Shown) collection_->gone_.Add(taken_.Dest);
    auto& list = collection_->items_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
}

TBitmapLayer::TLook TBitmapLayer::Look() const {
  TLook look;
  look.Dest = DestRect();
  look.Shown = Visible && !Bitmap.Empty() && !IsRectEmpty(look.Dest) &&
               !(Bitmap.DrawMode == dmBlend && Bitmap.MasterAlpha == 0);
  // All hidden layers get the same default look, so moving or fading one while it is hidden causes
  // no damage.
  if (!look.Shown) return TLook{};
  look.Mode = Bitmap.DrawMode;
  look.Alpha = Bitmap.MasterAlpha;
  return look;
}

TRect TBitmapLayer::DestRect() const {
  TRect r;
  if (!RoundSide(Location.Left, r.Left) || !RoundSide(Location.Top, r.Top) ||
      !RoundSide(Location.Right, r.Right) || !RoundSide(Location.Bottom, r.Bottom))
    return TRect{};
  return r;
}

// Does not test Visible; the collection's Paint does that before calling.
void TBitmapLayer::Paint(TBitmap32& dst, TPoint origin, const TRect& clip) const {
  if (Bitmap.Empty()) return;
  TRect r = DestRect();
  if (IsRectEmpty(r)) return;
  r = TRect{r.Left + origin.X, r.Top + origin.Y, r.Right + origin.X, r.Bottom + origin.Y};
  if (r.Right - r.Left == Bitmap.Width() && r.Bottom - r.Top == Bitmap.Height()) {
    BlitBitmap(Bitmap, Bitmap.BoundsRect(), dst, r.Left, r.Top, clip, Bitmap.DrawMode, Bitmap.MasterAlpha);
  } else {
    StretchBitmap(Bitmap, dst, r, clip, Bitmap.DrawMode, Bitmap.MasterAlpha);
  }
}

// Clear has to run while the members still exist, because each layer's destructor writes to gone_
// and items_.
TLayerCollection::~TLayerCollection() { Clear(); }

TBitmapLayer* TLayerCollection::Add() {
  items_.push_back(new TBitmapLayer(this));
  return items_.back();
}

TBitmapLayer* TLayerCollection::Items(int32_t i) const {
  if (i < 0 || i >= Count()) rtl::RaiseListIndex(i);
  return items_[size_t(i)];
}

int32_t TLayerCollection::IndexOf(const TBitmapLayer* layer) const {
  const auto it = std::find(items_.begin(), items_.end(), layer);
  return it == items_.end() ? -1 : int32_t(it - items_.begin());
}

// Each delete shortens items_ through the layer's destructor, which is what ends the loop. Going
// from the back leaves nothing to shift.
void TLayerCollection::Clear() {
  while (!items_.empty()) delete items_.back();
}

void TLayerCollection::Paint(TBitmap32& dst, TPoint origin, const TRect& clip) const {
  for (const TBitmapLayer* layer : items_)
    if (layer->Visible) layer->Paint(dst, origin, clip);
}

void TLayerCollection::TakeDamage(TDamage& out) {
  for (const TRect& r : gone_.Rects()) out.Add(r);
  gone_.Clear();
  // A change of order changes what covers what wherever the layers are shown.
  const bool reordered = order_.size() != items_.size() || !std::equal(order_.begin(), order_.end(), items_.begin());
  // These pointers are only compared and never followed, so entries for freed layers do no harm.
  // Adding or freeing a layer changes the list too, and then all shown layers are reported.
  if (reordered) order_.assign(items_.begin(), items_.end());
  for (TBitmapLayer* layer : items_) {
    const TBitmapLayer::TLook now = layer->Look();
    // Taken even from hidden layers, so that old drawing is not reported again later on top of the
    // full area added when the layer appears.
    TDamage drawn = layer->Bitmap.TakeDamage();
    if (now != layer->taken_ || reordered) {
      // Both places count: the old one uncovers what lay below, the new one gets the picture.
      if (layer->taken_.Shown) out.Add(layer->taken_.Dest);
      if (now.Shown) out.Add(now.Dest);
      layer->taken_ = now;
      continue;
    }
    if (!now.Shown || drawn.Empty()) continue;
    const TRect& d = now.Dest;
    // At equal sizes bitmap pixels map one to one, so a change at column 2, row 3 of a layer
    // placed at (100, 50) is reported at (102, 53).
    if (d.Right - d.Left == layer->Bitmap.Width() && d.Bottom - d.Top == layer->Bitmap.Height())
      out.Add(drawn, d.Left, d.Top, d);
    else
      out.Add(d);  // stretched: the whole place, rather than mapping each change through the scale
  }
}

void StretchBitmap(const TBitmap32& source, TBitmap32& dst, const TRect& dest, const TRect& clip,
                   TDrawMode mode, uint8_t m) {
  if (source.Empty() || IsRectEmpty(dest) || (mode == dmBlend && m == 0)) return;
  // The scale below still uses the full Dest, so clipping cuts the picture without changing which
  // source pixel a place shows.
  const TRect c = IntersectRect(IntersectRect(dest, clip), dst.BoundsRect());
  if (IsRectEmpty(c)) return;
  const int64_t dw = int64_t(dest.Right) - dest.Left, dh = int64_t(dest.Bottom) - dest.Top;
  // Source column of every destination column: the pixel under its centre.
  std::vector<int32_t> cols(size_t(c.Right - c.Left));
  // Worked out once and reused for every row. A source 2 wide stretched to 4 gives columns 0, 0,
  // 1, 1. The index stays below the source width, because the odd number on top is always less
  // than 2 * dw.
  for (int32_t x = c.Left; x < c.Right; ++x)
    cols[size_t(x - c.Left)] = int32_t(((2 * (int64_t(x) - dest.Left) + 1) * source.Width()) / (2 * dw));
  for (int32_t y = c.Top; y < c.Bottom; ++y) {
    const int32_t sy = int32_t(((2 * (int64_t(y) - dest.Top) + 1) * source.Height()) / (2 * dh));
    const TColor32* s = source.ScanLine(sy);
    TColor32* d = dst.ScanLine(y) + c.Left;
    for (size_t i = 0; i < cols.size(); ++i) {
      const TColor32 p = s[cols[i]];
      d[i] = mode == dmOpaque ? p : BlendPixel(p, d[i], m);
    }
  }
}
