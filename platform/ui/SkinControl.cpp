#include "platform/ui/SkinControl.h"

#include <vector>

#include "platform/ui/SkinColors.h"

void TbsSkinControl::MouseEnter() {
  hover_ = true;
  Fire(OnMouseEnter);
}

void TbsSkinControl::MouseLeave() {
  hover_ = false;  // a press stays: coming back before the release still clicks
  Fire(OnMouseLeave);
}

void TbsSkinControl::MouseDown(TMouseButton button, int32_t x, int32_t y) {
  if (button == TMouseButton::mbLeft) pressed_ = true;
  Fire(OnMouseDown, button, x, y);
}

void TbsSkinControl::MouseMove(int32_t x, int32_t y) {
  // A captured press gets no enter and leave: it looks pushed only while over the control.
  if (pressed_) hover_ = Inside(x, y);
  Fire(OnMouseMove, x, y);
}

void TbsSkinControl::MouseUp(TMouseButton button, int32_t x, int32_t y) {
  const bool clicked = button == TMouseButton::mbLeft && pressed_ && Inside(x, y);
  if (button == TMouseButton::mbLeft) pressed_ = false;
  // The click comes before the release event, as the class library has it.
  if (clicked && !UserClick(x, y)) return;
  Fire(OnMouseUp, button, x, y);
}

TFont TbsSkinControl::DrawFont() const {
  return UseSkinFont ? Skin::SkinFont() : DefaultFont;
}

namespace Ui {

void SendToBack(TControl& control) {
  TControl* parent = control.Parent();
  if (parent == nullptr) return;
  std::vector<TControl*> others;
  for (int32_t i = 0; i < parent->ControlCount(); ++i)
    if (parent->Controls(i) != &control) others.push_back(parent->Controls(i));
  // Taking the others out and back in moves them, in their order, in front of it.
  for (TControl* c : others) c->SetParent(nullptr);
  for (TControl* c : others) c->SetParent(parent);
}

}  // namespace Ui

void TbsSkinControl::Look(TLookKey& key) const {
  key.Add(SkinDataName).Add(uint64_t(UseSkinFont) | uint64_t(hover_) << 1 | uint64_t(pressed_) << 2);
  key.Add(DefaultFont).Add(Font).Add(Caption);
}
