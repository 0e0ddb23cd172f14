#include "platform/ui/SkinLabel.h"

#include "platform/ui/SkinColors.h"

TFont TbsSkinStdLabel::TextFont() const {
  TFont f = Font;
  if (UseSkinFont) {
    f = TFont{};
    f.Color = Font.Color;
  }
  f.Color = Enabled ? Skin::ToRgb(f.Color) : Skin::ToRgb(0x80000011u);
  return f;
}

void TbsSkinStdLabel::AdjustBounds() {
  if (!AutoSize) return;
  const TTextSize ext = Text::MultiLineExtent(TextFont(), Caption);
  Width = ext.cx;
  Height = ext.cy;
}

void TbsSkinStdLabel::Paint(TBitmap32& s, TPoint o) {
  AdjustBounds();
  Text::DrawCaption(s, TRect{o.X, o.Y, o.X + Width, o.Y + Height}, TextFont(), Caption, Alignment);
}
