// Skinned horizontal track bar. Value is clamped into MinValue..MaxValue and OnChange runs only
// when it changes; moving the bounds clamps the value silently. Pressing the bar moves the
// thumb to the pointer and drags it until the release.
#pragma once
#include "platform/ui/SkinControl.h"

class TbsSkinTrackBar : public TbsSkinControl {
 public:
  explicit TbsSkinTrackBar(TComponent* owner = nullptr) : TbsSkinControl(owner) {
    SkinDataName = "htrackbar";
  }

  static constexpr int32_t ThumbWidth = 10;

  int32_t MinValue() const { return min_; }
  int32_t MaxValue() const { return max_; }
  int32_t Value() const { return value_; }
  void SetMinValue(int32_t v);
  void SetMaxValue(int32_t v);
  void SetValue(int32_t v);

  TNotifyEvent OnChange;

  bool Dragging() const { return dragging_; }
  // The value a pointer at local X stands for.
  int32_t ValueAt(int32_t x) const;
  TRect ThumbRect() const;

  void Look(TLookKey& key) const override;
  void Paint(TBitmap32& surface, TPoint origin) override;
  void MouseDown(TMouseButton button, int32_t x, int32_t y) override;
  void MouseMove(int32_t x, int32_t y) override;
  void MouseUp(TMouseButton button, int32_t x, int32_t y) override;

 private:
  int32_t min_ = 0, max_ = 10, value_ = 0;
  bool dragging_ = false;
};
