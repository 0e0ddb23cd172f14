// Drawing helpers of our skin; every rectangle is in surface coordinates and clipped.
#pragma once
#include <cstdint>

#include "platform/gfx/Bitmap32.h"

namespace SkinPaint {

inline TRect Offset(const TRect& r, TPoint p) {
  return TRect{r.Left + p.X, r.Top + p.Y, r.Right + p.X, r.Bottom + p.Y};
}
inline TRect Inflate(const TRect& r, int32_t d) {
  return TRect{r.Left - d, r.Top - d, r.Right + d, r.Bottom + d};
}

void Fill(TBitmap32& dst, const TRect& r, TColor32 c);
// A one-pixel frame.
void Frame(TBitmap32& dst, const TRect& r, TColor32 c);
// Top-left edge in Light, bottom-right edge in Dark.
void Edge(TBitmap32& dst, const TRect& r, TColor32 light, TColor32 dark);
// A vertical gradient from Top to Bottom.
void Gradient(TBitmap32& dst, const TRect& r, TColor32 top, TColor32 bottom);
// A filled disc inside R.
void Disc(TBitmap32& dst, const TRect& r, TColor32 c);
// A tick inside R.
void Tick(TBitmap32& dst, const TRect& r, TColor32 c);
// A small filled triangle pointing up or down, centred in R.
void Arrow(TBitmap32& dst, const TRect& r, bool up, TColor32 c);

}  // namespace SkinPaint
