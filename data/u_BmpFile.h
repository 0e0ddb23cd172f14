// Windows bitmap files of our own: a 24-bit writer (TBitmap32::LoadFromBmp reads them).
#pragma once
#include <cstdint>
#include <vector>

namespace BmpFile {

// Pixels top row first, $AARRGGBB.
struct TImage {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint32_t> Pixels;
};

// A complete file: file header, information header, bottom-up BGR rows padded to 4 bytes.
std::vector<uint8_t> Write24(const TImage& image);

}  // namespace BmpFile
