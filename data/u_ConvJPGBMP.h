// JPEG pictures from memory: into a Windows bitmap file, or into a bitmap object.
#pragma once
#include <algorithm>

#include "data/u_BmpFile.h"
#include "rtl/Classes.h"

namespace TConvJpgBmp {

// Decodes the JPEG bytes from the stream's position to its end (opaque pixels);
// the image-decode error when they do not decode.
BmpFile::TImage DecodeJpeg(const rtl::TMemoryStream& stream);

// Replaces the stream's content by a 24-bit Windows bitmap file of the picture, position 0.
// An undecodable stream raises the image-decode error and keeps its bytes.
bool JpgStreamToBmpStream(rtl::TMemoryStream& stream);

// Decodes into Dest (anything with SetSize(w, h) and Bits() of $AARRGGBB pixels);
// Dest is left as it was when the bytes do not decode.
template <class TDest>
bool JpgStreamToGraphic(const rtl::TMemoryStream& stream, TDest& dest) {
  BmpFile::TImage image = DecodeJpeg(stream);
  dest.SetSize(image.Width, image.Height);
  std::copy(image.Pixels.begin(), image.Pixels.end(), dest.Bits());
  return true;
}

}  // namespace TConvJpgBmp
