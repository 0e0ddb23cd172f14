// Components and controls: the common base of the form, the scene and the skinned controls.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Bitmap32.h"
#include "platform/gfx/Damage.h"
#include "platform/text/Font.h"
#include "platform/sys/Keys.h"
#include "rtl/Errors.h"
#include "rtl/Types.h"

using TNotifyEvent = std::function<void()>;
using TMouseEvent = std::function<void(TMouseButton button, int32_t x, int32_t y)>;
using TMouseMoveEvent = std::function<void(int32_t x, int32_t y)>;

// One notch of the mouse wheel in wheel-delta units; a notch scrolls three lines, as desktops do.
constexpr int32_t WheelNotch = 120;
constexpr int32_t WheelLines(int32_t delta) { return delta * 3 / WheelNotch; }

class TComponent {
 public:
  explicit TComponent(TComponent* owner = nullptr);
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  std::string Name;
  int32_t Tag = 0;

  TComponent* Owner() const { return owner_; }
  // Owned components, in the order they were made.
  int32_t ComponentCount() const { return int32_t(components_.size()); }
  TComponent* Components(int32_t i) const;
  // Found by name without regard to ASCII case; nullptr when none.
  TComponent* FindComponent(const std::string& name) const;

  // Turns false when the component is freed; callers keep a copy across a handler call.
  std::shared_ptr<const bool> LifeToken() const { return alive_; }

 protected:
  // Runs a handler on a copy (the handler may free this component and with it the original);
  // returns whether this component still lives afterwards.
  template <class F, class... Args>
  bool Fire(const F& handler, Args... args) {
    if (!handler) return true;
    const F copy = handler;
    const std::shared_ptr<const bool> alive = alive_;
    copy(args...);
    return *alive;
  }

 private:
  friend class TControl;
  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;  // owned; freed in reverse order
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A digest of what a control shows; two equal keys paint the same pixels.
class TLookKey {
 public:
  TLookKey& Add(uint64_t v) {
    h_ = (h_ ^ v) * 0x100000001B3ull;
    h_ ^= h_ >> 29;
    return *this;
  }
  TLookKey& Add(const std::string& s);
  TLookKey& Add(const TRect& r) { return Add(uint64_t(uint32_t(r.Left)) << 32 | uint32_t(r.Top)).Add(uint64_t(uint32_t(r.Right)) << 32 | uint32_t(r.Bottom)); }
  TLookKey& Add(const TFont& f);
  uint64_t Value() const { return h_; }

 private:
  uint64_t h_ = 0xCBF29CE484222325ull;
};

// A rectangle on its parent that paints itself and takes mouse input.
// Coordinates of mouse calls are local to the control.
class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner = nullptr);
  ~TControl() override;

  void SetParent(TControl* parent);
  TControl* Parent() const { return parent_; }
  int32_t ControlCount() const { return int32_t(children_.size()); }
  TControl* Controls(int32_t i) const { return children_[size_t(i)]; }

  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = true;
  bool Enabled = true;
  // Cursor number shown over the control (see TScreen); 0 the system arrow.
  int32_t Cursor = 0;
  // Text of the popup shown after the pointer rests on the control, when ShowHint is on.
  std::string Hint;
  bool ShowHint = false;
  void SetBounds(int32_t l, int32_t t, int32_t w, int32_t h) { Left = l; Top = t; Width = w; Height = h; }
  TRect BoundsRect() const { return TRect{Left, Top, Left + Width, Top + Height}; }
  // Position of the control's top-left in the coordinates of the top-most parent.
  TPoint ClientOrigin() const;
  // Visible along the whole parent chain.
  bool Showing() const;

  // Settles the tree's bounds, then paints the control at Origin of Surface and its visible
  // children in order. Each control shows only inside its own paint extent and its parents'
  // rectangles, all the way up.
  void PaintTree(TBitmap32& surface, TPoint origin);
  // The same within Clip (surface coordinates) on bounds settled already (collecting damage
  // settles them): controls that miss Clip are not painted.
  void PaintTree(TBitmap32& surface, TPoint origin, const TRect& clip);
  virtual void Paint(TBitmap32& surface, TPoint origin) {}
  // Control paints so far, in all trees (the repaint checks count them).
  static int64_t PaintCount();

  // Damage tracking. Feeds the key with everything besides the place, size, visibility and
  // Enabled that changes what Paint shows; a control whose key, place or visibility changed
  // is painted again whole.
  virtual void Look(TLookKey& key) const {}
  // Adds the parts that changed inside the control (pictures drawn on) since the last call,
  // in control coordinates.
  virtual void TakeDamage(TDamage& out) {}
  // Adds to Out, in the coordinates of Origin, where this control and the ones under it show
  // something else than when this was last called; records what they show now.
  void CollectDamage(TDamage& out, TPoint origin);
  // Brings bounds that follow the content (an auto-sized label) up to date before damage is
  // collected, so that the damage covers what the next paint reaches.
  virtual void Settle() {}
  // Paint reads the pixels under the control as a whole (their mean colour): any change
  // under it repaints all of it.
  virtual bool PaintsFromBackground() const { return false; }
  // Widens Damage (coordinates of Origin) to the whole of every showing control below this one
  // that paints from its background and meets it.
  void WidenDamage(TDamage& damage, TPoint origin);
  // The part of the surface Paint may reach, in control coordinates: the control's rectangle,
  // or more where it draws a shadow around it.
  virtual TRect PaintExtent() const { return TRect{0, 0, Width, Height}; }
  // Paint sets every pixel of the control's rectangle, leaving nothing of what lay beneath.
  virtual bool PaintsOpaque() const { return false; }

  // The visible control deepest under a local point (this one when no child is hit).
  TControl* ControlAt(int32_t x, int32_t y);

  virtual void MouseDown(TMouseButton button, int32_t x, int32_t y) { Fire(OnMouseDown, button, x, y); }
  virtual void MouseMove(int32_t x, int32_t y) { Fire(OnMouseMove, x, y); }
  virtual void MouseUp(TMouseButton button, int32_t x, int32_t y) { Fire(OnMouseUp, button, x, y); }
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  // Delta in WheelNotch units per notch of the wheel, positive away from the user.
  virtual void MouseWheel(int32_t delta) {}
  // Keys reach the form's active control after the form's handlers; Key 0 means handled.
  virtual void KeyDown(uint16_t& key, TShiftState shift) {}
  virtual void KeyUp(uint16_t& key, TShiftState shift) {}

  TMouseEvent OnMouseDown, OnMouseUp;
  TMouseMoveEvent OnMouseMove;

 private:
  void Collect(TDamage& out, TPoint origin, bool showing, bool top);
  void SettleTree();
  // Paint with nothing landing outside Reach (surface coordinates).
  void PaintWithin(TBitmap32& surface, TPoint origin, const TRect& reach);
  bool Widen(TDamage& damage, TPoint origin);
  TRect ExtentAt(TPoint origin) const;
  // Leaving the tree: where the control and those under it were shown is damage of the top-most parent.
  void Forget();
  void Forget(TControl& root);
  TControl* parent_ = nullptr;
  bool painted_ = false;  // shown when damage was last collected, at paintedRect_ with paintedKey_
  TRect paintedRect_;
  uint64_t paintedKey_ = 0;
  TDamage gone_;  // on a top-most control: where controls that left the tree were shown
  std::vector<TControl*> children_;  // not owned; painted in this order
};

// A control pointer that reads as nullptr once the control is freed.
class TControlRef {
 public:
  TControlRef() = default;
  TControlRef(TControl* c) { *this = c; }  // implicit: set and passed like a plain pointer
  TControlRef& operator=(TControl* c) {
    control_ = c;
    life_ = c != nullptr ? c->LifeToken() : nullptr;
    return *this;
  }
  TControl* Get() const { return life_ != nullptr && *life_ ? control_ : nullptr; }
  operator TControl*() const { return Get(); }
  TControl* operator->() const { return Get(); }

 private:
  TControl* control_ = nullptr;
  std::shared_ptr<const bool> life_;
};
