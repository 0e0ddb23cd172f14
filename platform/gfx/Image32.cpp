/*
 * Composes the scene by copying the bitmap, made opaque, and painting the layers over it, all
 * within the control's area clipped to the surface. The whole visible bitmap is copied first,
 * whatever the layers cover later. Changes reported during an update are kept as one flag and
 * passed on when the outermost update ends.
 */
#include "platform/gfx/Image32.h"

#include <algorithm>

void TImage32::SetupBitmap(bool doClear, TColor32 clearColor) {
  if (Bitmap.Width() != Width || Bitmap.Height() != Height) Bitmap.SetSize(Width, Height);
  if (doClear) Bitmap.Clear(clearColor);
}

void TImage32::EndUpdate() {
  if (updateCount_ == 0) return;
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
  invalidated_ = false;
  const TRect area = IntersectRect(TRect{origin.X, origin.Y, origin.X + Width, origin.Y + Height},
                                   surface.BoundsRect());
  if (IsRectEmpty(area)) return;
  const TRect shown = IntersectRect(
      area, TRect{origin.X, origin.Y, origin.X + Bitmap.Width(), origin.Y + Bitmap.Height()});
  // Runs only if the bitmap leaves part of the area free; the copy then overwrites the rest.
  if (shown != area) surface.FillRect(area, 0xFF000000);
  for (int32_t y = shown.Top; y < shown.Bottom; ++y) {
    // A negative origin skips source columns: at origin.X -10 the first visible one is 10.
    const TColor32* s = Bitmap.ScanLine(y - origin.Y) + (shown.Left - origin.X);
    TColor32* d = surface.ScanLine(y) + shown.Left;
    for (int32_t x = 0; x < shown.Right - shown.Left; ++x) d[x] = s[x] | 0xFF000000u;
  }
  Layers.Paint(surface, origin, area);
}

void TImage32::Compose(TBitmap32& frame) {
  if (frame.Width() != Width || frame.Height() != Height) frame.SetSize(Width, Height);
  Paint(frame, TPoint{0, 0});
}
