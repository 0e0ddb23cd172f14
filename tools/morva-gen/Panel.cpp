// The side panel and what is drawn on it: the background Backs/Back.K7G, the glyph sheets
// Pics/Numbers*.K7B with their button cells, the button mask, the line stamp, the message
// strips, the next-picture button and the target labels. Glyph cells are opaque, so each is
// drawn on the flat colour of the display well it lands in.
#include <cmath>
#include <string>

#include "tools/morva-gen/Assets.h"
#include "tools/morva-gen/Covers.h"
#include "tools/morva-gen/Font.h"
#include "tools/morva-gen/Generator.h"
#include "tools/morva-gen/Noise.h"

namespace gen {

namespace {

// Also the ground of the digit, light, blank and label cells and of the target labels. Those cells
// are opaque, so a ground that differed from the well's own fill would show as a rectangle round
// each glyph.
const TRgba kWell = Hex(0x0a1322);       // inside of every display well
const TRgba kDigit = Hex(0x9af0ff);      // digits, point and colons
const TRgba kLabel = Hex(0x86b4d8);      // small captions on the panel
// Final size of one button. The sheet, the button mask and the next-picture button are laid out
// from it, but MockScene and the notes passed to SaveBmp also hold literal positions that follow
// from it, such as row 76 = 47 + 29.
const int kButtonW = 104, kButtonH = 29;

// Captions of one language in UTF-8. Restart, Menu and Next go into button cells, Lives into the
// label cell, the last three into the message strips.
struct TLang {
  const char* Lives;
  const char* Restart;
  const char* Menu;
  const char* Next;
  const char* Hint;
  const char* SetWon;
  const char* BestTime;
};
// The index is the language number in the file names, so reordering the rows swaps the contents of
// Numbers-0 and Numbers-1. A \x escape swallows every hex digit that follows it, so no digit or
// letter a to f may come directly after one in the same literal.
const TLang kLangs[2] = {
    {"LIVES", "Restart", "Menu", "Next", "Space: go on  \xE2\x80\x93  Esc: menu", "Picture set complete!",
     "New best time!"},
    {"LEBEN", "Neustart", "Men\xC3\xBC", "Weiter", "Leertaste: weiter  \xE2\x80\x93  Esc: Men\xC3\xBC",
     "Bildserie geschafft!", "Neue Bestzeit!"},
};

// The panel plate's colour at a point: slate blue with a fine brushed grain.
TRgba PlateAt(float x, float y) {
  // The first layer changes fast across x and slowly along y, which gives vertical brush streaks;
  // the second adds broad blotches. Together they move the brightness by roughly 8 percent either
  // way.
  const float g = Fbm(x / 3.f, y / 160.f, 77, 3) * 0.035f + Fbm(x / 60.f, y / 60.f, 78, 3) * 0.05f;
  const TRgba top = Hex(0x2c3c58), bottom = Hex(0x1a2438);
  TRgba c = Mix(top, bottom, Clamp01(y / 600.f));
  c = Scale(c, 1 + g);
  // Scaling is meant for the colour alone, so the plate is made opaque again here.
  c.a = 1;
  return c;
}

// A sunken well (dark inside, light lower rim, dark upper rim).
void Well(TCanvas& c, float x0, float y0, float x1, float y1) {
  // Edges become a centre and half sizes for SdBox. The light box sits one pixel low, the dark one
  // a pixel high, and the fill drawn last covers all but their rims, so the order of the three
  // matters.
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hw = (x1 - x0) / 2, hh = (y1 - y0) / 2;
  c.Shape([=](float x, float y) { return SdBox(x, y, cx, cy + 1, hw, hh, 6); }, Hex(0x4a6088, 0.7f));
  c.Shape([=](float x, float y) { return SdBox(x, y, cx, cy - 1, hw, hh, 6); }, Hex(0x05080f, 0.8f));
  c.Shape([=](float x, float y) { return SdBox(x, y, cx, cy, hw, hh, 6); }, kWell);
}

// The text goes on a layer of its own so that the glow is formed from the letters and not from
// what c already holds. The layer has the size of c, so the box coordinates serve for both.
void GlowText(TCanvas& c, float x0, float y0, float x1, float y1, const std::string& s, const TTextStyle& st) {
  TCanvas layer(c.W, c.H);
  DrawTextCentered(layer, x0, y0, x1, y1, s, st);
  c.Draw(layer.Glow(2, WithAlpha(st.Color, 1), 0.5f), 0, 0);
}

// Digit glyph cell (14 x 23) and the blank cell.
TCanvas DigitCell(int d) {
  // The digit is made from a single character, so d must be 0 to 9. The glow layer is as large as
  // the cell, which keeps the glow out of neighbouring glyphs.
  TCanvas cell(14, 23, kWell);
  TTextStyle st{22, true, kDigit};
  GlowText(cell, 0, 0, 14, 23, std::string(1, char('0' + d)), st);
  return cell;
}

// Drawn at 40 x 40 and reduced by 4 to a 10 x 10 cell, which smooths the small disc.
TCanvas LightCell(bool on, bool nitroStyle) {
  TCanvas big(40, 40, kWell);
  const TRgba mid = nitroStyle ? Hex(0xffa020) : Hex(0x40f070);
  if (on) {
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        // Distance from the middle of the 40-pixel cell, scaled so that the halo fades to nothing
        // at radius 20. The corners keep the well colour and the cell shows no edge.
        const float d = std::hypot(float(x) - 19.5f, float(y) - 19.5f) / 20.f;
        if (d < 1) big.Over(x, y, mid, 0.5f * (1 - d));
      }
    // The ramp starts at (16, 15), up and left of the disc's centre, as a highlight. The farthest
    // point of the disc is about 6.4 + 13 = 19.4 away, so dividing by 19 spreads the ramp over the
    // whole disc.
    big.ShapeF([](float x, float y) { return SdCircle(x, y, 20, 20, 13); },
               [=](float x, float y) { return Ramp({Hex(0xffffff), mid, Scale(mid, 0.45f)}, std::hypot(x - 16, y - 15) / 19.f); });
  } else {
    big.Shape([](float x, float y) { return SdCircle(x, y, 20, 20, 13); }, Hex(0x1c2a40));
    // The absolute distance minus 1.2 turns the circle's outline into a ring, here from radius
    // 10.8 to 13.2.
    big.Shape([](float x, float y) { return std::fabs(SdCircle(x, y, 20, 20, 12)) - 1.2f; }, Hex(0x2e4264));
  }
  return big.Down(4);
}

// One button cell: State 0 normal, 1 hover, 2 pressed; Icon 0 restart, 1 menu, 2 next.
TCanvas ButtonCell(int state, int icon, const std::string& caption, bool gold = false) {
  // Everything up to the final Down is measured in doubled pixels: the canvas is 208 x 58, and the
  // 26-pixel caption ends up 13 pixels high.
  const int S = 2;
  // The corners outside the rounded box stay black. They are not meant to be seen: the button mask
  // hides them in the sheet's cells, and TempButton replaces the alpha.
  TCanvas big(kButtonW * S, kButtonH * S, Hex(0x000000));
  const float w = float(kButtonW * S), h = float(kButtonH * S);
  // For a pressed button the gradient is turned over, dark above and lighter below, so that the
  // face looks sunk.
  const TRgba top = state == 1 ? Hex(0x4a7ac0) : state == 2 ? Hex(0x1a2c4c) : Hex(0x3a5a90);
  const TRgba bot = state == 1 ? Hex(0x24467e) : state == 2 ? Hex(0x2a4270) : Hex(0x1c3360);
  // Gold takes precedence over the state, so a gold button has the same rim in each state.
  const TRgba rim = gold ? Hex(0xffd060) : state == 1 ? Hex(0x9ef0ff) : Hex(0x7898c8);
  // This box in the rim colour is 3 pixels larger on each side than the face drawn over it, which
  // leaves a rim of 1.5 final pixels. ButtonShape repeats its outline at half scale.
  big.Shape([=](float x, float y) { return SdBox(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, 14); }, rim);
  big.ShapeF([=](float x, float y) { return SdBox(x, y, w / 2, h / 2, w / 2 - 4, h / 2 - 4, 11); },
             [=](float, float y) { return Mix(top, bot, y / h); });
  // Gloss on the upper half, none when pressed.
  if (state != 2)
    big.ShapeF([=](float x, float y) { return std::max(SdBox(x, y, w / 2, h / 2, w / 2 - 5, h / 2 - 5, 10), y - h * 0.48f); },
               [=](float, float y) { return Rgb(1, 1, 1, 0.16f * (1 - y / (h * 0.5f))); });
  // Icon and caption of a pressed button move down together by 2, one pixel after the reduction.
  const float dy = state == 2 ? 2.f : 0.f;
  const TRgba ink = state == 1 ? Hex(0xffffff) : Hex(0xe4f0ff);
  TTextStyle st{26, true, ink};
  const float tw = TextWidth(caption, st);
  const float iconW = 26, gap = 10;
  // Icon, gap and caption are centred as one block: a caption 80 wide gives (208 - 116) / 2 = 46.
  // Beyond a width of 172 the start turns negative and the block no longer fits.
  const float x0 = std::round((w - (iconW + gap + tw)) / 2);
  const float icx = x0 + iconW / 2, icy = h / 2 + dy;
  switch (icon) {
    case 0:  // a circular arrow
      big.Shape([=](float x, float y) {
                  // With y pointing down, angles from -0.9 to 0.1 lie at the upper right. In that
                  // sector the distance is forced to at least 3.5, which counts as outside and
                  // opens the ring for the arrow head.
                  const float a = std::atan2(y - icy, x - icx);
                  const float ring = std::fabs(std::hypot(x - icx, y - icy) - 9) - 2.6f;
                  return a > -0.9f && a < 0.1f ? std::max(ring, 0.5f) + 3 : ring;
                },
                ink);
      big.Shape([=](float x, float y) { return SdPolygon(x, y, {icx + 4, icy - 14, icx + 15, icy - 5, icx + 3, icy - 1}); }, ink);
      break;
    case 1:  // three bars
      for (int i = -1; i <= 1; ++i)
        big.Shape([=](float x, float y) { return SdBox(x, y, icx, icy + float(i) * 8, 11, 2.4f, 2); }, ink);
      break;
    default:  // a play triangle
      // Subtracting 1 grows the triangle by a pixel and rounds its corners.
      big.Shape([=](float x, float y) { return SdPolygon(x, y, {icx - 8, icy - 11, icx + 11, icy, icx - 8, icy + 11}) - 1; }, ink);
      break;
  }
  // DrawText takes a baseline, so half the height of the capitals is added to the middle of the
  // button.
  DrawText(big, x0 + iconW + gap, std::round(h / 2 + CapHeight(st) / 2 + dy), caption, st);
  return big.Down(S);
}

// Coverage of the button shape (1 inside) for the mask.
TCanvas ButtonShape() {
  // Made at final size, so its corner radius 7 and inset 0.5 are half of the 14 and 1 in
  // ButtonCell. Change both together, or the mask will cut into the rim or let black corners
  // through.
  TCanvas c(kButtonW, kButtonH);
  c.Shape([](float x, float y) { return SdBox(x, y, kButtonW / 2.f, kButtonH / 2.f, kButtonW / 2.f - 0.5f, kButtonH / 2.f - 0.5f, 7); },
          Rgb(1, 1, 1));
  return c;
}

// Each icon is built round (cx, cy) within about 8 pixels. Taking the smaller of several distances
// joins the shapes into one.
void Icon(TCanvas& c, int kind, float cx, float cy, const TRgba& ink) {
  switch (kind) {
    case 0:  // hourglass
      // The outline passes through the centre twice, so one polygon forms two triangles that touch
      // at their tips.
      c.Shape([=](float x, float y) { return SdPolygon(x, y, {cx - 5, cy - 7, cx + 5, cy - 7, cx, cy, cx + 5, cy + 7, cx - 5, cy + 7, cx, cy}); }, ink);
      break;
    case 1:  // clock
      c.Shape([=](float x, float y) { return std::fabs(SdCircle(x, y, cx, cy, 7)) - 1.1f; }, ink);
      c.Shape([=](float x, float y) { return std::min(SdSegment(x, y, cx, cy, cx, cy - 5, 0.9f), SdSegment(x, y, cx, cy, cx + 3.5f, cy + 1, 0.9f)); }, ink);
      break;
    case 2:  // picture
      c.Shape([=](float x, float y) { return std::fabs(SdBox(x, y, cx, cy, 8, 6, 1)) - 0.8f; }, ink);
      c.Shape([=](float x, float y) { return SdPolygon(x, y, {cx - 6, cy + 4, cx - 1, cy - 2, cx + 2, cy + 1, cx + 4, cy - 1, cx + 6, cy + 4}); }, ink);
      break;
    case 3:  // trophy
      c.Shape([=](float x, float y) {
                return std::min(std::min(SdBox(x, y, cx, cy - 2, 5, 4.5f, 3), SdBox(x, y, cx, cy + 4, 1.2f, 2, 0)), SdBox(x, y, cx, cy + 6.5f, 4, 1, 0.5f));
              },
              ink);
      c.Shape([=](float x, float y) { return std::fabs(SdCircle(x, y, cx - 5, cy - 3, 2.6f)) - 0.8f; }, ink);
      c.Shape([=](float x, float y) { return std::fabs(SdCircle(x, y, cx + 5, cy - 3, 2.6f)) - 0.8f; }, ink);
      break;
    default:  // flag
      c.Shape([=](float x, float y) { return SdBox(x, y, cx - 4, cy, 0.8f, 7, 0); }, ink);
      c.Shape([=](float x, float y) { return SdPolygon(x, y, {cx - 3.5f, cy - 7, cx + 6, cy - 4, cx - 3.5f, cy - 1}); }, ink);
      break;
  }
}

// Takes the top left corner of a 24-pixel row and centres the capitals in it. NITRO on the
// background and the lives caption in its cell both come through here, each 7 pixels below the top
// of its well, so they line up.
void PanelLabel(TCanvas& c, float x, float y, const std::string& s) {
  TTextStyle st{13, true, kLabel};
  DrawText(c, x, std::round(y + 12 + CapHeight(st) / 2), s, st);
}

// The drawing order counts: field and plate first, then the wells, then what lies in them. The
// digits are missing here because they are pasted in from the sheet.
TCanvas Background() {
  TCanvas c(800, 600);
  c.Fill([](float x, float y) {
    const float n = Fbm(x / 140.f, y / 140.f, 31, 4);
    // The noise reaches about -1 to 1, so the mix factor can run from -0.1 to 1.1 and has to be
    // clamped.
    TRgba p = Mix(Hex(0x0e1526), Hex(0x182238), Clamp01(0.5f + 0.6f * n));
    return p;
  });
  // The frame round the field.
  c.Shape([](float x, float y) { return std::fabs(SdBox(x, y, 300, 300, 274, 274, 6)) - 3; }, Hex(0x4a6a9a));
  // The frame's centre line is at 26 and 574. The wide stroke covers 23 to 29, one pixel short of
  // the field at 30, and this highlight covers 25 to 27.
  c.Shape([](float x, float y) { return std::fabs(SdBox(x, y, 300, 300, 274, 274, 6)) - 1; }, Hex(0x9ac0f0, 0.8f));
  c.Put(CoverPattern(kPicture, kPicture, TCoverStyle::Hex, Hex(0x1a3050), Hex(0x0a1424), 5), kFieldLeft, kFieldTop);
  // The plate.
  c.ShapeF([](float x, float y) { return SdBox(x, y, 694, 300, 97, 290, 12); }, [](float x, float y) { return PlateAt(x, y); });
  c.Shape([](float x, float y) { return std::fabs(SdBox(x, y, 694, 300, 97, 290, 12)) - 1; }, Hex(0x6a88b8, 0.8f));
  // Title.
  {
    TCanvas layer(800, 600);
    DrawTextCentered(layer, 598, 28, 790, 62, "Morva Lek", TTextStyle{34, true, Hex(0xffffff)});
    TCanvas grad = layer;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) {
        // Only the alpha of the drawn text is kept, as the letters' shape; the colour comes from
        // the row. Row 46 gives (46 - 28) / 36 = 0.5, halfway along the ramp. Rows above and below
        // the title are clamped.
        TRgba& p = grad.At(x, y);
        const TRgba col = Ramp({Hex(0xfff4c0), Hex(0xffb040), Hex(0xff6a3a)}, Clamp01((float(y) - 28) / 36.f));
        p = WithAlpha(col, p.a);
      }
    c.Draw(grad.Glow(4, Hex(0xff8030), 0.7f), 0, 0);
    // Under the title an ornament, not words: the one background serves every language.
    c.Shape([](float x, float y) { return std::min(SdSegment(x, y, 636, 80, 684, 80, 0.7f), SdSegment(x, y, 704, 80, 752, 80, 0.7f)); },
            WithAlpha(kLabel, 0.9f));
    c.Shape([](float x, float y) { return SdPolygon(x, y, {694, 74, 700, 80, 694, 86, 688, 80}); }, Hex(0xffb040));
  }
  Well(c, 604, 130, 784, 166);  // nitros
  Well(c, 604, 170, 784, 206);  // lives
  Well(c, 604, 210, 784, 232);  // time bar
  Well(c, 604, 248, 784, 288);  // percentage and target
  Well(c, 604, 292, 784, 326);  // clock
  Well(c, 604, 500, 784, 570);  // picture number and best time
  PanelLabel(c, 630, 137, "NITRO");
  Icon(c, 0, 754, 221, kLabel);
  Icon(c, 1, 645, 309, kLabel);
  Icon(c, 2, 626, 514, kLabel);
  Icon(c, 3, 729, 514, kLabel);
  // Decimal point and colons in the digits' colour.
  TCanvas marks(800, 600);
  // The point and the colons belong to the background, so they must fall into the gaps between
  // digit cells. Cells at 640 and 662 are 14 wide, which leaves 654 to 662 free, with 658 in the
  // middle.
  marks.Shape([](float x, float y) { return SdCircle(x, y, 658, 277, 2); }, kDigit);
  for (float cx : {699.f, 729.f}) {
    // The colon at 699 belongs to the clock, whose digits start at row 297, the one at 729 to the
    // best time at row 537.
    const float top = cx < 700 ? 297.f : 537.f;
    marks.Shape([=](float x, float y) { return SdCircle(x, y, cx, top + 8, 1.8f); }, kDigit);
    marks.Shape([=](float x, float y) { return SdCircle(x, y, cx, top + 16, 1.8f); }, kDigit);
  }
  c.Draw(marks.Glow(2, kDigit, 0.5f), 0, 0);
  // A faint rule between the display and the buttons.
  c.Shape([](float x, float y) { return SdBox(x, y, 694, 338, 84, 0.5f, 0); }, Hex(0x5a78a8, 0.6f));
  c.Shape([](float x, float y) { return SdBox(x, y, 694, 488, 84, 0.5f, 0); }, Hex(0x5a78a8, 0.6f));
  return c;
}

// The top 47 rows hold glyphs and bars, the button cells follow. Cells are found by position
// alone, so moving one means changing MockScene and the layout note in GeneratePanel too.
TCanvas Sheet(const TLang& l) {
  TCanvas s(3 * kButtonW, 47 + 3 * kButtonH, kWell);
  for (int d = 0; d < 10; ++d) s.Put(DigitCell(d), 14 * d, 0);
  s.Put(LightCell(true, false), 148, 0);
  s.Put(LightCell(false, false), 148, 10);
  TCanvas blank(14, 23, kWell);
  blank.Shape([](float x, float y) { return SdBox(x, y, 7, 11.5f, 4, 1.2f, 0.6f); }, Hex(0x2e4264));
  s.Put(blank, 158, 0);
  // Time bar: filled (rows 23-29) from green to red along its length, empty (rows 30-36).
  for (int y = 23; y < 37; ++y)
    for (int x = 0; x < 112; ++x) {
      // Runs from 0 to 1 down the seven rows of either bar. The filled bar is brightest near 0.3,
      // at about 1.15, and falls to 0.8 in the bottom row, which makes it look round.
      const float v = float(y - (y < 30 ? 23 : 30)) / 6.f;
      const float lit = 1.15f - 0.5f * std::fabs(v - 0.3f);
      if (y < 30)
        s.At(x, y) = Scale(Ramp({Hex(0x40e070), Hex(0xf0e040), Hex(0xff8a20), Hex(0xff3030)}, float(x) / 111.f), lit);
      else
        s.At(x, y) = Scale(Hex(0x1a2640), 0.8f + 0.4f * v);
      s.At(x, y).a = 1;
    }
  // The fixed label cell (the lives caption).
  TCanvas label(74, 24, kWell);
  // The label cell is 24 high, as PanelLabel expects, and ends at row 47 where the buttons begin.
  PanelLabel(label, 0, 0, l.Lives);
  s.Put(label, 112, 23);
  // Button cells: normal, hover, pressed for restart, menu and next.
  const char* captions[3] = {l.Restart, l.Menu, l.Next};
  // The row selects both icon and caption, the column the state: the hovered menu button, r = 1
  // and c = 1, lands at (104, 76).
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) s.Put(ButtonCell(c, r, captions[r]), kButtonW * c, 47 + kButtonH * r);
  return s;
}

TCanvas Strips(const TLang& l) {
  TCanvas s(420, 120);
  const char* texts[3] = {l.Hint, l.SetWon, l.BestTime};
  const TRgba colours[3] = {Hex(0xffffff), Hex(0xffd050), Hex(0x9af0ff)};
  for (int i = 0; i < 3; ++i) {
    // Rows 0 to 29 stay empty; the three messages start at rows 30, 60 and 90.
    const float y0 = float(30 + 30 * i);
    const TTextStyle st{i == 0 ? 16.f : 22.f, true, colours[i]};
    const float tw = TextWidth(texts[i], st);
    // The band is the text's half width plus 18, capped at 205 so that it stays inside the
    // 420-pixel strip. The cap does not shrink the text.
    const float hw = std::min(205.f, tw / 2 + 18);
    // A near-opaque dark band with a rim in the text's colour, so the strip reads over any
    // picture, light or dark, also while it pulses.
    s.Shape([=](float x, float y) { return SdBox(x, y, 210, y0 + 15, hw, 13.5f, 13.5f); }, WithAlpha(Scale(colours[i], 0.8f), 0.95f));
    s.Shape([=](float x, float y) { return SdBox(x, y, 210, y0 + 15, hw - 1.5f, 12, 12); }, Rgb(0.02f, 0.03f, 0.08f, 0.9f));
    TCanvas layer(420, 120);
    DrawTextOutlined(layer, 0, y0, 420, y0 + 30, texts[i], st, Rgb(0, 0, 0.05f), 3);
    s.Draw(layer, 0, 0);
  }
  return s;
}

TCanvas TempButton(const TLang& l) {
  TCanvas t(116, 39);
  TCanvas glow(116, 39);
  glow.Shape([](float x, float y) { return SdBox(x, y, 58, 19.5f, 52, 14.5f, 8); }, Rgb(1, 1, 1));
  TCanvas g = glow.Blurred(3);
  // Only the alpha of the blurred box is used, strengthened and clamped, under one flat gold; the
  // white it was drawn in does not show.
  for (size_t i = 0; i < t.Px.size(); ++i) t.Px[i] = WithAlpha(Hex(0xffc040), Clamp01(g.Px[i].a * 1.6f));
  TCanvas b = ButtonCell(0, 2, l.Next, true);
  TCanvas shape = ButtonShape();
  // The cell arrives with opaque black corners, which would cover the glow. Cell and shape have
  // the same size, so one index serves both.
  for (size_t i = 0; i < b.Px.size(); ++i) b.Px[i].a = shape.Px[i].a;
  // The margins of 6 and 5 leave room for the glow: 104 + 12 = 116 and 29 + 10 = 39.
  t.Draw(b, 6, 5);
  return t;
}

// The panel as the game composes it in play, for the contact sheet: background, label,
// lights, digits, bar, buttons through their mask, strips and the next-picture button.
TCanvas MockScene(const TCanvas& back, const TCanvas& sheet, const TCanvas& mask, const TCanvas& strips,
                  const TCanvas& temp) {
  TCanvas scene = back;
  auto cell = [&](int sx, int sy, int w, int h, int x, int y) { scene.Put(sheet.Crop(sx, sy, w, h), x, y); };
  TCanvas withButtons = sheet;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      for (int y = 0; y < kButtonH; ++y)
        for (int x = 0; x < kButtonW; ++x) {
          const TRgba& m = mask.At(c * kButtonW + x, r * kButtonH + y);
          // The background at the place where the button will stand, so that the blended cell can
          // simply be pasted there.
          const TRgba& b = back.At(629 + x, (r == 1 ? 395 : 350) + y);
          TRgba& d = withButtons.At(c * kButtonW + x, 47 + r * kButtonH + y);
          // Mask white (1) takes the background, black (0) the button, and grey edge pixels blend
          // the two.
          d = Mix(d, b, m.r);
        }
  scene.Put(withButtons.Crop(0, 47, kButtonW, kButtonH), 629, 350);
  // Column 1 of the menu row, so the preview shows this button hovered and the restart button in
  // its normal state.
  scene.Put(withButtons.Crop(kButtonW, 76, kButtonW, kButtonH), 629, 395);
  cell(112, 23, 74, 24, 630, 177);
  const int lives[3][2] = {{708, 177}, {716, 190}, {723, 177}}, nitros[3][2] = {{708, 137}, {716, 150}, {723, 137}};
  for (int i = 0; i < 3; ++i) {
    cell(148, i < 2 ? 0 : 10, 10, 10, lives[i][0], lives[i][1]);
    cell(148, 0, 10, 10, nitros[i][0], nitros[i][1]);
  }
  const int pct[3] = {3, 7, 5}, pctX[3] = {626, 640, 662};
  // Reads 37.5 together with the point drawn in the background.
  for (int i = 0; i < 3; ++i) cell(14 * pct[i], 0, 14, 23, pctX[i], 257);
  const int clock[4] = {0, 1, 2, 3}, clockX[4] = {667, 681, 703, 717};
  for (int i = 0; i < 4; ++i) cell(14 * clock[i], 0, 14, 23, clockX[i], 297);
  const int bestX[4] = {697, 711, 733, 747};
  for (int i = 0; i < 4; ++i) cell(158, 0, 14, 23, bestX[i], 537);
  cell(0, 0, 14, 23, 612, 537);
  cell(14 * 3, 0, 14, 23, 626, 537);
  cell(0, 30, 112, 7, 625, 217);
  // The full-length empty bar goes down first; the first 70 of 112 filled columns then cover its
  // left part.
  cell(0, 23, 70, 7, 625, 217);
  TCanvas stripsK = strips;
  scene.Draw(stripsK.Crop(0, 30, 420, 30), 30 + 60, 30 + 540 - 50);
  scene.Draw(stripsK.Crop(0, 90, 420, 30), 30 + 60, 30 + 20);
  // The button inside this image starts 6 pixels in, at 629, under the other two.
  scene.Draw(temp, 623, 435);
  return scene;
}

}  // namespace

void GeneratePanel(const std::string& out) {
  const TCanvas back = Background();
  SaveJpeg(out, "Backs\\Back.K7G", back, 95,
           "800 x 600 level background: field frame with a hex cover at (30, 30), side panel with wells, "
           "point and colons");
  TCanvas mask(3 * kButtonW, 3 * kButtonH, Rgb(1, 1, 1));
  const TCanvas shape = ButtonShape();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      for (int y = 0; y < kButtonH; ++y)
        for (int x = 0; x < kButtonW; ++x) {
          // The inverse of the coverage, so the button area turns black. The mask has no glyph
          // rows: its row 0 matches row 47 of the sheet.
          const float v = 1 - shape.At(x, y).a;
          mask.At(c * kButtonW + x, r * kButtonH + y) = Rgb(v, v, v);
        }
  for (int lang = 0; lang < 2; ++lang) {
    const TCanvas sheet = Sheet(kLangs[lang]);
    const std::string n = std::to_string(lang);
    SaveBmp(out, "Pics\\Numbers-" + n + ".K7B", sheet,
            "glyph sheet 312 x 134: digits 14 x 23 at 14d, lights at (148, 0) and (148, 10), blank at "
            "(158, 0), time bar rows 23 and 30, label cell (112, 23) 74 x 24, button cells 104 x 29 from row 47");
    if (lang == 0) SaveBmp(out, "Pics\\Numbers.K7B", sheet, "the English glyph sheet, as fallback");
    const TCanvas strips = Strips(kLangs[lang]);
    SaveBmp(out, "Pics\\Text-" + n + ".K7B", strips,
            "message strips 420 x 120: rows 30-59 hint, 60-89 set complete, 90-119 new best time");
    SaveMask(out, "Pics\\Text-" + n + "a.K7B", strips, "mask of the strips");
    const TCanvas temp = TempButton(kLangs[lang]);
    SaveBmp(out, "Pics\\Tempbutton" + n + ".K7B", temp, "next-picture button 116 x 39 with a gold glow, at (623, 435)");
    // One mask serves both languages because the alpha comes from the fixed button shape and glow;
    // the caption changes colours only.
    if (lang == 0) SaveMask(out, "Pics\\TempbuttonA.K7B", temp, "mask of both next-picture buttons");
    const TCanvas mock = MockScene(back, sheet, mask, strips, temp);
    Preview("scene-" + n, mock);
    Preview("panel-" + n, mock.Crop(588, 0, 212, 600));
  }
  SaveBmp(out, "Pics\\ButtonMsk.K7B", mask, "button mask 312 x 87: black on the rounded buttons, white round them");
  // The line stamp: a 4 x 4 spark with soft corners.
  TCanvas line(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const bool edgeX = x == 0 || x == 3, edgeY = y == 0 || y == 3;
      // Alpha is 1 in the inner four pixels, 0.85 along the sides and 0.45 in the corners.
      line.At(x, y) = edgeX || edgeY ? Rgb(1, 0.82f, 0.35f, edgeX && edgeY ? 0.45f : 0.85f) : Rgb(1, 1, 0.9f, 1);
    }
  SaveBmp(out, "Backs\\Line.K7B", line, "cut-line stamp 4 x 4");
  SaveMask(out, "Backs\\Linea.K7B", line, "mask of the stamp");
}

void GenerateTargetLabels(const std::string& out, const std::vector<int>& percents) {
  for (int pct : percents) {
    // Drawn at twice the final 72 x 18, on the well colour because the label lands in the
    // percentage well.
    TCanvas big(144, 36, kWell);
    TCanvas flag(144, 36);
    flag.Shape([](float x, float y) { return SdBox(x, y, 14, 18, 1.6f, 13, 0); }, Hex(0xffd050));
    flag.Shape([](float x, float y) { return SdPolygon(x, y, {16, 5, 36, 11, 16, 18}); }, Hex(0xffd050));
    big.Draw(flag, 0, 0);
    DrawText(big, 44, 30, std::to_string(pct) + "%", TTextStyle{30, true, Hex(0xffd050)});
    SaveBmp(out, "Pics\\" + std::to_string(pct) + ".K7B", big.Down(2), "target label 72 x 18 at (707, 263)");
  }
}

}  // namespace gen
