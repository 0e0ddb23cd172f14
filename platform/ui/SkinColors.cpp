#include "platform/ui/SkinColors.h"

namespace Skin {

namespace {

TColor32 SystemColor(uint32_t index) {
  switch (index) {
    case 0:  return Face;            // scroll bar
    case 1:  return DarkShadow;      // desktop
    case 2:  return Accent;          // active caption
    case 3:  return Shadow;          // inactive caption
    case 4:  return Face;            // menu
    case 5:  return Window;          // window
    case 6:  return DarkShadow;      // window frame
    case 7:  return Text;            // menu text
    case 8:  return Text;            // window text
    case 9:  return HighlightText;   // caption text
    case 10: return Accent;          // active border
    case 11: return Shadow;          // inactive border
    case 12: return Shadow;          // application work space
    case 13: return Accent;          // highlight
    case 14: return HighlightText;   // highlight text
    case 15: return Face;            // button face
    case 16: return Shadow;          // button shadow
    case 17: return GrayText;        // grey text
    case 18: return Text;            // button text
    case 19: return Face;            // inactive caption text
    case 20: return Light;           // button highlight
    case 21: return DarkShadow;      // 3D dark shadow
    case 22: return FaceHover;       // 3D light
    case 23: return Text;            // info text
    case 24: return InfoBack;        // info background
    case 26: return AccentLight;     // hot light
    case 27: return AccentLight;     // gradient active caption
    case 28: return Shadow;          // gradient inactive caption
    case 29: return Accent;          // menu highlight
    case 30: return Face;            // menu bar
    default: return Text;
  }
}

}  // namespace

TColor32 ToColor32(TColor color) {
  if ((color & 0xFF000000u) == 0x80000000u) return SystemColor(color & 0x00FFFFFFu);
  return WinColor(color & 0x00FFFFFFu);
}

TColor ToRgb(TColor color) {
  const TColor32 c = ToColor32(color);
  return TColor(RedOf(c)) | (TColor(GreenOf(c)) << 8) | (TColor(BlueOf(c)) << 16);
}

}  // namespace Skin
