// A menu page file, laid out on the main window's panel: the first byte picks the page, the
// rest is the file the page reads in English.
#include "shell/u_PanelMenu.h"
#include "shell/u_ShellState.h"
#include "tests/fuzz/targets/GameWindow.h"

void FuzzSetup() { fuzz::GameWindow(); }

void FuzzInput(const uint8_t* data, size_t size) {
  if (size == 0) return;
  static const uint8_t pages[8] = {1, 2, 10, 11, 15, 97, 98, 99};
  const uint8_t page = pages[data[0] & 7];
  TGlobal::Vars.Language = 0;
  // The rich edit keeps what an earlier page gave it; each input starts from the window's own.
  static const TFont font = fuzz::GameWindow().form->RichEdit1->Font;
  static const TRect bounds = fuzz::GameWindow().form->RichEdit1->BoundsRect();
  TbsSkinRichEdit& rich = *fuzz::GameWindow().form->RichEdit1;
  rich.Font = font;
  rich.SetBounds(bounds.Left, bounds.Top, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
  fuzz::PutFile("Menu/" + std::to_string(page) + ".txt", data + 1, size - 1);
  fuzz::Read([&] {
    Shell::Vars.CurrentPage = page;
    TPanelMenu::BuildPage(page);
  });
  // The original page back, so the next input starts alike.
  fuzz::Read([] { TPanelMenu::BuildPage(1); });
}
