// System checks: Windows version, install check, user language, sound device, colour depth,
// display modes.
#pragma once
#include <cstdint>
#include <string>

#include "platform/sys/System.h"

namespace TCheckSystem2D {

struct TCheckSystemVars {
  uint8_t SoundAvailable = 0;  // a sound device exists and the sound library started
};

extern TCheckSystemVars Vars;

void ResetVars();

// The version index: 0 Windows 95, 1 98, 2 98 SE, 3 ME, 4 NT 4, 5 2000, 6 XP, -1 anything else
// or a failed query.
int8_t GetWindowsVersion();
int8_t VersionIndex(const TOSVersionInfo& info);

// The install check: empty when "FILELIST.TXT" can be read, its line 0 gives the number of the
// lines after it and every file those lines name exists and can be read. Otherwise the name of
// what fails first: "FILELIST.TXT" itself when it is missing, unreadable or empty, does not
// count its lines (a list cut short) or holds a blank entry; else the first entry that is
// missing or unreadable.
std::string CheckFileList();

// "1" for a German user, "0" for any other.
void GetUserLanguage(std::string& text);

// True when at least one sound output device exists.
uint8_t SoundDevicePresent();

// The screen's bits per pixel; the range error above 255.
uint8_t GetScreenBitsPerPixel();

// True when the display has a mode of that size at the current depth; never raises.
uint8_t IsDisplayModeAvailable(int32_t width, int32_t height);

}  // namespace TCheckSystem2D
