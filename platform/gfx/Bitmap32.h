// 32-bit ARGB bitmaps with a draw mode and a master opacity.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rtl/Types.h"

using TColor32 = uint32_t;  // $AARRGGBB
using TColor = uint32_t;    // Windows colour $00BBGGRR; $80xxxxxx are system colours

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

class TBitmap32 {
 public:
  TBitmap32() = default;
  virtual ~TBitmap32() = default;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  // Resizes; the pixels become transparent black (0).
  void SetSize(int32_t width, int32_t height);
  TColor32* Bits() { return pixels_.data(); }
  const TColor32* Bits() const { return pixels_.data(); }
  TColor32& Pixel(int32_t x, int32_t y) { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }
  TColor32 Pixel(int32_t x, int32_t y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }

  TDrawMode DrawMode = dmOpaque;
  uint8_t MasterAlpha = 255;

  // Takes over size, pixels, draw mode and master alpha.
  void Assign(const TBitmap32& other);
  void Clear(TColor32 color);
  // Draws this bitmap onto Dst with its top-left at (X, Y), by this bitmap's draw mode.
  void DrawTo(TBitmap32& dst, int32_t x, int32_t y) const;
  // The same for the part Src of this bitmap; clipped to both bitmaps.
  void DrawTo(TBitmap32& dst, int32_t x, int32_t y, const TRect& src) const;
  // Loads a Windows BMP image from memory (size and pixels); the image-decode error on bad bytes.
  void LoadFromBmp(const uint8_t* data, size_t size);
  // Fills a rectangle (clipped) with an opaque Windows colour, as a canvas brush does.
  void FillRectWin(const TRect& r, TColor color);
  // Fills a rectangle (clipped) with an ARGB colour, replacing the pixels.
  void FillRect(const TRect& r, TColor32 color);

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<TColor32> pixels_;
};
