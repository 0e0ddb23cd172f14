// Module-level state shared across the game: settings, progress flags and system facts.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "rtl/Classes.h"

namespace TGlobal {

struct TGlobalVars {
  // Settings ("FIRSTINT.CFG" and "GAME.CFG").
  uint8_t Language = 0;     // 0 English, 1 German
  uint8_t FullScreen = 1;   // flag
  std::string PlayerName;   // at most 255 characters
  uint8_t Volume = 153;     // music volume; 0 means no music
  std::string MusicName;    // "Music\" + name + ".ogg"
  uint8_t SoundOn = 0;      // flag: sound effects on
  uint8_t CursorMode = 0;   // 0 system, 1 "CURSOR_1", 2 "CURSOR_2"
  // Progress flags.
  uint8_t PictureWon = 0;
  uint8_t SetWon = 0;
  // System facts.
  int8_t WindowsVersion = 0;      // -1 when unknown
  uint16_t ScreenBitsPerPixel = 0;
  uint8_t WindowHasBorder = 0;
  uint8_t DisplayModeAvailable = 0;  // the display has a mode of the window's size
  // Lines of the last loaded language file; made by the first load.
  std::unique_ptr<rtl::TStringList> LanguageTexts;
  // Best-time list of the current picture: five lines, best first.
  rtl::TStringList Hiscores;
};

extern TGlobalVars Vars;

// Puts every module variable back to its initial value (tests).
void ResetVars();

}  // namespace TGlobal
