// Skinned push button: "button" is raised with a soft gradient, "resizebutton" flat with a frame.
// The caption may hold several lines (CR LF).
#pragma once
#include "platform/ui/SkinControl.h"

class TbsSkinButton : public TbsSkinControl {
 public:
  explicit TbsSkinButton(TComponent* owner = nullptr) : TbsSkinControl(owner) { SkinDataName = "button"; }

  void Paint(TBitmap32& surface, TPoint origin) override;
};
