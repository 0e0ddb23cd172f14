// The set list, the gallery's picture boxes and the preview of a picture with its credit.
#include <string>

#include "data/u_ConvJPGBMP.h"
#include "data/u_Encrypt.h"
#include "data/u_FileLimits.h"
#include "data/u_Global.h"
#include "data/u_GlobalHiscores.h"
#include "data/u_GlobalTexts.h"
#include "data/u_GlobalHooks.h"
#include "data/u_PicSet.h"
#include "game/u_Game.h"
#include "platform/ui/Image.h"
#include "platform/ui/SkinCheckRadioBox.h"
#include "platform/ui/SkinListBox.h"
#include "rtl/Classes.h"
#include "rtl/DataFolder.h"
#include "rtl/Errors.h"
#include "rtl/Numbers.h"
#include "rtl/Strings.h"

namespace TGame {

namespace {

using rtl::IntToStr;

// Shown with the placeholder of a picture not yet won.
const std::string PlaceholderCredit = "---";

using TGlobal::LanguageText;

[[noreturn]] void RaiseNoSets() {
  throw rtl::Error(rtl::ErrorKind::ListIndex, "No picture set was found under Pics.");
}

// Does nothing while no hook is set, so a preview also works without the label.
void SetLabel1(const std::string& text) {
  if (TGlobal::Hooks.SetLabel1Caption) TGlobal::Hooks.SetLabel1Caption(text);
}

}  // namespace

void FillSetList() {
  TbsSkinListBox* list = Window.ListBox1;
  if (list == nullptr) return;
  list->Clear();
  if (!Vars.SetFolders) return;
  for (const std::string& name : Vars.SetFolders->Lines()) list->Items.Add(name);
}

void SelectCurrentSet() {
  TbsSkinListBox* list = Window.ListBox1;
  if (list == nullptr) return;
  if (list->Items.Count() == 0) RaiseNoSets();
  // Row 0 stands in when PicSet.SetName is not in the list; if a name occurs twice, the last match
  // wins.
  int32_t found = 0;
  for (int32_t i = 0; i < list->Items.Count(); ++i)
    if (list->Items[i] == PicSet.SetName) found = i;
  list->SetItemIndex(found);
  // Written back because the fallback row may name a different set than PicSet did.
  PicSet.SetName = rtl::Short(list->Items[list->ItemIndex()]);
}

// A picture counts as won when its hiscore file exists. That one test decides the caption, the
// checked box and which boxes can be clicked.
void RefreshHiscorePage() {
  TbsSkinListBox* list = Window.ListBox1;
  if (list == nullptr) return;
  if (list->Items.Count() == 0) RaiseNoSets();
  if (list->ItemIndex() < 0) list->SetItemIndex(0);
  const std::string set = list->Items[list->ItemIndex()];
  // Index 0 stays unused, so the index equals the picture number.
  bool won[11] = {};
  int32_t firstWon = 0;
  for (int k = 1; k <= 10; ++k) {
    won[k] = rtl::DataFolder::FileExists(TGlobal::HiscoreFileName(set, k));
    if (won[k] && firstWon == 0) firstWon = k;
  }
  rtl::TStringList f;
  const std::string own = "Pics\\" + set + "\\values-l" + IntToStr(TGlobal::Vars.Language) + ".txt";
  // The file for the current language takes precedence; values.txt serves languages without one of
  // their own.
  const std::string setFile = rtl::DataFolder::FileExists(own) ? own : "Pics\\" + set + "\\values.txt";
  TEncrypt::LoadStrings(setFile, 1, f, TEncrypt::Vars.ScrambleBase, TFileLimits::Text);
  const uint8_t count = rtl::InLines(setFile, f, [&] { return rtl::Narrow<uint8_t>(rtl::StrToInt(f[17])); });
  auto caption = [&](int k) { return won[k] ? rtl::InLines(setFile, f, [&] { return f[18 + k]; }) : LanguageText(8); };
  auto box = [](int k) { return Window.CheckRadioBox[size_t(k)]; };
  for (int k = 1; k <= 10; ++k) {
    TbsSkinCheckRadioBox* b = box(k);
    if (b == nullptr) continue;
    // Box 1 stays visible even with a count of 0. With a count of 4, boxes 1 to 4 show and 5 to 10
    // are hidden.
    if (k == 1 || count >= k) {
      b->Visible = true;
      b->Caption = caption(k);
    } else {
      b->Visible = false;
    }
  }
  if (firstWon == 0) {
    for (int k = 1; k <= 10; ++k)
      if (box(k) != nullptr) box(k)->SetChecked(false);
  } else if (box(firstWon) != nullptr) {
    box(firstWon)->SetChecked(true);
  }
  // ShowPicturePreview reads this flag for pictures 2 to 10, so it carries state beyond the look
  // of the box.
  for (int k = 1; k <= 10; ++k)
    if (box(k) != nullptr) box(k)->Enabled = won[k];
  for (int k = 1; k <= 10; ++k)
    if (box(k) != nullptr) box(k)->Repaint();
}

// Picture 1 is checked against its hiscore file, while 2 to 10 rely on the Enabled flags from the
// last RefreshHiscorePage, which must have run for the same set. Any other number shows the
// placeholder, and the range test also keeps the box index valid.
void ShowPicturePreview() {
  const int32_t n = PicSet.Selected;
  const std::string set = PicSet.SetName;
  bool mayShow = false;
  if (n == 1)
    mayShow = rtl::DataFolder::FileExists(TGlobal::HiscoreFileName(set, 1));
  else if (n >= 2 && n <= 10)
    mayShow = Window.CheckRadioBox[size_t(n)] != nullptr && Window.CheckRadioBox[size_t(n)]->Enabled;
  rtl::TMemoryStream stream;
  std::string file = "Pics\\navail.K7G";
  if (mayShow) {
    SetLabel1(LanguageText(5) + ReadCreditLine("Pics\\" + set + "\\vals" + IntToStr(n) + ".txt"));
    file = "Pics\\" + set + "\\Pic" + IntToStr(n) + ".K7G";
  } else {
    SetLabel1(LanguageText(5) + PlaceholderCredit);
  }
  TEncrypt::LoadIntoStream(file, 1, stream, TEncrypt::Vars.ScrambleBase, TFileLimits::Picture);
  // Decoded into a local bitmap first, so an exception while loading leaves Image1 with its
  // previous picture.
  TBitmap32 picture;
  rtl::InFile(file, [&] { TConvJpgBmp::JpgStreamToGraphic(stream, picture); });
  if (Window.Image1 != nullptr) {
    Window.Image1->Assign(picture);
    Window.Image1->PictureChanged();
  }
}

std::string ReadCreditLine(const std::string& FileName) {
  rtl::TStringList lines;
  TEncrypt::LoadStrings(FileName, 1, lines, TEncrypt::Vars.ScrambleBase, TFileLimits::Level);
  return rtl::InLines(FileName, lines, [&]() -> std::string { return lines[10]; });
}

}  // namespace TGame
