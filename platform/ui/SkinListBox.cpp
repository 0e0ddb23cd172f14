/*
 * Keeps a selected index and a first visible row over the item list, and draws only the rows that
 * fit. Scrolling goes through SetTopIndex, which holds the first row within range; a selection by
 * the program also scrolls its row into view, while a click just stores the index. Painting, hit
 * testing and row counting must agree on one layout: the caption bar, a one-pixel edge, then rows
 * of equal height.
 */
#include "platform/ui/SkinListBox.h"

#include <algorithm>

#include "platform/ui/SkinColors.h"
#include "platform/ui/SkinPaint.h"

using namespace SkinPaint;

int32_t TbsSkinListBox::ItemIndex() const { return index_ < Items.Count() ? index_ : -1; }

void TbsSkinListBox::SetItemIndex(int32_t index) {
  index_ = index >= 0 && index < Items.Count() ? index : -1;
  // Keep the selected row in view.
  if (index_ >= 0) {
    // With 8 visible rows and top_ at 0, selecting item 12 scrolls to 12 - 8 + 1 = 5, which makes
    // it the last row in view.
    if (index_ < top_) SetTopIndex(index_);
    else if (index_ >= top_ + VisibleRows()) SetTopIndex(index_ - VisibleRows() + 1);
  }
}

void TbsSkinListBox::Clear() {
  // The qualified call bypasses TItems::Clear, which calls back into this method and would recurse
  // without end.
  Items.rtl::TStringList::Clear();
  index_ = -1;
  top_ = 0;
}

int32_t TbsSkinListBox::VisibleRows() const {
  // Height 200 with a caption of 20 and rows of 20 gives 178 / 20 = 8. The result is at least 1,
  // even in a box too low for a row.
  return std::max((Height - CaptionBar() - 2) / std::max(DefaultItemHeight, 1), 1);
}

void TbsSkinListBox::SetTopIndex(int32_t index) {
  top_ = std::clamp(index, 0, std::max(Items.Count() - VisibleRows(), 0));
}

int32_t TbsSkinListBox::ItemAt(int32_t x, int32_t y) const {
  // A negative body is refused before the division, which would round it towards row 0. With a
  // caption of 20, rows of 20 and top_ at 3, y = 65 gives 44 / 20 = 2, so item 5.
  const int32_t body = y - CaptionBar() - 1;
  if (x < 0 || x >= Width || body < 0 || y >= Height) return -1;
  const int32_t i = top_ + body / std::max(DefaultItemHeight, 1);
  return i < Items.Count() ? i : -1;
}

bool TbsSkinListBox::UserClick(int32_t x, int32_t y) {
  const int32_t i = ItemAt(x, y);
  // No handler ran, so the control still lives.
  if (i < 0) return true;
  index_ = i;
  return Fire(OnListBoxClick);
}

void TbsSkinListBox::MouseWheel(int32_t delta) { SetTopIndex(top_ - WheelLines(delta)); }

void TbsSkinListBox::Paint(TBitmap32& s, TPoint o) {
  SetTopIndex(top_);  // the items may have shrunk
  const TRect r = Offset(TRect{0, 0, Width, Height}, o);
  const TColor32 back = Enabled ? Skin::Window : Skin::Face;
  Sunken(s, r, 4, back, Enabled ? Skin::Teal : Skin::Shadow);
  const int32_t cap = CaptionBar();
  // Rows all in one size: the one that fits a row's height.
  TFont f = Legible(DrawFont(), Width, std::min(DefaultItemHeight, Caption.empty() ? DefaultItemHeight : DefaultCaptionHeight), "");
  if (cap > 0) {
    const TRect bar{r.Left + 1, r.Top + 1, r.Right - 1, r.Top + cap};
    RoundFill(s, bar, 3, Skin::Caption, Skin::CaptionEnd);
    const int32_t ty = bar.Top + (cap - 1 - Text::TextExtent(f, "").cy) / 2;
    TFont cf = f;
    cf.Color = Skin::Readable(0x80000012u, Skin::CaptionEnd);
    EmbossedCaption(s, TRect{bar.Left + 4, ty, bar.Right - 4, bar.Bottom}, cf, Caption, Alignment);
    Fill(s, TRect{bar.Left + 2, bar.Bottom, bar.Right - 2, bar.Bottom + 1}, Skin::AccentDark);
  }
  const bool overflow = Items.Count() > VisibleRows();
  const int32_t textRight = r.Right - (overflow ? 9 : 3);
  const int32_t ih = std::max(DefaultItemHeight, 1);
  for (int32_t row = 0; row < VisibleRows() && top_ + row < Items.Count(); ++row) {
    const int32_t i = top_ + row;
    const TRect line{r.Left + 1, r.Top + cap + 1 + row * ih, r.Right - 1, r.Top + cap + 1 + (row + 1) * ih};
    TFont rf = f;
    // Rows take their colour from Font, though the typeface comes from DrawFont.
    rf.Color = Enabled ? Skin::Readable(Font.Color, back) : Skin::ToRgb(0x80000011u);
    if (i == ItemIndex()) {
      // A rounded teal bar with an amber mark at its start.
      const TRect sel{line.Left + 1, line.Top, textRight + 1, line.Bottom};
      const TColor32 hi = Enabled ? Skin::Highlight : Skin::Shadow;
      RoundFill(s, sel, 3, Mix(hi, Skin::Light, 1, 5), hi);
      if (Enabled) RoundFill(s, TRect{sel.Left + 1, sel.Top + 3, sel.Left + 4, sel.Bottom - 3}, 1,
                             Skin::AccentLight, Skin::Accent);
      rf.Color = Enabled ? Skin::ToRgb(0x8000000Eu) : Skin::ToRgb(0x80000011u);
    }
    const int32_t ty = line.Top + (ih - Text::TextExtent(rf, "").cy) / 2;
    Text::DrawCaption(s, TRect{line.Left + 9, ty, textRight, line.Bottom}, rf, Items[i],
                      TAlignment::taLeftJustify);
  }
  if (overflow) {
    // A slim position indicator along the right edge.
    const int32_t track = Height - cap - 4;
    // A track of 176 with 8 of 30 items visible gives a thumb of 46, never under 8. At top_ = 22,
    // the last position, its offset is 130, so it ends exactly at the track's end.
    const int32_t len = std::max(track * VisibleRows() / Items.Count(), 8);
    const int32_t top = (track - len) * top_ / std::max(Items.Count() - VisibleRows(), 1);
    RoundFill(s, TRect{r.Right - 7, r.Top + cap + 2, r.Right - 2, r.Bottom - 2}, 2, Skin::Night, Skin::Night);
    RoundFill(s, TRect{r.Right - 7, r.Top + cap + 2 + top, r.Right - 2, r.Top + cap + 2 + top + len}, 2,
              Enabled ? Skin::Light : Skin::GrayText, Enabled ? Skin::Teal : Skin::Shadow);
  }
}

void TbsSkinListBox::Look(TLookKey& key) const {
  TbsSkinControl::Look(key);
  // The uint32_t cast stops an index_ of -1 from setting the bits above its own 32.
  key.Add(uint64_t(Alignment) | uint64_t(uint32_t(index_)) << 8).Add(uint64_t(uint32_t(top_)));
  key.Add(uint64_t(uint32_t(DefaultCaptionHeight)) << 32 | uint32_t(DefaultItemHeight));
  for (int i = 0; i < Items.Count(); ++i) key.Add(Items[i]);
}
