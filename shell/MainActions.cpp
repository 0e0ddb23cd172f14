// What the menu pages do: each page's built-in action, its buttons, the set list and the boxes.
#include <cmath>

#include "data/u_CheckSystem2D.h"
#include "data/u_Global.h"
#include "data/u_GlobalDisplay.h"
#include "data/u_GlobalSound.h"
#include "data/u_GlobalTexts.h"
#include "data/u_K7Sound.h"
#include "data/u_PicSet.h"
#include "game/u_Game.h"
#include "platform/sys/System.h"
#include "rtl/DataFolder.h"
#include "rtl/Errors.h"
#include "rtl/Strings.h"
#include "shell/MainUnit.h"
#include "shell/u_PanelMenu.h"
#include "shell/u_ShellState.h"

namespace TPanelMenu {

namespace {

// Every use of the window in this namespace goes through here, so an action that runs before the
// form exists, or after its destructor has cleared MainForm, raises a game error instead of
// dereferencing null.
TMainForm& Form() {
  if (MainForm == nullptr) rtl::RaiseGame("The main window does not exist.");
  return *MainForm;
}

TGame::TPicSet& Pic() { return TGame::PicSet; }

// The player still plays the picture the menu was opened over, and a level is loaded.
bool ChoiceUnchanged() {
  return Pic().Selected == Pic().SavedSelected && Pic().SetName == Pic().SavedSetName && TGame::Vars.Board != nullptr;
}

// Selected and SavedSelected count only together with their set name, so the two pairs are copied
// as a unit. The cancel branches in RunButtonAction copy them the other way.
void SaveChoice() {
  Pic().SavedSetName = Pic().SetName;
  Pic().SavedSelected = Pic().Selected;
}

// Box clicks reach the page actions only on a built page.
class TBoxClicksOff {
 public:
  // Remembers the old flag instead of assuming 1, so the guard also works while a page is still
  // being built. CheckRadioBox1Click returns early as long as PageBuilt is 0, and the destructor
  // restores the flag on an exception too.
  TBoxClicksOff() : built_(Shell::Vars.PageBuilt) { Shell::Vars.PageBuilt = 0; }
  ~TBoxClicksOff() { Shell::Vars.PageBuilt = built_; }
  TBoxClicksOff(const TBoxClicksOff&) = delete;
  TBoxClicksOff& operator=(const TBoxClicksOff&) = delete;

 private:
  uint8_t built_;
};

void LoadSet(bool withHiscores, bool scanSolved, bool selectNext, uint8_t margin) {
  TGame::LoadSetInfo(Pic().SetName, withHiscores, scanSolved, selectNext, margin);
}

// Copies the current settings into the controls of page 10. A setting the machine can't offer is
// shown unchecked and its box disabled, whatever value the variable holds.
void ShowOptions() {
  TMainForm& f = Form();
  TGlobal::TGlobalVars& g = TGlobal::Vars;
  if (g.DisplayModeAvailable) {
    f.CheckRadioBox1->SetChecked(g.FullScreen != 0);
  } else {
    f.CheckRadioBox1->SetChecked(false);
    f.CheckRadioBox1->Enabled = false;
  }
  if (TCheckSystem2D::Vars.SoundAvailable) {
    f.CheckRadioBox2->SetChecked(g.SoundOn != 0);
  } else {
    f.CheckRadioBox2->SetChecked(false);
    f.CheckRadioBox2->Enabled = false;
  }
  f.CheckRadioBox3->SetChecked(g.CursorMode != 0);
  if (g.Language == 0) f.CheckRadioBox4->SetChecked(true);
  if (g.Language == 1) f.CheckRadioBox5->SetChecked(true);
  f.Label3->Caption = MainUnit::VolumeText(g.Volume);
  // With the guard at 1, a Trackbar1Change raised by setting the slider updates the caption but
  // does not start the music. Without it, opening the page could begin playback.
  Shell::Vars.TrackbarGuard = 1;
  f.Trackbar1->SetValue(g.Volume);
  Shell::Vars.TrackbarGuard = 0;
}

// Prefers the manual of the current language: language 1 looks for Info\manual1.rtf, then for
// Info\manual.rtf. When neither exists no manual is loaded, but the info text is still shown.
void LoadManualAndInfo() {
  const std::string own = "Info\\manual" + std::to_string(TGlobal::Vars.Language) + ".rtf";
  if (rtl::DataFolder::FileExists(own)) TGlobal::LoadManual(own);
  else if (rtl::DataFolder::FileExists("Info\\manual.rtf")) TGlobal::LoadManual("Info\\manual.rtf");
  TGlobal::ShowInfoText();
}

void StopMusic() {
  TGlobal::Sound.MusicPlaying = 0;
  TK7Sound::StopStream(TGlobal::Sound.MusicStream);
}

void SwitchLanguage(uint8_t language) {
  TGlobal::Vars.Language = language;
  TGlobal::LoadLanguageTexts(language, false);
}

// Undoes page 10 from the backup taken by action 1 of page 1. The indexes follow that order: 0
// language, 1 cursor mode, 2 sound, 3 full screen. Volume needs no slot, because g.Volume changes
// only when action 1 of page 10 accepts the slider. Costly steps such as reloading texts or
// switching the display run only for a value that differs.
void RestoreOptions() {
  TGlobal::TGlobalVars& g = TGlobal::Vars;
  const auto& backup = Shell::Vars.OptionsBackup;
  if (backup[0] != g.Language) {
    SwitchLanguage(backup[0]);
    TGame::ReloadPanelGraphics();
  }
  if (backup[1] != g.CursorMode) {
    g.CursorMode = backup[1];
    Form().ApplyCursorMode(g.CursorMode);
  }
  g.SoundOn = backup[2];
  if (backup[3] != g.FullScreen) Form().SwitchDisplayMode([] { BuildPage(1); });
  // A slider that was moved but not accepted has already changed the channel's volume, so the
  // channel is set back to the stored one.
  if (Form().Trackbar1->Value() != g.Volume) TK7Sound::SetVolume(TGlobal::Sound.MusicChannel, g.Volume);
  if (g.Volume == 0) StopMusic();
}

void PrintManual() {
  TMainForm& f = Form();
  f.PrintDialog1->Texts = TPrintDialogTexts::ForLanguage(TGlobal::Vars.Language);
  if (f.PrintDialog1->Execute()) f.RichEdit1->Print(f.Caption());
  // Printing may have changed the working directory.
  Sys::ChDir(Sys::ProgramFolder() + "DATADMOR");
}

const std::string& ClickedEntry() {
  TbsSkinListBox& list = *Form().ListBox1;
  return list.Items[list.ItemIndex()];
}

}  // namespace

// Fills a page's controls with their data. Pages without a case here need no such step and fall
// through to the default.
void RunPageAction(uint8_t Page) {
  switch (Page) {
    case 1:
      // Typing works on a copy of the name, so PlayerName stays as it was until the edit is
      // committed.
      Shell::Vars.NameEditBuffer = TGlobal::Vars.PlayerName;
      Form().Label1->Caption = Shell::Vars.NameEditBuffer;
      Shell::Vars.NameEntryPage = 1;
      break;
    case 2:
      // The list must be filled before the current set can be selected in it, and LoadSet then
      // reads the set that SetName holds.
      TGame::FillSetList();
      TGame::SelectCurrentSet();
      LoadSet(true, true, false, 2);
      break;
    case 10:
      ShowOptions();
      break;
    case 11:
      LoadManualAndInfo();
      break;
    case 15:
      TGame::FillSetList();
      TGame::SelectCurrentSet();
      LoadSet(false, true, false, 0);
      TGame::RefreshHiscorePage();
      TGame::ShowPicturePreview();
      break;
    case 98:
      TGlobal::Vars.PlayerName.clear();
      Shell::Vars.NameEditBuffer.clear();
      Shell::Vars.NameEntryPage = 1;
      // Page 98 starts in typing mode with an empty name, while page 1 waits for a click on the
      // label.
      Shell::Vars.NameEditing = 1;
      break;
    default:
      break;
  }
}

// Page is the page being left and Action the last two digits of the button's tag. Button1Click
// changes the page after this returns, so the cases deal with data and game state and leave that
// navigation to the caller.
void RunButtonAction(uint8_t Page, uint8_t Action) {
  TGlobal::TGlobalVars& g = TGlobal::Vars;
  switch (Page) {
    case 1:
      if (Action == 1) {
        SaveChoice();
        // Taken as the player leaves page 1 by this button, before page 10 can change anything.
        // RestoreOptions reads the four values by position, so both places must keep the same
        // order.
        Shell::Vars.OptionsBackup = {g.Language, g.CursorMode, g.SoundOn, g.FullScreen};
      } else if (Action == 3) {
        SaveChoice();
        Pic().Selected = 1;
      } else if (Action == 4) {
        TGame::ShowSprites(true);
      }
      break;
    case 2:
      if (Action == 0) {
        // Nothing was picked since the menu opened, so the set information on show is still right
        // and reloading it is skipped.
        if (Pic().Selected == Pic().SavedSelected && Pic().SetName == Pic().SavedSetName) break;
        Pic().SetName = Pic().SavedSetName;
        Pic().Selected = Pic().SavedSelected;
        LoadSet(true, false, false, 0);
      } else if (Action == 1) {
        // The same picture with a board loaded is merely reset. Any other choice is started from
        // scratch, and it is saved after StartPicture so that an exception there leaves the saved
        // pair on the previous picture.
        if (ChoiceUnchanged()) {
          TGame::ResetLevel();
        } else {
          TGame::StartPicture();
          SaveChoice();
        }
        TGame::ShowSprites(true);
        Form().ToggleMenu(false);
        // Set after ToggleMenu on purpose: closing the menu over a won picture sets gsWonShown,
        // and this replaces it so that the new round fades in.
        g.GameState = TGame::gsFadeIn;
      } else if (Action == 2) {
        // The picture now loaded is the one a later cancel keeps.
        if (!ChoiceUnchanged()) {
          TGame::StartPicture();
          SaveChoice();
        }
      } else if (Action == 3) {
        TGame::FillSetList();
        TGame::SelectCurrentSet();
        LoadSet(true, true, true, 0);
      }
      break;
    case 10:
      if (Action == 1) {
        // The slider gives a 32-bit value and Volume is one byte, so the range is checked before
        // the cast; 256 would otherwise be stored as 0.
        const int32_t value = Form().Trackbar1->Value();
        if (value < 0 || value > 255) rtl::RaiseRange();
        g.Volume = uint8_t(value);
        if (TGlobal::Sound.MusicPlaying) StopMusic();
      } else if (Action == 2) {
        RestoreOptions();
      }
      break;
    case 11:
      if (Action == 2) PrintManual();
      break;
    case 15:
      if (Action == 1) {
        Pic().Selected = Pic().SavedSelected;
        Pic().SetName = Pic().SavedSetName;
        // The boxes this checks must not pick a picture of the gallery again: the picture
        // restored is the one being played.
        const TBoxClicksOff off;
        LoadSet(true, false, false, 0);
      } else if (Action == 3) {
        TGame::FillSetList();
        // The gallery opens on the first set of the list, so the list has to be filled before
        // entry 0 is read.
        Pic().SetName = rtl::Short(Form().ListBox1->Items[0]);
        // Browsing the gallery keeps the saved choice: a cancel returns to the picture played.
        Pic().Selected = 1;
        TGame::RefreshHiscorePage();
        TGame::ShowPicturePreview();
      }
      break;
    case 97:
      TGame::ShowSprites(true);
      break;
    case 98:
      // Blanks at both ends are dropped first, so a name made of spaces counts as empty and gets
      // the default.
      g.PlayerName = rtl::Short(rtl::Trim(Shell::Vars.NameEditBuffer));
      if (g.PlayerName.empty()) g.PlayerName = "John Doe";
      break;
    case 99:
      if (Action == 1 || Action == 2) Form().QuitGame();
      break;
    default:
      break;
  }
}

// Both pages take the set name from the clicked row. Neither touches the saved pair, so a cancel
// can still return to the picture being played.
void ListClick(uint8_t Page) {
  if (Page == 2) {
    Pic().SetName = rtl::Short(ClickedEntry());
    TGame::SelectCurrentSet();
    LoadSet(true, true, true, 2);
  } else if (Page == 15) {
    Pic().SetName = rtl::Short(ClickedEntry());
    Pic().Selected = 1;
    TGame::RefreshHiscorePage();
    if (!Form().CheckRadioBox1->Checked()) TGame::ShowPicturePreview();
  }
}

// Tag means something different on each page: a picture number on pages 2 and 15, an option on
// page 10.
void CheckClick(uint8_t Page, uint8_t Tag) {
  TGlobal::TGlobalVars& g = TGlobal::Vars;
  if (Page == 2) {
    // A click that arrives before the set's information is ready is dropped, since it would pick a
    // picture from incomplete data.
    if (!Pic().SetInfoReady) return;
    Pic().Selected = Tag;
    LoadSet(true, false, false, 0);
  } else if (Page == 15) {
    Pic().Selected = Tag;
    TGame::ShowPicturePreview();
  } else if (Page == 10) {
    if (Tag == 1) {
      Form().SwitchDisplayMode([] { BuildPage(10); });
    } else if (Tag == 2) {
      g.SoundOn = Form().CheckRadioBox2->Checked() ? 1 : 0;
    } else if (Tag == 3) {
      // An unchecked box gives mode 0. A checked one gives 2 when WindowsVersion is at least 6 and
      // the screen has 16 bits per pixel or more, else 1. FormCreate uses the same test for its
      // starting value.
      if (!Form().CheckRadioBox3->Checked()) g.CursorMode = 0;
      else g.CursorMode = g.WindowsVersion >= 6 && g.ScreenBitsPerPixel >= 16 ? 2 : 1;
      Form().ApplyCursorMode(g.CursorMode);
      BuildPage(10);
    } else if (Tag == 10 || Tag == 11) {
      // Tags 10 and 11 stand for languages 0 and 1. The texts are switched before the page is
      // rebuilt, so the rebuild can use the new language.
      SwitchLanguage(uint8_t(Tag - 10));
      BuildPage(10);
      TGame::ReloadPanelGraphics();
    }
  }
}

// Action 1 takes over the edited name; other actions leave it alone. A name that is blank after
// trimming is not stored, so PlayerName keeps its last value. The result is true in each case.
bool CommitEditedName(uint8_t Action) {
  if (Action == 1) {
    Shell::Vars.NameEditBuffer = rtl::Trim(Shell::Vars.NameEditBuffer);
    if (!Shell::Vars.NameEditBuffer.empty()) TGlobal::Vars.PlayerName = Shell::Vars.NameEditBuffer;
  }
  return true;
}

}  // namespace TPanelMenu
