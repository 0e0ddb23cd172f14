/*
 * Decodes JPEG data from a memory stream with libjpeg and can replace the stream's contents by a
 * 24-bit BMP. Decode keeps to C-style error handling with setjmp and reports failure as a message;
 * DecodeJpeg turns that into an exception once the jump is over.
 */
#include "data/u_ConvJPGBMP.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

#include <jpeglib.h>

#include "platform/gfx/Bitmap32.h"
#include "rtl/Errors.h"

namespace TConvJpgBmp {

namespace {

// Mgr must stay the first member: OnJpegError casts the library's pointer to it back to the whole
// structure.
struct TJpegError {
  jpeg_error_mgr Mgr;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

// libjpeg does not expect error_exit to return, so this saves the text and jumps back into Decode.
void OnJpegError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<TJpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->Message);
  std::longjmp(err->Jump, 1);
}

void OnJpegMessage(j_common_ptr) {}

// Plain C-style decoding: no object with a destructor lives between setjmp and longjmp.
// Out's storage belongs to the caller. False with Message set when the bytes do not decode.
bool Decode(const uint8_t* data, size_t size, BmpFile::TImage* out, char* message) {
  jpeg_decompress_struct cinfo;
  TJpegError err;
  cinfo.err = jpeg_std_error(&err.Mgr);
  err.Mgr.error_exit = OnJpegError;
  err.Mgr.output_message = OnJpegMessage;
  if (setjmp(err.Jump)) {
    jpeg_destroy_decompress(&cinfo);
    std::memcpy(message, err.Message, JMSG_LENGTH_MAX);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  // Refused before the decoder allocates its buffers for the size the header claims.
  if (!PictureSizeAccepted(cinfo.image_width, cinfo.image_height)) {
    jpeg_destroy_decompress(&cinfo);
    std::snprintf(message, JMSG_LENGTH_MAX, "Picture too large");
    return false;
  }
  cinfo.out_color_space = JCS_EXT_BGRX;  // little-endian $XXRRGGBB words
  jpeg_start_decompress(&cinfo);
  const size_t w = cinfo.output_width, h = cinfo.output_height;
  out->Width = static_cast<int32_t>(w);
  out->Height = static_cast<int32_t>(h);
  out->Pixels.assign(w * h, 0);
  while (cinfo.output_scanline < h) {
    // Each row is decoded straight into Pixels, four bytes per word. The library advances
    // output_scanline, which moves the target on and ends the loop.
    JSAMPROW row = reinterpret_cast<JSAMPROW>(out->Pixels.data() + size_t(cinfo.output_scanline) * w);
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  // The fourth byte of the BGRX format carries no alpha, so every pixel is made opaque.
  for (uint32_t& p : out->Pixels) p |= 0xFF000000u;
  return true;
}

}  // namespace

BmpFile::TImage DecodeJpeg(const rtl::TMemoryStream& stream) {
  BmpFile::TImage image;
  char message[JMSG_LENGTH_MAX] = {};
  // Decoding starts at the current position. Limiting it to the size keeps the subtraction below
  // from wrapping round.
  size_t pos = std::min(stream.Position(), stream.Size());
  static const uint8_t kNothing = 0;
  const uint8_t* data = stream.Size() > 0 ? stream.Memory() + pos : &kNothing;
  if (!Decode(data, stream.Size() - pos, &image, message))
    rtl::RaiseImageDecode(std::string("JPEG error: ") + message);
  return image;
}

bool JpgStreamToBmpStream(rtl::TMemoryStream& stream) {
  // Decoding finishes before Clear, so a picture that fails to decode raises while the stream
  // still holds its bytes.
  std::vector<uint8_t> bmp = BmpFile::Write24(DecodeJpeg(stream));
  stream.Clear();
  stream.Write(bmp.data(), bmp.size());
  stream.SetPosition(0);
  return true;
}

}  // namespace TConvJpgBmp
