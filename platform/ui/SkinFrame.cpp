#include "platform/ui/SkinFrame.h"

#include <algorithm>

#include "platform/text/Text.h"
#include "platform/ui/SkinColors.h"
#include "platform/ui/SkinPaint.h"

using namespace SkinPaint;

namespace SkinFrame {

void TSkinFramePainter::PaintFrame(TBitmap32& s, const TRect& client, const std::string& caption, const TFont& font,
                                   bool active) {
  const int32_t w = s.Width(), h = s.Height(), bar = client.Top;
  if (w <= 0 || h <= 0) return;
  // A window without the focus shows its bar dimmed towards the body.
  const TColor32 top = active ? Skin::Caption : Mix(Skin::Caption, Skin::Face, 2, 3);
  const TColor32 end = active ? Skin::CaptionEnd : Skin::Face;
  for (int32_t y = 0; y < bar; ++y) Fill(s, TRect{0, y, w, y + 1}, Mix(top, end, y, std::max(bar - 1, 1)));
  // The sides and the foot: the panel body, a little darker towards the bottom.
  for (int32_t y = bar; y < h; ++y) {
    const TColor32 c = Mix(Skin::FaceTop, Skin::Face, y - bar, std::max(h - bar, 1));
    Fill(s, TRect{0, y, client.Left, y + 1}, c);
    Fill(s, TRect{client.Right, y, w, y + 1}, c);
    if (y >= client.Bottom) Fill(s, TRect{client.Left, y, client.Right, y + 1}, c);
  }
  // An amber line under the bar, fading towards the ends, when the window has the focus.
  if (active && bar >= 2)
    for (int32_t x = 0; x < w; ++x) Blend(s, x, bar - 2, Skin::Accent, std::min(std::min(x, w - 1 - x) * 4, 170));
  // Light catches the outer rim from above; the client sits in a dark groove.
  Fill(s, TRect{0, 0, w, 1}, Skin::Light);
  Fill(s, TRect{0, 1, 1, h}, Mix(Skin::Light, Skin::Teal, 1, 2));
  Fill(s, TRect{w - 1, 1, w, h}, Skin::Teal);
  Fill(s, TRect{0, h - 1, w, h}, Skin::Teal);
  if (client.Left > 0 && client.Top > 0) {
    const TRect g = Inflate(client, 1);
    Fill(s, TRect{g.Left, g.Top, g.Right, client.Top}, Skin::DarkShadow);
    Fill(s, TRect{g.Left, client.Top, client.Left, g.Bottom}, Skin::DarkShadow);
    Fill(s, TRect{client.Right, client.Top, g.Right, g.Bottom}, Skin::Teal);
    Fill(s, TRect{client.Left, client.Bottom, client.Right, g.Bottom}, Skin::Teal);
  }
  if (caption.empty() || bar < 4) return;
  TFont f = font;
  f.Color = Skin::Readable(active ? f.Color : Skin::ToRgb(0x80000011u), top);  // grey text when inactive
  const int32_t th = Text::TextExtent(f, "Ag").cy;
  const int32_t ty = std::max(1, (bar - 2 - th) / 2);
  EmbossedCaption(s, TRect{client.Left + 2, ty, w - client.Left - 2, std::min(bar - 2, ty + th + 2)}, f, caption,
                  TAlignment::taLeftJustify);
}

namespace {
TSkinFramePainter painter;
}  // namespace

void Install() { Forms::SetFramePainter(&painter); }
void Uninstall() { Forms::SetFramePainter(nullptr); }

}  // namespace SkinFrame
