#include "platform/ui/ModalBox.h"

#include <algorithm>

#include "platform/sys/Clock.h"
#include "platform/sys/Keys.h"

namespace {
struct TModalVars {
  Ui::TModalRunner Runner;
};
TModalVars Vars;

// Darkens the window under a modal box and takes every click that misses the box.
class TModalShade : public TUiControl {
 public:
  void Paint(TBitmap32& s, TPoint o) override {
    const int32_t x0 = std::max(o.X, 0), x1 = std::min(o.X + Width, s.Width());
    for (int32_t y = std::max(o.Y, 0); y < std::min(o.Y + Height, s.Height()); ++y) {
      TColor32* row = s.ScanLine(y);
      for (int32_t x = x0; x < x1; ++x) row[x] = 0xFF000000u | (((row[x] >> 1) & 0x7F7F7Fu) + ((row[x] >> 3) & 0x1F1F1Fu));
    }
  }
};

// The form's keys, close request and active control, given back when the box ends.
struct TFormInput {
  explicit TFormInput(TForm& f)
      : form(f), alive(f.LifeToken()), down(f.OnKeyDown), up(f.OnKeyUp), close(f.OnCloseQuery),
        active(f.ActiveControl) {}
  ~TFormInput() {
    if (!*alive) return;
    form.OnKeyDown = down;
    form.OnKeyUp = up;
    form.OnCloseQuery = close;
    form.ActiveControl = active;
  }
  TForm& form;
  std::shared_ptr<const bool> alive;
  TKeyEvent down, up;
  TCloseQueryEvent close;
  TControlRef active;
};
}  // namespace

namespace Ui {

void SetModalRunner(TModalRunner runner) { Vars.Runner = std::move(runner); }

int32_t ShowModal(TModalBox& box) {
  box.ModalResult = mrNone;
  if (Vars.Runner) {
    // The copy keeps the running callback alive if it installs another.
    const TModalRunner runner = Vars.Runner;
    runner(box);
  }
  if (box.ModalResult == mrNone) box.ModalResult = box.DefaultResult;
  return box.ModalResult;
}

void RunOverMainForm(TModalBox& box) {
  TForm* form = Application != nullptr ? Application->MainForm : nullptr;
  if (form == nullptr || !form->Visible || !form->HandleAllocated()) return;
  TModalShade shade;
  shade.SetBounds(0, 0, form->ClientWidth(), form->ClientHeight());
  shade.SetParent(form);
  box.SetBounds(std::max((shade.Width - box.Width) / 2, 0), std::max((shade.Height - box.Height) / 2, 0), box.Width,
                box.Height);
  box.Visible = true;
  box.SetParent(&shade);
  // The shade now lies under the pointer: what was hovered behind it is no more.
  form->Router().Refresh(Sys::GetTickCount());
  {
    // Until the box is answered the window's keys and its close request belong to the box.
    const TFormInput keep(*form);
    form->ActiveControl = nullptr;
    form->OnKeyDown = [&box](uint16_t& key, TShiftState shift) {
      if (key == VK_RETURN && (shift & ssAlt) == 0) box.ModalResult = box.ReturnResult;
      if (key == VK_ESCAPE) box.ModalResult = box.CancelResult;
      key = 0;
    };
    form->OnKeyUp = [](uint16_t& key, TShiftState) { key = 0; };
    form->OnCloseQuery = [&box](bool& canClose) {
      canClose = false;
      box.ModalResult = box.CancelResult;
    };
    while (!Application->Terminated && box.ModalResult == mrNone) Application->HandleMessage();
  }
  box.SetParent(nullptr);
  shade.SetParent(nullptr);
  // The window's own controls lie under the pointer again.
  form->Router().Refresh(Sys::GetTickCount());
}

}  // namespace Ui
