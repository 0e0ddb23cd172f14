#include "platform/ui/SkinEdit.h"

#include "platform/ui/SkinColors.h"
#include "platform/ui/SkinPaint.h"

using namespace SkinPaint;

void TbsSkinEdit::Paint(TBitmap32& s, TPoint o) {
  const TRect r = Offset(TRect{0, 0, Width, Height}, o);
  Fill(s, r, Enabled ? Skin::Window : Skin::Face);
  Edge(s, r, Skin::Shadow, Skin::Light);
  TFont f = DrawFont();
  f.Color = Enabled ? Skin::ToRgb(f.Color) : Skin::ToRgb(0x80000011u);
  const int32_t ty = r.Top + (Height - Text::TextExtent(f, "").cy) / 2;
  Text::DrawCaption(s, TRect{r.Left + 3, ty, r.Right - 3, r.Bottom - 1}, f, Text, TAlignment::taLeftJustify);
}
