#include "platform/ui/SkinColors.h"

#include <algorithm>
#include <cmath>

namespace Skin {

namespace {

TColor32 SystemColor(uint32_t index) {
  switch (index) {
    case 0:  return Window;          // scroll bar
    case 1:  return Night;           // desktop
    case 2:  return Caption;         // active caption
    case 3:  return CaptionEnd;      // inactive caption
    case 4:  return Face;            // menu
    case 5:  return Window;          // window
    case 6:  return DarkShadow;      // window frame
    case 7:  return Text;            // menu text
    case 8:  return Text;            // window text
    case 9:  return CaptionText;     // caption text
    case 10: return Teal;            // active border
    case 11: return Shadow;          // inactive border
    case 12: return Night;           // application work space
    case 13: return Highlight;       // highlight
    case 14: return HighlightText;   // highlight text
    case 15: return Face;            // button face
    case 16: return Shadow;          // button shadow
    case 17: return GrayText;        // grey text
    case 18: return Text;            // button text
    case 19: return GrayText;        // inactive caption text
    case 20: return Light;           // button highlight
    case 21: return DarkShadow;      // 3D dark shadow
    case 22: return FaceHover;       // 3D light
    case 23: return InfoText;        // info text
    case 24: return InfoBack;        // info background
    case 26: return AccentLight;     // hot light
    case 27: return Caption;         // gradient active caption
    case 28: return CaptionEnd;      // gradient inactive caption
    case 29: return Highlight;       // menu highlight
    case 30: return Face;            // menu bar
    default: return Text;
  }
}

TColor ToWin(TColor32 c) { return TColor(RedOf(c)) | (TColor(GreenOf(c)) << 8) | (TColor(BlueOf(c)) << 16); }

double Linear(uint8_t v) {
  const double s = v / 255.0;
  return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

}  // namespace

TColor32 ToColor32(TColor color) {
  if ((color & 0xFF000000u) == 0x80000000u) return SystemColor(color & 0x00FFFFFFu);
  return WinColor(color & 0x00FFFFFFu);
}

TColor ToRgb(TColor color) { return ToWin(ToColor32(color)); }

double Luminance(TColor32 c) {
  return 0.2126 * Linear(RedOf(c)) + 0.7152 * Linear(GreenOf(c)) + 0.0722 * Linear(BlueOf(c));
}

double Contrast(TColor32 a, TColor32 b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TColor Readable(TColor color, TColor32 back) {
  const TColor32 c = ToColor32(color);
  if (Contrast(c, back) >= MinContrast) return ToWin(c);
  // Towards the end with more room, and then well past the minimum so it reads with ease.
  const bool lighten = Contrast(HighlightText, back) >= Contrast(Color32(0, 0, 0), back);
  const int32_t spread = std::max({RedOf(c), GreenOf(c), BlueOf(c)}) - std::min({RedOf(c), GreenOf(c), BlueOf(c)});
  if (spread < 48) {
    // Black or grey: the palette's own text colour for that side.
    const TColor32 own = lighten ? Text : Night;
    if (Contrast(own, back) >= MinContrast) return ToWin(own);
  }
  // Lightness moves, hue and saturation stay: a dark blue turns sky blue, not grey.
  const double r = RedOf(c) / 255.0, g = GreenOf(c) / 255.0, b = BlueOf(c) / 255.0;
  const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
  const double l0 = (hi + lo) / 2, d = hi - lo;
  const double sat = d == 0 ? 0 : d / (1 - std::fabs(2 * l0 - 1));
  double hue = 0;
  if (d > 0) {
    if (hi == r) hue = std::fmod((g - b) / d + 6, 6);
    else if (hi == g) hue = (b - r) / d + 2;
    else hue = (r - g) / d + 4;
  }
  auto fromHsl = [&](double l) {
    const double ch = (1 - std::fabs(2 * l - 1)) * sat, x = ch * (1 - std::fabs(std::fmod(hue, 2) - 1));
    double rr = 0, gg = 0, bb = 0;
    switch (int32_t(hue)) {
      case 0: rr = ch; gg = x; break;
      case 1: rr = x; gg = ch; break;
      case 2: gg = ch; bb = x; break;
      case 3: gg = x; bb = ch; break;
      case 4: rr = x; bb = ch; break;
      default: rr = ch; bb = x; break;
    }
    const double m = l - ch / 2;
    auto v = [&](double t) { return uint8_t(std::lround(std::clamp(t + m, 0.0, 1.0) * 255)); };
    return Color32(v(rr), v(gg), v(bb));
  };
  for (int32_t step = 1; step <= 32; ++step) {
    const double l = lighten ? l0 + (1 - l0) * step / 32 : l0 * (32 - step) / 32;
    const TColor32 t = fromHsl(l);
    if (Contrast(t, back) >= 7.0) return ToWin(t);
  }
  return ToWin(lighten ? HighlightText : Color32(0, 0, 0));
}

TFont SkinFont() {
  TFont f;
  f.Size = 9;
  f.Color = 0x80000012u;  // button text
  return f;
}

}  // namespace Skin
