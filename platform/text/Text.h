// Fonts and text drawing. Text is CP1252; it becomes UTF-8 only for the font engine.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/Bitmap32.h"
#include "platform/text/Font.h"

enum class TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };

// What a font engine supplies. Strings are UTF-8 and hold one line.
class TTextEngine {
 public:
  virtual ~TTextEngine() = default;
  // Width of the line and the height of the font's line cell.
  virtual TTextSize Extent(const TFont& font, const std::string& utf8) = 0;
  // Distance from one line's top to the next one's.
  virtual int32_t LineSpacing(const TFont& font) = 0;
  // Draws the line's coverage in the font's colour onto Dst at (X, Y), within Clip.
  virtual void Draw(TBitmap32& dst, int32_t x, int32_t y, const TRect& clip, const TFont& font,
                    const std::string& utf8) = 0;
};

namespace Text {

// The engine in use (not owned); without one nothing measures (every extent is 0) and nothing
// is drawn. Programs install the SDL one, tests the fixed metrics of the headless back end.
void SetEngine(TTextEngine* engine);
TTextEngine* Engine();

// Pixel height of a font of Size points at 96 dpi (8 pt gives 11 pixels).
int32_t PointsToPixels(int32_t points);

// Size of one line of text in pixels.
TTextSize TextExtent(const TFont& font, const std::string& cp1252);
// Draws one line with its top-left at (X, Y), blended with the font's colour.
void TextOut(TBitmap32& dst, int32_t x, int32_t y, const TFont& font, const std::string& cp1252);
// CP1252 to UTF-8.
std::string Cp1252ToUtf8(const std::string& cp1252);

// A caption's lines: CR LF, a lone CR and a lone LF each end a line; a last line without an
// end still counts, an empty text is one empty line.
std::vector<std::string> SplitLines(const std::string& cp1252);
int32_t LineSpacing(const TFont& font);
// Size of a caption of several lines: the widest line by the lines' spacing.
TTextSize MultiLineExtent(const TFont& font, const std::string& cp1252);
// Draws a caption of several lines inside Box, each line aligned, nothing outside Box.
void DrawCaption(TBitmap32& dst, const TRect& box, const TFont& font, const std::string& cp1252,
                 TAlignment align);

}  // namespace Text
