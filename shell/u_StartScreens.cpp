// Until the start screen and the loading window exist, the game starts at once.
#include "shell/u_StartScreens.h"

#include "shell/u_ShellState.h"

namespace StartScreens {

void RunStartScreen() { Shell::Vars.QuitAfterSplash = 0; }

void ShowLoadingWindow() {}

void FreeLoadingWindow() {}

}  // namespace StartScreens
