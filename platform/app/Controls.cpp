/*
 * Keeps two separate trees, one of owners that free their components and one of parents that place
 * and paint controls, and works out what has to be painted again. A repaint starts with
 * CollectDamage, which settles bounds, compares each control with the state recorded at the last
 * call and records the new one. WidenDamage then grows the result for controls that read their
 * background, and PaintTree with a clip paints it. Collecting uses the damage up, so a caller must
 * paint what it was given or lose it.
 */
#include "platform/app/Controls.h"

#include <algorithm>
#include <typeinfo>

namespace {
// Only ASCII letters fold; bytes from 0x80 up must match exactly.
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
  // Searches direct components only, and the first one made wins when names repeat.
  for (TComponent* c : components_)
    if (SameText(c->Name, name)) return c;
  return nullptr;
}

namespace {
int64_t paintCount = 0;
}  // namespace

TLookKey& TLookKey::Add(const std::string& s) {
  // The length goes in first so that "ab" then "c" gives other input than "a" then "bc".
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
  // Owned children are freed later, in ~TComponent, when children_ is gone. With parent_ cleared
  // they don't reach back into it.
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
  // paintedRect_ is in the coordinates of the last collection, so the root can keep it after this
  // control has moved or died.
  if (painted_) root.gone_.Add(paintedRect_);
  painted_ = false;
  for (TControl* child : children_) child->Forget(root);
}

void TControl::SetParent(TControl* parent) {
  if (parent_ == parent) return;
  // Must come before parent_ changes: Forget climbs parent_ to find the old root.
  Forget();
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  parent_ = parent;
  // A new child goes last, so it paints over its siblings and is hit first.
  if (parent_) parent_->children_.push_back(this);
}

TPoint TControl::ClientOrigin() const {
  // The top-most parent's own place (a form's place on the desktop) is not part of it.
  TPoint p{0, 0};
  // A label at (10, 5) in a panel at (100, 40) on a form gives (110, 45).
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
  SettleTree();
  PaintTree(surface, origin, surface.BoundsRect());
}

void TControl::SettleTree() {
  Settle();
  for (TControl* child : children_)
    if (child->Visible) child->SettleTree();
}

void TControl::PaintTree(TBitmap32& surface, TPoint origin, const TRect& clip) {
  const TRect bounds = surface.BoundsRect(), within = IntersectRect(clip, bounds);
  // Reach uses the paint extent, which may hold a shadow; children get the plain rectangle below,
  // so they never show in the shadow.
  const TRect reach = IntersectRect(within, ExtentAt(origin));
  if (!IsRectEmpty(reach)) {
    ++paintCount;
    PaintWithin(surface, origin, reach);
  }
  // The children show only inside this control's rectangle, and only where it shows.
  const TRect inner = IntersectRect(within, TRect{origin.X, origin.Y, origin.X + Width, origin.Y + Height});
  if (IsRectEmpty(inner)) return;
  for (TControl* child : children_)
    if (child->Visible) child->PaintTree(surface, TPoint{origin.X + child->Left, origin.Y + child->Top}, inner);
}

void TControl::PaintWithin(TBitmap32& surface, TPoint origin, const TRect& reach) {
  // Reach is all of the surface: the surface itself clips whatever Paint draws.
  if (reach == surface.BoundsRect()) {
    Paint(surface, origin);
    return;
  }
  // Else the control paints onto a copy of the part it may reach, which then goes back: nothing
  // it draws past that part (a caption taller than the control, a name wider than its page)
  // lands on the surface. Controls never paint trees from inside Paint, so one buffer serves.
  static TBitmap32 part;
  const int32_t w = reach.Right - reach.Left, h = reach.Bottom - reach.Top;
  if (part.Width() != w || part.Height() != h) part.SetSize(w, h);
  part.DrawMode = surface.DrawMode;
  part.MasterAlpha = surface.MasterAlpha;
  // The copy starts with the surface's pixels, so whatever Paint blends or reads finds the right
  // background.
  BlitBitmap(surface, reach, part, 0, 0, part.BoundsRect(), dmOpaque, 255);
  // With the control at X 30 and reach starting at 40, it paints at -10 in the copy.
  Paint(part, TPoint{origin.X - reach.Left, origin.Y - reach.Top});
  BlitBitmap(part, part.BoundsRect(), surface, reach.Left, reach.Top, reach, dmOpaque, 255);
  (void)part.TakeDamage();
}

int64_t TControl::PaintCount() { return paintCount; }

void TControl::CollectDamage(TDamage& out, TPoint origin) {
  // These rectangles already include the origin, so they are added unshifted.
  for (const TRect& r : gone_.Rects()) out.Add(TRect{r.Left, r.Top, r.Right, r.Bottom});
  gone_.Clear();
  // The top-most control is where the tree is shown, visible or not.
  Collect(out, origin, true, true);
}

TRect TControl::ExtentAt(TPoint origin) const {
  const TRect e = PaintExtent();
  return TRect{origin.X + e.Left, origin.Y + e.Top, origin.X + e.Right, origin.Y + e.Bottom};
}

void TControl::Collect(TDamage& out, TPoint origin, bool showing, bool top) {
  const bool shown = showing && (Visible || top);
  // Settle may resize the control, so it has to precede ExtentAt.
  if (shown) Settle();
  const TRect rect = ExtentAt(origin);
  if (shown) {
    TLookKey key;
    key.Add(uint64_t(typeid(*this).hash_code())).Add(uint64_t(Enabled));
    Look(key);
    TDamage inside;
    // Taken even when the whole control is repainted, or the same inner changes would be reported
    // again next time.
    TakeDamage(inside);
    if (!painted_ || key.Value() != paintedKey_ || rect != paintedRect_) {
      // A control moved from X 10..30 to 15..35 damages both places: the old one to uncover what
      // lay beneath, the new one to show it.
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
  // Hidden controls still pass the call on, with shown false, so that everything under them gives
  // up its old place.
  for (TControl* child : children_) child->Collect(out, TPoint{origin.X + child->Left, origin.Y + child->Top}, shown, false);
}

void TControl::WidenDamage(TDamage& damage, TPoint origin) {
  // Widening may reach another such control: a few rounds settle it.
  for (int round = 0; round < 4 && Widen(damage, origin); ++round) {
  }
}

bool TControl::Widen(TDamage& damage, TPoint origin) {
  bool grew = false;
  if (PaintsFromBackground()) {
    const TRect rect = ExtentAt(origin);
    bool meets = false, inside = false;
    for (const TRect& r : damage.Rects()) {
      const TRect c = IntersectRect(r, rect);
      if (IsRectEmpty(c)) continue;
      meets = true;
      inside = inside || c == rect;
    }
    // Added only after the loop, which is still walking the damage's own rectangles. Two
    // rectangles that cover the control only together do not count as inside.
    if (meets && !inside) {
      damage.Add(rect);
      grew = true;
    }
  }
  // The call stands left of the ||, so each visible child is asked even after another grew.
  for (TControl* child : children_)
    if (child->Visible) grew = child->Widen(damage, TPoint{origin.X + child->Left, origin.Y + child->Top}) || grew;
  return grew;
}

TControl* TControl::ControlAt(int32_t x, int32_t y) {
  // Last painted is on top, so the search runs backwards. The right and bottom edges are outside:
  // Left 10 with Width 20 takes 10 to 29.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    TControl* c = *it;
    if (c->Visible && x >= c->Left && y >= c->Top && x < c->Left + c->Width && y < c->Top + c->Height)
      return c->ControlAt(x - c->Left, y - c->Top);
  }
  return this;
}
