// Skinned list box: rows of DefaultItemHeight in DefaultFont (in Font's colour), the selected
// row highlighted, an optional caption bar. ItemIndex is -1 when no row is selected, so
// Items[ItemIndex] then raises the list-index error; clearing the items drops the selection.
// A click on a row selects it and runs OnListBoxClick; the wheel scrolls.
#pragma once
#include "platform/ui/SkinControl.h"
#include "rtl/Classes.h"

class TbsSkinListBox : public TbsSkinControl {
 public:
  explicit TbsSkinListBox(TComponent* owner = nullptr) : TbsSkinControl(owner) { SkinDataName = "listbox"; }

  // The rows. Items.Clear() forgets the selection and the scroll position as Clear() does,
  // so rows added afterwards start unselected.
  class TItems : public rtl::TStringList {
   public:
    explicit TItems(TbsSkinListBox& box) : box_(box) {}
    void Clear() { box_.Clear(); }

   private:
    TbsSkinListBox& box_;
  };
  TItems Items{*this};
  // Alignment of the caption.
  TAlignment Alignment = TAlignment::taLeftJustify;
  int32_t DefaultCaptionHeight = 20;
  int32_t DefaultItemHeight = 20;

  // -1 when none is selected (also after the items shrank below it).
  int32_t ItemIndex() const;
  // Outside -1..Count-1 selects none.
  void SetItemIndex(int32_t index);
  // Removes every item.
  void Clear();

  int32_t TopIndex() const { return top_; }
  void SetTopIndex(int32_t index);
  // Rows that fit below the caption.
  int32_t VisibleRows() const;
  // The item under a local point; -1 for none.
  int32_t ItemAt(int32_t x, int32_t y) const;

  TNotifyEvent OnListBoxClick;

  void Look(TLookKey& key) const override;
  void Paint(TBitmap32& surface, TPoint origin) override;
  void MouseWheel(int32_t delta) override;

 protected:
  bool UserClick(int32_t x, int32_t y) override;

 private:
  int32_t CaptionBar() const { return Caption.empty() ? 0 : DefaultCaptionHeight; }
  int32_t index_ = -1;
  int32_t top_ = 0;
};
