// The colours of our skin, and Windows colours (with the $80xxxxxx system colours) turned into them.
#pragma once
#include <cstdint>

#include "platform/gfx/Bitmap32.h"

namespace Skin {

// The skin's palette.
constexpr TColor32 Face = Color32(0xE4, 0xE8, 0xEE);         // control and panel body
constexpr TColor32 FaceHover = Color32(0xEE, 0xF3, 0xFA);
constexpr TColor32 FacePressed = Color32(0xC8, 0xD0, 0xDC);
constexpr TColor32 Light = Color32(0xFF, 0xFF, 0xFF);        // raised edge, top and left
constexpr TColor32 Shadow = Color32(0x8A, 0x94, 0xA3);       // raised edge, bottom and right
constexpr TColor32 DarkShadow = Color32(0x4A, 0x52, 0x5E);
constexpr TColor32 Accent = Color32(0x2F, 0x5C, 0x9A);       // caption bar, selection, thumb
constexpr TColor32 AccentLight = Color32(0x4C, 0x7E, 0xC2);
constexpr TColor32 Window = Color32(0xFB, 0xFC, 0xFD);       // list and edit background
constexpr TColor32 Text = Color32(0x1C, 0x20, 0x26);
constexpr TColor32 GrayText = Color32(0x90, 0x96, 0xA0);
constexpr TColor32 HighlightText = Color32(0xFF, 0xFF, 0xFF);
constexpr TColor32 InfoBack = Color32(0xFF, 0xF8, 0xD8);     // hint popup

// A Windows colour as an opaque ARGB colour; system colours ($80000000 + index) take the
// skin's colour for that role, unknown indexes the skin's text colour.
TColor32 ToColor32(TColor color);
// The same as a Windows colour ($00BBGGRR).
TColor ToRgb(TColor color);

}  // namespace Skin
