// Fonts and text drawing. Text is CP1252; it becomes UTF-8 only for the font engine.
#pragma once
#include <cstdint>
#include <string>

#include "platform/gfx/Bitmap32.h"

struct TFont {
  std::string Name = "Arial";  // Windows face name; Liberation Sans stands in
  int32_t Size = 8;            // points at 96 dpi
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  TColor Color = 0;            // Windows colour
};

struct TTextSize {
  int32_t cx = 0;
  int32_t cy = 0;
};

namespace Text {

// Size of one line of text in pixels.
TTextSize TextExtent(const TFont& font, const std::string& cp1252);
// Draws one line with its top-left at (X, Y), blended with the font's colour.
void TextOut(TBitmap32& dst, int32_t x, int32_t y, const TFont& font, const std::string& cp1252);
// CP1252 to UTF-8.
std::string Cp1252ToUtf8(const std::string& cp1252);

}  // namespace Text
