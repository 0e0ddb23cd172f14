// A 32-bit BMP file of a bitmap, for fixtures and for pictures a test leaves to look at.
#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gfx/Bitmap32.h"

// Builds the whole BMP in memory, a 54-byte header and then uncompressed pixels, which SaveBmp
// writes out unchanged.
inline std::vector<uint8_t> BmpBytes(const TBitmap32& b) {
  std::vector<uint8_t> out;
  auto u16 = [&](uint32_t v) { out.push_back(uint8_t(v)); out.push_back(uint8_t(v >> 8)); };
  auto u32 = [&](uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
  const uint32_t data = uint32_t(b.Width()) * uint32_t(b.Height()) * 4;
  out.push_back('B');
  out.push_back('M');
  // The pixels start after a 14-byte file header and a 40-byte info header, hence 54.
  u32(54 + data); u32(0); u32(54);
  u32(40); u32(uint32_t(b.Width())); u32(uint32_t(b.Height())); u16(1); u16(32); u32(0); u32(data);
  u32(2835); u32(2835); u32(0); u32(0);
  // A positive height means bottom row first. Four-byte pixels need no row padding, and alpha is
  // forced to 255.
  for (int32_t y = b.Height() - 1; y >= 0; --y)
    for (int32_t x = 0; x < b.Width(); ++x) u32(b.Pixel(x, y) | 0xFF000000u);
  return out;
}

inline void SaveBmp(const TBitmap32& b, const std::string& path) {
  const std::vector<uint8_t> bytes = BmpBytes(b);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
