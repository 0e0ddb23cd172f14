// The current picture set and picture, the set's layout values and the selection state.
// Shared by the settings, the best-time lists, the game and the menu.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace TGame {

struct TPicSet {
  std::string SetName;       // folder of the current set under "Pics\"; at most 255 characters
  std::string SavedSetName;  // kept while the menu's picture choice is open
  uint16_t FieldLeft = 0;    // play field's top-left corner on the scene
  uint16_t FieldTop = 0;
  std::array<uint16_t, 4> ButtonX{};  // on-scene buttons 1 to 3; index 0 unused
  std::array<uint16_t, 4> ButtonY{};
  uint8_t PictureCount = 0;  // 1 to 10
  uint8_t Unlocked = 0;      // picture k may be chosen when Unlocked >= k - 1
  uint8_t Selected = 0;      // current picture, 1 to PictureCount
  uint8_t SavedSelected = 0;
  uint8_t ButtonWidth = 0;   // one on-scene button image
  uint8_t ButtonHeight = 0;
  uint8_t HideNo = 0;        // shared cover image of the current level
  uint8_t SetInfoReady = 0;  // flag: the set file has been read to its end
};

extern TPicSet PicSet;
void ResetPicSet();

}  // namespace TGame
