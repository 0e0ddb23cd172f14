/*
 * Maps a pointer's x to a value with ValueAt and a value back to a thumb place with ThumbRect,
 * both over the travel Width - ThumbWidth. Presses and drag moves feed ValueAt into SetValue,
 * while Paint and Look read the resulting state. The two bound setters keep min_ <= max_, which
 * the clamps rely on.
 */
#include "platform/ui/SkinTrackBar.h"

#include <algorithm>

#include "platform/ui/SkinColors.h"
#include "platform/ui/SkinPaint.h"

using namespace SkinPaint;

void TbsSkinTrackBar::SetMinValue(int32_t v) {
  min_ = v;
  // The other bound is pushed along when the new one passes it: SetMinValue(20) on 0..10 gives
  // 20..20, and a following SetMaxValue(30) gives 20..30.
  max_ = std::max(max_, v);
  value_ = std::clamp(value_, min_, max_);
}

void TbsSkinTrackBar::SetMaxValue(int32_t v) {
  max_ = v;
  // Mirrors SetMinValue: SetMaxValue(-5) on 0..10 pulls the minimum down and gives -5..-5.
  min_ = std::min(min_, v);
  value_ = std::clamp(value_, min_, max_);
}

void TbsSkinTrackBar::SetValue(int32_t v) {
  v = std::clamp(v, min_, max_);
  if (v == value_) return;
  value_ = v;
  Fire(OnChange);
}

int32_t TbsSkinTrackBar::ValueAt(int32_t x) const {
  const int32_t span = Width - ThumbWidth;
  // A bar no wider than its thumb has no travel to divide by, so every x stands for the minimum.
  if (span <= 0) return min_;
  // Taking off half the thumb puts its centre under the pointer; pointers beyond either end stay
  // at that end.
  const int32_t pos = std::clamp(x - ThumbWidth / 2, 0, span);
  const int64_t range = int64_t(max_) - min_;
  // Adding half the span rounds to the nearest value. At width 110 the span is 100, so x = 52 on
  // 0..10 gives (47 * 10 + 50) / 100 = 5.
  return min_ + int32_t((int64_t(pos) * range + span / 2) / span);
}

TRect TbsSkinTrackBar::ThumbRect() const {
  const int32_t span = std::max(Width - ThumbWidth, 0);
  const int64_t range = int64_t(max_) - min_;
  // Value 5 of 0..10 over a span of 100 puts the left edge at 50; an empty range rests the thumb
  // at the left end.
  const int32_t left = range > 0 ? int32_t(int64_t(span) * (value_ - min_) / range) : 0;
  return TRect{left, 1, left + ThumbWidth, Height - 1};
}

void TbsSkinTrackBar::MouseDown(TMouseButton button, int32_t x, int32_t y) {
  const auto alive = LifeToken();
  TbsSkinControl::MouseDown(button, x, y);
  if (!*alive || button != TMouseButton::mbLeft) return;
  // Set before SetValue, so an OnChange handler that asks Dragging() already sees the drag.
  dragging_ = true;
  SetValue(ValueAt(x));
}

void TbsSkinTrackBar::MouseMove(int32_t x, int32_t y) {
  const auto alive = LifeToken();
  if (dragging_) SetValue(ValueAt(x));
  // OnChange from the line above may have ended the bar's life, so the move event fires only if
  // the bar is still there.
  if (*alive) Fire(OnMouseMove, x, y);
}

void TbsSkinTrackBar::MouseUp(TMouseButton button, int32_t x, int32_t y) {
  if (button == TMouseButton::mbLeft) dragging_ = false;
  TbsSkinControl::MouseUp(button, x, y);
}

void TbsSkinTrackBar::Paint(TBitmap32& s, TPoint o) {
  const int32_t cy = o.Y + Height / 2;
  const TRect groove{o.X + ThumbWidth / 2 - 2, cy - 3, o.X + Width - ThumbWidth / 2 + 2, cy + 3};
  Sunken(s, groove, 3, Skin::Window, Enabled ? Skin::Teal : Skin::Shadow);
  const TRect t = Offset(ThumbRect(), o);
  // The fill ends under the thumb's centre, and the thumb is painted later so that it covers the
  // fill's end.
  if (Enabled && max_ > min_) {
    // The part up to the thumb glows amber.
    RoundFill(s, TRect{groove.Left + 1, groove.Top + 1, t.Left + ThumbWidth / 2, groove.Bottom - 1}, 2,
              Skin::AccentLight, Skin::AccentDark);
  }
  // A knob with grip ridges: lighter under the pointer, amber while dragged.
  if (!Enabled) {
    RoundFill(s, t, 4, Skin::Face, Skin::Face);
    RoundFrame(s, t, 4, Skin::GrayText, Skin::Shadow, 120);
    return;
  }
  if (dragging_) {
    Raised(s, t, 4, Skin::AccentLight, Skin::Accent, Skin::AccentLight);
    Grip(s, t, true, 2, Mix(Skin::AccentLight, Skin::HighlightText, 1, 2), Skin::AccentDark);
  } else if (hover_) {
    Raised(s, t, 4, Mix(Skin::FaceHover, Skin::Light, 1, 2), Skin::FaceHover, Skin::AccentLight);
    Grip(s, t, true, 2, Skin::Light, Skin::Shadow);
  } else {
    Raised(s, t, 4, Mix(Skin::ButtonTop, Skin::Light, 1, 4), Skin::ButtonBottom, Skin::Light);
    Grip(s, t, true, 2, Skin::Light, Skin::Shadow);
  }
}

void TbsSkinTrackBar::Look(TLookKey& key) const {
  TbsSkinControl::Look(key);
  // Going through uint32_t keeps negative values from sign-extending into the upper half of the
  // word.
  key.Add(uint64_t(uint32_t(min_)) << 32 | uint32_t(max_)).Add(uint64_t(uint32_t(value_))).Add(uint64_t(dragging_));
}
