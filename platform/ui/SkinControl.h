// The base of our skinned controls: fonts, caption, hint, hover and press state, and events
// that survive a handler which frees the control (a page rebuilt from inside its own click).
#pragma once
#include <cstdint>
#include <string>

#include "platform/app/Controls.h"
#include "platform/text/Text.h"
#include "rtl/Errors.h"

// Every control of platform/ui.
class TUiControl : public TControl {
 public:
  explicit TUiControl(TComponent* owner = nullptr) : TControl(owner) {}

  // The frame repaints the whole tree, so a repaint request has nothing left to do.
  void Repaint() {}
};

class TbsSkinControl : public TUiControl {
 public:
  explicit TbsSkinControl(TComponent* owner = nullptr) : TUiControl(owner) {}

  // Name of the skin element the control draws with; each control knows the names it has.
  std::string SkinDataName;
  // On: the skin's own font; off: DefaultFont.
  bool UseSkinFont = false;
  TFont DefaultFont;
  TFont Font;
  std::string Caption;

  TNotifyEvent OnClick, OnMouseEnter, OnMouseLeave;

  // Runs OnClick as a click by the program does.
  void Click() { Fire(OnClick); }
  bool Hovered() const { return hover_; }
  bool Pressed() const { return pressed_; }

  void Look(TLookKey& key) const override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(TMouseButton button, int32_t x, int32_t y) override;
  void MouseMove(int32_t x, int32_t y) override;
  void MouseUp(TMouseButton button, int32_t x, int32_t y) override;

 protected:
  // The font the control draws with.
  TFont DrawFont() const;
  // A left press and release inside the control, at the release point. The base runs OnClick.
  // Returns whether the control still lives.
  virtual bool UserClick(int32_t x, int32_t y) { return Fire(OnClick); }
  bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }

  bool hover_ = false;
  bool pressed_ = false;
};

namespace Ui {

// Moves a control behind its siblings.
void SendToBack(TControl& control);

// The component as T; the invalid-cast error when it is of another class, the game's error when
// there is none.
template <class T>
T& As(TComponent* component, const std::string& name) {
  if (component == nullptr) rtl::RaiseGame("Component not found: " + name);
  T* t = dynamic_cast<T*>(component);
  if (t == nullptr) rtl::RaiseInvalidCast();
  return *t;
}

}  // namespace Ui
