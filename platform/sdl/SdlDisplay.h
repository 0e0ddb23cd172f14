// Whether SDL found a display. Without one SDL falls back to drivers that show nothing
// (offscreen, dummy); the game would then run unseen for ever, so they are taken only when
// SDL_VIDEODRIVER asks for one.
#pragma once
#include <string>

namespace SdlDisplay {

// Driver is SDL's chosen video driver, Requested the value of SDL_VIDEODRIVER (null: unset).
bool DriverAccepted(const std::string& driver, const char* requested);
// The message when no display was found, naming the variables that choose one.
std::string NoDisplayMessage(const char* display, const char* waylandDisplay, const std::string& detail);

}  // namespace SdlDisplay
