/*
 * Holds two separate trees: ownership between components, which decides who frees whom, and
 * parenthood between controls, which decides painting, coordinates and hit testing. Freeing an
 * owner frees what it owns, while freeing a parent merely detaches its children. Painting walks
 * the children first to last and hit testing walks them last to first, so the control drawn on top
 * gets the mouse.
 */
#include "platform/app/Controls.h"

#include <algorithm>

namespace {
// Folds ASCII letters alone; bytes above 127 have to match exactly.
bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return false;
  }
  return true;
}
}  // namespace

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  *alive_ = false;
  // Free owned components last-made first; each takes itself out of the list.
  while (!components_.empty()) delete components_.back();
  if (owner_) {
    auto& list = owner_->components_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
}

TComponent* TComponent::Components(int32_t i) const {
  if (i < 0 || size_t(i) >= components_.size()) rtl::RaiseListIndex(i);
  return components_[size_t(i)];
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  for (TComponent* c : components_)
    if (SameText(c->Name, name)) return c;
  return nullptr;
}

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
  // The field is cleared directly because SetParent would erase from children_ while this loop
  // walks it.
  for (TControl* child : children_) child->parent_ = nullptr;
  SetParent(nullptr);
}

void TControl::SetParent(TControl* parent) {
  if (parent_ == parent) return;
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
}

TPoint TControl::ClientOrigin() const {
  // The top-most parent's own place (a form's place on the desktop) is not part of it.
  TPoint p{0, 0};
  // A control at 10, 5 on a panel at 100, 50 of a form gives 110, 55, wherever the form lies.
  for (const TControl* c = this; c->parent_ != nullptr; c = c->parent_) {
    p.X += c->Left;
    p.Y += c->Top;
  }
  return p;
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->Visible) return false;
  return true;
}

void TControl::PaintTree(TBitmap32& surface, TPoint origin) {
  Paint(surface, origin);
  for (TControl* child : children_)
    if (child->Visible) child->PaintTree(surface, TPoint{origin.X + child->Left, origin.Y + child->Top});
}

TControl* TControl::ControlAt(int32_t x, int32_t y) {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    TControl* c = *it;
    // Right and bottom edges are exclusive: Left 10 and Width 5 take x from 10 to 14.
    if (c->Visible && x >= c->Left && y >= c->Top && x < c->Left + c->Width && y < c->Top + c->Height)
      return c->ControlAt(x - c->Left, y - c->Top);
  }
  return this;
}
