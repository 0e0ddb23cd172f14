// Windows bitmap files of our own: a 24-bit writer and a reader of uncompressed 24- and 32-bit files.
#pragma once
#include <cstddef>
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
// The image-decode error on anything but an uncompressed 24- or 32-bit file.
// 24-bit pixels come out opaque; 32-bit ones keep their fourth byte as alpha.
TImage Read(const uint8_t* data, size_t size);

}  // namespace BmpFile
