// Skinned check box or radio box. Setting Checked to true runs the click handler at once, also
// when the box was checked already, and a radio box first unchecks the other radio boxes of
// its group (same parent, same GroupIndex); setting it to false runs nothing. A click by the
// user changes Checked before the handler runs.
#pragma once
#include "platform/ui/SkinControl.h"

class TbsSkinCheckRadioBox : public TbsSkinControl {
 public:
  explicit TbsSkinCheckRadioBox(TComponent* owner = nullptr) : TbsSkinControl(owner) {
    SkinDataName = "checkbox";
  }

  bool Radio = false;
  int32_t GroupIndex = 0;

  bool Checked() const { return checked_; }
  void SetChecked(bool value);

  void Look(TLookKey& key) const override;
  void Paint(TBitmap32& surface, TPoint origin) override;

 protected:
  bool UserClick(int32_t x, int32_t y) override;

 private:
  // Checks this box and unchecks the rest of its radio group, without events.
  void CheckInGroup();
  bool checked_ = false;
};
