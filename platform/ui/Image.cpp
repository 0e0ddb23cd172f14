/*
 * Paints a bitmap into the control's box, at its own size when it fits or AutoSize is on, else
 * shrunk. Loading, assigning and painting all run PictureChanged, which makes the box follow the
 * picture while AutoSize is on.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <utility>

void TImage::LoadFromBmp(const uint8_t* data, size_t size) {
  bitmap_.LoadFromBmp(data, size);
  bitmap_.DrawMode = dmOpaque;
  PictureChanged();
}

void TImage::LoadFromStream(rtl::TMemoryStream& stream) {
  // A position past the end is cut to the size, so the length below cannot wrap around.
  const size_t pos = std::min(stream.Position(), stream.Size());
  LoadFromBmp(stream.Memory() + pos, stream.Size() - pos);
}

void TImage::Assign(const TBitmap32& picture) {
  bitmap_.Assign(picture);
  bitmap_.DrawMode = dmOpaque;
  bitmap_.MasterAlpha = 255;
  PictureChanged();
}

void TImage::SetAutoSize(bool on) {
  AutoSize = on;
  PictureChanged();
}

void TImage::PictureChanged() {
  if (AutoSize && !bitmap_.Empty()) {
    Width = bitmap_.Width();
    Height = bitmap_.Height();
  }
}

void TImage::Paint(TBitmap32& s, TPoint o) {
  PictureChanged();
  if (bitmap_.Empty() || Width <= 0 || Height <= 0) return;
  const int32_t bw = bitmap_.Width(), bh = bitmap_.Height();
  if (AutoSize || (bw <= Width && bh <= Height)) {
    bitmap_.DrawTo(s, o.X, o.Y, TRect{0, 0, std::min(bw, Width), std::min(bh, Height)});
    return;
  }
  // Scale down to the box, aspect kept, centred; nearest-neighbour sampling.
  int32_t w = Width, h = int32_t(int64_t(bh) * Width / bw);
  // Width is tried first: 200 x 400 in a 100 x 100 box gives 100 x 200, too high, so it becomes 50
  // x 100.
  if (h > Height) {
    h = Height;
    w = int32_t(int64_t(bw) * Height / bh);
  }
  // A very flat picture, such as 1000 x 2 in 100 x 100, would round to height 0 and vanish.
  w = std::max(w, 1);
  h = std::max(h, 1);
  const int32_t x0 = o.X + (Width - w) / 2, y0 = o.Y + (Height - h) / 2;
  for (int32_t y = 0; y < h; ++y) {
    const int32_t dy = y0 + y;
    if (dy < 0 || dy >= s.Height()) continue;
    const TColor32* src = std::as_const(bitmap_).ScanLine(int32_t(int64_t(y) * bh / h));
    TColor32* dst = s.ScanLine(dy);
    for (int32_t x = 0; x < w; ++x) {
      const int32_t dx = x0 + x;
      // Alpha is forced to full, so the scaled picture covers what lies beneath.
      if (dx >= 0 && dx < s.Width()) dst[dx] = src[int64_t(x) * bw / w] | 0xFF000000u;
    }
  }
}

void TImage::Look(TLookKey& key) const {
  key.Add(uint64_t(AutoSize)).Add(uint64_t(uint32_t(bitmap_.Width())) << 32 | uint32_t(bitmap_.Height()));
}

void TImage::TakeDamage(TDamage& out) {
  if (bitmap_.TakeDamage().Empty()) return;
  out.Add(TRect{0, 0, Width, Height});
}
