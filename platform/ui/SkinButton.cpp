#include "platform/ui/SkinButton.h"

#include "platform/ui/SkinColors.h"
#include "platform/ui/SkinPaint.h"

using namespace SkinPaint;

void TbsSkinButton::Paint(TBitmap32& s, TPoint o) {
  const TRect r = Offset(TRect{0, 0, Width, Height}, o);
  const bool down = Enabled && pressed_ && hover_;
  const bool flat = SkinDataName == "resizebutton";
  if (!Enabled) {
    Fill(s, r, Skin::Face);
    Frame(s, r, Skin::Shadow);
  } else if (down) {
    Fill(s, r, Skin::FacePressed);
    Edge(s, r, Skin::DarkShadow, Skin::Light);
  } else {
    const TColor32 top = hover_ ? Skin::Light : Skin::FaceHover;
    const TColor32 bottom = hover_ ? Skin::FaceHover : Skin::Face;
    if (flat) Fill(s, r, hover_ ? Skin::FaceHover : Skin::Face);
    else Gradient(s, r, top, bottom);
    if (flat) {
      Frame(s, r, hover_ ? Skin::AccentLight : Skin::Shadow);
    } else {
      Edge(s, r, Skin::Light, Skin::DarkShadow);
      Edge(s, Inflate(r, -1), hover_ ? Skin::AccentLight : Skin::Light, Skin::Shadow);
    }
  }
  TFont f = DrawFont();
  f.Color = Enabled ? Skin::ToRgb(f.Color) : Skin::ToRgb(0x80000011u);
  const TTextSize ext = Text::MultiLineExtent(f, Caption);
  const int32_t shift = down ? 1 : 0;
  const int32_t y = r.Top + (Height - ext.cy) / 2 + shift;
  Text::DrawCaption(s, TRect{r.Left + 2 + shift, y, r.Right - 2 + shift, r.Bottom - 1}, f, Caption,
                    TAlignment::taCenter);
}
