/*
 * Applies the FullScreen flag to the main window and corrects the flag when the display refuses.
 * Full screen is tried first; the windowed form serves both as the other mode and as the fallback.
 */
#include "data/u_GlobalDisplay.h"

#include "data/u_Global.h"
#include "platform/app/Forms.h"
#include "platform/sys/System.h"

namespace TGlobal {
namespace {

void ShowWindowed(TForm& form, int32_t width, int32_t height) {
  form.SetFullScreen(false);
  Sys::ShowTaskBar(true);
  form.SetBorderStyle(Vars.WindowHasBorder ? TBorderStyle::bsDialog : TBorderStyle::bsNone);
  form.SetClientWidth(width);
  form.SetClientHeight(height);
  form.SetPosition(TPosition::poScreenCenter);
  form.WindowState = TWindowState::wsNormal;
}

}  // namespace

void SetDisplayMode(uint16_t width, uint16_t height, uint8_t toggle) {
  // The flag flips even when there is no main window yet.
  if (toggle) Vars.FullScreen = Vars.FullScreen ? 0 : 1;
  TForm* form = Application->MainForm;
  if (!form) return;
  int32_t w = width, h = height;
  // One zero replaces both sizes: 640 by 0 takes the client width too.
  if (w == 0 || h == 0) {
    w = form->ClientWidth();
    h = form->ClientHeight();
  }
  if (Vars.FullScreen) {
    form->Left = 0;
    form->Top = 0;
    form->SetBorderStyle(TBorderStyle::bsNone);
    form->Width = w;
    form->SetClientHeight(h);
    if (form->SetFullScreen(true)) {
      Sys::ShowTaskBar(false);
      return;
    }
    Vars.FullScreen = 0;  // refused: the flag must say what the player sees
  }
  ShowWindowed(*form, w, h);
}

}  // namespace TGlobal
