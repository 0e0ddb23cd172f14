#include "platform/ui/SkinPanel.h"

#include "platform/ui/SkinColors.h"
#include "platform/ui/SkinPaint.h"

using namespace SkinPaint;

namespace {
bool In(const TRect& r, int32_t x, int32_t y) {
  return x >= r.Left && y >= r.Top && x < r.Right && y < r.Bottom;
}
}  // namespace

TRect TbsSkinExPanel::CloseButtonRect() const {
  if (!ShowCloseButton) return TRect{};
  return TRect{Width - 16, 2, Width - 3, CaptionHeight - 1};
}

void TbsSkinExPanel::MouseDown(TMouseButton button, int32_t x, int32_t y) {
  closePressed_ = button == TMouseButton::mbLeft && In(CloseButtonRect(), x, y);
  TbsSkinControl::MouseDown(button, x, y);
}

bool TbsSkinExPanel::UserClick(int32_t x, int32_t y) {
  const bool close = closePressed_ && In(CloseButtonRect(), x, y);
  closePressed_ = false;
  if (close) return Fire(OnClose);
  return Fire(OnClick);
}

void TbsSkinExPanel::Paint(TBitmap32& s, TPoint o) {
  const TRect all = Offset(TRect{0, 0, Width, Height}, o);
  Fill(s, all, Skin::Face);
  const TRect bar = Offset(TRect{0, 0, Width, CaptionHeight}, o);
  Gradient(s, bar, Skin::AccentLight, Skin::Accent);
  TFont f = DrawFont();
  f.Color = Skin::ToRgb(0x80000009u);  // caption text
  Text::DrawCaption(s, TRect{bar.Left + 5, bar.Top + 1, bar.Right - 20, bar.Bottom}, f, Caption,
                    TAlignment::taLeftJustify);
  if (ShowCloseButton) {
    const TRect c = Offset(CloseButtonRect(), o);
    Fill(s, c, closePressed_ && pressed_ ? Skin::Accent : Skin::AccentLight);
    Frame(s, c, Skin::Light);
    // The cross.
    for (int32_t i = 3; i < c.Right - c.Left - 3; ++i) {
      s.FillRect(TRect{c.Left + i, c.Top + i, c.Left + i + 1, c.Top + i + 1}, Skin::Light);
      s.FillRect(TRect{c.Right - 1 - i, c.Top + i, c.Right - i, c.Top + i + 1}, Skin::Light);
    }
  }
  Edge(s, all, Skin::Light, Skin::DarkShadow);
}
