// A box shown modally (message box, print dialog): the installed runner shows it over the
// window and runs until ModalResult is set. Without a runner (headless) a box closes at once
// with its DefaultResult.
#pragma once
#include <functional>

#include "platform/app/Forms.h"
#include "platform/ui/SkinPanel.h"

// mrNone, mrOk and mrCancel are the forms' own.
constexpr TModalResult mrYes = 6, mrNo = 7;

class TModalBox : public TbsSkinExPanel {
 public:
  explicit TModalBox(TComponent* owner = nullptr) : TbsSkinExPanel(owner) {
    OnClose = [this] { ModalResult = CancelResult; };
  }
  int32_t ModalResult = mrNone;
  int32_t DefaultResult = mrOk;  // what a run without a loop gives
  int32_t ReturnResult = mrOk;  // what Return gives
  int32_t CancelResult = mrCancel;  // what Escape and the close button give
};

namespace Ui {

// Puts the box on screen and runs until its ModalResult is not mrNone.
using TModalRunner = std::function<void(TModalBox&)>;
void SetModalRunner(TModalRunner runner);
// Runs the box; returns its ModalResult.
int32_t ShowModal(TModalBox& box);
// The program's runner: the box in the middle of the main window over a darkened copy of it,
// the application's loop running until the box is answered. Meanwhile the window's other
// controls take no input, Return gives the box's ReturnResult, Escape and a close request of
// the window its CancelResult; Return held with Alt does nothing (Alt+Return belongs to the
// display mode). Without a showing main window the box closes at once.
void RunOverMainForm(TModalBox& box);

}  // namespace Ui
