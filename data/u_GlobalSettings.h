// The two settings files: "FIRSTINT.CFG" (language, full screen) and "GAME.CFG" (player, sound,
// cursor, current picture set and picture, progress flags). One value per line.
#pragma once

namespace TGlobal {

// Reads Language and FullScreen; called only when the file exists.
void LoadFirstIntCfg();
void SaveFirstIntCfg();
// Reads "GAME.CFG" when it exists (else the set "Demo"), advances past a won picture and falls
// back to picture 1 of "Demo" when the stored place cannot be played. An error stops the
// reading at its line; the values before it stay set. (TMainForm.LoadGameConfig.)
void LoadGameConfig();
// Writes "GAME.CFG"; a blank player name becomes "John Doe". (TMainForm.SaveGameConfig.)
void SaveGameConfig();

}  // namespace TGlobal
