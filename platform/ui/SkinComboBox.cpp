/*
 * Draws the closed field and runs a drop-down list, a separate control laid over the whole
 * top-most parent. A click on the field toggles the list by attaching it to that parent or
 * detaching it, so having a parent is what counts as open. The list keeps no entries of its own:
 * it reads items, sizes and position from the combo whenever it paints or tests the pointer. A
 * left release on a row goes back through Pick, which closes the list, stores the index and runs
 * OnChange.
 */
#include "platform/ui/SkinComboBox.h"

#include <algorithm>

#include "platform/ui/SkinColors.h"
#include "platform/ui/SkinPaint.h"

using namespace SkinPaint;

// The dropped-down list: covers the whole top-most parent, so a click beside the list closes it.
class TComboDropDown : public TUiControl {
 public:
  explicit TComboDropDown(TbsSkinComboBox& combo) : combo_(combo) {}

  // The list in local coordinates (those of the top-most parent).
  TRect ListRect() const {
    const TPoint p = combo_.ClientOrigin();
    // The 2 extra pixels are the frame's top and bottom edges. 5 items of 18 give 92; in a parent
    // 600 high, a combo at Y 500 with height 22 would end its list at 614, so the list opens at
    // 500 - 92 = 408 instead. Without room on either side it stays below.
    const int32_t h = combo_.Items.Count() * combo_.ItemHeight + 2;
    int32_t top = p.Y + combo_.Height;
    if (top + h > Height && p.Y - h >= 0) top = p.Y - h;  // no room below: open upwards
    return TRect{p.X, top, p.X + combo_.Width, top + h};
  }

  void Paint(TBitmap32& s, TPoint o) override {
    const TRect r = Offset(ListRect(), o);
    SoftShadow(s, r, 4, 6, 2, 120);
    RoundFill(s, r, 4, Skin::Window, Skin::Window);
    TFont f = Legible(combo_.ListBoxUseSkinFont ? Skin::SkinFont() : combo_.ListBoxDefaultFont, combo_.Width,
                      combo_.ItemHeight, "");
    for (int32_t i = 0; i < combo_.Items.Count(); ++i) {
      const TRect row{r.Left + 1, r.Top + 1 + i * combo_.ItemHeight, r.Right - 1,
                      r.Top + 1 + (i + 1) * combo_.ItemHeight};
      // A copy per row, so the highlight's text colour does not carry over to the next one.
      TFont rf = f;
      rf.Color = Skin::Readable(f.Color, Skin::Window);
      if (i == hot_) {
        RoundFill(s, TRect{row.Left + 1, row.Top, row.Right - 1, row.Bottom}, 3,
                  Mix(Skin::Highlight, Skin::Light, 1, 5), Skin::Highlight);
        RoundFill(s, TRect{row.Left + 2, row.Top + 3, row.Left + 5, row.Bottom - 3}, 1, Skin::AccentLight,
                  Skin::Accent);
        rf.Color = Skin::ToRgb(0x8000000Eu);
      }
      const int32_t ty = row.Top + (combo_.ItemHeight - Text::TextExtent(rf, "").cy) / 2;
      Text::DrawCaption(s, TRect{row.Left + 9, ty, row.Right - 2, row.Bottom}, rf, combo_.Items[i],
                        TAlignment::taLeftJustify);
    }
    RoundFrame(s, r, 4, Skin::AccentLight, Skin::Accent, 220);
  }

  void Look(TLookKey& key) const override {
    // The uint32_t cast keeps a hot_ of -1 within the low 32 bits; sign-extended, it would swamp
    // the flag at bit 32.
    key.Add(ListRect()).Add(uint64_t(uint32_t(hot_)) | uint64_t(combo_.ListBoxUseSkinFont) << 32);
    key.Add(combo_.ListBoxDefaultFont).Add(uint64_t(uint32_t(combo_.ItemHeight)) << 32 | uint32_t(combo_.Width));
    for (int32_t i = 0; i < combo_.Items.Count(); ++i) key.Add(combo_.Items[i]);
  }

  int32_t RowAt(int32_t x, int32_t y) const {
    const TRect r = ListRect();
    if (x < r.Left || x >= r.Right || y < r.Top + 1 || y >= r.Bottom - 1) return -1;
    // With the list's top at 100 and rows of 18, y = 137 gives 36 / 18 = row 2.
    const int32_t i = (y - r.Top - 1) / std::max(combo_.ItemHeight, 1);
    return i < combo_.Items.Count() ? i : -1;
  }

  void MouseMove(int32_t x, int32_t y) override { hot_ = RowAt(x, y); }
  void MouseDown(TMouseButton, int32_t x, int32_t y) override {
    if (RowAt(x, y) < 0) combo_.CloseUp();
  }
  void MouseUp(TMouseButton button, int32_t x, int32_t y) override {
    const int32_t i = RowAt(x, y);
    if (button == TMouseButton::mbLeft && i >= 0) combo_.Pick(i);  // may free us
  }

  int32_t hot_ = -1;

 private:
  TbsSkinComboBox& combo_;
};

TbsSkinComboBox::TbsSkinComboBox(TComponent* owner) : TbsSkinControl(owner) { SkinDataName = "combobox"; }

TbsSkinComboBox::~TbsSkinComboBox() { delete dropDown_; }

bool TbsSkinComboBox::DroppedDown() const { return dropDown_ != nullptr && dropDown_->Parent() != nullptr; }

void TbsSkinComboBox::DropDown() {
  TControl* top = this;
  while (top->Parent() != nullptr) top = top->Parent();
  if (top == this || Items.Count() == 0) return;
  if (dropDown_ == nullptr) dropDown_ = new TComboDropDown(*this);
  // Detached first, so that attaching again puts it last among the children even when it was
  // already open.
  dropDown_->SetParent(nullptr);
  dropDown_->SetBounds(0, 0, top->Width, top->Height);
  dropDown_->hot_ = ItemIndex();
  dropDown_->SetParent(top);  // last child: above every other control
}

void TbsSkinComboBox::CloseUp() {
  if (dropDown_ != nullptr) dropDown_->SetParent(nullptr);
}

// Passes on whether the control outlived OnClick; MouseUp in the base stops on false.
bool TbsSkinComboBox::UserClick(int32_t, int32_t) {
  if (DroppedDown()) CloseUp();
  else DropDown();
  return Fire(OnClick);
}

// Closes before OnChange, so the handler sees the list shut. OnChange comes last because it may
// free the combo, and the list with it. Picking the current entry only closes.
void TbsSkinComboBox::Pick(int32_t index) {
  CloseUp();
  if (index == ItemIndex()) return;
  index_ = index;
  Fire(OnChange);
}

void TbsSkinComboBox::Paint(TBitmap32& s, TPoint o) {
  const TRect r = Offset(TRect{0, 0, Width, Height}, o);
  const bool hot = hover_ && Enabled;
  const TColor32 back = Enabled ? Skin::Window : Skin::Face;
  Sunken(s, r, 4, back, !Enabled ? Skin::Shadow : hot || DroppedDown() ? Skin::AccentLight : Skin::Teal);
  const TRect button{r.Right - 18, r.Top + 2, r.Right - 2, r.Bottom - 2};
  if (Enabled) {
    Raised(s, button, 3, hot ? Mix(Skin::FaceHover, Skin::Light, 1, 4) : Skin::ButtonTop,
           hot ? Skin::FaceHover : Skin::ButtonBottom, Mix(Skin::Light, Skin::ButtonTop, 1, 3));
  }
  Arrow(s, button, false, Enabled ? Skin::AccentLight : Skin::GrayText);
  // 26 is what the text box below leaves out: 6 on the left, 18 for the button and a gap of 2.
  TFont f = Legible(DrawFont(), Width - 26, Height - 2, ItemIndex() >= 0 ? Items[ItemIndex()] : "");
  f.Color = Enabled ? Skin::Readable(f.Color, back) : Skin::ToRgb(0x80000011u);
  if (ItemIndex() >= 0) {
    const int32_t ty = r.Top + (Height - Text::TextExtent(f, "").cy) / 2;
    Text::DrawCaption(s, TRect{r.Left + 6, ty, button.Left - 2, r.Bottom - 1}, f, Items[ItemIndex()],
                      TAlignment::taLeftJustify);
  }
}

void TbsSkinComboBox::Look(TLookKey& key) const {
  TbsSkinControl::Look(key);
  key.Add(uint64_t(uint32_t(index_)) | uint64_t(DroppedDown()) << 32);
  for (int i = 0; i < Items.Count(); ++i) key.Add(Items[i]);
}
