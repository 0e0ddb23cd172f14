// The colours of our skin, and Windows colours (with the $80xxxxxx system colours) turned into them.
// A deep night blue with teal light and warm amber accents, under light text.
#pragma once
#include <cstdint>

#include "platform/gfx/Bitmap32.h"

namespace Skin {

// The skin's palette.
constexpr TColor32 Night = Color32(0x08, 0x10, 0x1C);        // deepest tone: desktop, wells' rim
constexpr TColor32 Face = Color32(0x17, 0x2A, 0x3F);         // control and panel body
constexpr TColor32 FaceTop = Color32(0x24, 0x44, 0x5E);      // the panel's light from above
constexpr TColor32 FaceHover = Color32(0x2E, 0x5A, 0x74);
constexpr TColor32 FacePressed = Color32(0x10, 0x22, 0x33);
constexpr TColor32 ButtonTop = Color32(0x2A, 0x52, 0x6C);    // raised button, top to bottom
constexpr TColor32 ButtonBottom = Color32(0x1A, 0x36, 0x4C);
constexpr TColor32 Light = Color32(0x8C, 0xC4, 0xD6);        // rims and edges that catch the light
constexpr TColor32 Shadow = Color32(0x0D, 0x19, 0x26);       // edges turned away from it
constexpr TColor32 DarkShadow = Color32(0x04, 0x08, 0x0E);
constexpr TColor32 Teal = Color32(0x3F, 0x9C, 0xB0);         // frames of lists and wells
constexpr TColor32 Accent = Color32(0xF0, 0xA5, 0x30);       // amber: marks, thumbs, hover rims
constexpr TColor32 AccentLight = Color32(0xFF, 0xCB, 0x6B);
constexpr TColor32 AccentDark = Color32(0x9C, 0x5E, 0x12);
constexpr TColor32 Window = Color32(0x0C, 0x18, 0x26);       // list and edit background
constexpr TColor32 Highlight = Color32(0x1B, 0x67, 0x80);    // selected rows, under HighlightText
constexpr TColor32 Caption = Color32(0x1D, 0x4B, 0x62);      // caption bar, top
constexpr TColor32 CaptionEnd = Color32(0x12, 0x2E, 0x42);   // caption bar, bottom
constexpr TColor32 Text = Color32(0xE6, 0xEE, 0xF5);
constexpr TColor32 CaptionText = Color32(0xFF, 0xE2, 0xA8);  // warm white on the caption bar
constexpr TColor32 GrayText = Color32(0x8A, 0x9B, 0xAD);
constexpr TColor32 HighlightText = Color32(0xFF, 0xFF, 0xFF);
constexpr TColor32 InfoBack = Color32(0x1E, 0x33, 0x4A);     // hint popup
constexpr TColor32 InfoText = Color32(0xFF, 0xEB, 0xC4);

// A Windows colour as an opaque ARGB colour; system colours ($80000000 + index) take the
// skin's colour for that role, unknown indexes the skin's text colour.
TColor32 ToColor32(TColor color);
// The same as a Windows colour ($00BBGGRR).
TColor ToRgb(TColor color);

// Relative luminance (0 black .. 1 white) and the contrast ratio of two colours (1 .. 21).
double Luminance(TColor32 c);
double Contrast(TColor32 a, TColor32 b);
// Body text needs this much contrast against what lies below it.
constexpr double MinContrast = 4.5;
// Text colour COLOR (a Windows or system colour) as drawn over BACK: unchanged when it reads
// well there, else lightened (on a dark back) or darkened, hue and saturation kept, until it
// reads with ease (grey and black take the palette's text colour).
TColor Readable(TColor color, TColor32 back);

// The skin's own font (controls with UseSkinFont), in the button text colour.
TFont SkinFont();

}  // namespace Skin
