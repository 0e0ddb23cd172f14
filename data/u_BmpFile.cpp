/*
 * Builds a complete uncompressed 24-bit BMP file in memory from 32-bit pixels. Write24 computes
 * the sizes first, since the headers state them ahead of the data, then appends headers and rows
 * in file order. Put16 and Put32 store numbers low byte first, whatever the byte order of the
 * machine.
 */
#include "data/u_BmpFile.h"

#include <cstddef>

namespace BmpFile {

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;

}  // namespace

std::vector<uint8_t> Write24(const TImage& image) {
  const size_t w = static_cast<size_t>(image.Width), h = static_cast<size_t>(image.Height);
  // Rounds up to a multiple of 4: a width of 5 gives 15 bytes, stored as 16.
  const size_t stride = (w * 3 + 3) & ~size_t(3);
  const size_t offset = kFileHeader + kInfoHeader;
  std::vector<uint8_t> out;
  out.reserve(offset + stride * h);
  out.push_back('B');
  out.push_back('M');
  Put32(out, static_cast<uint32_t>(offset + stride * h));
  Put32(out, 0);
  Put32(out, static_cast<uint32_t>(offset));
  Put32(out, kInfoHeader);
  Put32(out, static_cast<uint32_t>(w));
  Put32(out, static_cast<uint32_t>(h));  // positive: bottom-up rows
  Put16(out, 1);                         // planes
  Put16(out, 24);                        // bits per pixel
  Put32(out, 0);                         // BI_RGB
  Put32(out, static_cast<uint32_t>(stride * h));
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  // Counts down safely with an unsigned index: the body sees h - 1 to 0, and a height of 0 writes
  // no rows.
  for (size_t y = h; y-- > 0;) {
    const uint32_t* row = image.Pixels.data() + y * w;
    for (size_t x = 0; x < w; ++x) {
      out.push_back(static_cast<uint8_t>(row[x]));
      out.push_back(static_cast<uint8_t>(row[x] >> 8));
      out.push_back(static_cast<uint8_t>(row[x] >> 16));
    }
    out.resize(out.size() + stride - w * 3, 0);
  }
  return out;
}

}  // namespace BmpFile
