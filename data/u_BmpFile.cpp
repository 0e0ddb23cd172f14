#include "data/u_BmpFile.h"

#include "rtl/Errors.h"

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
uint32_t Get16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t Get32(const uint8_t* p) { return Get16(p) | Get16(p + 2) << 16; }

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;

}  // namespace

std::vector<uint8_t> Write24(const TImage& image) {
  const size_t w = static_cast<size_t>(image.Width), h = static_cast<size_t>(image.Height);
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

TImage Read(const uint8_t* data, size_t size) {
  if (size < kFileHeader + kInfoHeader || data[0] != 'B' || data[1] != 'M')
    rtl::RaiseImageDecode("Not a bitmap file");
  const uint8_t* info = data + kFileHeader;
  const uint32_t offset = Get32(data + 10);
  const int32_t width = static_cast<int32_t>(Get32(info + 4));
  const int32_t height = static_cast<int32_t>(Get32(info + 8));
  const uint32_t bits = Get16(info + 14);
  const uint32_t compression = Get32(info + 16);
  if (Get32(info) < kInfoHeader || (bits != 24 && bits != 32) || compression != 0 || width <= 0 ||
      height == 0 || height == INT32_MIN || width > 65535 || height > 65535 || height < -65535)
    rtl::RaiseImageDecode("Unsupported bitmap format");
  const size_t w = static_cast<size_t>(width);
  const size_t h = static_cast<size_t>(height < 0 ? -height : height);
  const size_t bpp = bits / 8;
  const size_t stride = (w * bpp + 3) & ~size_t(3);
  if (offset > size || (size - offset) / stride < h) rtl::RaiseImageDecode("Bitmap data is cut short");
  TImage image;
  image.Width = width;
  image.Height = static_cast<int32_t>(h);
  image.Pixels.resize(w * h);
  for (size_t y = 0; y < h; ++y) {
    const uint8_t* src = data + offset + (height > 0 ? h - 1 - y : y) * stride;
    uint32_t* dst = image.Pixels.data() + y * w;
    for (size_t x = 0; x < w; ++x, src += bpp) {
      uint32_t a = bpp == 4 ? src[3] : 255u;
      dst[x] = a << 24 | uint32_t(src[2]) << 16 | uint32_t(src[1]) << 8 | src[0];
    }
  }
  return image;
}

}  // namespace BmpFile
