/*
 * Answers questions about the machine by asking Sys and SoundLib, and checks the install by
 * reading a scrambled list and opening each file it names. The list is decoded with the base in
 * TEncrypt::Vars, so that base must be in place first. A failed version query or an incomplete
 * install comes back as a value, while a colour depth above 255 raises.
 */
#include "data/u_CheckSystem2D.h"

#include <fstream>

#include "data/u_Encrypt.h"
#include "data/u_FileLimits.h"
#include "platform/sound/SoundLib.h"
#include "rtl/Classes.h"
#include "rtl/DataFolder.h"
#include "rtl/Errors.h"
#include "rtl/Strings.h"

namespace TCheckSystem2D {

TCheckSystemVars Vars;

void ResetVars() { Vars = TCheckSystemVars{}; }

int8_t VersionIndex(const TOSVersionInfo& info) {
  if (info.PlatformId == 1 && info.Major == 4) {
    if (info.Minor == 0) return 0;
    // The size test comes first because the service-pack text may be shorter than two characters;
    // such a text counts as plain 98.
    if (info.Minor == 10) return info.CSDVersion.size() >= 2 && info.CSDVersion[1] == 'A' ? 2 : 1;
    if (info.Minor == 90) return 3;
  }
  if (info.PlatformId == 2) {
    if (info.Major <= 4) return 4;
    if (info.Major == 5 && info.Minor == 0) return 5;
    if (info.Major == 5 && info.Minor == 1) return 6;
  }
  return -1;
}

int8_t GetWindowsVersion() {
  TOSVersionInfo info;
  if (!Sys::GetVersionEx(info)) return -1;
  return VersionIndex(info);
}

namespace {

// A regular file of that name exists and opens for reading.
bool Readable(const std::string& name) {
  if (!rtl::DataFolder::FileExists(name)) return false;
  const auto path = rtl::DataFolder::Resolve(name);
  return path && std::ifstream(*path, std::ios::binary).is_open();
}

}  // namespace

std::string CheckFileList() {
  const std::string self = "FILELIST.TXT";
  if (!Readable(self)) return self;
  rtl::TStringList list;
  try {
    TEncrypt::LoadStrings(self, 1, list, TEncrypt::Vars.ScrambleBase, TFileLimits::Text);
  } catch (const rtl::Error&) {
    return self;
  }
  // The count leaves out its own line, so a list of four lines starts with "3". A first line that
  // is no number becomes 999999, more lines than the text size limit lets a file hold, and so
  // fails too.
  if (list.Count() == 0 || rtl::StrToIntDef(list[0], 999999) != list.Count() - 1) return self;
  // A blank entry is answered with the list's own name, because an empty result means success.
  for (int i = 1; i < list.Count(); ++i)
    if (!Readable(list[i])) return list[i].empty() ? self : list[i];
  return std::string();
}

void GetUserLanguage(std::string& text) {
  const bool german = rtl::UpperCase(rtl::Trim(Sys::UserLanguageName())) == "GERMAN";
  text.assign(1, german ? '1' : '0');
}

uint8_t SoundDevicePresent() { return SoundLib::DevicePresent() ? 1 : 0; }

uint8_t GetScreenBitsPerPixel() {
  const uint32_t bits = Sys::ScreenBitsPerPixel();
  if (bits > 255) rtl::RaiseRange();
  return uint8_t(bits);
}

uint8_t IsDisplayModeAvailable(int32_t width, int32_t height) {
  try {
    // Read inside the try, so a depth that raises the range error gives 0 here.
    const uint32_t bits = GetScreenBitsPerPixel();
    for (const TDisplayMode& m : Sys::DisplayModes())
      if (m.BitsPerPixel == bits && m.Width == width && m.Height == height) return 1;
  } catch (...) {
  }
  return 0;
}

}  // namespace TCheckSystem2D
