/*
 * Paints a button face from its enabled, pressed and hover state, then centres the caption on it.
 * The first matching state wins, so a disabled button ignores the pointer. Each branch also
 * records the face colour that the caption's contrast is checked against.
 */
#include "platform/ui/SkinButton.h"

#include <algorithm>

#include "platform/ui/SkinColors.h"
#include "platform/ui/SkinPaint.h"

using namespace SkinPaint;

void TbsSkinButton::Paint(TBitmap32& s, TPoint o) {
  const TRect r = Offset(TRect{0, 0, Width, Height}, o);
  // A press alone is not enough: while hover_ is false the face is drawn unpressed.
  const bool down = Enabled && pressed_ && hover_;
  const bool flat = SkinDataName == "resizebutton";
  // Height 25 gives 6 and Height 12 gives 4, so low buttons get smaller corners.
  const int32_t radius = std::min(6, Height / 3);
  TColor32 back;  // the face colour under the caption
  if (!Enabled) {
    back = Skin::Face;
    RoundFill(s, r, radius, Mix(Skin::Face, Skin::ButtonBottom, 1, 2), Skin::Face);
    RoundFrame(s, r, radius, Skin::GrayText, Skin::Shadow, 110);
  } else if (down) {
    // Pushed in: dark, the light falling on the lower rim, an amber glow at the bottom.
    back = Skin::FacePressed;
    RoundFill(s, r, radius, Skin::DarkShadow, Skin::FacePressed);
    RoundFrame(s, r, radius, Skin::DarkShadow, Skin::Accent, 255);
  } else if (flat) {
    back = hover_ ? Skin::FaceHover : Skin::ButtonBottom;
    RoundFill(s, r, radius, back, back);
    RoundFrame(s, r, radius, hover_ ? Skin::AccentLight : Skin::Teal, hover_ ? Skin::Accent : Skin::Teal, 255);
  } else if (hover_) {
    back = Skin::FaceHover;
    Raised(s, r, radius, Mix(Skin::FaceHover, Skin::Light, 1, 4), Skin::FaceHover, Skin::AccentLight);
    RoundFrame(s, Inflate(r, -1), radius - 1, Skin::Accent, Skin::AccentDark, 150);
  } else {
    back = Skin::ButtonBottom;
    Raised(s, r, radius, Skin::ButtonTop, Skin::ButtonBottom, Mix(Skin::Light, Skin::ButtonTop, 1, 3));
  }
  TFont f = Legible(DrawFont(), Held(int64_t(Width) - 8), Held(int64_t(Height) - 2), Caption);
  f.Color = Enabled ? Skin::Readable(f.Color, back) : Skin::ToRgb(0x80000011u);
  const TTextSize ext = Text::MultiLineExtent(f, Caption);
  const int32_t shift = down ? 1 : 0;
  // Height 25 with text 13 high starts the caption 6 below the top, or 7 when pushed in. The sums
  // run in 64 bits so that large values cannot overflow before Held takes them.
  const int32_t y = Held(r.Top + (int64_t(Height) - ext.cy) / 2 + shift);
  const TRect box{Held(int64_t(r.Left) + 2 + shift), y, Held(int64_t(r.Right) - 2 + shift), Held(int64_t(r.Bottom) - 1)};
  if (Enabled) EmbossedCaption(s, box, f, Caption, TAlignment::taCenter);
  else Text::DrawCaption(s, box, f, Caption, TAlignment::taCenter);
}
