// Skinned combo box with a fixed list: a click drops the list down over everything else; a
// click on an entry selects it and runs OnChange when the index changed. ItemIndex set by the
// program runs nothing.
#pragma once
#include "platform/ui/SkinControl.h"
#include "rtl/Classes.h"

class TComboDropDown;

class TbsSkinComboBox : public TbsSkinControl {
 public:
  explicit TbsSkinComboBox(TComponent* owner = nullptr);
  ~TbsSkinComboBox() override;

  rtl::TStringList Items;
  bool ListBoxUseSkinFont = false;
  TFont ListBoxDefaultFont;
  TFont ListBoxDefaultCaptionFont;
  int32_t ItemHeight = 18;

  int32_t ItemIndex() const { return index_ < Items.Count() ? index_ : -1; }
  // Outside -1..Count-1 selects none.
  void SetItemIndex(int32_t index) { index_ = index >= 0 && index < Items.Count() ? index : -1; }

  TNotifyEvent OnChange;

  bool DroppedDown() const;
  void DropDown();
  void CloseUp();

  void Look(TLookKey& key) const override;
  void Paint(TBitmap32& surface, TPoint origin) override;

 protected:
  bool UserClick(int32_t x, int32_t y) override;

 private:
  friend class TComboDropDown;
  // The user picked an entry of the list.
  void Pick(int32_t index);
  int32_t index_ = -1;
  TComboDropDown* dropDown_ = nullptr;  // owned
};
