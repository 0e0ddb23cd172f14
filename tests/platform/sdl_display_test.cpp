/*
 * Checks which SDL video drivers are accepted and what the message says when no display is found.
 */
#include <gtest/gtest.h>

#include "platform/sdl/SdlDisplay.h"

namespace {

// The drivers offscreen and dummy pass only if the request names them. It is a comma-separated
// list, matched by whole name whatever the case: "x11,dummy" admits dummy, "dummyx" does not.
TEST(SdlDisplay, DriversThatShowNothingOnlyWhenAskedFor) {
  struct Case { const char* driver; const char* requested; bool accepted; };
  const Case cases[] = {
      {"x11", nullptr, true},          {"wayland", "", true},          {"offscreen", nullptr, false},
      {"dummy", nullptr, false},       {"offscreen", "x11", false},    {"offscreen", "offscreen", true},
      {"dummy", "DUMMY", true},        {"dummy", "x11,dummy", true},   {"dummy", "dummyx", false},
      {"x11", "offscreen", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SdlDisplay::DriverAccepted(c.driver, c.requested), c.accepted)
        << c.driver << " / " << (c.requested ? c.requested : "unset");
}

// Null and empty variables both read as not set, and an empty reason adds no brackets.
TEST(SdlDisplay, TheMessageNamesBothDisplayVariables) {
  EXPECT_EQ(SdlDisplay::NoDisplayMessage(nullptr, "", ""),
            "No display was found (DISPLAY not set, WAYLAND_DISPLAY not set): start the game on a desktop, or set "
            "DISPLAY or WAYLAND_DISPLAY to a running display server.");
  const std::string m = SdlDisplay::NoDisplayMessage(":99", nullptr, "x11 not available");
  EXPECT_NE(m.find("DISPLAY \":99\""), std::string::npos) << m;
  EXPECT_NE(m.find("(x11 not available)"), std::string::npos) << m;
}

}  // namespace
