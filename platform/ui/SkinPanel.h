// Skinned panel with a caption bar and an optional close button; children are placed from
// the panel's top-left corner, so the caption bar lies under the first pixels of them.
#pragma once
#include "platform/ui/SkinControl.h"

class TbsSkinExPanel : public TbsSkinControl {
 public:
  explicit TbsSkinExPanel(TComponent* owner = nullptr) : TbsSkinControl(owner) { SkinDataName = "expanel"; }

  static constexpr int32_t CaptionHeight = 16;
  bool ShowCloseButton = true;
  // The close button was clicked.
  TNotifyEvent OnClose;

  // The close button in local coordinates (empty when not shown).
  TRect CloseButtonRect() const;

  void Look(TLookKey& key) const override;
  void Paint(TBitmap32& surface, TPoint origin) override;
  TRect PaintExtent() const override;
  static constexpr int32_t kShadowSpread = 9, kShadowDrop = 3;
  void MouseDown(TMouseButton button, int32_t x, int32_t y) override;
  void MouseMove(int32_t x, int32_t y) override;
  void MouseLeave() override;

 protected:
  bool UserClick(int32_t x, int32_t y) override;

 private:
  bool closePressed_ = false;
  bool closeHot_ = false;  // the pointer is over the close button
};
