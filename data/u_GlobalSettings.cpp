#include "data/u_GlobalSettings.h"

#include "data/u_Encrypt.h"
#include "data/u_FileLimits.h"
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
  TEncrypt::LoadStrings(name, 1, list, TEncrypt::Vars.ScrambleBase, TFileLimits::Text);
}
void Save(const char* name, const rtl::TStringList& list) {
  TEncrypt::SaveStrings(name, 0, list, TEncrypt::Vars.ScrambleBase);
}

// A set name that is one existing folder under "Pics\".
bool SetFolderExists(const std::string& setName) {
  if (setName.empty() || setName == "." || setName.find_first_of("\\/") != std::string::npos) return false;
  return rtl::DataFolder::DirectoryExists("Pics\\" + setName);
}

// The lines of one settings file, read one by one: a line that is missing, does not read or is
// out of range keeps its default, and the lines after it are still read. The lines that failed
// are raised together at the end, each with file and line (a short file once, at its end).
class TSettingsLines {
 public:
  explicit TSettingsLines(const char* name) : name_(name) { Load(name, list_); }

  template <class F>
  void Line(int i, F&& take) {
    if (i >= list_.Count()) {
      if (!shortNoted_) Note(i, rtl::ErrorKind::ListIndex, "List index out of bounds (" + std::to_string(i) + ")");
      shortNoted_ = true;
      return;
    }
    try {
      take(list_[i]);
    } catch (const rtl::Error& e) {
      Note(i, e.Kind(), e.what());
    }
  }
  void RaiseFailed() const {
    if (!message_.empty()) throw rtl::Error(kind_, message_, true);
  }

 private:
  void Note(int i, rtl::ErrorKind kind, const std::string& what) {
    if (message_.empty()) kind_ = kind;
    else message_ += "\r\n";
    message_ += std::string(name_) + ", line " + std::to_string(i) + ": " + what;
  }

  const char* name_;
  rtl::TStringList list_;
  bool shortNoted_ = false;
  rtl::ErrorKind kind_ = rtl::ErrorKind::Convert;
  std::string message_;
};

}  // namespace

void LoadFirstIntCfg() {
  TSettingsLines f(kFirstIntCfg);
  f.Line(0, [](const std::string& line) { Vars.Language = ByteOf(line); });
  f.Line(1, [](const std::string& line) { Vars.FullScreen = FlagOf(line); });
  f.RaiseFailed();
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
  TSettingsLines f(kGameCfg);
  pic.SetName = "Demo";  // the set of a line that does not read
  f.Line(0, [](const std::string& line) { Vars.PlayerName = rtl::Short(line); });
  f.Line(1, [](const std::string& line) { Vars.Volume = ByteOf(line); });
  f.Line(2, [](const std::string& line) { Vars.MusicName = rtl::Short(line); });
  f.Line(3, [](const std::string& line) { Vars.SoundOn = FlagOf(line); });
  f.Line(4, [](const std::string& line) {
    // 0 is the system cursor and stays so; any other number is the program's cursor.
    const uint8_t stored = ByteOf(line);
    const bool modern = Vars.WindowsVersion >= 6 && Vars.ScreenBitsPerPixel >= 16;
    Vars.CursorMode = stored == 0 ? 0 : modern ? 2 : 1;
  });
  f.Line(5, [](const std::string& line) { TGame::PicSet.SetName = rtl::Short(line); });
  f.Line(6, [](const std::string& line) { TGame::PicSet.Selected = ByteOf(line); });
  f.Line(7, [](const std::string& line) { Vars.PictureWon = FlagOf(line); });
  f.Line(8, [](const std::string& line) { Vars.SetWon = FlagOf(line); });
  // Resume at the picture after the one won last.
  // (Picture 255 has no next one; it is outside every set and falls back below.)
  if (Vars.PictureWon && !Vars.SetWon && pic.Selected < 255) ++pic.Selected;
  Vars.PictureWon = 0;
  Vars.SetWon = 0;
  // The picture before the stored one must have been won, and the place must still exist.
  const bool unwonBefore = pic.Selected >= 2 && !rtl::DataFolder::FileExists(HiscoreFileName(pic.SetName, pic.Selected - 1));
  if (unwonBefore || !SetFolderExists(pic.SetName) || pic.Selected < 1 || pic.Selected > 10) {
    pic.SetName = "Demo";
    pic.Selected = 1;
  }
  f.RaiseFailed();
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
