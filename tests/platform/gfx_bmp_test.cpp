/*
 * Builds small BMP files in memory and checks that LoadFromBmp yields the expected pixels, or
 * raises the ImageDecode error and keeps the bitmap as it was. MakeBmp lays out header, palette
 * and rows through Put16 and Put32, and the tests pass the bytes on with their length. Most
 * failure cases overwrite one field of a good file, so a missed refusal points at that field.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/Bitmap32.h"
#include "rtl/Errors.h"
#include "tests/support/ErrorKind.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first, as BMP stores its numbers. Nothing checks bounds here: at + 1 must lie inside b.
void Put16(Bytes& b, size_t at, uint32_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
void Put32(Bytes& b, size_t at, uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

// A BMP file with a 40-byte header: rows given top first, stored in the file's row order.
Bytes MakeBmp(int32_t w, const std::vector<Bytes>& rowsTopFirst, uint16_t bits, bool topDown,
              const std::vector<TColor32>& palette = {}) {
  const int32_t h = int32_t(rowsTopFirst.size());
  // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 *
  // 4 = 12 bytes, 9 of them colour.
  const size_t stride = (size_t(w) * bits + 31) / 32 * 4;
  const size_t off = 14 + 40 + palette.size() * 4;
  // The zero fill supplies the row padding and the fields not written below, such as compression 0
  // at offset 30.
  Bytes b(off + stride * size_t(h), 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, uint32_t(b.size()));
  Put32(b, 10, uint32_t(off));
  Put32(b, 14, 40);
  Put32(b, 18, uint32_t(w));
  // A negative height marks rows stored top first.
  Put32(b, 22, uint32_t(topDown ? -h : h));
  Put16(b, 26, 1);
  Put16(b, 28, bits);
  Put32(b, 46, uint32_t(palette.size()));
  for (size_t i = 0; i < palette.size(); ++i) {
    b[54 + 4 * i] = BlueOf(palette[i]);
    b[55 + 4 * i] = GreenOf(palette[i]);
    b[56 + 4 * i] = RedOf(palette[i]);
  }
  for (int32_t r = 0; r < h; ++r) {
    // Bottom-up with h = 2, row 0 goes to file row 1 and row 1 to file row 0. A row longer than
    // stride would spill over.
    const size_t fileRow = size_t(topDown ? r : h - 1 - r);
    std::copy(rowsTopFirst[size_t(r)].begin(), rowsTopFirst[size_t(r)].end(), b.begin() + long(off + fileRow * stride));
  }
  return b;
}

std::vector<TColor32> Pixels(const TBitmap32& b) { return {b.Bits(), b.Bits() + b.Width() * b.Height()}; }

// The same 3 x 2 picture in every format: top row red, green, blue; bottom row white, black, grey.
const std::vector<TColor32> Want = {Color32(255, 0, 0),     Color32(0, 255, 0), Color32(0, 0, 255),
                                    Color32(255, 255, 255), Color32(0, 0, 0),   Color32(9, 8, 7)};

TEST(GfxBmp, DepthsAndRowOrders) {
  const std::vector<Bytes> rows24 = {{0, 0, 255, 0, 255, 0, 255, 0, 0}, {255, 255, 255, 0, 0, 0, 7, 8, 9}};
  // Every fourth byte is 0, yet the pixels must equal those of the 24-bit file: alpha that is zero
  // throughout counts as no alpha.
  const std::vector<Bytes> rows32 = {{0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0},
                                     {255, 255, 255, 0, 0, 0, 0, 0, 7, 8, 9, 0}};
  // Indices into pal, which starts blue, green, red, so 2, 1, 0 is the top row red, green, blue.
  const std::vector<Bytes> rows8 = {{2, 1, 0}, {3, 4, 5}};
  const std::vector<TColor32> pal = {Color32(0, 0, 255), Color32(0, 255, 0), Color32(255, 0, 0),
                                     Color32(255, 255, 255), Color32(0, 0, 0), Color32(9, 8, 7)};
  for (bool topDown : {false, true}) {
    SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
    for (const Bytes& file : {MakeBmp(3, rows24, 24, topDown), MakeBmp(3, rows32, 32, topDown),
                              MakeBmp(3, rows8, 8, topDown, pal)}) {
      TBitmap32 b;
      b.LoadFromBmp(file.data(), file.size());
      ASSERT_EQ(b.Width(), 3);
      ASSERT_EQ(b.Height(), 2);
      EXPECT_EQ(Pixels(b), Want) << "bits " << file[28];
    }
  }
}

// One nonzero alpha byte, the 128, is enough for the 0 beside it to be kept.
TEST(GfxBmp, ThirtyTwoBitKeepsAlphaWhenItHasAny) {
  const Bytes file = MakeBmp(2, {{1, 2, 3, 0, 4, 5, 6, 128}}, 32, false);
  TBitmap32 b;
  b.LoadFromBmp(file.data(), file.size());
  EXPECT_EQ(Pixels(b), (std::vector<TColor32>{Color32(3, 2, 1, 0), Color32(6, 5, 4, 128)}));
  // Top-down rows keep theirs in their place.
  const Bytes top = MakeBmp(1, {{1, 2, 3, 255}, {4, 5, 6, 128}}, 32, true);
  b.LoadFromBmp(top.data(), top.size());
  EXPECT_EQ(Pixels(b), (std::vector<TColor32>{Color32(3, 2, 1, 255), Color32(6, 5, 4, 128)}));
}

TEST(GfxBmp, SmallerPictureReplacesLargerOne) {
  TBitmap32 b;
  b.SetSize(50, 40);
  const Bytes file = MakeBmp(1, {{1, 2, 3}}, 24, false);
  b.LoadFromBmp(file.data(), file.size());
  EXPECT_EQ(b.Width(), 1);
  EXPECT_EQ(b.Height(), 1);
  EXPECT_EQ(b.Pixel(0, 0), Color32(3, 2, 1));
}

TEST(GfxBmp, BadBytesRaiseTheDecodeErrorAndKeepTheBitmap) {
  const Bytes good = MakeBmp(2, {{1, 2, 3, 4, 5, 6, 0, 0}, {1, 2, 3, 4, 5, 6, 0, 0}}, 24, false);
  // The width matters: a four-byte write of the depth at 28 would also overwrite the compression
  // at 30.
  auto with = [&](size_t at, uint32_t v, bool wide) {
    Bytes b = good;
    wide ? Put32(b, at, v) : Put16(b, at, v);
    return b;
  };
  // The good file has 54 + 2 * 8 = 70 bytes, so a claimed third row would need 78. For the empty
  // case data() may be null.
  std::vector<std::pair<const char*, Bytes>> bad = {
      {"empty", {}},
      {"cut short", Bytes(good.begin(), good.end() - 1)},
      {"header cut short", Bytes(good.begin(), good.begin() + 20)},
      {"signature", with(0, 0x4142, false)},
      {"header size", with(14, 12, true)},
      {"zero width", with(18, 0, true)},
      {"negative width", with(18, 0xFFFFFFFE, true)},
      {"huge height", with(22, 0x7FFFFFFF, true)},
      {"height claims more rows", with(22, 3, true)},
      {"bit depth 16", with(28, 16, false)},
      {"run-length", with(30, 1, true)},
      {"pixels beyond the end", with(10, 0x7FFFFFF0, true)},
      {"palette index", MakeBmp(1, {{5}}, 8, false, {Color32(1, 1, 1)})},
  };
  // Complete files of a size past the picture cap the JPEG reader shares.
  bad.push_back({"wider than the cap", MakeBmp(int32_t(kMaxPictureSide + 1), {Bytes(kMaxPictureSide + 1, 0)}, 8,
                                               false, {Color32(7, 7, 7)})});
  bad.push_back({"more pixels than the cap",
                 MakeBmp(4097, std::vector<Bytes>(4096, Bytes(4097, 0)), 8, false, {Color32(7, 7, 7)})});
  for (const auto& row : bad) {
    // Named copies, not a structured binding: clang 14 cannot capture one in the lambda below.
    const char* what = row.first;
    const Bytes& bytes = row.second;
    // A fresh bitmap with a marked pixel for each case shows that a failed load changed neither
    // width nor content.
    TBitmap32 b;
    b.SetSize(1, 1);
    b.Pixel(0, 0) = 0x12345678;
    EXPECT_EQ(KindOf([&] { b.LoadFromBmp(bytes.data(), bytes.size()); }), rtl::ErrorKind::ImageDecode) << what;
    EXPECT_EQ(b.Width(), 1) << what;
    EXPECT_EQ(b.Pixel(0, 0), 0x12345678u) << what;
  }
}

}  // namespace
