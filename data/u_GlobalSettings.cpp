#include "data/u_GlobalSettings.h"

#include "data/u_Encrypt.h"
#include "data/u_Global.h"
#include "data/u_GlobalHiscores.h"
#include "data/u_PicSet.h"
#include "rtl/DataFolder.h"
#include "rtl/Errors.h"
#include "rtl/Numbers.h"
#include "rtl/Strings.h"

namespace TGlobal {

namespace {

const char* const kFirstIntCfg = "FIRSTINT.CFG";
const char* const kGameCfg = "GAME.CFG";

uint8_t ByteOf(const std::string& line) { return rtl::Narrow<uint8_t>(rtl::StrToInt(line)); }
uint8_t FlagOf(const std::string& line) { return rtl::StrToBool(line) ? 1 : 0; }

void Load(const char* name, rtl::TStringList& list) {
  TEncrypt::LoadStrings(name, 1, list, TEncrypt::Vars.ScrambleBase);
}
void Save(const char* name, const rtl::TStringList& list) {
  TEncrypt::SaveStrings(name, 0, list, TEncrypt::Vars.ScrambleBase);
}

// A set name that is one existing folder under "Pics\".
bool SetFolderExists(const std::string& setName) {
  if (setName.empty() || setName == "." || setName.find_first_of("\\/") != std::string::npos) return false;
  return rtl::DataFolder::DirectoryExists("Pics\\" + setName);
}

}  // namespace

void LoadFirstIntCfg() {
  rtl::TStringList list;
  Load(kFirstIntCfg, list);
  Vars.Language = ByteOf(list[0]);
  Vars.FullScreen = FlagOf(list[1]);
}

void SaveFirstIntCfg() {
  rtl::TStringList list;
  list.Add(rtl::IntToStr(Vars.Language));
  list.Add(rtl::BoolToStr(Vars.FullScreen != 0));
  Save(kFirstIntCfg, list);
}

void LoadGameConfig() {
  TGame::TPicSet& pic = TGame::PicSet;
  if (!rtl::DataFolder::FileExists(kGameCfg)) {
    pic.SetName = "Demo";
    return;
  }
  {
    rtl::TStringList list;
    Load(kGameCfg, list);
    Vars.PlayerName = rtl::Short(list[0]);
    Vars.Volume = ByteOf(list[1]);
    Vars.MusicName = rtl::Short(list[2]);
    Vars.SoundOn = FlagOf(list[3]);
    const uint8_t storedCursor = ByteOf(list[4]);
    const bool modern = Vars.WindowsVersion >= 6 && Vars.ScreenBitsPerPixel >= 16;
    Vars.CursorMode = modern && storedCursor != 0 ? 2 : 1;
    pic.SetName = rtl::Short(list[5]);
    pic.Selected = ByteOf(list[6]);
    Vars.PictureWon = FlagOf(list[7]);
    Vars.SetWon = FlagOf(list[8]);
  }
  // Resume at the picture after the one won last.
  if (Vars.PictureWon && !Vars.SetWon) {
    if (pic.Selected == 255) rtl::RaiseOverflow();
    ++pic.Selected;
  }
  Vars.PictureWon = 0;
  Vars.SetWon = 0;
  // The picture before the stored one must have been won, and the place must still exist.
  const bool unwonBefore = pic.Selected >= 2 && !rtl::DataFolder::FileExists(HiscoreFileName(pic.SetName, pic.Selected - 1));
  if (unwonBefore || !SetFolderExists(pic.SetName) || pic.Selected < 1 || pic.Selected > 10) {
    pic.SetName = "Demo";
    pic.Selected = 1;
  }
}

void SaveGameConfig() {
  if (rtl::Trim(Vars.PlayerName).empty()) Vars.PlayerName = "John Doe";
  const TGame::TPicSet& pic = TGame::PicSet;
  rtl::TStringList list;
  list.Add(rtl::Trim(Vars.PlayerName));
  list.Add(rtl::IntToStr(Vars.Volume));
  list.Add(Vars.MusicName);
  list.Add(rtl::BoolToStr(Vars.SoundOn != 0));
  list.Add(rtl::IntToStr(Vars.CursorMode));
  list.Add(pic.SetName);
  list.Add(rtl::IntToStr(pic.Selected));
  list.Add(rtl::BoolToStr(Vars.PictureWon != 0));
  list.Add(rtl::BoolToStr(Vars.SetWon != 0));
  list.Add("0");
  Save(kGameCfg, list);
}

}  // namespace TGlobal
