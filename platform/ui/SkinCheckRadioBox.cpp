/*
 * Keeps the checked state of a check box or radio box and draws it. Setting the state from code
 * and clicking both go through CheckInGroup, which settles the whole group before OnClick is
 * fired, so a handler sees the final state.
 */
#include "platform/ui/SkinCheckRadioBox.h"

#include "platform/ui/SkinColors.h"
#include "platform/ui/SkinPaint.h"

using namespace SkinPaint;

void TbsSkinCheckRadioBox::CheckInGroup() {
  checked_ = true;
  if (!Radio) return;
  auto uncheck = [this](TComponent* c) {
    auto* peer = dynamic_cast<TbsSkinCheckRadioBox*>(c);
    // Peers are changed through checked_ directly, so their OnClick does not run.
    if (peer != nullptr && peer != this && peer->Radio && peer->GroupIndex == GroupIndex)
      peer->checked_ = false;
  };
  // A box without a parent looks for its group among its owner's components instead.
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
  // A click never clears a radio box; a check box toggles.
  if (Radio || !checked_) CheckInGroup();
  else checked_ = false;
  return Fire(OnClick);
}

void TbsSkinCheckRadioBox::Paint(TBitmap32& s, TPoint o) {
  const int32_t size = 14;
  const int32_t top = o.Y + (Height - size) / 2;
  const TRect box{o.X + 1, top, o.X + 1 + size, top + size};
  const bool hot = Enabled && hover_;
  const TColor32 rim = !Enabled ? Mix(Skin::GrayText, Skin::Face, 1, 2) : hot ? Skin::AccentLight : Skin::Teal;
  const TColor32 back = !Enabled ? Skin::Face : hot ? Skin::FacePressed : Skin::Window;
  const TColor32 mark = Enabled ? Skin::AccentLight : Skin::GrayText;
  if (Radio) {
    Disc(s, box, rim);
    Disc(s, Inflate(box, -1), back);
    if (checked_) {
      Disc(s, Inflate(box, -3), Enabled ? Skin::AccentDark : Skin::Shadow);
      Disc(s, Inflate(box, -4), mark);
    }
  } else {
    Sunken(s, box, 3, back, rim);
    if (checked_) Tick(s, Inflate(box, -3), mark);
  }
  // The mark and its gap take 21 pixels from the left, so a Width of 100 leaves 79 for the
  // caption.
  TFont f = Legible(DrawFont(), o.X + Width - box.Right - 6, Height, Caption);
  const TTextSize ext = Text::MultiLineExtent(f, Caption);
  const TRect text{box.Right + 6, o.Y + (Height - ext.cy) / 2, o.X + Width, o.Y + Height};
  // No background is painted behind the text here, so the contrast is judged by the pixels already
  // on the surface.
  f.Color = Enabled ? Skin::Readable(f.Color, MeanColour(s, text)) : Skin::ToRgb(0x80000011u);
  Text::DrawCaption(s, text, f, Caption, TAlignment::taLeftJustify);
}

void TbsSkinCheckRadioBox::Look(TLookKey& key) const {
  TbsSkinControl::Look(key);
  // Radio is bit 0 and checked_ bit 1: a checked radio box adds 3, a checked check box 2.
  key.Add(uint64_t(Radio) | uint64_t(checked_) << 1);
}
