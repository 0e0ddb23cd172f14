// State of the application shell shared by the main window, its handlers, the menu pages and
// the start-up: the menu's page state, the name being typed, and a few flags of the window.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace Shell {

struct TShellVars {
  // The menu (u_PanelMenu).
  uint8_t CurrentPage = 0;      // page shown; 1 main page, 98 name entry
  uint8_t PageBuilt = 0;        // flag: the current page is completely laid out
  uint8_t NameEntryPage = 0;    // flag: the shown page holds the player-name label
  uint8_t NameEditing = 0;      // flag: typed keys go into the player name
  uint8_t PageLeaveAction = 0;  // the page's leave action; 0 none
  std::string CurrentMenuImage; // background picture now in MenuImage, under "Menu\"
  // The window.
  std::string NameEditBuffer;   // the player name being typed, at most 255 characters
  uint8_t HintsToLabel = 0;     // flag: control hints go to Label2
  uint8_t TrackbarGuard = 0;    // flag: the program itself moves Trackbar1
  std::array<uint8_t, 4> OptionsBackup{};  // Language, CursorMode, SoundOn, FullScreen
  uint8_t ShowInfo = 0;         // flag: the I key is held, the frame-rate text shows
  // The start-up.
  uint8_t QuitAfterSplash = 0;  // flag: the start screen was left without starting
};

extern TShellVars Vars;
// Puts every variable back to its initial value (tests).
void ResetVars();

}  // namespace Shell
