/*
 * Turns pointer and wheel input into a clamped position and paints the bar from that state. Arrow
 * clicks, track clicks, the wheel and dragging all end in SetPosition, which fires OnChange.
 * ThumbRect supplies the same geometry to hit testing, dragging and painting, so what is drawn is
 * what can be grabbed. A press on the thumb starts a drag that MouseMove follows until the left
 * button is released. Since a handler may end the bar's life, code that goes on after an event
 * first checks a LifeToken.
 */
#include "platform/ui/SkinScrollBar.h"

#include <algorithm>

#include "platform/ui/SkinColors.h"
#include "platform/ui/SkinPaint.h"

using namespace SkinPaint;

void TbsSkinScrollBar::SetParams(int32_t min, int32_t max, int32_t pageSize) {
  min_ = min;
  // A maximum below the minimum collapses the range to the single value min, because std::clamp
  // needs its lower bound not to exceed the upper.
  max_ = std::max(max, min);
  // A page of at least 0 keeps range + page_, the divisor in ThumbRect, above zero whenever the
  // range is.
  page_ = std::max(pageSize, 0);
  pos_ = std::clamp(pos_, min_, max_);
}

void TbsSkinScrollBar::SetPosition(int32_t value) {
  value = std::clamp(value, min_, max_);
  if (value == pos_) return;
  pos_ = value;
  Fire(OnChange);
}

TRect TbsSkinScrollBar::ThumbRect() const {
  const int32_t track = std::max(TrackLength(), 0);
  // Widened before subtracting, since the distance between two int32_t bounds can exceed 32 bits.
  const int64_t range = int64_t(max_) - min_;
  int32_t len = track;
  // With a track of 100, a range of 100 and a page of 100 the thumb is 100 * 100 / 200 = 50 long.
  // A page of 10 would give 9, so the minimum of 12 applies.
  if (range > 0) len = int32_t(std::max<int64_t>(12, int64_t(track) * page_ / (range + page_)));
  // On a track shorter than 12 pixels the minimum length would otherwise run over the lower arrow.
  len = std::min(len, track);
  // The thumb travels only over the track it does not fill: length 12 on a track of 100 at
  // position 50 of 0..100 gives 88 * 50 / 100 = 44.
  const int32_t top = range > 0 ? int32_t(int64_t(track - len) * (pos_ - min_) / range) : 0;
  return TRect{0, ArrowSize + top, Width, ArrowSize + top + len};
}

void TbsSkinScrollBar::MouseDown(TMouseButton button, int32_t x, int32_t y) {
  // Taken before the base call, so that afterwards the code can tell whether the bar still exists;
  // once *alive is false no member may be touched.
  const auto alive = LifeToken();
  TbsSkinControl::MouseDown(button, x, y);
  if (!*alive || button != TMouseButton::mbLeft) return;
  const TRect thumb = ThumbRect();
  if (y < ArrowSize) SetPosition(pos_ - SmallChange);
  else if (y >= Height - ArrowSize) SetPosition(pos_ + SmallChange);
  else if (y < thumb.Top) SetPosition(pos_ - LargeChange);
  else if (y >= thumb.Bottom) SetPosition(pos_ + LargeChange);
  else {
    dragging_ = true;
    // Remembers where inside the thumb it was grabbed, so the thumb does not jump to the pointer
    // on the first move.
    dragOffset_ = y - thumb.Top;
  }
}

void TbsSkinScrollBar::MouseMove(int32_t x, int32_t y) {
  if (dragging_) {
    const TRect thumb = ThumbRect();
    const int32_t free = TrackLength() - (thumb.Bottom - thumb.Top);
    // A thumb that fills the track has no travel, and dividing by zero travel must be avoided.
    if (free > 0) {
      const int32_t top = std::clamp(y - dragOffset_ - ArrowSize, 0, free);
      const int64_t range = int64_t(max_) - min_;
      const auto alive = LifeToken();
      // The inverse of ThumbRect, rounded to the nearest value: top 44 of 88 free pixels over a
      // range of 100 gives (4400 + 44) / 88 = 50.
      SetPosition(min_ + int32_t((int64_t(top) * range + free / 2) / free));
      if (!*alive) return;
    }
  }
  Fire(OnMouseMove, x, y);
}

void TbsSkinScrollBar::MouseUp(TMouseButton button, int32_t x, int32_t y) {
  if (button == TMouseButton::mbLeft) dragging_ = false;
  TbsSkinControl::MouseUp(button, x, y);
}

void TbsSkinScrollBar::MouseWheel(int32_t delta) { SetPosition(pos_ - WheelLines(delta) * SmallChange); }

void TbsSkinScrollBar::Paint(TBitmap32& s, TPoint o) {
  const TRect r = Offset(TRect{0, 0, Width, Height}, o);
  Sunken(s, r, 4, Skin::Window, Enabled ? Skin::Teal : Skin::Shadow);
  const TColor32 arrow = Enabled ? Skin::AccentLight : Skin::GrayText;
  const TRect up = Inflate(Offset(TRect{0, 0, Width, ArrowSize}, o), -1);
  const TRect down = Inflate(Offset(TRect{0, Height - ArrowSize, Width, Height}, o), -1);
  for (const TRect& b : {up, down}) {
    if (Enabled) Raised(s, b, 3, Skin::ButtonTop, Skin::ButtonBottom, Mix(Skin::Light, Skin::ButtonTop, 1, 3));
    else RoundFrame(s, b, 3, Skin::Shadow, Skin::Shadow, 255);
  }
  Arrow(s, up, true, arrow);
  Arrow(s, down, false, arrow);
  if (max_ > min_ && Enabled) {
    // A rounded knob with grip ridges; amber while dragged, lighter under the pointer.
    const TRect t = Offset(ThumbRect(), o);
    const TRect k{t.Left + 2, t.Top + 1, t.Right - 2, t.Bottom - 1};
    if (dragging_) {
      Raised(s, k, 4, Skin::AccentLight, Skin::Accent, Skin::AccentLight);
      Grip(s, k, false, 3, Mix(Skin::AccentLight, Skin::HighlightText, 1, 2), Skin::AccentDark);
    } else {
      const TColor32 top = hover_ ? Mix(Skin::Light, Skin::HighlightText, 1, 3) : Skin::Light;
      Raised(s, k, 4, top, Skin::Teal, hover_ ? Skin::AccentLight : Skin::Light);
      Grip(s, k, false, 3, Mix(Skin::Light, Skin::HighlightText, 1, 2), Skin::Highlight);
    }
  }
}

void TbsSkinScrollBar::Look(TLookKey& key) const {
  TbsSkinControl::Look(key);
  // Two 32-bit values share each 64-bit word. The inner uint32_t cast keeps a negative low value
  // from sign-extending over the high half.
  key.Add(uint64_t(uint32_t(min_)) << 32 | uint32_t(max_)).Add(uint64_t(uint32_t(page_)) << 32 | uint32_t(pos_)).Add(uint64_t(dragging_));
}
