/*
 * Runs a modal box through one installed callback and settles its result, using the box's default
 * when none was set.
 */
#include "platform/ui/ModalBox.h"

namespace {
struct TModalVars {
  Ui::TModalRunner Runner;
};
TModalVars Vars;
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

}  // namespace Ui
