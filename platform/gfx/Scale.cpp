#include "platform/gfx/Scale.h"

#include <algorithm>
#include <utility>

namespace {

// Source index and weight of the next source pixel for each of N output pixels covering S
// source pixels, sampled at pixel centres, clamped at the edges.
void Table(int32_t n, int32_t s, std::vector<int32_t>& index, std::vector<uint16_t>& weight) {
  index.assign(size_t(std::max(n, 0)), 0);
  weight.assign(size_t(std::max(n, 0)), 0);
  for (int32_t i = 0; i < n; ++i) {
    // In 1/256 source pixels: (i + 0.5) * s / n - 0.5.
    const int64_t p = ((2 * int64_t(i) + 1) * s * 256) / (2 * int64_t(n)) - 128;
    if (p <= 0) continue;
    if (p >= int64_t(s - 1) * 256) {
      index[size_t(i)] = s - 1;
      continue;
    }
    index[size_t(i)] = int32_t(p >> 8);
    weight[size_t(i)] = uint16_t(p & 255);
  }
}

// Red and blue (mask 00FF00FF) or alpha and green (FF00FF00 >> 8) of two pixels mixed by W/256.
inline uint32_t Lerp2(uint32_t a, uint32_t b, uint32_t w) {
  return ((a * (256 - w) + b * w) >> 8) & 0x00FF00FFu;
}

inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
  return Lerp2(a & 0x00FF00FFu, b & 0x00FF00FFu, w) | Lerp2((a >> 8) & 0x00FF00FFu, (b >> 8) & 0x00FF00FFu, w) << 8;
}

}  // namespace

void TFrameScaler::Prepare(int32_t srcW, int32_t srcH, int32_t boxW, int32_t boxH) {
  if (srcW == srcW_ && srcH == srcH_ && boxW == boxW_ && boxH == boxH_) return;
  srcW_ = srcW;
  srcH_ = srcH;
  boxW_ = boxW;
  boxH_ = boxH;
  Table(boxW, srcW, col_, colW_);
  Table(boxH, srcH, row_, rowW_);
}

TRect TFrameScaler::Reach(const TRect& c) const {
  if (srcW_ <= 0 || srcH_ <= 0) return TRect{};
  // An output pixel reads the source pixel under it and the next one: one source pixel around.
  TRect r{int32_t(int64_t(c.Left - 1) * boxW_ / srcW_), int32_t(int64_t(c.Top - 1) * boxH_ / srcH_),
          int32_t((int64_t(c.Right + 1) * boxW_ + srcW_ - 1) / srcW_),
          int32_t((int64_t(c.Bottom + 1) * boxH_ + srcH_ - 1) / srcH_)};
  r.Left = std::max(r.Left, 0);
  r.Top = std::max(r.Top, 0);
  r.Right = std::min(r.Right, boxW_);
  r.Bottom = std::min(r.Bottom, boxH_);
  if (r.Right <= r.Left || r.Bottom <= r.Top) return TRect{};
  return r;
}

void TFrameScaler::Scale(const uint32_t* src, const TRect& part, uint32_t* dst, size_t dstPitch) const {
  const size_t n = size_t(std::max(part.Right - part.Left, 0));
  // Source rows scaled across once each, kept while the output rows below still read them.
  upper_.resize(n);
  lower_.resize(n);
  int32_t upperRow = -1, lowerRow = -1;
  auto across = [&](int32_t sy, std::vector<uint32_t>& out) {
    const uint32_t* s = src + size_t(sy) * size_t(srcW_);
    for (int32_t x = part.Left; x < part.Right; ++x) {
      const int32_t sx = col_[size_t(x)];
      const uint32_t wx = colW_[size_t(x)];
      out[size_t(x - part.Left)] = wx ? Mix(s[sx], s[sx + 1], wx) : s[sx];
    }
  };
  for (int32_t y = part.Top; y < part.Bottom; ++y) {
    const int32_t sy = row_[size_t(y)];
    const uint32_t wy = rowW_[size_t(y)];
    const int32_t sy1 = wy ? sy + 1 : sy;
    if (upperRow != sy) {
      if (lowerRow == sy) {
        upper_.swap(lower_);
        std::swap(upperRow, lowerRow);
      } else {
        across(sy, upper_);
        upperRow = sy;
      }
    }
    if (wy && lowerRow != sy1) {
      across(sy1, lower_);
      lowerRow = sy1;
    }
    uint32_t* d = dst + size_t(y - part.Top) * dstPitch;
    if (wy == 0) {
      for (size_t i = 0; i < n; ++i) d[i] = upper_[i] | 0xFF000000u;
    } else {
      for (size_t i = 0; i < n; ++i) d[i] = Mix(upper_[i], lower_[i], wy) | 0xFF000000u;
    }
  }
}
