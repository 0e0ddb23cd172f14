/*
 * Builds one panel that shows the skinned controls side by side in fixed states, with enabled and
 * disabled, checked and unchecked examples. Each control goes through one helper that gives it
 * owner, parent, name and place, and the builder then sets its skin, text and value. The rich edit
 * comes last, as it needs its scroll bar before its text is loaded into it. The caller gets the
 * panel, and the children are reached through it or by their names.
 */
#include "tests/support/DemoPanel.h"

#include "platform/ui/Image.h"
#include "platform/ui/SkinButton.h"
#include "platform/ui/SkinCheckRadioBox.h"
#include "platform/ui/SkinComboBox.h"
#include "platform/ui/SkinLabel.h"
#include "platform/ui/SkinListBox.h"
#include "platform/ui/SkinRichEdit.h"
#include "platform/ui/SkinScrollBar.h"
#include "platform/ui/SkinTrackBar.h"

namespace Ui {

namespace {

// The owner passed in owns the control, so the pointer returned is only for setting it up further.
// Bounds are relative to the parent, which may be null for the panel itself.
template <class T>
T* Make(TComponent* owner, TControl* parent, const char* name, int32_t l, int32_t t, int32_t w, int32_t h) {
  auto* c = new T(owner);
  c->Name = name;
  c->SetParent(parent);
  c->SetBounds(l, t, w, h);
  return c;
}

TFont DialogFont(int32_t size = 8, bool bold = true) {
  TFont f;
  f.Size = size;
  f.Bold = bold;
  return f;
}

}  // namespace

TbsSkinExPanel* BuildDemoPanel(TComponent* owner, TControl* parent, int32_t left, int32_t top) {
  auto* panel = Make<TbsSkinExPanel>(owner, parent, "DemoPanel", left, top, 473, 345);
  panel->Caption = "Morva Lek - Options";
  panel->DefaultFont = DialogFont();
  panel->ShowCloseButton = true;

  auto* picture = Make<TImage>(owner, panel, "DemoImage", 8, 24, 105, 49);
  TBitmap32 art;
  art.SetSize(210, 98);
  // The picture is twice the size of its 105 x 49 control, so it shows how the image control
  // treats a larger bitmap. The colour sums stay within a byte: at x 209, y 97 they give 249, 187
  // and 96.
  for (int32_t y = 0; y < art.Height(); ++y)
    for (int32_t x = 0; x < art.Width(); ++x)
      art.Pixel(x, y) = Color32(uint8_t(40 + x), uint8_t(90 + y), uint8_t(200 - x / 2));
  picture->Assign(art);

  const char* captions[] = {"Play", "Picture sets", "Options", "Manual", "Disabled"};
  for (int32_t i = 0; i < 5; ++i) {
    // The name is left empty here and numbered on the next line. Tops run 81, 113, 145, 177 and
    // 209, so the two-line button below continues the 32-pixel step at 241.
    auto* b = Make<TbsSkinButton>(owner, panel, "", 7, 81 + 32 * i, 90, 25);
    b->Name = "DemoButton" + std::to_string(i + 1);
    b->Caption = captions[i];
    b->DefaultFont = DialogFont();
    b->Enabled = i != 4;
  }
  auto* two = Make<TbsSkinButton>(owner, panel, "DemoButton6", 7, 241, 90, 36);
  two->SkinDataName = "resizebutton";
  two->Caption = "Two\r\nlines";
  two->DefaultFont = DialogFont();

  auto* title = Make<TbsSkinStdLabel>(owner, panel, "DemoLabel1", 128, 24, 0, 0);
  title->Font = DialogFont(10);
  // The colour bytes are ordered blue, green, red from the high end: blue 128, green 64, red 0.
  title->Font.Color = 0x00804000;  // dark blue
  title->Caption = "Player: John Doe";
  auto* note = Make<TbsSkinStdLabel>(owner, panel, "DemoLabel2", 128, 44, 0, 0);
  note->Font = DialogFont(8, false);
  note->Font.Color = 0x80000008u;  // window text
  note->Caption = "Labels hold one line\r\nor several.";

  auto* list = Make<TbsSkinListBox>(owner, panel, "DemoList", 128, 80, 140, 110);
  list->DefaultFont = DialogFont(8, false);
  for (const char* s : {"Demo", "Landscapes", "Animals", "Cities", "Space", "Ocean", "Mountains"})
    list->Items.Add(s);
  list->SetItemIndex(1);

  // Four radio buttons share group 1, at tops 24 to 90. The second starts checked and the fourth
  // is disabled.
  for (int32_t k = 0; k < 4; ++k) {
    auto* r = Make<TbsSkinCheckRadioBox>(owner, panel, "", 288, 24 + 22 * k, 170, 20);
    r->Name = "DemoRadio" + std::to_string(k + 1);
    r->Radio = true;
    r->GroupIndex = 1;
    r->SkinDataName = "radiobox";
    r->Caption = "Picture " + std::to_string(k + 1);
    r->DefaultFont = DialogFont(8, false);
    r->Enabled = k < 3;
    r->SetChecked(k == 1);
  }
  auto* check = Make<TbsSkinCheckRadioBox>(owner, panel, "DemoCheck1", 288, 118, 170, 20);
  check->Caption = "Full screen";
  check->DefaultFont = DialogFont(8, false);
  check->SetChecked(true);
  auto* check2 = Make<TbsSkinCheckRadioBox>(owner, panel, "DemoCheck2", 288, 140, 170, 20);
  check2->Caption = "Sound";
  check2->DefaultFont = DialogFont(8, false);

  auto* combo = Make<TbsSkinComboBox>(owner, panel, "DemoCombo", 288, 166, 120, 21);
  combo->DefaultFont = DialogFont(8, false);
  combo->Items.Add("English");
  combo->Items.Add("Deutsch");
  combo->SetItemIndex(0);

  auto* volume = Make<TbsSkinStdLabel>(owner, panel, "DemoLabel3", 128, 198, 0, 0);
  volume->Font = DialogFont();
  volume->Caption = "Volume: 60%";
  auto* bar = Make<TbsSkinTrackBar>(owner, panel, "DemoTrackBar", 112, 214, 161, 20);
  // The maximum is set before the value, so 153 is judged against the new range. 153 of 255 is the
  // 60% in the label above.
  bar->SetMaxValue(255);
  bar->SetValue(153);

  auto* edit = Make<TbsSkinRichEdit>(owner, panel, "DemoRichEdit", 112, 244, 330, 92);
  edit->Font.Size = 8;
  auto* scroll = Make<TbsSkinScrollBar>(owner, panel, "DemoScrollBar", 447, 244, 16, 92);
  edit->SetScrollBar(scroll);
  // The sample mixes centred and left-aligned paragraphs, bold, italic, underline, two sizes and
  // two colours. It also has hex escapes for single-byte characters and a Unicode escape with its
  // one-character fallback.
  const std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red160\\green0\\blue0;\\red0\\green96\\blue0;}"
      "\\qc\\b\\fs22 How to play\\b0\\par\\ql\\fs16 Run along the walls and cut lines into the "
      "open field. Closed cuts claim every region without a \\cf1 field enemy\\cf0  and uncover the "
      "picture.\\par\\i Tip:\\i0  claim \\ul three quarters\\ul0  to win; the \\cf2 hunters\\cf0  "
      "run along the walls.\\par Gr\\'fc\\'dfe, Stra\\'dfe, \\u8364?uro.\\par}";
  rtl::TMemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
  edit->Lines.LoadFromStream(stream);
  edit->Lines.Add("");
  edit->Lines.Add("Sound System:");
  edit->Lines.Add("Our own mixer over SDL2_mixer.");
  return panel;
}

}  // namespace Ui
