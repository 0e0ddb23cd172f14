/*
 * Judges whether the video driver SDL settled on will do, words the error for when no display is
 * there, and replaces Xlib's fatal error handler with one that logs and returns.
 */
#include "platform/sdl/SdlDisplay.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <utility>

namespace SdlDisplay {

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

}  // namespace

bool DriverAccepted(const std::string& driver, const char* requested) {
  const std::string d = Lower(driver);
  if (d != "offscreen" && d != "dummy" && d != "evdev") return true;
  // SDL_VIDEODRIVER may list several drivers, separated by commas.
  const std::string list = "," + Lower(requested != nullptr ? requested : "") + ",";
  // The added commas make this a match of whole names: "x11,dummy" becomes ",x11,dummy,", where
  // ",dummy," is found but a mere part of a name is not.
  return list.find("," + d + ",") != std::string::npos;
}

std::string NoDisplayMessage(const char* display, const char* waylandDisplay, const std::string& detail) {
  auto shown = [](const char* v) { return v != nullptr && *v != 0 ? "\"" + std::string(v) + "\"" : std::string("not set"); };
  std::string m = "No display was found (DISPLAY " + shown(display) + ", WAYLAND_DISPLAY " + shown(waylandDisplay) +
                  "): start the game on a desktop, or set DISPLAY or WAYLAND_DISPLAY to a running display server.";
  if (!detail.empty()) m += " (" + detail + ")";
  return m;
}

namespace {
int ReportOnce(Display* display, XErrorEvent* e) {
  static std::set<std::pair<int, int>> seen;
  // The insert succeeds just for a new pair of error and request, so a repeating error prints one
  // line.
  if (seen.insert({e->error_code, e->request_code}).second) {
    char text[128] = "";
    XGetErrorText(display, e->error_code, text, sizeof text);
    std::fprintf(stderr, "X error ignored: %s (request %d)\n", text, e->request_code);
  }
  // Xlib ignores the value; that the handler returns at all keeps the process alive.
  return 0;
}
}  // namespace

void KeepGoingOnProtocolErrors() { XSetErrorHandler(ReportOnce); }

}  // namespace SdlDisplay
