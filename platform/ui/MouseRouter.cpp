/*
 * Turns mouse input in root coordinates into calls on controls, remembering the hovered and the
 * captured one. Each is held as a raw pointer with a life token and checked before a call goes to
 * it. Move settles the hover before it delivers the movement, Down sets the capture that Up ends,
 * and Tick counts the rest time from the last move or hover change.
 */
#include "platform/ui/MouseRouter.h"

#include "platform/ui/SkinControl.h"
#include "platform/ui/SkinHint.h"

namespace {

bool Contains(const TControl* parent, const TControl* c) {
  if (parent == c) return true;
  for (int32_t i = 0; i < parent->ControlCount(); ++i)
    if (Contains(parent->Controls(i), c)) return true;
  return false;
}

// Children are tried from last to first, so the later of two overlapping ones wins, and the search
// goes on inside it in its own coordinates. With no child hit the control itself is the answer, so
// the result is never null.
TControl* Hit(TControl* c, int32_t x, int32_t y) {
  for (int32_t i = c->ControlCount() - 1; i >= 0; --i) {
    TControl* k = c->Controls(i);
    if (!k->Visible || !k->Enabled) continue;
    if (x >= k->Left && y >= k->Top && x < k->Left + k->Width && y < k->Top + k->Height)
      return Hit(k, x - k->Left, y - k->Top);
  }
  return c;
}

}  // namespace

bool TMouseRouter::InTree(const TControl* c) const {
  // Compares addresses only, so a freed control is never touched.
  return c != nullptr && Contains(&root_, c);
}

bool TMouseRouter::Live(const TControl* c, const std::shared_ptr<const bool>& life) const {
  // A control that is no TUiControl has no token; for it, being in the tree has to do.
  return InTree(c) && (life == nullptr || *life);
}

std::shared_ptr<const bool> TMouseRouter::LifeOf(const TControl* c) {
  const auto* u = dynamic_cast<const TUiControl*>(c);
  return u != nullptr ? u->LifeToken() : nullptr;
}

TControl* TMouseRouter::HitTest(int32_t x, int32_t y) const { return Hit(&root_, x, y); }

TPoint TMouseRouter::Local(const TControl& c, int32_t x, int32_t y) const {
  const TPoint r = root_.ClientOrigin(), o = c.ClientOrigin();
  return TPoint{x + r.X - o.X, y + r.Y - o.Y};
}

void TMouseRouter::HideHint() {
  if (Hint != nullptr && Hint->Showing()) Hint->HideHint();
}

void TMouseRouter::SetHover(TControl* c, uint32_t now) {
  // A new control at the old address fails the life check, so it still gets its MouseEnter.
  if (c == hover_ && Live(hover_, hoverLife_)) return;
  TControl* old = hover_;
  const std::shared_ptr<const bool> oldLife = hoverLife_;
  hover_ = c;
  hoverLife_ = LifeOf(c);
  restSince_ = now;
  hintDone_ = false;
  HideHint();
  if (Live(old, oldLife)) old->MouseLeave();
  if (Live(c, hoverLife_)) c->MouseEnter();
}

void TMouseRouter::Move(int32_t x, int32_t y, uint32_t now) {
  if (x != last_.X || y != last_.Y) restSince_ = now;
  last_ = TPoint{x, y};
  SetHover(HitTest(x, y), now);
  // Tests the point again, because the enter and leave handlers may have changed the tree.
  TControl* target = Captured() != nullptr ? capture_ : HitTest(x, y);
  const TPoint p = Local(*target, x, y);
  target->MouseMove(p.X, p.Y);
}

void TMouseRouter::Down(TMouseButton button, int32_t x, int32_t y) {
  HideHint();
  // Stays set until the hover changes, so moving on within the pressed control brings no hint.
  hintDone_ = true;
  TControl* target = HitTest(x, y);
  capture_ = target;
  captureLife_ = LifeOf(target);
  const TPoint p = Local(*target, x, y);
  target->MouseDown(button, p.X, p.Y);
}

void TMouseRouter::Up(TMouseButton button, int32_t x, int32_t y) {
  TControl* target = Captured() != nullptr ? capture_ : HitTest(x, y);
  capture_ = nullptr;
  captureLife_ = nullptr;
  const TPoint p = Local(*target, x, y);
  target->MouseUp(button, p.X, p.Y);
  // The release may have rebuilt the page: find what lies under the pointer now.
  SetHover(HitTest(x, y), restSince_);
}

void TMouseRouter::Wheel(int32_t delta, int32_t x, int32_t y) { HitTest(x, y)->MouseWheel(delta); }

void TMouseRouter::Tick(uint32_t now) {
  if (Hint == nullptr || hintDone_ || Captured() != nullptr || Hovered() == nullptr) return;
  // Unsigned subtraction survives a wrap of the clock: from 0xFFFFFF00 to 0x00000200 is 768 ms.
  if (now - restSince_ < HintDelay) return;
  hintDone_ = true;
  const auto* c = dynamic_cast<const TbsSkinControl*>(hover_);
  if (c == nullptr || !c->ShowHint || c->Hint.empty()) return;
  Hint->ActivateHint(root_, last_.X, last_.Y + 20, c->Hint);
}
