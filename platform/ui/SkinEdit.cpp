/*
 * Paints a sunken field with Text on one line, centred by line height, and adds Text to the base's
 * look key.
 */
#include "platform/ui/SkinEdit.h"

#include "platform/ui/SkinColors.h"
#include "platform/ui/SkinPaint.h"

using namespace SkinPaint;

void TbsSkinEdit::Paint(TBitmap32& s, TPoint o) {
  const TRect r = Offset(TRect{0, 0, Width, Height}, o);
  const TColor32 back = Enabled ? Skin::Window : Skin::Face;
  Sunken(s, r, 3, back, !Enabled ? Skin::Shadow : hover_ ? Skin::AccentLight : Skin::Teal);
  // Width - 10 matches the 5 pixels the text box below leaves free at each side.
  TFont f = Legible(DrawFont(), Width - 10, Height - 2, Text);
  f.Color = Enabled ? Skin::Readable(f.Color, back) : Skin::ToRgb(0x80000011u);
  const int32_t ty = r.Top + (Height - Text::TextExtent(f, "").cy) / 2;
  Text::DrawCaption(s, TRect{r.Left + 5, ty, r.Right - 5, r.Bottom - 1}, f, Text, TAlignment::taLeftJustify);
}

void TbsSkinEdit::Look(TLookKey& key) const {
  TbsSkinControl::Look(key);
  key.Add(Text);
}
