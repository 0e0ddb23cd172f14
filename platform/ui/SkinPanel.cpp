/*
 * Paints a panel with a caption bar and tells a click on its close button from a click elsewhere.
 * A close takes two steps: MouseDown remembers a left press on the button, and UserClick fires
 * OnClose if the click also ends there, OnClick otherwise. MouseMove and MouseLeave track the
 * hover, which Paint and Look read along with the press. Painting goes from the shadow up to the
 * rim, each layer over the last.
 */
#include "platform/ui/SkinPanel.h"

#include <algorithm>

#include "platform/ui/SkinColors.h"
#include "platform/ui/SkinPaint.h"

using namespace SkinPaint;

namespace {
bool In(const TRect& r, int32_t x, int32_t y) {
  return x >= r.Left && y >= r.Top && x < r.Right && y < r.Bottom;
}
}  // namespace

TRect TbsSkinExPanel::CloseButtonRect() const {
  if (!ShowCloseButton) return TRect{};
  // A panel 100 wide gets a button from (84, 2) to (97, 15), 13 pixels square.
  return TRect{Width - 16, 2, Width - 3, CaptionHeight - 1};
}

void TbsSkinExPanel::MouseDown(TMouseButton button, int32_t x, int32_t y) {
  closePressed_ = button == TMouseButton::mbLeft && In(CloseButtonRect(), x, y);
  TbsSkinControl::MouseDown(button, x, y);
}

bool TbsSkinExPanel::UserClick(int32_t x, int32_t y) {
  const bool close = closePressed_ && In(CloseButtonRect(), x, y);
  // Cleared before either event fires, so no flag is written after a handler has run.
  closePressed_ = false;
  if (close) return Fire(OnClose);
  return Fire(OnClick);
}

void TbsSkinExPanel::MouseMove(int32_t x, int32_t y) {
  closeHot_ = In(CloseButtonRect(), x, y);
  TbsSkinControl::MouseMove(x, y);
}

void TbsSkinExPanel::MouseLeave() {
  closeHot_ = false;
  TbsSkinControl::MouseLeave();
}

TRect TbsSkinExPanel::PaintExtent() const {
  // For 100 x 50 the shadow spans (-9, -6) to (109, 62), so painting reaches outside the panel's
  // own box.
  return UnionRect(TRect{0, 0, Width, Height}, ShadowExtent(TRect{0, 0, Width, Height}, kShadowSpread, kShadowDrop));
}

void TbsSkinExPanel::Paint(TBitmap32& s, TPoint o) {
  constexpr int32_t radius = 8;
  const TRect all = Offset(TRect{0, 0, Width, Height}, o);
  SoftShadow(s, all, radius, kShadowSpread, kShadowDrop, 130);
  // Caption bar, then light from above fading into the body, a plain middle, a darker foot.
  const int32_t bar = std::min(CaptionHeight, Height);
  const int32_t sheen = std::min(96, Height / 3), foot = std::min(48, Height / 4);
  RoundFillRows(s, all, radius, [&](int32_t y) {
    const int32_t ly = y - o.Y;
    if (ly < bar) return Mix(Skin::Caption, Skin::CaptionEnd, ly, std::max(bar - 1, 1));
    if (ly < bar + sheen) return Mix(Skin::FaceTop, Skin::Face, ly - bar, sheen);
    // Twice foot as the divisor stops the blend just short of halfway: with foot = 48 the last row
    // is 47 of 96 towards Night.
    if (ly >= Height - foot) return Mix(Skin::Face, Skin::Night, ly - (Height - foot), foot * 2);
    return Skin::Face;
  });
  // An amber line under the caption bar, fading towards the ends.
  const int32_t w = Width - 2 * radius;
  for (int32_t x = 0; x < w; ++x) {
    const int32_t fromEnd = std::min(x, w - 1 - x);
    // Opacity grows by 4 per pixel from either end and levels off at 170 once fromEnd reaches 43.
    Blend(s, all.Left + radius + x, all.Top + bar, Skin::Accent, std::min(fromEnd * 4, 170));
  }
  TFont f = DrawFont();
  f.Color = Skin::ToRgb(0x80000009u);  // caption text
  const int32_t ty = all.Top + (bar - Text::TextExtent(f, "").cy) / 2;
  EmbossedCaption(s, TRect{all.Left + 8, ty, all.Right - 20, all.Top + bar + 2}, f, Caption,
                  TAlignment::taLeftJustify);
  if (ShowCloseButton) {
    const TRect c = Offset(CloseButtonRect(), o);
    // All three must hold, so the button springs back while the pointer is dragged off it.
    const bool down = closePressed_ && pressed_ && closeHot_;
    TColor32 cross = Skin::Text;
    if (down) {
      RoundFill(s, c, 3, Skin::AccentDark, Skin::Accent);
      cross = Skin::Night;
    } else if (closeHot_) {
      RoundFill(s, c, 3, Skin::AccentLight, Skin::Accent);
      cross = Skin::Night;
    } else {
      RoundFrame(s, c, 3, Skin::Light, Skin::Teal, 150);
    }
    // The cross, two pixels thick.
    for (int32_t i = 3; i < c.Right - c.Left - 3; ++i)
      for (int32_t t = 0; t < 2; ++t) {
        Blend(s, c.Left + i + t, c.Top + i, cross, t == 0 ? 255 : 110);
        Blend(s, c.Right - 1 - i - t, c.Top + i, cross, t == 0 ? 255 : 110);
      }
  }
  // A thin light rim all round.
  RoundFrame(s, all, radius, Skin::Light, Mix(Skin::Light, Skin::Face, 2, 3), 190);
}

void TbsSkinExPanel::Look(TLookKey& key) const {
  TbsSkinControl::Look(key);
  // Each flag has its own bit, so no two states share a value: a shown button under the pointer
  // gives 1 + 4 = 5.
  key.Add(uint64_t(ShowCloseButton) | uint64_t(closePressed_) << 1 | uint64_t(closeHot_) << 2);
}
