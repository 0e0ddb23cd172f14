#include "platform/ui/SkinCheckRadioBox.h"

#include "platform/ui/SkinColors.h"
#include "platform/ui/SkinPaint.h"

using namespace SkinPaint;

void TbsSkinCheckRadioBox::CheckInGroup() {
  checked_ = true;
  if (!Radio) return;
  auto uncheck = [this](TComponent* c) {
    auto* peer = dynamic_cast<TbsSkinCheckRadioBox*>(c);
    if (peer != nullptr && peer != this && peer->Radio && peer->GroupIndex == GroupIndex)
      peer->checked_ = false;
  };
  if (TControl* p = Parent()) {
    for (int32_t i = 0; i < p->ControlCount(); ++i) uncheck(p->Controls(i));
  } else if (TComponent* o = Owner()) {
    for (int32_t i = 0; i < o->ComponentCount(); ++i) uncheck(o->Components(i));
  }
}

void TbsSkinCheckRadioBox::SetChecked(bool value) {
  if (!value) {
    checked_ = false;
    return;
  }
  CheckInGroup();
  Fire(OnClick);
}

bool TbsSkinCheckRadioBox::UserClick(int32_t, int32_t) {
  if (Radio || !checked_) CheckInGroup();
  else checked_ = false;
  return Fire(OnClick);
}

void TbsSkinCheckRadioBox::Paint(TBitmap32& s, TPoint o) {
  const int32_t size = 13;
  const int32_t top = o.Y + (Height - size) / 2;
  const TRect box{o.X + 1, top, o.X + 1 + size, top + size};
  const TColor32 mark = Enabled ? Skin::Accent : Skin::GrayText;
  const TColor32 back = !Enabled ? Skin::Face : (hover_ ? Skin::FaceHover : Skin::Window);
  if (Radio) {
    Disc(s, box, Enabled && hover_ ? Skin::AccentLight : Skin::Shadow);
    Disc(s, Inflate(box, -1), back);
    if (checked_) Disc(s, Inflate(box, -4), mark);
  } else {
    Fill(s, box, back);
    Edge(s, box, Skin::Shadow, Enabled && hover_ ? Skin::AccentLight : Skin::Shadow);
    if (checked_) Tick(s, Inflate(box, -3), mark);
  }
  TFont f = DrawFont();
  f.Color = Enabled ? Skin::ToRgb(f.Color) : Skin::ToRgb(0x80000011u);
  const TTextSize ext = Text::MultiLineExtent(f, Caption);
  Text::DrawCaption(s, TRect{box.Right + 5, o.Y + (Height - ext.cy) / 2, o.X + Width, o.Y + Height},
                    f, Caption, TAlignment::taLeftJustify);
}
