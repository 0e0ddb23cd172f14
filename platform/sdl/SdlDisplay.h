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
// On X11, a protocol error (a request on a window that is already gone, say from a message box
// closed meanwhile) is reported once on stderr and the game goes on: Xlib's default ends the
// process at once, which would leave the player nothing.
void KeepGoingOnProtocolErrors();

}  // namespace SdlDisplay
