// The mouse cursor: Windows' show counter, warping, and the game's own cursor images.
#pragma once
#include <cstdint>
#include <string>

#include "platform/gfx/Bitmap32.h"

struct TCursorImage {
  TBitmap32 Image;  // ARGB; transparent where alpha is 0
  int32_t HotX = 0, HotY = 0;
};

namespace Sys {

// Adds 1 (Show) or -1 to the display counter and returns it; the cursor shows while it is >= 0.
int32_t ShowCursor(bool show);
int32_t CursorCounter();
// Moves the pointer to a point of the screen: in full screen the scene point itself, in a
// window the point relative to the main window's client area.
void SetCursorPos(int32_t x, int32_t y);
// The game's cursors "CURSOR_1" (an arrow) and "CURSOR_2" (an arrow with a gold rim), drawn by
// this code; nullptr for any other name.
const TCursorImage* LoadCursor(const std::string& name);

void ResetCursorState();

}  // namespace Sys
