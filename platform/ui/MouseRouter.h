// Takes the window's mouse input to the controls: the deepest visible and enabled control
// under the pointer gets it (a disabled one lets it through to what lies below), a press
// captures the control until the release, hover changes become enter and leave calls, and a
// hint pops up after the pointer rests on a control that shows one. Handlers may free
// controls on the way; the router only talks to controls still in the tree.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/app/Controls.h"

class TbsSkinHint;

class TMouseRouter {
 public:
  explicit TMouseRouter(TControl& root) : root_(root) {}

  TbsSkinHint* Hint = nullptr;
  uint32_t HintDelay = 600;  // milliseconds

  // Points are in the root's coordinates; Now is a millisecond clock for the hint.
  void Move(int32_t x, int32_t y, uint32_t now = 0);
  void Down(TMouseButton button, int32_t x, int32_t y);
  void Up(TMouseButton button, int32_t x, int32_t y);
  // Delta in wheel notches, positive away from the user; goes to the control under the pointer.
  void Wheel(int32_t delta, int32_t x, int32_t y);
  // Shows the hint once the pointer has rested long enough.
  void Tick(uint32_t now);

  // The control under the pointer and the captured one, when still in the tree.
  TControl* Hovered() const { return Live(hover_, hoverLife_) ? hover_ : nullptr; }
  TControl* Captured() const { return Live(capture_, captureLife_) ? capture_ : nullptr; }
  // The control that takes input at a root point.
  TControl* HitTest(int32_t x, int32_t y) const;

 private:
  bool InTree(const TControl* c) const;
  // In the tree and, for our controls, still the one remembered (not a new one at its address).
  bool Live(const TControl* c, const std::shared_ptr<const bool>& life) const;
  static std::shared_ptr<const bool> LifeOf(const TControl* c);
  TPoint Local(const TControl& c, int32_t x, int32_t y) const;
  void SetHover(TControl* c, uint32_t now);
  void HideHint();

  TControl& root_;
  TControl* hover_ = nullptr;
  TControl* capture_ = nullptr;
  std::shared_ptr<const bool> hoverLife_, captureLife_;
  TPoint last_;
  uint32_t restSince_ = 0;
  bool hintDone_ = false;
};
