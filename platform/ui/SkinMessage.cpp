/*
 * Builds a modal box with a message label above a centred row of equal buttons, then runs it. The
 * order matters: the label is measured first, the box is sized from label and row, and the buttons
 * come last because they are placed from the box's bottom edge. A click writes the button's result
 * into the box's ModalResult.
 */
#include "platform/ui/SkinMessage.h"

#include <algorithm>

#include "platform/ui/SkinButton.h"
#include "platform/ui/SkinLabel.h"

namespace {
struct TButtonKind {
  const char* Caption;
  int32_t Result;
};
TButtonKind Kind(TMsgButton b) {
  switch (b) {
    case TMsgButton::mbCancel: return {"Cancel", mrCancel};
    case TMsgButton::mbYes: return {"Yes", mrYes};
    case TMsgButton::mbNo: return {"No", mrNo};
    default: return {"OK", mrOk};
  }
}
}  // namespace

void TbsSkinMessage::BuildBox(TModalBox& box, const std::string& caption, const std::string& text,
                              const std::vector<TMsgButton>& buttons) const {
  box.Caption = caption;
  box.ShowCloseButton = true;
  box.UseSkinFont = UseSkinFont;
  box.DefaultFont = DefaultFont;
  auto* label = new TbsSkinStdLabel(&box);
  label->SetParent(&box);
  label->UseSkinFont = UseSkinFont;
  label->Font = DefaultFont;
  label->Caption = text;
  label->AdjustBounds();
  const int32_t bw = 75, bh = 25, gap = 8;
  const int32_t row = int32_t(buttons.size()) * bw + std::max(int32_t(buttons.size()) - 1, 0) * gap;
  // Three buttons give row = 3 * 75 + 2 * 8 = 241, so the box is at least 281 wide; one button
  // needs 115 and gets the floor of 200.
  box.Width = std::max({label->Width + 40, row + 40, 200});
  label->Left = 20;
  label->Top = TbsSkinExPanel::CaptionHeight + 14;
  box.Height = label->Top + label->Height + 16 + bh + 12;
  int32_t x = (box.Width - row) / 2;
  box.CancelResult = mrCancel;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const TButtonKind k = Kind(buttons[i]);
    auto* b = new TbsSkinButton(&box);
    b->SetParent(&box);
    b->Caption = k.Caption;
    b->UseSkinFont = UseSkinFont;
    b->DefaultFont = DefaultButtonFont;
    b->SetBounds(x, box.Height - 12 - bh, bw, bh);
    const int32_t result = k.Result;
    // box is held by reference, so the handler must not run after the box is gone; result is a
    // copy.
    b->OnClick = [&box, result] { box.ModalResult = result; };
    x += bw + gap;
    if (i == 0) box.DefaultResult = box.ReturnResult = result;
    // A later match replaces an earlier one: Yes, No, Cancel ends with mrCancel, but Yes, Cancel,
    // No with mrNo. A lone OK gives mrOk.
    if (buttons.size() == 1 || k.Result == mrCancel || k.Result == mrNo) box.CancelResult = result;
  }
}

int32_t TbsSkinMessage::MessageDlg(const std::string& caption, const std::string& text,
                                   const std::vector<TMsgButton>& buttons) {
  TModalBox box;
  BuildBox(box, caption, text, buttons);
  return Ui::ShowModal(box);
}
