// A Windows bitmap file into a bitmap.
#include "platform/gfx/Bitmap32.h"
#include "tests/fuzz/Fuzz.h"

void FuzzSetup() {}

void FuzzInput(const uint8_t* data, size_t size) {
  TBitmap32 bitmap;
  fuzz::Read([&] { bitmap.LoadFromBmp(data, size); });
}
