// System facts and calls: version, colour depth, display modes, locale, the task
// bar, the shell's open and the standard error box.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "rtl/Types.h"

struct TDisplayMode {
  int32_t Width = 0, Height = 0;
  uint32_t BitsPerPixel = 0;
  int32_t RefreshRate = 0;  // Hz; 0 when the display reports none
};

struct TOSVersionInfo {
  uint32_t PlatformId = 0;  // 1 Windows, 2 NT
  uint32_t Major = 0, Minor = 0;
  std::string CSDVersion;   // service-pack text
};

namespace Sys {

// The version this system reports: NT 5.1, the newest the game knows.
bool GetVersionEx(TOSVersionInfo& info);
// The screen's bits per pixel.
uint32_t ScreenBitsPerPixel();
// The display's modes; a mode of 800 x 600 at the current depth is added when the desktop is at
// least that large, since full screen scales the scene onto the desktop.
std::vector<TDisplayMode> DisplayModes();
TPoint DesktopSize();
// The English name of the user's language: "German" when the locale's language is "de", else
// "English".
std::string UserLanguageName();
// The language of a POSIX locale name ("de_DE.UTF-8" -> "de"), lower case.
std::string LocaleLanguage(const std::string& locale);
// LC_ALL, LC_MESSAGES or LANG, the first one set and not empty; "C" when none is.
std::string LocaleFromEnvironment();
// The task bar: nothing to do here.
void ShowTaskBar(bool show);
// Opens an http, https or mailto link in the user's program for it; false (and nothing run)
// for any other link.
bool ShellOpen(const std::string& link);
bool IsOpenableLink(const std::string& link);
// Starts Argv[0] with the arguments as they stand, no shell, without waiting; false when the
// program could not be started.
bool SpawnDetached(const std::vector<std::string>& argv);
// The standard error box (CP1252 texts); returns when it is closed.
void ErrorBox(const std::string& caption, const std::string& text);
// The folder of the running program file, with its trailing separator; the folder given to
// SetProgramFolder instead while one is set.
std::string ProgramFolder();
// Tests: a folder (with its trailing separator) that ProgramFolder reports instead of the
// program file's; empty gives the program file's back.
void SetProgramFolder(const std::string& folder);
// Makes Path the working directory, which every data file name is then relative to; the in/out
// error when it cannot be entered, the working directory staying as it was.
void ChDir(const std::string& path);

}  // namespace Sys
