#include "platform/gfx/Damage.h"

#include <algorithm>
#include <cstdint>

namespace {

int64_t AreaOf(const TRect& r) { return int64_t(r.Right - r.Left) * int64_t(r.Bottom - r.Top); }
bool EmptyRect(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }
bool Contains(const TRect& outer, const TRect& r) {
  return r.Left >= outer.Left && r.Top >= outer.Top && r.Right <= outer.Right && r.Bottom <= outer.Bottom;
}

// Joining pays when the union wastes no more than a small strip of pixels.
bool WorthJoining(const TRect& a, const TRect& b) {
  const TRect u = UnionRect(a, b);
  return AreaOf(u) <= AreaOf(a) + AreaOf(b) + 256;
}

}  // namespace

TRect UnionRect(const TRect& a, const TRect& b) {
  if (EmptyRect(a)) return b;
  if (EmptyRect(b)) return a;
  return TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
               std::max(a.Bottom, b.Bottom)};
}

void TDamage::Add(const TRect& r) {
  if (EmptyRect(r)) return;
  // Rows written one after another (a scan line at a time) land on the last rectangle.
  if (!rects_.empty()) {
    TRect& last = rects_.back();
    if (Contains(last, r)) return;
    // A pixel or a row next to the last one extends it.
    if (r.Top == last.Top && r.Bottom == last.Bottom && r.Left <= last.Right && r.Right >= last.Left) {
      last.Left = std::min(last.Left, r.Left);
      last.Right = std::max(last.Right, r.Right);
      return;
    }
    if (r.Left == last.Left && r.Right == last.Right && r.Top <= last.Bottom && r.Bottom >= last.Top) {
      last.Top = std::min(last.Top, r.Top);
      last.Bottom = std::max(last.Bottom, r.Bottom);
      return;
    }
  }
  TRect cur = r;
  // Joining may make the result overlap others: repeat until none is worth joining. A full
  // list joins the new rectangle with the one it grows least.
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = rects_.size(); i-- > 0;) {
      if (Contains(cur, rects_[i]) || WorthJoining(cur, rects_[i])) {
        cur = UnionRect(cur, rects_[i]);
        rects_.erase(rects_.begin() + std::ptrdiff_t(i));
        joined = true;
      }
    }
    if (!joined && rects_.size() >= kMaxRects) {
      size_t best = 0;
      int64_t least = INT64_MAX;
      for (size_t i = 0; i < rects_.size(); ++i) {
        const int64_t growth = AreaOf(UnionRect(cur, rects_[i])) - AreaOf(rects_[i]);
        if (growth < least) least = growth, best = i;
      }
      cur = UnionRect(cur, rects_[best]);
      rects_.erase(rects_.begin() + std::ptrdiff_t(best));
      joined = true;
    }
  }
  rects_.push_back(cur);
}

void TDamage::Add(const TDamage& other, int32_t dx, int32_t dy, const TRect& clip) {
  for (const TRect& r : other.rects_) {
    const TRect m{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
    const TRect c{std::max(m.Left, clip.Left), std::max(m.Top, clip.Top), std::min(m.Right, clip.Right),
                  std::min(m.Bottom, clip.Bottom)};
    Add(c);
  }
}

void TDamage::ClipTo(const TRect& clip) {
  TDamage d = Take();
  Add(d, 0, 0, clip);
}

int64_t TDamage::Area() const {
  int64_t a = 0;
  for (const TRect& r : rects_) a += AreaOf(r);
  return a;
}
