// Takes a window's mouse input to its controls: the deepest visible and enabled control under
// the pointer gets it (a disabled one lets it through to what lies below), a press captures
// the control until the release of that button, hover changes become enter and leave calls
// (held back while a press is captured), and a hint pops up after the pointer rests on a
// control that shows one. Handlers may free controls on the way; the router only talks to
// controls that still live and are still in the tree.
#pragma once
#include <cstdint>
#include <string>

#include "platform/app/Controls.h"

// The popup that shows a control's hint.
class THintDisplay {
 public:
  virtual ~THintDisplay() = default;
  // Shows Text at (X, Y) of Top, the router's root.
  virtual void ActivateHint(TControl& top, int32_t x, int32_t y, const std::string& text) = 0;
  virtual void HideHint() = 0;
};

class TMouseRouter {
 public:
  explicit TMouseRouter(TControl& root) : root_(root) {}

  // The hint popup, nullptr for none; must outlive the router or be reset first.
  THintDisplay* Hint = nullptr;
  uint32_t HintDelay = 600;  // milliseconds

  // Points are in the root's coordinates; Now is a millisecond clock for the hint.
  void Move(int32_t x, int32_t y, uint32_t now = 0);
  void Down(TMouseButton button, int32_t x, int32_t y);
  void Up(TMouseButton button, int32_t x, int32_t y);
  // Delta in WheelNotch units per notch, positive away from the user; goes to the control under the pointer.
  void Wheel(int32_t delta, int32_t x, int32_t y);
  // Shows the hint once the pointer has rested long enough.
  void Tick(uint32_t now);
  // The pointer left the window: nothing is hovered (a captured press keeps its control).
  void Leave();
  // The controls changed under a resting pointer (a box came up over them or went): the hover
  // goes to what lies under the pointer now. Nothing changes during a capture.
  void Refresh(uint32_t now);
  // Hides the hint and forgets hover and capture without calling the controls (the window
  // was hidden).
  void Reset();

  // The control under the pointer and the captured one, when still alive and in the tree.
  TControl* Hovered() const { return Live(hover_); }
  TControl* Captured() const { return Live(capture_); }
  // The control that takes input at a root point.
  TControl* HitTest(int32_t x, int32_t y) const;

 private:
  TControl* Live(const TControlRef& c) const;
  TPoint Local(const TControl& c, int32_t x, int32_t y) const;
  void SetHover(TControl* c, uint32_t now);
  void HideHint();

  TControl& root_;
  TControlRef hover_, capture_;
  TMouseButton captureButton_ = TMouseButton::mbLeft;
  bool tracking_ = false;  // the pointer has been seen on the window
  TPoint last_;
  uint32_t restSince_ = 0;
  bool hintDone_ = false;
};
