#include "platform/app/MouseRouter.h"

namespace {

// Compares pointers only, so c itself is not read; the root counts as contained.
bool Contains(const TControl* parent, const TControl* c) {
  if (parent == c) return true;
  for (int32_t i = 0; i < parent->ControlCount(); ++i)
    if (Contains(parent->Controls(i), c)) return true;
  return false;
}

TControl* Hit(TControl* c, int32_t x, int32_t y) {
  // Backwards, so of overlapping siblings the later one wins. Bounds are half-open: Left 10 with
  // Width 5 takes x 10 to 14. With no match c itself is the answer, so the result is not null.
  for (int32_t i = c->ControlCount() - 1; i >= 0; --i) {
    TControl* k = c->Controls(i);
    if (!k->Visible || !k->Enabled) continue;
    if (x >= k->Left && y >= k->Top && x < k->Left + k->Width && y < k->Top + k->Height)
      return Hit(k, x - k->Left, y - k->Top);
  }
  return c;
}

}  // namespace

TControl* TMouseRouter::Live(const TControlRef& ref) const {
  TControl* c = ref.Get();
  return c != nullptr && Contains(&root_, c) ? c : nullptr;
}

TControl* TMouseRouter::HitTest(int32_t x, int32_t y) const { return Hit(&root_, x, y); }

TPoint TMouseRouter::Local(const TControl& c, int32_t x, int32_t y) const {
  const TPoint r = root_.ClientOrigin(), o = c.ClientOrigin();
  // With the root at (100, 50) and the control at (130, 80), root point (40, 40) becomes (10, 10).
  return TPoint{x + r.X - o.X, y + r.Y - o.Y};
}

void TMouseRouter::HideHint() {
  if (Hint != nullptr) Hint->HideHint();
}

void TMouseRouter::SetHover(TControl* c, uint32_t now) {
  TControl* old = Hovered();
  if (c == old) return;
  // Stored before MouseLeave runs, because that handler may free the new control; the Live test
  // below then skips MouseEnter.
  hover_ = c;
  restSince_ = now;
  hintDone_ = false;
  HideHint();
  if (old != nullptr) old->MouseLeave();
  if (Live(hover_) != nullptr) c->MouseEnter();
}

void TMouseRouter::Move(int32_t x, int32_t y, uint32_t now) {
  if (x != last_.X || y != last_.Y) restSince_ = now;
  last_ = TPoint{x, y};
  tracking_ = true;
  if (Captured() == nullptr) SetHover(HitTest(x, y), now);
  TControl* target = Captured();
  // A second hit test, as the enter and leave handlers may have changed the tree.
  if (target == nullptr) target = HitTest(x, y);
  const TPoint p = Local(*target, x, y);
  target->MouseMove(p.X, p.Y);
}

void TMouseRouter::Down(TMouseButton button, int32_t x, int32_t y) {
  HideHint();
  hintDone_ = true;
  // A second button pressed during a capture goes to the captured control.
  TControl* target = Captured();
  if (target == nullptr) {
    target = HitTest(x, y);
    capture_ = target;
    captureButton_ = button;
  }
  const TPoint p = Local(*target, x, y);
  target->MouseDown(button, p.X, p.Y);
}

void TMouseRouter::Up(TMouseButton button, int32_t x, int32_t y) {
  // A press ends on its release, wherever the pointer is.
  TControl* target = Captured();
  if (target == nullptr) target = HitTest(x, y);
  if (button == captureButton_) capture_ = nullptr;
  last_ = TPoint{x, y};
  const TPoint p = Local(*target, x, y);
  target->MouseUp(button, p.X, p.Y);
  // The release may have rebuilt the page or run a box, during which the pointer moved on,
  // and hover waited for it: find what lies under the pointer now.
  Refresh(restSince_);
}

void TMouseRouter::Refresh(uint32_t now) {
  if (tracking_ && Captured() == nullptr) SetHover(HitTest(last_.X, last_.Y), now);
}

void TMouseRouter::Leave() {
  if (Captured() != nullptr) return;
  SetHover(nullptr, restSince_);
  tracking_ = false;
}

void TMouseRouter::Wheel(int32_t delta, int32_t x, int32_t y) { HitTest(x, y)->MouseWheel(delta); }

void TMouseRouter::Tick(uint32_t now) {
  if (Hint == nullptr || hintDone_ || Captured() != nullptr) return;
  const TControl* c = Hovered();
  // The unsigned difference stays right when the clock wraps past zero.
  if (c == nullptr || now - restSince_ < HintDelay) return;
  // Set even if no hint follows, so the checks below run once per hover.
  hintDone_ = true;
  if (!c->ShowHint || c->Hint.empty()) return;
  // Hidden, disabled or covered since the pointer came to rest (the page changed by a key).
  if (HitTest(last_.X, last_.Y) != c) return;
  Hint->ActivateHint(root_, last_.X, last_.Y + 20, c->Hint);
}

void TMouseRouter::Reset() {
  HideHint();
  hover_ = nullptr;
  capture_ = nullptr;
  tracking_ = false;
  hintDone_ = false;
}
