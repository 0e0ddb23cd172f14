// Picture sets: the set folders, the set file, which pictures are won and may be played, the
// picture boxes and avatar of the menu, the best-time list, the next picture and the set marker.
#include <algorithm>
#include <string>
#include <vector>

#include "data/u_Encrypt.h"
#include "data/u_FileLimits.h"
#include "data/u_Global.h"
#include "data/u_GlobalHiscores.h"
#include "data/u_GlobalTexts.h"
#include "data/u_PicSet.h"
#include "game/u_Game.h"
#include "platform/ui/Image.h"
#include "platform/ui/SkinCheckRadioBox.h"
#include "rtl/Classes.h"
#include "rtl/DataFolder.h"
#include "rtl/Errors.h"
#include "rtl/Numbers.h"
#include "rtl/Strings.h"

namespace TGame {

namespace {

using rtl::IntToStr;

constexpr int32_t MaxPictures = 10;

using TGlobal::LanguageText;

// The set file of the language when there is one, else the plain one; returns its name.
std::string LoadSetFile(const std::string& setName, rtl::TStringList& f) {
  const std::string own = "Pics\\" + setName + "\\values-l" + IntToStr(TGlobal::Vars.Language) + ".txt";
  const std::string name = rtl::DataFolder::FileExists(own) ? own : "Pics\\" + setName + "\\values.txt";
  TEncrypt::LoadStrings(name, 1, f, TEncrypt::Vars.ScrambleBase, TFileLimits::Text);
  return name;
}

uint16_t Word(const rtl::TStringList& f, int i) { return rtl::Narrow<uint16_t>(rtl::StrToInt(f[i])); }
uint8_t Byte(const rtl::TStringList& f, int i) { return rtl::Narrow<uint8_t>(rtl::StrToInt(f[i])); }

// Layout values and picture count from the set file; returns its name. A count outside 1 to 10
// is taken to the nearest end, and the selected and unlocked pictures into the set, so no
// picture outside it is looked up.
std::string ReadSetValues(const std::string& setName, rtl::TStringList& f) {
  const std::string name = LoadSetFile(setName, f);
  rtl::InLines(name, f, [&] {
    // The field's corner lies on the scene, left of the side panel.
    const uint16_t left = Word(f, 6);
    if (left >= FieldRight)
      rtl::RaiseRange("The field's left edge " + IntToStr(left) + " lies outside the scene left of the side panel (0 to " +
                      IntToStr(FieldRight - 1) + ").");
    PicSet.FieldLeft = left;
    const uint16_t top = Word(f, 7);
    if (top >= FieldBottom)
      rtl::RaiseRange("The field's top edge " + IntToStr(top) + " lies outside the scene (0 to " +
                      IntToStr(FieldBottom - 1) + ").");
    PicSet.FieldTop = top;
    PicSet.ButtonWidth = Byte(f, 9);
    PicSet.ButtonHeight = Byte(f, 10);
    PicSet.ButtonX[1] = Word(f, 12);
    PicSet.ButtonY[1] = Word(f, 13);
    PicSet.ButtonX[2] = Word(f, 14);
    const uint16_t y2 = Word(f, 15);
    if (y2 > 65535 - 45) rtl::RaiseRange("Button 2 lies too low for button 3 below it: " + IntToStr(y2) + ".");
    PicSet.ButtonY[2] = y2;
    PicSet.ButtonX[3] = PicSet.ButtonX[2];
    PicSet.ButtonY[3] = uint16_t(y2 + 45);
    PicSet.PictureCount = std::clamp<uint8_t>(Byte(f, 17), 1, MaxPictures);
  });
  PicSet.Selected = std::clamp<uint8_t>(PicSet.Selected, 1, PicSet.PictureCount);
  PicSet.Unlocked = std::min(PicSet.Unlocked, PicSet.PictureCount);
  return name;
}

// The best-time list of picture Selected, five empty places without its file; what was wrong
// with the file, "" when nothing (or when it was named already).
std::string LoadHiscoreList(const std::string& setName) {
  return TGlobal::LoadHiscores(TGlobal::HiscoreFileName(setName, PicSet.Selected));
}

void ShowAvatar(const std::string& fileName) {
  rtl::TMemoryStream stream;
  TEncrypt::LoadIntoStream(fileName, 1, stream, TEncrypt::Vars.ScrambleBase, TFileLimits::Picture);
  if (Window.Image1 != nullptr) rtl::InFile(fileName, [&] { Window.Image1->LoadFromStream(stream); });
}

std::string OwnAvatar(const std::string& setName) {
  return "Pics\\" + setName + "\\Avatar" + IntToStr(PicSet.Selected) + ".k7b";
}

void SetUpBoxes(const rtl::TStringList& f) {
  const uint8_t count = PicSet.PictureCount;
  auto caption = [&](int k) { return Vars.Solved[size_t(k)] ? f[18 + k] : LanguageText(8); };
  TbsSkinCheckRadioBox* box1 = Window.CheckRadioBox[1];
  if (count == 1) {
    if (box1 != nullptr) box1->Visible = false;
    PicSet.Selected = 1;
    PicSet.Unlocked = 1;
  } else if (box1 != nullptr) {
    box1->Enabled = true;
    box1->Visible = true;
    if (PicSet.Selected == 1) box1->SetChecked(true);
    if (PicSet.Unlocked <= 1) box1->SetChecked(true);
    box1->Caption = caption(1);
  }
  for (int k = 2; k <= MaxPictures; ++k) {
    TbsSkinCheckRadioBox* box = Window.CheckRadioBox[size_t(k)];
    if (box == nullptr) continue;
    if (count < k) {
      box->Visible = false;
      continue;
    }
    box->Enabled = PicSet.Unlocked >= k - 1;
    box->Visible = true;
    if (PicSet.Selected == k) box->SetChecked(true);
    box->Caption = caption(k);
  }
}

}  // namespace

void ScanPictureSets() {
  std::vector<std::string> names;
  // A name with a control character (a line break above all) could not stand on a line of
  // GAME.CFG: such a folder is no set.
  auto control = [](unsigned char c) { return c < 0x20 || c == 0x7f; };
  for (const std::string& name : rtl::DataFolder::List("Pics", true))
    if (name.find('.') == std::string::npos && std::none_of(name.begin(), name.end(), control))
      names.push_back(name);
  // Sorted as a string list sorts: by text without regard to case.
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return rtl::UpperCase(a) < rtl::UpperCase(b);
  });
  Vars.SetFolders = std::make_unique<rtl::TStringList>();
  for (std::string& name : names) Vars.SetFolders->Add(rtl::Short(name));
  FreeHooks.FreeSetFolders = [] { Vars.SetFolders.reset(); };
}

void LoadSetInfo(const std::string& SetName, bool WithHiscores, bool ScanSolved, bool SelectNext, uint8_t Margin) {
  PicSet.SetInfoReady = 0;
  rtl::TStringList f;
  const std::string setFile = ReadSetValues(SetName, f);
  if (ScanSolved) {
    int32_t unlocked = 0;
    for (int k = 1; k <= MaxPictures; ++k) {
      const bool won = rtl::DataFolder::FileExists(TGlobal::HiscoreFileName(SetName, k));
      if (won) unlocked = k;
      Vars.Solved[size_t(k)] = won;
    }
    PicSet.Unlocked = uint8_t(std::min<int32_t>(unlocked + Margin, PicSet.PictureCount));
    if (PicSet.PictureCount < PicSet.Selected) PicSet.Selected = PicSet.PictureCount;
  }
  if (SelectNext) {
    // From the clamped Unlocked of the last scan, not from the highest won picture.
    const int32_t next = int32_t(PicSet.Unlocked) + 1 - int32_t(Margin);
    PicSet.Selected = uint8_t(std::clamp<int32_t>(next, 1, PicSet.PictureCount));
  }
  rtl::InLines(setFile, f, [&] { SetUpBoxes(f); });
  const bool own = int32_t(PicSet.Unlocked) - int32_t(Margin) >= int32_t(PicSet.Selected) &&
                   Vars.Solved[PicSet.Selected] && rtl::DataFolder::FileExists(OwnAvatar(SetName));
  ShowAvatar(own ? OwnAvatar(SetName) : std::string("Pics\\Avatar.k7b"));
  std::string damaged;
  if (WithHiscores) {
    damaged = LoadHiscoreList(SetName);
    if (TGlobal::Vars.GameState == gsMenu) TGlobal::ShowHiscores(0, 4);
  }
  PicSet.SetInfoReady = 1;
  // The set is loaded whole; a damaged best-time file is named, its bad places count as empty.
  if (!damaged.empty()) throw rtl::Error(rtl::ErrorKind::Range, damaged, true);
}

void NextPicture() {
  if (!Vars.Board) return;
  // The level being played keeps its set state until the next one has loaded.
  const TPicSet savedSet = PicSet;
  const rtl::TStringList savedHiscores = TGlobal::Vars.Hiscores;
  std::string damaged;
  try {
    if (PicSet.Selected < PicSet.PictureCount) ++PicSet.Selected;
    rtl::TStringList f;
    ReadSetValues(PicSet.SetName, f);
    damaged = LoadHiscoreList(PicSet.SetName);
    StartPicture();
  } catch (...) {
    PicSet = savedSet;
    TGlobal::Vars.Hiscores = savedHiscores;
    throw;
  }
  // Boxes and avatar of the new picture.
  LoadSetInfo(PicSet.SetName, true, false, false, 0);
  if (!damaged.empty()) throw rtl::Error(rtl::ErrorKind::Range, damaged, true);
}

void MarkSetSolved() {
  const std::string marker = TGlobal::SolvedFileName(PicSet.SetName);
  if (!rtl::DataFolder::FileExists(marker)) {
    rtl::TStringList lines;
    lines.Add(".");
    // Written with the loaders' direction, as every marker of the game is.
    TEncrypt::SaveStrings(marker, 1, lines, TEncrypt::Vars.ScrambleBase);
  }
  TGlobal::Vars.PictureWon = 1;
  TGlobal::Vars.SetWon = 1;
  const std::string own = OwnAvatar(PicSet.SetName);
  ShowAvatar(rtl::DataFolder::FileExists(own) ? own : std::string("Pics\\Avatar.k7b"));
}

}  // namespace TGame
