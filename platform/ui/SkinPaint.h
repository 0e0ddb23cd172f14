// Drawing helpers of our skin; every rectangle is in surface coordinates and clipped. Rounded
// shapes are smoothed at their edges and blend into what lies below.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/gfx/Bitmap32.h"
#include "platform/text/Text.h"

namespace SkinPaint {

// Sums held to the 32-bit range: a control far off the surface stays far off, never wraps.
inline int32_t Held(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
inline TRect Offset(const TRect& r, TPoint p) {
  return TRect{Held(int64_t(r.Left) + p.X), Held(int64_t(r.Top) + p.Y), Held(int64_t(r.Right) + p.X),
               Held(int64_t(r.Bottom) + p.Y)};
}
inline TRect Inflate(const TRect& r, int32_t d) {
  return TRect{Held(int64_t(r.Left) - d), Held(int64_t(r.Top) - d), Held(int64_t(r.Right) + d),
               Held(int64_t(r.Bottom) + d)};
}

// A colour between A (Num 0) and B (Num Den).
TColor32 Mix(TColor32 a, TColor32 b, int32_t num, int32_t den);
// Colour C over the pixel at (X, Y) with opacity Alpha (0..255).
void Blend(TBitmap32& dst, int32_t x, int32_t y, TColor32 c, int32_t alpha);

void Fill(TBitmap32& dst, const TRect& r, TColor32 c);

// A rectangle with corners of Radius, filled with a vertical gradient (Top = Bottom: plain).
void RoundFill(TBitmap32& dst, const TRect& r, int32_t radius, TColor32 top, TColor32 bottom);
// The same with the colour of each row (in surface coordinates) from Row.
void RoundFillRows(TBitmap32& dst, const TRect& r, int32_t radius, const std::function<TColor32(int32_t)>& row);
// Its one-pixel outline at opacity Alpha; Lower colours the bottom half (the edge away from the light).
void RoundFrame(TBitmap32& dst, const TRect& r, int32_t radius, TColor32 upper, TColor32 lower,
                int32_t alpha = 255);
// A soft dark shadow of a rounded rectangle, fading out over Spread pixels, Drop pixels lower.
void SoftShadow(TBitmap32& dst, const TRect& r, int32_t radius, int32_t spread, int32_t drop, int32_t alpha);
// Where that shadow of R reaches, R included.
inline TRect ShadowExtent(const TRect& r, int32_t spread, int32_t drop) {
  return TRect{r.Left - spread, r.Top + drop - spread, r.Right + spread, r.Bottom + drop + spread};
}
// A raised rounded knob (button face, thumb): gradient, light rim above, dark rim below.
void Raised(TBitmap32& dst, const TRect& r, int32_t radius, TColor32 top, TColor32 bottom, TColor32 rim);
// A sunken rounded well (list, edit, groove): dark body, shade along the top, light rim below.
void Sunken(TBitmap32& dst, const TRect& r, int32_t radius, TColor32 body, TColor32 rim);
// Grip ridges across the middle of R, Count of them: vertical lines, or horizontal ones.
void Grip(TBitmap32& dst, const TRect& r, bool vertical, int32_t count, TColor32 light, TColor32 dark);

// The mean colour of the pixels of R (a sparse sample), for text drawn over whatever lies there.
TColor32 MeanColour(const TBitmap32& src, const TRect& r);
// Captions inside a control's own box read better a little larger: F at the skin's smallest
// size when the text still fits W x H at it, else F as it is.
TFont Legible(const TFont& f, int32_t w, int32_t h, const std::string& text);
// A caption with a soft dark drop below it, so it stands out from a gradient or a picture.
void EmbossedCaption(TBitmap32& dst, const TRect& box, const TFont& font, const std::string& text, TAlignment align);

// A filled disc inside R, smoothed at its edge.
void Disc(TBitmap32& dst, const TRect& r, TColor32 c);
// A tick inside R.
void Tick(TBitmap32& dst, const TRect& r, TColor32 c);
// A small filled triangle pointing up or down, centred in R.
void Arrow(TBitmap32& dst, const TRect& r, bool up, TColor32 c);

}  // namespace SkinPaint
