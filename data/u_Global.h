// Module-level state shared across the game: settings, progress flags and system facts.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "rtl/Classes.h"
#include "rtl/Types.h"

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
  // Game state and clocks (milliseconds of GameTime unless named otherwise).
  uint8_t GameState = 0;       // gsMenu, gsPlaying, ... (TGame state codes)
  int32_t GameTime = 0;        // play time since the level started, menu time excluded
  int32_t PrevGameTime = 0;    // GameTime of the previous idle call
  int32_t FrameDelta = 0;      // GameTime of the last frame
  uint32_t StateTime = 0;      // GameTime when the current state was entered
  int32_t EndTime = 0;         // GameTime at the end of play
  uint32_t StartTick = 0;      // tick readings, modulo 2^32
  uint32_t PauseStart = 0;
  // Hit-sound throttles: GameTime before which slots 9, 8 and 24 do not start again.
  int32_t QixHitQixNext = 0;
  int32_t QixHitFieldNext = 0;
  int32_t QixHitPlayerNext = 0;
  // Mouse and cursor, written by the main window's scene handlers.
  TPoint MousePos;
  uint8_t MouseButtonDown = 0;
  uint32_t LastMouseMoveTime = 0;  // GameTime of the last accepted mouse move
  uint8_t MenuVisible = 0;
  // On-scene buttons: +i hovered, -i pressed, 0 none; ButtonLit[1..3].
  int32_t HotButton = 0;
  std::array<uint8_t, 4> ButtonLit{};
  // Lines of the last loaded language file; made by the first load.
  std::unique_ptr<rtl::TStringList> LanguageTexts;
  // Best-time list of the current picture: five lines, best first.
  rtl::TStringList Hiscores;
  // Damaged best-time files already named this run.
  std::set<std::string> HiscoreFilesNamed;
};

extern TGlobalVars Vars;

// Puts every module variable back to its initial value (tests).
void ResetVars();

}  // namespace TGlobal
