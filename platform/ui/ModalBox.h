// A box shown modally (message box, print dialog): the application's modal loop shows it over
// the window and runs until ModalResult is set. Without a loop installed (headless) a box
// closes at once with its DefaultResult.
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
  int32_t DefaultResult = mrOk;  // what Return and a loop-less run give
  int32_t CancelResult = mrCancel;  // what Escape and the close button give
};

namespace Ui {

// Puts the box on screen and runs until its ModalResult is not mrNone.
using TModalRunner = std::function<void(TModalBox&)>;
void SetModalRunner(TModalRunner runner);
// Runs the box; returns its ModalResult.
int32_t ShowModal(TModalBox& box);

}  // namespace Ui
