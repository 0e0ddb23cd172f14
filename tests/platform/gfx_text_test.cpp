#include <gtest/gtest.h>

#include "platform/sdl/SdlText.h"
#include "platform/text/Text.h"

namespace {

// Bytes 0x80 to 0x9F are where CP1252 departs from Latin-1: 0x80 is U+20AC and needs three UTF-8
// bytes. Some literals are split because a hex escape would otherwise swallow the following e as
// another digit.
TEST(GfxText, Cp1252ToUtf8) {
  const struct {
    std::string in, want;
  } cases[] = {
      {"Abc", "Abc"},
      {"Gr\xF6\xDF" "e", "Gr\xC3\xB6\xC3\x9F" "e"},  // ö ß
      {"\x80", "\xE2\x82\xAC"},                       // euro sign
      {"\x9F\xA0", "\xC5\xB8\xC2\xA0"},               // Ÿ, no-break space
      {"\x81", "\xC2\x81"},                           // unassigned byte keeps its value
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Text::Cp1252ToUtf8(c.in), c.want) << c.in;
}

// Empty text still counts as one empty line. CR LF is one break, a blank line in the middle is
// kept, and a break at the very end adds no further line.
TEST(GfxText, CaptionLines) {
  using L = std::vector<std::string>;
  EXPECT_EQ(Text::SplitLines(""), L{""});
  EXPECT_EQ(Text::SplitLines("One"), L{"One"});
  EXPECT_EQ(Text::SplitLines("One\r\nTwo\rThree\nFour"), (L{"One", "Two", "Three", "Four"}));
  EXPECT_EQ(Text::SplitLines("One\r\n\r\nTwo\r\n"), (L{"One", "", "Two"}));
}

// Pixels are points * 96 / 72, rounded to nearest: 8 points give 10.67 and so 11.
TEST(GfxText, PointsAt96Dpi) {
  EXPECT_EQ(Text::PointsToPixels(8), 11);
  EXPECT_EQ(Text::PointsToPixels(9), 12);
  EXPECT_EQ(Text::PointsToPixels(12), 16);
}

class GfxTrueType : public testing::Test {
 protected:
  void SetUp() override { SdlText::Install(); }
  void TearDown() override { SdlText::Uninstall(); }
  static TFont Font(int32_t size, bool bold = false) {
    TFont f;
    f.Size = size;
    f.Bold = bold;
    f.Color = 0x000000FF;  // red, as $00BBGGRR
    return f;
  }
  // Bounding box of the pixels that differ from the background.
  static TRect Ink(const TBitmap32& b, TColor32 background) {
    // The box starts inside out, so a bitmap without ink returns Left >= Right, which callers test
    // before trusting the edges. Right and Bottom are exclusive, hence the + 1 below.
    TRect r{b.Width(), b.Height(), 0, 0};
    for (int32_t y = 0; y < b.Height(); ++y)
      for (int32_t x = 0; x < b.Width(); ++x)
        if (b.Pixel(x, y) != background) {
          r.Left = std::min(r.Left, x);
          r.Top = std::min(r.Top, y);
          r.Right = std::max(r.Right, x + 1);
          r.Bottom = std::max(r.Bottom, y + 1);
        }
    return r;
  }
};

// Heights are given as a range and widths as ratios, because the exact figures belong to the font.
// Doubling the point size must add more than half again in both directions, which leaves room for
// rounding and hinting.
TEST_F(GfxTrueType, MeasuresBySizeAndWeight) {
  const TTextSize small = Text::TextExtent(Font(8), "Morva Lek");
  const TTextSize big = Text::TextExtent(Font(16), "Morva Lek");
  const TTextSize bold = Text::TextExtent(Font(8, true), "Morva Lek");
  EXPECT_GT(small.cx, 30);
  EXPECT_GE(small.cy, 11);
  EXPECT_LE(small.cy, 15);
  EXPECT_GT(big.cx, small.cx * 3 / 2);
  EXPECT_GT(big.cy, small.cy * 3 / 2);
  EXPECT_GT(bold.cx, small.cx);
  EXPECT_EQ(Text::TextExtent(Font(8), "").cx, 0);
  // Two lines: as wide as the wider, one line spacing taller than one line.
  const TTextSize two = Text::MultiLineExtent(Font(8), "Morva Lek\r\nM");
  EXPECT_EQ(two.cx, small.cx);
  EXPECT_EQ(two.cy, Text::LineSpacing(Font(8)) + small.cy);
}

TEST_F(GfxTrueType, DrawsInTheFontColourInsideItsExtent) {
  TBitmap32 b;
  b.SetSize(80, 30);
  b.Clear(0xFF000000);
  b.Font = Font(10);
  b.Textout(5, 4, "H\xE4llo");  // with an umlaut from CP1252
  const TTextSize size = Text::TextExtent(b.Font, "H\xE4llo");
  const TRect ink = Ink(b, 0xFF000000);
  ASSERT_LT(ink.Left, ink.Right) << "nothing drawn";
  EXPECT_GE(ink.Left, 5);
  EXPECT_GE(ink.Top, 4);
  // One pixel of slack on the right, as a glyph's smoothed edge may reach slightly past its
  // advance width.
  EXPECT_LE(ink.Right, 5 + size.cx + 1);
  EXPECT_LE(ink.Bottom, 4 + size.cy);
  // Only red is laid down, at full strength somewhere in the stems.
  bool full = false;
  for (int32_t i = 0; i < b.Width() * b.Height(); ++i) {
    // The mask picks out green and blue. On a black background partly covered edge pixels are
    // darker reds, so both channels must stay zero there too.
    EXPECT_EQ(b.Bits()[i] & 0x0000FFFFu, 0u);
    full = full || b.Bits()[i] == 0xFFFF0000u;
  }
  EXPECT_TRUE(full);
}

TEST_F(GfxTrueType, CaptionsAlignAndStayInTheirBox) {
  const TFont f = Font(10);
  const TTextSize w = Text::TextExtent(f, "W");
  // The box below is one line spacing plus half a text height tall, so the second W begins inside
  // it and is cut about halfway down.
  const int32_t spacing = Text::LineSpacing(f);
  TBitmap32 b;
  b.SetSize(100, 60);
  b.Clear(0xFF000000);
  // Right-aligned in a box that cuts off the second line.
  const TRect box{20, 10, 70, 10 + spacing + w.cy / 2};
  Text::DrawCaption(b, box, f, "W\r\nW", TAlignment::taRightJustify);
  const TRect ink = Ink(b, 0xFF000000);
  ASSERT_LT(ink.Left, ink.Right);
  EXPECT_GE(ink.Left, 70 - w.cx);
  EXPECT_LE(ink.Right, 70);
  EXPECT_GE(ink.Top, box.Top);
  EXPECT_EQ(ink.Bottom, box.Bottom) << "the second line starts inside the box and is cut there";

  // Without clearing, the ink of the first caption would widen the measured box.
  b.Clear(0xFF000000);
  Text::DrawCaption(b, TRect{0, 0, 100, 30}, f, "W", TAlignment::taCenter);
  const TRect mid = Ink(b, 0xFF000000);
  EXPECT_NEAR((mid.Left + mid.Right) / 2, 50, 2);
}

// A line cut by the surface draws its visible part exactly as the whole line would there.
TEST_F(GfxTrueType, ALineWiderThanTheSurfaceDrawsItsVisiblePartAsTheWholeLineWould) {
  const TFont f = Font(20);
  std::string line;
  for (int k = 0; k < 6; ++k) line += "AVA To W\xE4lder, Lek. ";  // kerned pairs and a CP1252 letter
  const int32_t whole = Text::TextExtent(f, line).cx;
  ASSERT_GT(whole, 900);
  TBitmap32 wide;
  wide.SetSize(whole + 10, 40);
  wide.Clear(0xFF000000);
  Text::DrawCaption(wide, TRect{0, 0, whole + 10, 40}, f, line, TAlignment::taLeftJustify);
  for (int32_t shift : {0, 333, 517, whole - 200}) {
    SCOPED_TRACE(shift);
    TBitmap32 part;
    part.SetSize(300, 40);
    part.Clear(0xFF000000);
    Text::DrawCaption(part, TRect{-shift, 0, whole + 10 - shift, 40}, f, line, TAlignment::taLeftJustify);
    // Glyph places are rounded from the line's start, so the cut line may stand one pixel off.
    int32_t best = 1 << 30;
    for (int32_t d : {-1, 0, 1}) {
      int32_t differ = 0;
      for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 2; x < 298 && x + shift + d < wide.Width(); ++x)
          differ += part.Pixel(x, y) != wide.Pixel(x + shift + d, y);
      best = std::min(best, differ);
    }
    EXPECT_EQ(best, 0);
  }
}

}  // namespace
