/*
 * Checks the path from JPEG bytes to a picture: decoding, rewriting a stream as a 24-bit bitmap
 * file, and reading such a file back with TBitmap32. MakeJpeg builds the input in memory, and
 * WithClaimedSize makes its header claim a size the data does not have. JPEG is lossy, so decoded
 * colours are compared through Near, while a bitmap round trip must match exactly. Input that
 * cannot be decoded must raise ImageDecode.
 */
#include <gtest/gtest.h>

#include <jpeglib.h>

#include <chrono>

#include "data/u_BmpFile.h"
#include "data/u_ConvJPGBMP.h"
#include "platform/gfx/Bitmap32.h"
#include "rtl/Errors.h"
#include "tests/support/ErrorKind.h"

namespace {

// A small JPEG of a left-red, right-blue picture, made with the same library.
std::vector<uint8_t> MakeJpeg(int w, int h, bool gray = false, bool progressive = false) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  // The error handler has to be in place before jpeg_create_compress, which may already report
  // through it.
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // With out null and size 0 the library allocates the buffer and may replace it as it grows. Both
  // values are final after jpeg_finish_compress, and the caller releases the buffer with free.
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = static_cast<JDIMENSION>(w);
  c.image_height = static_cast<JDIMENSION>(h);
  c.input_components = gray ? 1 : 3;
  c.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on in_color_space, so it is set first; they would overwrite a quality or
  // progression chosen earlier.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 95, TRUE);
  if (progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
  while (c.next_scanline < c.image_height) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &row[static_cast<size_t>(x) * (gray ? 1 : 3)];
      if (gray) {
        p[0] = x < w / 2 ? 40 : 200;
      } else {
        p[0] = x < w / 2 ? 255 : 0;
        p[1] = 0;
        p[2] = x < w / 2 ? 0 : 255;
      }
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  std::vector<uint8_t> bytes(out, out + size);
  jpeg_destroy_compress(&c);
  free(out);
  return bytes;
}

// The tolerance is 24 per channel, alpha included: 200 matches 224 but not 225.
bool Near(uint32_t argb, uint32_t want) {
  for (int shift : {0, 8, 16, 24})
    if (std::abs(int((argb >> shift) & 255) - int((want >> shift) & 255)) > 24) return false;
  return true;
}

TEST(ConvJpgBmp, ReplacesTheStreamByACompleteBitmapFile) {
  rtl::TMemoryStream s(MakeJpeg(17, 5));
  EXPECT_TRUE(TConvJpgBmp::JpgStreamToBmpStream(s));
  EXPECT_EQ(s.Position(), 0u);
  const auto& b = s.Bytes();
  // Rows are padded to a multiple of four bytes: 17 pixels take 51 bytes, rounded up to 52, so the
  // file has 54 + 5 * 52 = 314.
  const size_t stride = (17 * 3 + 3) & ~3u;
  ASSERT_EQ(b.size(), 54 + stride * 5);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(b[2] | b[3] << 8 | b[4] << 16, int(b.size()));  // file size
  EXPECT_EQ(b[10], 54);                                      // pixel offset
  EXPECT_EQ(b[28], 24);                                      // bits per pixel
  TBitmap32 img;
  img.LoadFromBmp(b.data(), b.size());
  ASSERT_EQ(img.Width(), 17);
  ASSERT_EQ(img.Height(), 5);
  // Opposite corners of different colours catch swapped red and blue as well as mirrored columns.
  EXPECT_TRUE(Near(img.Pixel(0, 0), 0xFFFF0000u)) << std::hex << img.Pixel(0, 0);
  EXPECT_TRUE(Near(img.Pixel(16, 4), 0xFF0000FFu)) << std::hex << img.Pixel(16, 4);
}

TEST(ConvJpgBmp, DecodesFromThePositionAndGrayPictures) {
  std::vector<uint8_t> bytes = {'x', 'y'};
  std::vector<uint8_t> jpeg = MakeJpeg(8, 8, true);
  bytes.insert(bytes.end(), jpeg.begin(), jpeg.end());
  rtl::TMemoryStream s(bytes);
  s.SetPosition(2);
  BmpFile::TImage img = TConvJpgBmp::DecodeJpeg(s);
  // The grey levels 40 and 200 are 0x28 and 0xC8, repeated in the three colour channels.
  EXPECT_TRUE(Near(img.Pixels[0], 0xFF282828u)) << std::hex << img.Pixels[0];
  EXPECT_TRUE(Near(img.Pixels[7], 0xFFC8C8C8u)) << std::hex << img.Pixels[7];
}

TEST(ConvJpgBmp, NonJpegBytesRaiseAndStayInTheStream) {
  BmpFile::TImage pic{2, 2, {0xFF000000u, 0xFFFFFFFFu, 0xFF123456u, 0xFF654321u}};
  // A valid bitmap, an empty stream, and a JPEG cut off right after its start marker.
  std::vector<uint8_t> junk[] = {BmpFile::Write24(pic), {}, {0xFF, 0xD8, 0xFF}};
  for (const auto& bytes : junk) {
    rtl::TMemoryStream s(bytes);
    EXPECT_EQ(KindOf([&] { TConvJpgBmp::JpgStreamToBmpStream(s); }), rtl::ErrorKind::ImageDecode);
    EXPECT_EQ(s.Bytes(), bytes);
  }
  // The least this test's destination needs: SetSize, then Bits for the pixels. The initial -1
  // reveals whether a failed decode had already resized it.
  struct Dest {
    int w = -1, h = -1;
    std::vector<uint32_t> px;
    void SetSize(int32_t nw, int32_t nh) { w = nw, h = nh, px.assign(size_t(nw) * size_t(nh), 0); }
    uint32_t* Bits() { return px.data(); }
  } dest;
  EXPECT_THROW(TConvJpgBmp::JpgStreamToGraphic(rtl::TMemoryStream(junk[0]), dest), rtl::Error);
  EXPECT_EQ(dest.w, -1);
  EXPECT_TRUE(TConvJpgBmp::JpgStreamToGraphic(rtl::TMemoryStream(MakeJpeg(4, 3)), dest));
  EXPECT_EQ(dest.w * 10 + dest.h, 43);
}

// The same bytes with the frame header claiming another size.
std::vector<uint8_t> WithClaimedSize(std::vector<uint8_t> jpeg, uint32_t w, uint32_t h) {
  // After the two marker bytes come a 2-byte length and a precision byte, then height and width,
  // high byte first: 30000 becomes 0x75 0x30. 0xC0 marks a baseline frame, 0xC2 a progressive one.
  // A side above 65535 would lose its upper bits.
  for (size_t i = 0; i + 8 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
      jpeg[i + 5] = uint8_t(h >> 8), jpeg[i + 6] = uint8_t(h);
      jpeg[i + 7] = uint8_t(w >> 8), jpeg[i + 8] = uint8_t(w);
      return jpeg;
    }
  }
  ADD_FAILURE() << "no frame header";
  return jpeg;
}

TEST(ConvJpgBmp, ASizeTheBitmapReaderRefusesIsRefusedBeforeDecoding) {
  // A few hundred bytes whose header claims a huge picture: refused at once, before the
  // decoder allocates buffers for it (30000 x 30000 used to take gigabytes and seconds).
  struct Case {
    uint32_t w, h;
    bool progressive;
  };
  for (const Case& c : {Case{30000, 30000, true}, Case{65000, 65000, true}, Case{2048, 32520, true},
                        Case{2048, 32520, false}, Case{kMaxPictureSide + 1, 1, false},
                        Case{4097, 4096, true}}) {
    ASSERT_FALSE(PictureSizeAccepted(c.w, c.h));
    rtl::TMemoryStream s(WithClaimedSize(MakeJpeg(16, 16, false, c.progressive), c.w, c.h));
    const auto start = std::chrono::steady_clock::now();
    try {
      TConvJpgBmp::DecodeJpeg(s);
      ADD_FAILURE() << c.w << " x " << c.h << " decoded";
    } catch (const rtl::Error& e) {
      EXPECT_EQ(e.Kind(), rtl::ErrorKind::ImageDecode) << c.w << " x " << c.h;
    }
    // The time limit is what shows that the refusal came before the costly work.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500)) << c.w << " x " << c.h;
  }
  // The largest side both readers take still decodes.
  BmpFile::TImage wide = TConvJpgBmp::DecodeJpeg(rtl::TMemoryStream(MakeJpeg(int(kMaxPictureSide), 1)));
  EXPECT_EQ(wide.Width, kMaxPictureSide);
  TBitmap32 back;
  const std::vector<uint8_t> bmp = BmpFile::Write24(wide);
  back.LoadFromBmp(bmp.data(), bmp.size());
  EXPECT_EQ(back.Width(), kMaxPictureSide);
}

TEST(BmpFile, TheGameReadsBackWhatItWrites) {
  // Three pixels a row: each row carries padding.
  BmpFile::TImage pic{3, 2, {0xFF010203u, 0xFF040506u, 0xFF070809u, 0xFFA0B0C0u, 0xFFD0E0F0u, 0xFF000000u}};
  // Each row has nine bytes of pixels and three of padding. The six colours differ, so swapped
  // rows or channels would show; alpha is FF throughout.
  std::vector<uint8_t> bmp = BmpFile::Write24(pic);
  TBitmap32 back;
  back.LoadFromBmp(bmp.data(), bmp.size());
  EXPECT_EQ(back.Width(), 3);
  EXPECT_EQ(back.Height(), 2);
  EXPECT_EQ(std::vector<uint32_t>(back.Bits(), back.Bits() + 6), pic.Pixels);
}

}  // namespace
