// Skinned standard label: one or more lines (CR LF) in its Font, aligned in its box; with
// AutoSize the box takes the text's size and keeps its top-left corner.
#pragma once
#include "platform/ui/SkinControl.h"

class TbsSkinStdLabel : public TbsSkinControl {
 public:
  explicit TbsSkinStdLabel(TComponent* owner = nullptr) : TbsSkinControl(owner) {}

  TAlignment Alignment = TAlignment::taLeftJustify;
  bool AutoSize = true;

  // Sizes the box to the caption when AutoSize is on (done before every paint as well).
  void AdjustBounds();
  // The font the caption is drawn with, colours resolved.
  TFont TextFont() const;

  void Look(TLookKey& key) const override;
  void Paint(TBitmap32& surface, TPoint origin) override;
};
