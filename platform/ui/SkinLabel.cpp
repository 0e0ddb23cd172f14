#include "platform/ui/SkinLabel.h"

#include "platform/ui/SkinColors.h"
#include "platform/ui/SkinPaint.h"

TFont TbsSkinStdLabel::TextFont() const {
  TFont f = Font;
  if (UseSkinFont) {
    f = Skin::SkinFont();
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
  const TRect box{o.X, o.Y, o.X + Width, o.Y + Height};
  TFont f = TextFont();
  // Labels lie on the panel or on a page's picture: the colour must read on what is there.
  if (Enabled) f.Color = Skin::Readable(f.Color, SkinPaint::MeanColour(s, box));
  Text::DrawCaption(s, box, f, Caption, Alignment);
}

void TbsSkinStdLabel::Look(TLookKey& key) const {
  TbsSkinControl::Look(key);
  key.Add(uint64_t(Alignment) | uint64_t(AutoSize) << 8);
}
