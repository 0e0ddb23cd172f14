// 32-bit ARGB bitmaps with a draw mode and a master opacity.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/Damage.h"
#include "platform/text/Font.h"
#include "rtl/Types.h"

using TColor32 = uint32_t;  // $AARRGGBB

constexpr TColor32 Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  return (TColor32(a) << 24) | (TColor32(r) << 16) | (TColor32(g) << 8) | TColor32(b);
}
constexpr uint8_t AlphaOf(TColor32 c) { return uint8_t(c >> 24); }
constexpr uint8_t RedOf(TColor32 c) { return uint8_t(c >> 16); }
constexpr uint8_t GreenOf(TColor32 c) { return uint8_t(c >> 8); }
constexpr uint8_t BlueOf(TColor32 c) { return uint8_t(c); }
// A Windows colour ($00BBGGRR) as an opaque ARGB colour.
constexpr TColor32 WinColor(TColor c) {
  return Color32(uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16));
}

enum TDrawMode : uint8_t { dmOpaque, dmBlend };

// The largest picture the picture readers (bitmap and JPEG) take: far above any picture of the
// game, and small enough that a header cannot make a reader allocate or decode for long.
constexpr int64_t kMaxPictureSide = 16384;
constexpr int64_t kMaxPicturePixels = int64_t(1) << 24;  // 64 MB of 32-bit pixels
constexpr bool PictureSizeAccepted(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

// Blends one pixel S over D with an extra opacity M (0..255): the effective alpha is
// As x M / 255, colours mix by their weights and the alpha becomes A + Ad x (1 - A).
TColor32 BlendPixel(TColor32 s, TColor32 d, uint8_t m);

class TBitmap32 {
 public:
  TBitmap32() = default;
  virtual ~TBitmap32() = default;
  TBitmap32(const TBitmap32& other) { Assign(other); }
  TBitmap32& operator=(const TBitmap32& other) {
    Assign(other);
    return *this;
  }
  TBitmap32(TBitmap32&& other) noexcept { *this = std::move(other); }
  // The content is replaced: all of it counts as changed.
  TBitmap32& operator=(TBitmap32&& other) noexcept {
    if (this == &other) return *this;
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = std::move(other.pixels_);
    DrawMode = other.DrawMode;
    MasterAlpha = other.MasterAlpha;
    Font = std::move(other.Font);
    other.width_ = other.height_ = 0;
    other.pixels_.clear();
    ChangedAll();
    return *this;
  }

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  TRect BoundsRect() const { return TRect{0, 0, width_, height_}; }
  // Resizes; the pixels become transparent black (0). Negative sizes count as 0.
  void SetSize(int32_t width, int32_t height);
  // Writable access counts as a change of what it reaches: all, the row, the pixel.
  TColor32* Bits() {
    Changed(BoundsRect());
    return pixels_.data();
  }
  const TColor32* Bits() const { return pixels_.data(); }
  TColor32* ScanLine(int32_t y) {
    Changed(TRect{0, y, width_, y + 1});
    return pixels_.data() + size_t(y) * size_t(width_);
  }
  const TColor32* ScanLine(int32_t y) const { return pixels_.data() + size_t(y) * size_t(width_); }
  TColor32& Pixel(int32_t x, int32_t y) {
    Changed(TRect{x, y, x + 1, y + 1});
    return pixels_[size_t(y) * size_t(width_) + size_t(x)];
  }
  TColor32 Pixel(int32_t x, int32_t y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }
  // The pixels written since the last TakeDamage (every write of this class and of the
  // writable accessors above is recorded), clipped to the bitmap. A resize or an Assign
  // counts as a change of everything.
  //
  // A write first grows the current run: one rectangle that a write sharing its rows and
  // touching it widens (pixels along a row, cells painted left to right) and a write sharing
  // its columns and touching it lengthens (rows one under another, cells down a column). Only
  // a write elsewhere hands the run to the list. The common writes, one inside the run and
  // the next piece to the right or below, cost a few compares here.
  void Changed(const TRect& r) {
    TRect& u = run_;
    if (r.Left >= u.Left && r.Right <= u.Right && r.Top >= u.Top && r.Bottom <= u.Bottom) return;
    if (r.Left == u.Right && r.Top == u.Top && r.Bottom == u.Bottom && r.Right > r.Left) {
      u.Right = r.Right;
    } else if (r.Top == u.Bottom && r.Left == u.Left && r.Right == u.Right && r.Bottom > r.Top) {
      u.Bottom = r.Bottom;
    } else {
      Grow(r);
    }
  }
  TDamage TakeDamage();
  bool Damaged() const { return !damage_.Empty() || (run_.Right > run_.Left && run_.Bottom > run_.Top); }

  TDrawMode DrawMode = dmOpaque;
  uint8_t MasterAlpha = 255;
  // The canvas font, used by Textout.
  TFont Font;

  // Takes over size, pixels, draw mode, master alpha and font.
  void Assign(const TBitmap32& other);
  void Clear(TColor32 color);
  // Draws this bitmap onto Dst with its top-left at (X, Y), by this bitmap's draw mode.
  void DrawTo(TBitmap32& dst, int32_t x, int32_t y) const;
  // The same for the part Src of this bitmap; clipped to both bitmaps: pixel (sx, sy) of
  // this bitmap always lands on (X + sx - Src.Left, Y + sy - Src.Top).
  void DrawTo(TBitmap32& dst, int32_t x, int32_t y, const TRect& src) const;
  // Loads a Windows BMP image from memory (size and pixels); the image-decode error on bad
  // bytes, the bitmap then unchanged. 8-bit palettized, 24- and 32-bit, either row order.
  void LoadFromBmp(const uint8_t* data, size_t size);
  // Fills a rectangle (clipped) with an opaque Windows colour, as a canvas brush does.
  void FillRectWin(const TRect& r, TColor color);
  // Fills a rectangle (clipped) with an ARGB colour, replacing the pixels.
  void FillRect(const TRect& r, TColor32 color);
  // One line of CP1252 text in the canvas font, its top-left at (X, Y).
  void Textout(int32_t x, int32_t y, const std::string& cp1252);

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<TColor32> pixels_;
  TDamage damage_;
  TRect run_;  // written, not yet handed to damage_

  friend void BlitBitmap(const TBitmap32&, const TRect&, TBitmap32&, int32_t, int32_t, const TRect&, TDrawMode,
                         uint8_t);
  // Row Y for writes already recorded.
  TColor32* RowOf(int32_t y) { return pixels_.data() + size_t(y) * size_t(width_); }
  // Changed for any other write: widens or lengthens the run, or starts a new one.
  void Grow(const TRect& r);
  // Forgets what was recorded: all of the bitmap is changed.
  void ChangedAll();
};

// Draws the part Src of Source onto Dst at (X, Y) in Mode with opacity M, clipped to both
// bitmaps and to Clip (in Dst coordinates). The common blit under DrawTo and the layers.
void BlitBitmap(const TBitmap32& source, const TRect& src, TBitmap32& dst, int32_t x, int32_t y,
                const TRect& clip, TDrawMode mode, uint8_t m);

// Alpha of every pixel of Dst := intensity (61 R + 174 G + 21 B) >> 8 of the pixel of Mask at
// the same place; colours stay. Where the sizes differ only the common part changes.
void IntensityToAlpha(TBitmap32& dst, const TBitmap32& mask);
// Every pixel whose colour is exactly that of Key (alpha ignored) becomes transparent.
void ChromaKey(TBitmap32& bmp, TColor32 key);

// Intersection of two rectangles; empty (Right <= Left or Bottom <= Top) when they miss.
TRect IntersectRect(const TRect& a, const TRect& b);
inline bool IsRectEmpty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }
