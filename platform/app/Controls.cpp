#include "platform/app/Controls.h"

#include <algorithm>
#include <typeinfo>

namespace {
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

namespace {
int64_t paintCount = 0;
}  // namespace

TLookKey& TLookKey::Add(const std::string& s) {
  Add(uint64_t(s.size()));
  for (unsigned char c : s) h_ = (h_ ^ c) * 0x100000001B3ull;
  return *this;
}

TLookKey& TLookKey::Add(const TFont& f) {
  return Add(f.Name).Add(uint64_t(uint32_t(f.Size)) << 32 | f.Color).Add(uint64_t(f.Bold) | uint64_t(f.Italic) << 1 | uint64_t(f.Underline) << 2);
}

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
  Forget();
  for (TControl* child : children_) child->parent_ = nullptr;
  SetParent(nullptr);
}

void TControl::Forget() {
  if (parent_ == nullptr) return;
  TControl* root = parent_;
  while (root->parent_ != nullptr) root = root->parent_;
  Forget(*root);
}

void TControl::Forget(TControl& root) {
  if (painted_) root.gone_.Add(paintedRect_);
  painted_ = false;
  for (TControl* child : children_) child->Forget(root);
}

void TControl::SetParent(TControl* parent) {
  if (parent_ == parent) return;
  Forget();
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
  ++paintCount;
  Paint(surface, origin);
  for (TControl* child : children_)
    if (child->Visible) child->PaintTree(surface, TPoint{origin.X + child->Left, origin.Y + child->Top});
}

void TControl::PaintTree(TBitmap32& surface, TPoint origin, const TRect& clip) {
  const TRect e = PaintExtent();
  if (!IsRectEmpty(IntersectRect(clip, TRect{origin.X + e.Left, origin.Y + e.Top, origin.X + e.Right, origin.Y + e.Bottom}))) {
    ++paintCount;
    Paint(surface, origin);
  }
  // Children may reach outside their parent.
  for (TControl* child : children_)
    if (child->Visible) child->PaintTree(surface, TPoint{origin.X + child->Left, origin.Y + child->Top}, clip);
}

int64_t TControl::PaintCount() { return paintCount; }

void TControl::CollectDamage(TDamage& out, TPoint origin) {
  for (const TRect& r : gone_.Rects()) out.Add(TRect{r.Left, r.Top, r.Right, r.Bottom});
  gone_.Clear();
  // The top-most control is where the tree is shown, visible or not.
  Collect(out, origin, true, true);
}

void TControl::Collect(TDamage& out, TPoint origin, bool showing, bool top) {
  const bool shown = showing && (Visible || top);
  const TRect e = PaintExtent();
  const TRect rect{origin.X + e.Left, origin.Y + e.Top, origin.X + e.Right, origin.Y + e.Bottom};
  if (shown) {
    TLookKey key;
    key.Add(uint64_t(typeid(*this).hash_code())).Add(uint64_t(Enabled));
    Look(key);
    TDamage inside;
    TakeDamage(inside);
    if (!painted_ || key.Value() != paintedKey_ || rect != paintedRect_) {
      if (painted_) out.Add(paintedRect_);
      out.Add(rect);
    } else {
      out.Add(inside, origin.X, origin.Y, rect);
    }
    painted_ = true;
    paintedRect_ = rect;
    paintedKey_ = key.Value();
  } else if (painted_) {
    out.Add(paintedRect_);
    painted_ = false;
  }
  for (TControl* child : children_) child->Collect(out, TPoint{origin.X + child->Left, origin.Y + child->Top}, shown, false);
}

TControl* TControl::ControlAt(int32_t x, int32_t y) {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    TControl* c = *it;
    if (c->Visible && x >= c->Left && y >= c->Top && x < c->Left + c->Width && y < c->Top + c->Height)
      return c->ControlAt(x - c->Left, y - c->Top);
  }
  return this;
}
