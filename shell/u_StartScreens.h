// The two windows the start-up shows before the main window: the start screen with its language
// choice, and the loading picture while the main window is built.
#pragma once

namespace StartScreens {

// Creates the start screen, lays it out from "Splash\Splash.crd" with its picture, shows it
// modally and frees it. Its start button clears Shell::Vars.QuitAfterSplash; every other way
// out leaves it set.
void RunStartScreen();
// Creates the loading window (owned by the application), shows it and paints it at once.
void ShowLoadingWindow();
// Frees the loading window; does nothing when there is none.
void FreeLoadingWindow();

}  // namespace StartScreens
