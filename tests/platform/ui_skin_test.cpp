/*
 * Tests the control skin from colour arithmetic up to painted pixels. The first tests check
 * contrast ratios, the palette's text and background pairs, and the correction of unreadable
 * colours. The later ones paint controls into bitmaps in memory and count or compare pixels, and
 * they need the text fixture because captions are measured and drawn. The last test also collects
 * the painted states on one sheet and saves it for viewing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SdlText.h"
#include "platform/ui/SkinButton.h"
#include "platform/ui/SkinCheckRadioBox.h"
#include "platform/ui/SkinColors.h"
#include "platform/ui/SkinComboBox.h"
#include "platform/ui/SkinEdit.h"
#include "platform/ui/SkinHint.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/SkinLabel.h"
#include "platform/ui/SkinMessage.h"
#include "platform/ui/SkinPaint.h"
#include "platform/ui/SkinPanel.h"
#include "platform/ui/SkinScrollBar.h"
#include "platform/ui/SkinTrackBar.h"
#include "tests/support/BmpWrite.h"

namespace {

// Readable returns a TColor, with red in the low byte, while Contrast and the channel getters work
// on TColor32.
TColor32 FromRgb(TColor c) { return WinColor(c); }

TEST(UiSkin, ContrastOfKnownPairs) {
  EXPECT_NEAR(Skin::Contrast(Color32(255, 255, 255), Color32(0, 0, 0)), 21.0, 0.01);
  EXPECT_NEAR(Skin::Contrast(Color32(0x77, 0x77, 0x77), Color32(255, 255, 255)), 4.48, 0.01);
  EXPECT_DOUBLE_EQ(Skin::Contrast(Skin::Face, Skin::Face), 1.0);
}

// Body text of the palette, and the system colour pairs pages name, read on their backgrounds.
TEST(UiSkin, TextPairsHaveEnoughContrast) {
  struct Pair {
    const char* what;
    TColor32 text, back;
  };
  // Values with the top bit set name a system colour by the index in their low byte; ToColor32
  // resolves them to the skin's palette, so these rows check that mapping as well.
  const Pair pairs[] = {
      {"text on panel", Skin::Text, Skin::Face},
      {"text on panel top", Skin::Text, Skin::FaceTop},
      {"text on list", Skin::Text, Skin::Window},
      {"text on button top", Skin::Text, Skin::ButtonTop},
      {"text on button bottom", Skin::Text, Skin::ButtonBottom},
      {"text on hovered button", Skin::Text, Skin::FaceHover},
      {"text on pressed button", Skin::Text, Skin::FacePressed},
      {"selected row", Skin::HighlightText, Skin::Highlight},
      {"caption bar top", Skin::CaptionText, Skin::Caption},
      {"caption bar bottom", Skin::CaptionText, Skin::CaptionEnd},
      {"hint", Skin::InfoText, Skin::InfoBack},
      {"grey text on panel", Skin::GrayText, Skin::Face},
      {"window text on window", Skin::ToColor32(0x80000008u), Skin::ToColor32(0x80000005u)},
      {"button text on button face", Skin::ToColor32(0x80000012u), Skin::ToColor32(0x8000000Fu)},
      {"highlight text on highlight", Skin::ToColor32(0x8000000Eu), Skin::ToColor32(0x8000000Du)},
      {"caption text on caption", Skin::ToColor32(0x80000009u), Skin::ToColor32(0x80000002u)},
      {"menu text on menu", Skin::ToColor32(0x80000007u), Skin::ToColor32(0x80000004u)},
      {"info text on info", Skin::ToColor32(0x80000017u), Skin::ToColor32(0x80000018u)},
  };
  for (const Pair& p : pairs) EXPECT_GE(Skin::Contrast(p.text, p.back), Skin::MinContrast) << p.what;
}

TEST(UiSkin, ReadableKeepsGoodColoursAndMendsPoorOnes) {
  // Already readable: untouched.
  EXPECT_EQ(Skin::Readable(0x00000000, Color32(255, 255, 255)), 0x00000000u);
  // A system colour comes back resolved to plain RGB even when it is left as it was, so it is
  // compared with ToRgb and not with the code passed in.
  EXPECT_EQ(Skin::Readable(0x80000008u, Skin::Face), Skin::ToRgb(0x80000008u));
  EXPECT_EQ(Skin::Readable(0x0000FFFF, Skin::Window), 0x0000FFFFu);  // yellow on the dark well

  struct Case {
    const char* what;
    TColor color;
    TColor32 back;
    int dominant;  // channel that must stay the strongest: 0 red, 1 green, 2 blue, -1 none
  };
  // The colours are written blue, green, red: 0x00804000 has blue 0x80, green 0x40 and no red, so
  // blue must stay strongest. Greys have equal channels and no hue to keep, hence -1.
  const Case cases[] = {
      {"black on panel", 0x00000000, Skin::Face, -1},
      {"dark blue on panel", 0x00804000, Skin::Face, 2},
      {"dark red on list", 0x000000A0, Skin::Window, 0},
      {"dark green on list", 0x00006000, Skin::Window, 1},
      {"white on a pale picture", 0x00FFFFFF, Color32(0xF0, 0xF0, 0xE0), -1},
      {"light grey text on a mid picture", 0x00C0C0C0, Color32(0x90, 0x90, 0x90), -1},
  };
  for (const Case& c : cases) {
    const TColor32 got = FromRgb(Skin::Readable(c.color, c.back));
    EXPECT_GE(Skin::Contrast(got, c.back), Skin::MinContrast) << c.what;
    // Contrast alone could be met by turning everything white or black. The strict comparison
    // makes sure that the mended colour still shows its original hue.
    if (c.dominant >= 0) {
      const int ch[3] = {RedOf(got), GreenOf(got), BlueOf(got)};
      for (int k = 0; k < 3; ++k)
        if (k != c.dominant) {
          EXPECT_GT(ch[c.dominant], ch[k]) << c.what;
        }
    }
  }
}

// Text support is installed before each test body and removed after it, so controls created as
// locals in a test are gone before it is taken away.
class UiSkinText : public testing::Test {
 protected:
  void SetUp() override { SdlText::Install(); }
  void TearDown() override { SdlText::Uninstall(); }
};

// A label takes the colour that reads on what lies below it: black stays black on a pale
// picture and turns light on the dark panel.
TEST_F(UiSkinText, LabelReadsOnWhatLiesBelow) {
  TbsSkinStdLabel label;
  label.Font.Size = 12;
  label.Font.Color = 0x00000000;
  // The literals are split because a hex escape takes in every hex digit that follows, and "e" is
  // one.
  label.Caption = "Gr\xfc\xdf" "e, Stra\xdf" "e";
  struct Ground {
    TColor32 back;
    bool textDark;
  };
  // The same label is painted on both grounds with its font colour unchanged, so the readable
  // colour has to be found at paint time from the pixels below it.
  for (const Ground g : {Ground{Color32(0xF4, 0xEE, 0xD8), true}, Ground{Skin::Face, false}}) {
    TBitmap32 s;
    s.SetSize(200, 40);
    s.Clear(g.back);
    label.PaintTree(s, TPoint{4, 4});
    const double back = Skin::Luminance(g.back);
    // Darker means under a third of the ground's luminance, lighter means at least 0.3 above it on
    // a scale of 0 to 1. The gap between the two leaves out the ground itself and faint edge
    // pixels.
    int darker = 0, lighter = 0;
    for (int32_t y = 0; y < s.Height(); ++y)
      for (int32_t x = 0; x < s.Width(); ++x) {
        const double l = Skin::Luminance(s.Pixel(x, y));
        darker += l < back / 3;
        lighter += l > back + 0.3;
      }
    if (g.textDark) {
      EXPECT_GT(darker, 30);
    } else {
      EXPECT_GT(lighter, 30);
      // Smoothed edges blend between the panel and the light text, so no pixel may be much darker
      // than the panel; one that is would come from text still drawn in black.
      EXPECT_EQ(darker, 0);
    }
  }
}

// Captions in a control's own box grow to the smallest size that reads well, where they fit.
TEST_F(UiSkinText, CaptionsGrowWhereTheyFit) {
  struct Case {
    int32_t size, w, h;
    const char* text;
    int32_t expect;
  };
  // Each row gives the wanted size, the box, the caption and the resulting size. A size of 8 rises
  // to 9 only if the caption then fits in both directions; 12 is already large enough and stays.
  const Case cases[] = {
      {8, 90, 25, "Play", 9},
      {8, 90, 36, "Two\r\nlines", 9},
      {8, 30, 25, "Picture sets", 8},  // too wide at 9 pt
      {8, 90, 11, "Play", 8},          // too low at 9 pt
      {12, 90, 25, "Play", 12},
  };
  for (const Case& c : cases) {
    TFont f;
    f.Size = c.size;
    EXPECT_EQ(SkinPaint::Legible(f, c.w, c.h, c.text).Size, c.expect) << c.text << " " << c.w << "x" << c.h;
  }
}

// Every control shows each of its states in its own way.
TEST_F(UiSkinText, EveryStateLooksItsOwn) {
  using TMake = std::function<std::unique_ptr<TbsSkinControl>()>;
  using TState = std::function<void(TbsSkinControl&)>;
  // Each state is applied to a freshly made control by calling its handlers directly, with no
  // mouse router in between.
  const TState normal = [](TbsSkinControl&) {};
  const TState hover = [](TbsSkinControl& c) { c.MouseEnter(); };
  const TState disabled = [](TbsSkinControl& c) { c.Enabled = false; };
  // A press at the middle (on the thumb of a bar), held.
  const TState held = [](TbsSkinControl& c) {
    // No release follows, so the control is still pressed when it is painted.
    c.MouseEnter();
    c.MouseDown(TMouseButton::mbLeft, c.Width / 2, c.Height / 2);
  };
  struct Row {
    const char* what;
    // A factory and not a finished control, because every state needs a new one; otherwise a press
    // or a disabled flag would carry over into the next picture.
    TMake make;
    std::vector<TState> states;
  };
  // Takes ownership of the raw pointer, so the factories below need no cleanup of their own. It is
  // captured by reference, which holds because they run only within this test.
  auto sized = [](TbsSkinControl* c, int32_t w, int32_t h) {
    c->SetBounds(0, 0, w, h);
    return std::unique_ptr<TbsSkinControl>(c);
  };
  const Row rows[] = {
      {"button", [&] {
         auto* b = new TbsSkinButton;
         b->Caption = "Play";
         return sized(b, 90, 25);
       }, {normal, hover, held, disabled}},
      {"two-line button", [&] {
         auto* b = new TbsSkinButton;
         b->SkinDataName = "resizebutton";
         b->Caption = "Two\r\nlines";
         return sized(b, 90, 36);
       }, {normal, hover, held, disabled}},
      {"check box", [&] {
         auto* c = new TbsSkinCheckRadioBox;
         c->Caption = "Sound";
         // The cast is valid because a row's states are only applied to controls from that row's
         // own factory.
         return sized(c, 120, 20);
       }, {normal, hover, disabled, [](TbsSkinControl& c) { static_cast<TbsSkinCheckRadioBox&>(c).SetChecked(true); }}},
      {"radio box", [&] {
         auto* c = new TbsSkinCheckRadioBox;
         c->Radio = true;
         c->Caption = "Picture 1";
         return sized(c, 120, 20);
       }, {normal, hover, disabled, [](TbsSkinControl& c) { static_cast<TbsSkinCheckRadioBox&>(c).SetChecked(true); }}},
      {"track bar", [&] {
         auto* t = new TbsSkinTrackBar;
         t->SetMaxValue(10);
         // Half of the maximum puts the thumb in the middle, where the held state presses.
         t->SetValue(5);
         return sized(t, 161, 20);
       }, {normal, hover, held, disabled}},
      {"scroll bar", [&] {
         auto* s = new TbsSkinScrollBar;
         s->SetParams(0, 100, 20);
         // Halfway between 0 and 100, so the press at the centre lands on the thumb and not on the
         // track.
         s->SetPosition(50);
         return sized(s, 16, 92);
       }, {normal, hover, held, disabled}},
      {"combo box", [&] {
         auto* c = new TbsSkinComboBox;
         c->Items.Add("English");
         c->SetItemIndex(0);
         return sized(c, 120, 21);
       }, {normal, hover, disabled}},
      {"edit", [&] {
         auto* e = new TbsSkinEdit;
         e->Text = "John Doe";
         return sized(e, 120, 21);
       }, {normal, hover, disabled}},
      {"panel close button", [&] {
         auto* p = new TbsSkinExPanel;
         p->Caption = "Options";
         // The states aim 10 pixels in from the right edge and 8 down, on the button in the
         // caption bar; a press at the panel's middle would miss it.
         return sized(p, 120, 60);
       }, {normal,
           [](TbsSkinControl& c) { c.MouseMove(c.Width - 10, 8); },
           [](TbsSkinControl& c) {
             c.MouseMove(c.Width - 10, 8);
             c.MouseDown(TMouseButton::mbLeft, c.Width - 10, 8);
           }}},
  };
  // All states of all controls side by side, left in the build folder to look at.
  TBitmap32 sheet;
  // Four columns of 180 pixels, one for each state of the longest rows, plus a left margin of 10.
  // A row with more than four states would run off the sheet.
  sheet.SetSize(4 * 180 + 10, 740);
  sheet.Clear(Skin::Face);
  int32_t top = 10;
  for (const Row& row : rows) {
    std::vector<std::vector<TColor32>> looks;
    int32_t left = 10;
    for (const TState& state : row.states) {
      std::unique_ptr<TbsSkinControl> c = row.make();
      state(*c);
      TBitmap32 s;
      // A margin of 10 pixels on each side keeps what a control draws just outside its bounds
      // within the comparison.
      s.SetSize(c->Width + 20, c->Height + 20);
      s.Clear(Skin::Face);
      c->PaintTree(s, TPoint{10, 10});
      looks.emplace_back(s.Bits(), s.Bits() + s.Width() * s.Height());
      // Painted a second time for viewing only; the comparison uses the separate bitmap, where
      // each state sits at the same offset on the same ground.
      c->PaintTree(sheet, TPoint{left, top});
      left += 180;
    }
    // Every pair is compared, not just each state with the normal one: four states give six
    // comparisons, so hovered and held must differ too.
    for (size_t i = 0; i < looks.size(); ++i)
      for (size_t j = i + 1; j < looks.size(); ++j) EXPECT_NE(looks[i], looks[j]) << row.what << " " << i << " " << j;
    // One more control is made just to read its height and is freed at the end of the statement.
    // The rows add up to 459 pixels, so the hint and boxes start at 469 of the sheet's 740.
    top += row.make()->Height + 16;
  }
  // From here on nothing is compared; the hint and the two boxes are painted onto the sheet only
  // to be looked at.
  TControl hintRoot;
  hintRoot.SetBounds(0, 0, 400, 100);
  TbsSkinHint hint;
  hint.ActivateHint(hintRoot, 0, 0, "Claim three quarters\r\nof the field to win");
  hint.PaintTree(sheet, TPoint{10, top});
  // And the boxes made of them.
  TbsSkinMessage message;
  message.UseSkinFont = true;
  TModalBox box;
  message.BuildBox(box, "Morva Lek", "Really quit the game?", {TMsgButton::mbYes, TMsgButton::mbNo});
  box.PaintTree(sheet, TPoint{10, top + 56});
  TPrintDialogBox print({"Office", "Laser"}, "/home/player/Manual.pdf");
  print.PaintTree(sheet, TPoint{380, top});
  SaveBmp(sheet, std::string(MORVA_BUILD_DIR) + "/ui_skin_states.bmp");
}

}  // namespace
