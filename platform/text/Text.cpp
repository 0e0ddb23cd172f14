/*
 * Splits CP1252 captions into lines, turns each into UTF-8 and has the font engine measure or draw
 * it. Every engine call goes through Current(), which falls back to an engine that measures zero
 * and draws nothing. MultiLineExtent and DrawCaption share SplitLines and the engine's line
 * spacing, so the size measured fits the rows drawn.
 */
#include "platform/text/Text.h"

#include <algorithm>

namespace {

// Code points of CP1252's bytes 0x80..0x9F; the five unassigned ones keep their value.
constexpr uint16_t High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Without a font engine: nothing measures and nothing is drawn.
class TNullText final : public TTextEngine {
 public:
  TTextSize Extent(const TFont&, const std::string&) override { return TTextSize{}; }
  int32_t LineSpacing(const TFont&) override { return 0; }
  void Draw(TBitmap32&, int32_t, int32_t, const TRect&, const TFont&, const std::string&) override {}
};

struct TTextVars {
  TTextEngine* Engine = nullptr;
};
TTextVars Vars;

TTextEngine& Current() {
  static TNullText none;
  return Vars.Engine != nullptr ? *Vars.Engine : none;
}

}  // namespace

namespace Text {

void SetEngine(TTextEngine* engine) { Vars.Engine = engine; }
TTextEngine* Engine() { return Vars.Engine; }

int32_t PointsToPixels(int32_t points) {
  // Round(points * 96 / 72), halves away from zero as the display driver does.
  return int32_t((int64_t(points) * 4 + (points >= 0 ? 1 : -1)) / 3);
}

std::string Cp1252ToUtf8(const std::string& cp1252) {
  std::string out;
  out.reserve(cp1252.size());
  for (unsigned char c : cp1252) {
    uint32_t u = c;
    // From 0xA0 up a byte equals its code point, so only these 32 need the table.
    if (c >= 0x80 && c <= 0x9F) u = High[c - 0x80];
    if (u < 0x80) {
      out.push_back(char(u));
    } else if (u < 0x800) {
      // Two bytes: 0xE4 becomes C3 A4.
      out.push_back(char(0xC0 | (u >> 6)));
      out.push_back(char(0x80 | (u & 0x3F)));
    } else {
      // Three bytes reach far enough for every table value: byte 0x80, code point 0x20AC, becomes
      // E2 82 AC.
      out.push_back(char(0xE0 | (u >> 12)));
      out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
      out.push_back(char(0x80 | (u & 0x3F)));
    }
  }
  return out;
}

TTextSize TextExtent(const TFont& font, const std::string& cp1252) {
  return Current().Extent(font, Cp1252ToUtf8(cp1252));
}

void TextOut(TBitmap32& dst, int32_t x, int32_t y, const TFont& font, const std::string& cp1252) {
  Current().Draw(dst, x, y, dst.BoundsRect(), font, Cp1252ToUtf8(cp1252));
}

std::vector<std::string> SplitLines(const std::string& cp1252) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < cp1252.size(); ++i) {
    const char c = cp1252[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < cp1252.size() && cp1252[i + 1] == '\n') ++i;
      // A new line opens only when text follows the line end: "a\n" stays one line, "a\n\nb" gives
      // three with an empty one between.
      if (i + 1 < cp1252.size()) lines.emplace_back();
    } else {
      lines.back().push_back(c);
    }
  }
  return lines;
}

int32_t LineSpacing(const TFont& font) { return Current().LineSpacing(font); }

TTextSize MultiLineExtent(const TFont& font, const std::string& cp1252) {
  const std::vector<std::string> lines = SplitLines(cp1252);
  TTextSize size;
  for (const std::string& line : lines) size.cx = std::max(size.cx, TextExtent(font, line).cx);
  const int32_t spacing = LineSpacing(font);
  const int32_t last = TextExtent(font, "").cy;
  // The last line adds its cell height instead of the spacing: three lines with spacing 13 and
  // cell 14 are 2 * 13 + 14 = 40 high. SplitLines returns at least one line, so the subtraction
  // cannot wrap.
  size.cy = spacing * int32_t(lines.size() - 1) + std::max(last, 0);
  return size;
}

void DrawCaption(TBitmap32& dst, const TRect& box, const TFont& font, const std::string& cp1252,
                 TAlignment align) {
  const TRect clip = IntersectRect(box, dst.BoundsRect());
  if (IsRectEmpty(clip)) return;
  TTextEngine& engine = Current();
  const int32_t spacing = engine.LineSpacing(font);
  int32_t y = box.Top;
  for (const std::string& line : SplitLines(cp1252)) {
    const std::string utf8 = Cp1252ToUtf8(line);
    // In 64 bits: a box or line far wider than any surface must not wrap around onto it.
    const int64_t w = engine.Extent(font, utf8).cx;
    int64_t x = box.Left;
    if (align == TAlignment::taRightJustify) x = int64_t(box.Right) - w;
    // A line wider than the box sticks out equally on both sides and the clip cuts it: box 10 to
    // 50, width 60 gives x = 10 - 20 / 2 = 0.
    if (align == TAlignment::taCenter) x = box.Left + (int64_t(box.Right) - box.Left - w) / 2;
    // Half the 32-bit range leaves the engine room to add offsets to x without overflow.
    engine.Draw(dst, int32_t(std::clamp<int64_t>(x, INT32_MIN / 2, INT32_MAX / 2)), y, clip, font, utf8);
    y += spacing;
  }
}

}  // namespace Text
