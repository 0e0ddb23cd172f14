// Windows BMP reader: BITMAPINFOHEADER and its later versions, 8-bit palettized,
// 24- and 32-bit, uncompressed (32-bit also with bit fields), bottom-up or top-down.
#include <cstring>

#include "platform/gfx/Bitmap32.h"
#include "rtl/Errors.h"

namespace {

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_BITFIELDS = 3;

uint32_t U16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t U32(const uint8_t* p) { return U16(p) | U16(p + 2) << 16; }
// Copies the bits so that the sign survives: four bytes of 0xFF give -1.
int32_t S32(const uint8_t* p) {
  const uint32_t u = U32(p);
  int32_t s;
  std::memcpy(&s, &u, sizeof s);
  return s;
}

[[noreturn]] void Bad(const char* why) { rtl::RaiseImageDecode(std::string("Bitmap image is not valid: ") + why); }

// Position and width of a channel mask, for 32-bit bit fields.
struct TMask {
  uint32_t mask = 0;
  int shift = 0;
  // Stretches a channel to 0..255 by its largest value. For mask 0x7C00 the shift is 10 and top is
  // 31, so 31 becomes 255 and 16 becomes 131. An absent channel reads as 0.
  uint8_t Get(uint32_t v) const {
    if (mask == 0) return 0;
    const uint32_t bits = (v & mask) >> shift;
    const uint32_t top = mask >> shift;
    return uint8_t(top == 255 ? bits : bits * 255 / top);
  }
};

TMask MakeMask(uint32_t m) {
  TMask r;
  r.mask = m;
  // A zero mask has no set bit, so the search below would not end.
  if (m != 0) {
    while (((m >> r.shift) & 1u) == 0) ++r.shift;
  }
  return r;
}

}  // namespace

// Decodes into a separate bitmap and takes over its size and pixels at the very end, so an error
// at any point leaves this one as it was. Draw mode, master alpha and font are not touched.
void TBitmap32::LoadFromBmp(const uint8_t* data, size_t size) {
  // The file header has 14 bytes and the smallest info header 40; this one check covers the fixed
  // fields read below.
  if (data == nullptr || size < 14 + 40) Bad("too short");
  if (data[0] != 'B' || data[1] != 'M') Bad("no BM signature");
  const uint32_t offBits = U32(data + 10);
  const uint8_t* info = data + 14;
  const uint32_t infoSize = U32(info);
  // Added in 64 bits, so a huge header size cannot wrap around and pass.
  if (infoSize < 40 || 14 + uint64_t(infoSize) > size) Bad("unknown header");
  const int64_t width = S32(info + 4);
  const int64_t rawHeight = S32(info + 8);
  const uint32_t planes = U16(info + 12);
  const uint32_t bits = U16(info + 14);
  const uint32_t compression = U32(info + 16);
  uint32_t colorsUsed = U32(info + 32);
  if (planes != 1) Bad("planes");
  const bool topDown = rawHeight < 0;
  // In 64 bits even the lowest 32-bit height can be negated.
  const int64_t height = topDown ? -rawHeight : rawHeight;
  if (!PictureSizeAccepted(width, height)) Bad("size");

  TMask red = MakeMask(0x00FF0000u), green = MakeMask(0x0000FF00u), blue = MakeMask(0x000000FFu);
  TMask alpha = MakeMask(0xFF000000u);
  if (bits == 32 && compression == BI_BITFIELDS) {
    // Masks follow a 40-byte header, or sit inside the later header versions.
    if (14 + 40 + 12 > size) Bad("bit fields");
    // The three colour masks start at the same offset in both layouts. The alpha mask exists only
    // in headers of at least 56 bytes; otherwise it is 0 and the opaque pass at the end applies.
    red = MakeMask(U32(info + 40));
    green = MakeMask(U32(info + 44));
    blue = MakeMask(U32(info + 48));
    alpha = MakeMask(infoSize >= 56 && 14 + 56u <= size ? U32(info + 52) : 0);
  } else if (compression != BI_RGB) {
    Bad("compressed");
  }
  if (bits != 8 && bits != 24 && bits != 32) Bad("bit depth");

  // Palette of an 8-bit image: BGRX entries after the header.
  TColor32 palette[256] = {};
  if (bits == 8) {
    // A count of 0 stands for the full 256 entries, and a larger one is cut to what palette can
    // hold.
    if (colorsUsed == 0 || colorsUsed > 256) colorsUsed = 256;
    const uint64_t palOff = 14 + uint64_t(infoSize);
    if (palOff + uint64_t(colorsUsed) * 4 > size) Bad("palette");
    for (uint32_t i = 0; i < colorsUsed; ++i) {
      const uint8_t* e = data + palOff + 4 * i;
      palette[i] = Color32(e[2], e[1], e[0]);
    }
  }

  // Rows are padded to a multiple of four bytes: three 24-bit pixels need 9 bytes and take 12.
  const uint64_t stride = (uint64_t(width) * bits + 31) / 32 * 4;
  // Checked before the first pixel is read, with the padding of the last row included.
  if (uint64_t(offBits) + stride * uint64_t(height) > size) Bad("pixel data");

  TBitmap32 out;
  out.SetSize(int32_t(width), int32_t(height));
  bool anyAlpha = false;
  for (int64_t row = 0; row < height; ++row) {
    const uint8_t* src = data + offBits + stride * uint64_t(row);
    TColor32* dst = out.ScanLine(int32_t(topDown ? row : height - 1 - row));
    for (int64_t x = 0; x < width; ++x) {
      if (bits == 8) {
        const uint8_t i = src[x];
        // Indexes past the stored entries are errors, although palette itself has room for them.
        if (i >= colorsUsed) Bad("palette index");
        dst[x] = palette[i];
      } else if (bits == 24) {
        const uint8_t* p = src + 3 * x;
        dst[x] = Color32(p[2], p[1], p[0]);
      } else {
        const uint32_t v = U32(src + 4 * x);
        const uint8_t a = alpha.Get(v);
        anyAlpha = anyAlpha || a != 0;
        dst[x] = Color32(red.Get(v), green.Get(v), blue.Get(v), a);
      }
    }
  }
  // A 32-bit image whose fourth byte is zero everywhere carries no alpha: it is opaque.
  if (bits == 32 && !anyAlpha) {
    for (int32_t y = 0; y < out.Height(); ++y) {
      TColor32* p = out.ScanLine(y);
      for (int32_t x = 0; x < out.Width(); ++x) p[x] |= 0xFF000000u;
    }
  }
  width_ = out.width_;
  height_ = out.height_;
  pixels_.swap(out.pixels_);
}
