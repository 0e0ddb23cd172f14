// A region that changed: a short list of rectangles, merged where that costs few pixels, so
// that repainting and presenting it stays proportional to what changed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rtl/Types.h"

class TDamage {
 public:
  // At most this many rectangles; beyond it a new one joins the one it grows least.
  static constexpr size_t kMaxRects = 24;

  bool Empty() const { return rects_.empty(); }
  const std::vector<TRect>& Rects() const { return rects_; }
  void Clear() { rects_.clear(); }
  // Empty rectangles add nothing.
  void Add(const TRect& r);
  // Every rectangle of Other moved by (Dx, Dy) and clipped to Clip.
  void Add(const TDamage& other, int32_t dx, int32_t dy, const TRect& clip);
  // The region clipped to R.
  void ClipTo(const TRect& r);
  // Hands the region over and leaves this one empty.
  TDamage Take() {
    TDamage d;
    d.rects_.swap(rects_);
    return d;
  }
  // Pixels covered, overlaps counted once per rectangle.
  int64_t Area() const;

 private:
  std::vector<TRect> rects_;
};

// The smallest rectangle holding both; an empty one adds nothing.
TRect UnionRect(const TRect& a, const TRect& b);
