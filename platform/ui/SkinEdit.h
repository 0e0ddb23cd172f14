// Skinned one-line edit box: a sunken field showing Text. Controls take no keyboard focus, so
// nothing is typed into it; MaxLength is the limit a typed text would have (0: none).
#pragma once
#include "platform/ui/SkinControl.h"

class TbsSkinEdit : public TbsSkinControl {
 public:
  explicit TbsSkinEdit(TComponent* owner = nullptr) : TbsSkinControl(owner) { SkinDataName = "edit"; }

  std::string Text;
  int32_t MaxLength = 0;

  void Look(TLookKey& key) const override;
  void Paint(TBitmap32& surface, TPoint origin) override;
};
