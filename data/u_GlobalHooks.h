// Where the texts built here go: controls of the main window and the panel clock, wired by the
// shell and the game. An unset hook drops the text.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "rtl/Classes.h"

namespace TGlobal {

struct TGlobalHooks {
  std::function<void(const std::string&)> SetLabel1Caption;    // TMainForm.Label1: the info text
  std::function<void(const std::string&)> SetLabel3Caption;    // TMainForm.Label3: the best times
  std::function<void(rtl::TMemoryStream&)> LoadRichEdit1;      // TMainForm.RichEdit1: RTF, replaces
  std::function<void(const std::string&)> AddRichEdit1Line;    // TMainForm.RichEdit1: one more line
  std::function<void(int32_t seconds, uint8_t)> DrawTime;      // TGraphGr32.DrawTime: panel clock
};

extern TGlobalHooks Hooks;
void ResetHooks();

}  // namespace TGlobal
