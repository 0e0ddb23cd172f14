// The hint popup: a framed box with the hint's lines, shown over everything else.
#pragma once
#include "platform/app/MouseRouter.h"
#include "platform/ui/SkinControl.h"

class TbsSkinHint : public TUiControl, public THintDisplay {
 public:
  explicit TbsSkinHint(TComponent* owner = nullptr) : TUiControl(owner) {
    Visible = false;
    Enabled = false;  // the pointer goes through to what lies below
  }

  bool UseSkinFont = false;
  TFont DefaultFont;
  std::string HintText;

  // Shows Text at (X, Y) of Top (the window's top control), kept inside it.
  void ActivateHint(TControl& top, int32_t x, int32_t y, const std::string& text) override;
  void HideHint() override;
  bool Showing() const { return Visible && Parent() != nullptr; }

  void Look(TLookKey& key) const override;
  void Paint(TBitmap32& surface, TPoint origin) override;
  TRect PaintExtent() const override;
  static constexpr int32_t kShadowSpread = 5, kShadowDrop = 2;

 private:
  TFont DrawFont() const;
};
