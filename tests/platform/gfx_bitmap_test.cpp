#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/Bitmap32.h"
#include "rtl/Errors.h"

namespace {

TBitmap32 Solid(int32_t w, int32_t h, TColor32 c, TDrawMode mode = dmOpaque, uint8_t m = 255) {
  TBitmap32 b;
  b.SetSize(w, h);
  b.Clear(c);
  b.DrawMode = mode;
  b.MasterAlpha = m;
  return b;
}

// Red, green and blue differ in source and destination, so a swapped channel shows.
constexpr uint8_t SR = 200, SG = 100, SB = 50;
constexpr TColor32 Dest = Color32(10, 20, 30);

struct BlendCase {
  uint8_t as, m;
  TDrawMode mode;
  TColor32 want;
};

TEST(GfxBlend, SourceAlphaTimesMasterAlphaByMode) {
  const BlendCase cases[] = {
      // Opaque drawing copies the whole pixel, its alpha too, whatever the master alpha.
      {0, 0, dmOpaque, Color32(SR, SG, SB, 0)},
      {128, 128, dmOpaque, Color32(SR, SG, SB, 128)},
      {255, 0, dmOpaque, Color32(SR, SG, SB, 255)},
      // Blending: effective alpha As x M / 255.
      {0, 0, dmBlend, Dest},
      {0, 128, dmBlend, Dest},
      {0, 255, dmBlend, Dest},
      {128, 0, dmBlend, Dest},
      {128, 128, dmBlend, Color32(58, 40, 35)},
      {128, 255, dmBlend, Color32(105, 60, 40)},
      {255, 0, dmBlend, Dest},
      {255, 128, dmBlend, Color32(105, 60, 40)},
      {255, 255, dmBlend, Color32(SR, SG, SB)},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "alpha " << int(c.as) << " master " << int(c.m) << " mode "
                                    << int(c.mode));
    // 1 x 1 and 2 x 2: the same per pixel, and every pixel of the larger one is reached.
    for (int32_t n : {1, 2}) {
      const TBitmap32 src = Solid(n, n, Color32(SR, SG, SB, c.as), c.mode, c.m);
      TBitmap32 dst = Solid(n, n, Dest);
      src.DrawTo(dst, 0, 0);
      for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x) EXPECT_EQ(dst.Pixel(x, y), c.want) << x << "," << y;
    }
  }
}

TEST(GfxBlend, DestinationAlphaGrowsAndTransparentCellsKeepTheSpriteColour) {
  struct Case {
    TColor32 src, dst, want;
  } cases[] = {
      // Onto a fully transparent cell the sprite keeps its own colour and alpha.
      {Color32(SR, SG, SB, 128), Color32(10, 20, 30, 0), Color32(SR, SG, SB, 128)},
      // Half over half: alpha 128 + 128 x 127 / 255 = 192; colours weighted by alpha.
      {Color32(SR, SG, SB, 128), Color32(10, 20, 30, 128), Color32(137, 73, 43, 192)},
      // A transparent source leaves even a transparent destination untouched.
      {Color32(SR, SG, SB, 0), Color32(10, 20, 30, 7), Color32(10, 20, 30, 7)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BlendPixel(c.src, c.dst, 255), c.want);
    const TBitmap32 src = Solid(1, 1, c.src, dmBlend);
    TBitmap32 dst = Solid(1, 1, c.dst);
    src.DrawTo(dst, 0, 0);
    EXPECT_EQ(dst.Pixel(0, 0), c.want);
  }
}

// A 4 x 3 source whose every pixel is distinct: (x, y) holds the value 0xFF000000 + 16 y + x.
TBitmap32 Numbered() {
  TBitmap32 b;
  b.SetSize(4, 3);
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 4; ++x) b.Pixel(x, y) = 0xFF000000u + TColor32(16 * y + x);
  return b;
}

std::vector<TColor32> Pixels(const TBitmap32& b) { return {b.Bits(), b.Bits() + b.Width() * b.Height()}; }

TEST(GfxDrawTo, SourceRectIsClippedToBothBitmaps) {
  const TBitmap32 src = Numbered();
  constexpr TColor32 E = 0xFFEEEEEE;
  struct Case {
    int32_t x, y;
    TRect r;
    std::vector<TColor32> want;  // a 3 x 2 destination
  } cases[] = {
      // Inside: columns 1-2, row 1 land at (0, 0).
      {0, 0, {1, 1, 3, 2}, {0xFF000011, 0xFF000012, E, E, E, E}},
      // Partly left of and above the source: only its own pixels move, each to its place.
      {1, 0, {-1, -1, 1, 1}, {E, E, E, E, E, 0xFF000000}},
      // Partly right of the source and off the destination's right edge.
      {1, 0, {2, 2, 9, 9}, {E, 0xFF000022, 0xFF000023, E, E, E}},
      // Negative destination: the part that falls off is cut.
      {-2, -1, {0, 0, 4, 3}, {0xFF000012, 0xFF000013, E, 0xFF000022, 0xFF000023, E}},
      // Wholly outside the source, an empty rectangle, a place off the destination: nothing.
      {0, 0, {4, 0, 8, 3}, {E, E, E, E, E, E}},
      {0, 0, {-5, -5, -1, -1}, {E, E, E, E, E, E}},
      {0, 0, {2, 2, 1, 3}, {E, E, E, E, E, E}},
      {3, 0, {0, 0, 4, 3}, {E, E, E, E, E, E}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r.Left << "," << c.r.Top << "," << c.r.Right << ","
                                    << c.r.Bottom << " at " << c.x << "," << c.y);
    TBitmap32 dst = Solid(3, 2, E);
    src.DrawTo(dst, c.x, c.y, c.r);
    EXPECT_EQ(Pixels(dst), c.want);
  }
}

TEST(GfxBitmap, AssignTakesOverEverythingAndSetSizeClears) {
  TBitmap32 a = Solid(3, 2, 0x80112233, dmBlend, 77);
  a.Font.Size = 12;
  TBitmap32 b = Solid(9, 9, 0xFFFFFFFF);
  b.Assign(a);
  EXPECT_EQ(b.Width(), 3);
  EXPECT_EQ(b.Height(), 2);
  EXPECT_EQ(b.DrawMode, dmBlend);
  EXPECT_EQ(b.MasterAlpha, 77);
  EXPECT_EQ(b.Font.Size, 12);
  EXPECT_EQ(Pixels(b), Pixels(a));
  b.SetSize(2, 2);
  EXPECT_EQ(Pixels(b), std::vector<TColor32>(4, 0));
  b.SetSize(-1, 5);
  EXPECT_TRUE(b.Empty());
  // Drawing an empty bitmap, or onto one, does nothing and does not fault.
  TBitmap32 dst = Solid(2, 2, 0xFF010203);
  b.DrawTo(dst, 0, 0);
  a.DrawTo(b, 0, 0);
  EXPECT_EQ(Pixels(dst), std::vector<TColor32>(4, 0xFF010203));
}

TEST(GfxBitmap, FillRectsClipAndWinColourIsBgr) {
  TBitmap32 b = Solid(3, 2, 0);
  b.FillRectWin(TRect{-5, 1, 2, 9}, 0x00332211);  // $00BBGGRR
  b.FillRect(TRect{2, 0, 7, 1}, 0x40ABCDEF);
  EXPECT_EQ(Pixels(b), (std::vector<TColor32>{0, 0, 0x40ABCDEF, 0xFF112233, 0xFF112233, 0}));
}

TEST(GfxAlpha, IntensityToAlphaExactValues) {
  struct Case {
    TColor32 mask;
    uint8_t want;
  } cases[] = {
      {Color32(255, 255, 255), 255}, {Color32(0, 0, 0), 0},
      {Color32(255, 0, 0), 60},      // 61 x 255 >> 8
      {Color32(0, 255, 0), 173},     // 174 x 255 >> 8
      {Color32(0, 0, 255), 20},      // 21 x 255 >> 8
      {Color32(128, 128, 128), 128}, {Color32(10, 200, 90), 145},
  };
  for (const Case& c : cases) {
    TBitmap32 dst = Solid(1, 1, Color32(SR, SG, SB, 99));
    IntensityToAlpha(dst, Solid(1, 1, c.mask));
    EXPECT_EQ(dst.Pixel(0, 0), Color32(SR, SG, SB, c.want)) << std::hex << c.mask;
  }
}

TEST(GfxAlpha, IntensityToAlphaWithAnotherSizeTouchesOnlyTheCommonPart) {
  TBitmap32 dst = Solid(3, 2, Color32(1, 2, 3));
  IntensityToAlpha(dst, Solid(2, 5, Color32(0, 0, 0)));
  EXPECT_EQ(Pixels(dst), (std::vector<TColor32>{Color32(1, 2, 3, 0), Color32(1, 2, 3, 0), Color32(1, 2, 3),
                                                Color32(1, 2, 3, 0), Color32(1, 2, 3, 0), Color32(1, 2, 3)}));
  TBitmap32 big = Solid(1, 1, Color32(1, 2, 3));
  IntensityToAlpha(big, TBitmap32());
  EXPECT_EQ(big.Pixel(0, 0), Color32(1, 2, 3));
}

TEST(GfxAlpha, ChromaKeyClearsOnlyExactMagenta) {
  TBitmap32 b;
  b.SetSize(3, 1);
  b.Pixel(0, 0) = 0xFFFF00FF;
  b.Pixel(1, 0) = 0x10FF00FF;  // alpha does not matter
  b.Pixel(2, 0) = 0xFFFE00FF;
  ChromaKey(b, 0xFFFF00FF);
  EXPECT_EQ(AlphaOf(b.Pixel(0, 0)), 0);
  EXPECT_EQ(AlphaOf(b.Pixel(1, 0)), 0);
  EXPECT_EQ(b.Pixel(2, 0), 0xFFFE00FFu);
}

}  // namespace
