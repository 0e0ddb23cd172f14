// Text in Liberation Sans through FreeType, drawn into a canvas (UTF-8 in).
#pragma once
#include <string>

#include "tools/morva-gen/Canvas.h"

namespace gen {

struct TTextStyle {
  float Px = 16;        // pixel height of the em
  bool Bold = false;
  TRgba Color = Rgb(1, 1, 1);
};

// Width of the text in pixels and its ascent (top of capitals above the baseline).
float TextWidth(const std::string& utf8, const TTextStyle& s);
float CapHeight(const TTextStyle& s);
// Draws the text with its baseline's left end at (X, Y).
void DrawText(TCanvas& c, float x, float y, const std::string& utf8, const TTextStyle& s);
// Centred in the box (X0, Y0)-(X1, Y1), capitals centred vertically.
void DrawTextCentered(TCanvas& c, float x0, float y0, float x1, float y1, const std::string& utf8,
                      const TTextStyle& s);
// Text with a soft dark outline and shadow, for text over pictures.
void DrawTextOutlined(TCanvas& c, float x0, float y0, float x1, float y1, const std::string& utf8,
                      const TTextStyle& s, const TRgba& outline, int radius);

}  // namespace gen
