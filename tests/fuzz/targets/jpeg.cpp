// JPEG bytes into a bitmap file and on into a bitmap, as the image loaders take them.
#include "data/u_ConvJPGBMP.h"
#include "platform/gfx/Bitmap32.h"
#include "tests/fuzz/Fuzz.h"

void FuzzSetup() {}

void FuzzInput(const uint8_t* data, size_t size) {
  rtl::TMemoryStream stream(std::vector<uint8_t>(data, data + size));
  TConvJpgBmp::JpgStreamToBmpStream(stream);
  TBitmap32 bitmap;
  bitmap.LoadFromBmp(stream.Memory(), stream.Size());
}
