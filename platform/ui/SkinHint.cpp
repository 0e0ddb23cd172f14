/*
 * Sizes a popup to its text, places it within the given top control and attaches it there as a
 * child; hiding detaches it again. DrawFont serves both measuring and painting, so the box fits
 * what is drawn.
 */
#include "platform/ui/SkinHint.h"

#include <algorithm>

#include "platform/ui/SkinColors.h"
#include "platform/ui/SkinPaint.h"

using namespace SkinPaint;

TFont TbsSkinHint::DrawFont() const {
  TFont f = UseSkinFont ? Skin::SkinFont() : DefaultFont;
  f.Color = Skin::ToRgb(0x80000017u);  // info text
  return f;
}

void TbsSkinHint::ActivateHint(TControl& top, int32_t x, int32_t y, const std::string& text) {
  HintText = text;
  const TTextSize ext = Text::MultiLineExtent(DrawFont(), text);
  Width = ext.cx + 10;
  Height = ext.cy + 6;
  // The inner max keeps clamp's upper bound from falling below 0 when the hint is wider than the
  // window.
  Left = std::clamp(x, 0, std::max(top.Width - Width, 0));
  // With y at 590 and a height of 20 in a window 600 high, the hint flips to 590 - 20 - 24 = 546.
  Top = y + Height > top.Height ? std::max(y - Height - 24, 0) : y;
  SetParent(nullptr);
  SetParent(&top);  // the last child paints over the rest
  Visible = true;
}

void TbsSkinHint::HideHint() {
  Visible = false;
  SetParent(nullptr);
}

// The shadow falls outside the bounds, so this must use the same spread and drop as Paint.
TRect TbsSkinHint::PaintExtent() const {
  return UnionRect(TRect{0, 0, Width, Height}, ShadowExtent(TRect{0, 0, Width, Height}, kShadowSpread, kShadowDrop));
}

void TbsSkinHint::Paint(TBitmap32& s, TPoint o) {
  const TRect r = Offset(TRect{0, 0, Width, Height}, o);
  SoftShadow(s, r, 4, kShadowSpread, kShadowDrop, 110);
  RoundFill(s, r, 4, Mix(Skin::InfoBack, Skin::Light, 1, 6), Skin::InfoBack);
  RoundFrame(s, r, 4, Skin::AccentLight, Skin::AccentDark, 230);
  Text::DrawCaption(s, TRect{r.Left + 5, r.Top + 3, r.Right - 5, r.Bottom - 3}, DrawFont(), HintText,
                    TAlignment::taLeftJustify);
}

void TbsSkinHint::Look(TLookKey& key) const {
  key.Add(uint64_t(UseSkinFont)).Add(DefaultFont).Add(HintText);
}
