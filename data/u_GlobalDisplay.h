// Switching the main window between full screen and the framed window.
#pragma once
#include <cstdint>

namespace TGlobal {

// Toggle flips FullScreen first; Width or Height 0 takes the main window's client size.
// Full screen: the window at 0, 0 without a frame, the scene scaled onto the desktop. A switch
// the display refuses leaves FullScreen clear and the window in its windowed form.
// Windowed: a dialog frame when WindowHasBorder is set, the client size, centred.
void SetDisplayMode(uint16_t width, uint16_t height, uint8_t toggle);

}  // namespace TGlobal
