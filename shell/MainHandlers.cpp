// The main window's key, mouse and menu-control handlers.
#include <cmath>
#include <cstdlib>

#include "data/u_Global.h"
#include "data/u_GlobalTexts.h"
#include "data/u_GlobalSound.h"
#include "data/u_K7Sound.h"
#include "data/u_PicSet.h"
#include "game/u_Game.h"
#include "game/u_Graph_Gr32.h"
#include "platform/app/Cursor.h"
#include "rtl/Errors.h"
#include "rtl/Strings.h"
#include "shell/MainUnit.h"

namespace MainUnit {

// Turns a virtual key into one 8-bit character of the name, or 0 for a key that types nothing.
// Letters come as 'A' to 'Z' and gain 32 without Shift, so key 65 gives 97, 'a'. The German
// letters use their single-byte Latin-1 codes, which lets TypeName treat one byte as one
// character.
uint8_t NameKeyChar(uint16_t Key, TShiftState Shift) {
  const bool shift = (Shift & ssShift) != 0;
  if (Key == VK_SPACE) return shift ? 0 : ' ';
  if (Key >= '0' && Key <= '9') return shift ? 0 : uint8_t(Key);
  if (Key >= 'A' && Key <= 'Z') return shift ? uint8_t(Key) : uint8_t(Key + 32);
  // The keys that carry the German letters and the hyphen type what their caps show.
  switch (Key) {
    case VK_OEM_4: return shift ? 0 : 0xDF;      // ß
    case VK_OEM_1: return shift ? 0xDC : 0xFC;   // Ü ü
    case VK_OEM_3: return shift ? 0xD6 : 0xF6;   // Ö ö
    case VK_OEM_7: return shift ? 0xC4 : 0xE4;   // Ä ä
    case VK_OEM_MINUS: return shift ? 0 : '-';
    default: return 0;
  }
}

// Splits a button's tag into target page and action: 1502 means page 15, action 2. A tag such as
// 25600 gives target 256 and raises the range error, as does -150 with its parts -1 and -50.
TButtonTag DecodeButtonTag(int32_t Tag) {
  // Division truncates toward zero, so a negative tag gives a negative part.
  const int32_t target = Tag / 100, action = Tag % 100;
  if (target < 0 || target > 255 || action < 0 || action > 255) rtl::RaiseRange();
  return TButtonTag{uint8_t(target), uint8_t(action)};
}

std::string VolumeText(int32_t Volume) {
  // Zero has its own wording in place of a number.
  if (Volume == 0) return TGlobal::LanguageText(0) + TGlobal::LanguageText(1);
  // Maps 0 to 255 onto percent: 255 / 2.55 is 100, and 128 / 2.55 is about 50.2 and shows as 50.
  const long double percent = std::nearbyintl(static_cast<long double>(Volume) / 2.55L);
  return TGlobal::LanguageText(0) + rtl::IntToStr(static_cast<long long>(percent)) + "%";
}

}  // namespace MainUnit

namespace {

// Sets MusicPlaying before playback starts, so a Trackbar1Change during the drag adjusts the
// volume and does not start the stream a second time.
void StartMusic(int32_t volume) {
  TGlobal::TSoundState& snd = TGlobal::Sound;
  snd.MusicPlaying = 1;
  TK7Sound::PlayStream(snd.MusicChannel, snd.MusicStream);
  if (volume < 0 || volume > 255) rtl::RaiseRange();
  TK7Sound::SetVolume(snd.MusicChannel, uint8_t(volume));
}

}  // namespace

// The steps run in a fixed order: display switch, info key, restart, Escape, then typing. Escape
// may close the menu first, in which case the MenuVisible test at the end keeps that key from
// reaching the name field.
void TMainForm::FormKeyDown(uint16_t& Key, TShiftState Shift) {
  if (quitting_) return;
  TGlobal::TGlobalVars& g = TGlobal::Vars;
  Shell::TShellVars& s = Shell::Vars;
  if (Key == VK_RETURN && (Shift & ssAlt) != 0 && g.DisplayModeAvailable) {
    // The page is laid out again for the new window; a name being typed survives that.
    const bool typing = g.MenuVisible && s.NameEntryPage && s.NameEditing;
    const std::string typed = s.NameEditBuffer;
    SwitchDisplayMode([&] {
      if (!g.MenuVisible) return;
      TPanelMenu::BuildPage(s.CurrentPage);
      if (typing && s.NameEntryPage) {
        s.NameEditBuffer = typed;
        s.NameEditing = 1;
        Label1->Caption = typed;
      }
    });
    // The switch and the rebuild run other code that may have ended the game, so the flag is read
    // again.
    if (quitting_) return;
  }
  // Stays on while the key is held: FormKeyUp clears it, and AppIdle draws the frame rate in
  // between.
  if (Key == 'I') s.ShowInfo = 1;
  // Space goes on from a state past gsPlaying. After a won picture it first moves to the next one,
  // then restarts the level; once the whole set is won it does nothing here.
  if (!g.MenuVisible && Key == VK_SPACE && g.GameState > TGame::gsPlaying && !g.SetWon) {
    if (g.PictureWon) TGame::NextPicture();
    TGame::RestartLevel();
  }
  // Page 98 can't be left with Escape, since a name has to be settled there. Outside the menu the
  // key works while playing, from gsGameOver upward, or with no level loaded; the states between
  // gsPlaying and gsGameOver ignore it.
  if (Key == VK_ESCAPE &&
      ((g.MenuVisible && s.CurrentPage != 98) ||
       (!g.MenuVisible &&
        (g.GameState == TGame::gsPlaying || g.GameState >= TGame::gsGameOver || !LevelLoaded())))) {
    if (g.MenuVisible) {
      // Escape leaves the picture chooser and the gallery as their cancel buttons do, so the
      // picture played stays the one chosen.
      if (s.CurrentPage == 2) TPanelMenu::RunButtonAction(2, 0);
      else if (s.CurrentPage == 15) TPanelMenu::RunButtonAction(15, 1);
      if (quitting_) return;
      TGame::ShowSprites(true);
      ToggleMenu(false);
    } else if (LevelLoaded()) {
      g.GameState = TGame::gsLeaving;
    } else {
      ToggleMenu(false);  // nothing plays, so nothing leaves: the menu opens at once
    }
    TGame::StopSlot(4);
    // Marks when the new state began, measured on the game clock.
    g.StateTime = uint32_t(g.GameTime);
  }
  // A key held with Alt types nothing: Alt+Return is the display switch and no confirmation.
  if (g.MenuVisible && s.NameEntryPage && s.NameEditing && (Shift & ssAlt) == 0) TypeName(Key, Shift);
}

// Applies one key to the name being typed. It returns true when Return has been dealt with
// completely and the buffer and label need no further update.
bool TMainForm::TypeName(uint16_t Key, TShiftState Shift) {
  TGlobal::TGlobalVars& g = TGlobal::Vars;
  Shell::TShellVars& s = Shell::Vars;
  if (Key == VK_RETURN) {
    const std::string name = rtl::Trim(s.NameEditBuffer);
    if (s.CurrentPage == 98) {
      g.PlayerName = name.empty() ? "John Doe" : rtl::Short(name);
      s.NameEditing = 0;
      // Tag 0 means target 0 and action 0, so closing the menu is all that is left. Any other tag
      // goes through Button1Click, which runs the page's action as a mouse click would.
      if (Button1->Tag == 0)
        ToggleMenu(false);
      else
        Button1Click(Button1);
      return true;
    }
    // Outside page 98 Return on a blank name is ignored and typing goes on. With a real name the
    // code continues below, where Return types no character and the label is rewritten without the
    // blinking caret.
    if (name.empty()) return true;
    g.PlayerName = rtl::Short(name);
    s.NameEditing = 0;
  }
  if (Key == VK_BACK && !s.NameEditBuffer.empty()) s.NameEditBuffer.pop_back();
  if (const uint8_t c = MainUnit::NameKeyChar(Key, Shift); c != 0) s.NameEditBuffer += char(c);
  // The limit is 15 characters: the 16th is cut off again and a sound tells the player.
  if (s.NameEditBuffer.size() > 15) {
    TGame::PlaySlot(1);
    s.NameEditBuffer.resize(15);
  }
  Label1->Caption = s.NameEditBuffer;
  return false;
}

void TMainForm::FormKeyUp(uint16_t& Key, TShiftState Shift) {
  if (quitting_) return;
  if (Key == 'I') {
    Shell::Vars.ShowInfo = 0;
    TGraphGr32::DrawFPS(false);
  }
}

// Decides whether a mouse movement brings a hidden cursor back. Over the picture field small
// movements are ignored; to the right of it any movement shows the cursor.
void TMainForm::SceneMouseMove(int32_t X, int32_t Y) {
  if (quitting_) return;
  TGlobal::TGlobalVars& g = TGlobal::Vars;
  TGame::TGameVars& game = TGame::Vars;
  const bool hidden = game.CursorVisible == 0;
  if (hidden) {
    const int32_t pictureWidth = game.PictureLayer != nullptr ? game.PictureLayer->Bitmap.Width() : 0;
    const bool overField = X <= int32_t(TGame::PicSet.FieldLeft) + pictureWidth + 3;
    // Horizontal and vertical distance are added. MousePos is not updated on the early return, so
    // slow movement in one direction adds up: three steps of 4 pixels give 4, 8 and 12, and the
    // third shows the cursor.
    const int32_t moved = std::abs(X - g.MousePos.X) + std::abs(Y - g.MousePos.Y);
    if (overField && moved < 10) return;
  }
  g.MousePos = TPoint{X, Y};
  g.LastMouseMoveTime = uint32_t(g.GameTime);
  if (hidden) {
    // The flag and the system cursor change together, and only when it was hidden, so show calls
    // don't pile up.
    game.CursorVisible = 1;
    Sys::ShowCursor(true);
  }
}

// Position and button are ignored: pressing any button sets the one flag, and releasing any button
// clears it.
void TMainForm::SceneMouseDown(TMouseButton Button, int32_t X, int32_t Y) { TGlobal::Vars.MouseButtonDown = 1; }

void TMainForm::SceneMouseUp(TMouseButton Button, int32_t X, int32_t Y) { TGlobal::Vars.MouseButtonDown = 0; }

// Shared by the six buttons; the tag tells them apart. The edited name is committed first, while
// the buffer and page still belong to the page being left. Then the action runs, and last the
// target: 0 closes the menu, the current page stays, another page is built. Tag 1002 runs action 2
// and then opens page 10.
void TMainForm::Button1Click(TComponent* Sender) {
  if (quitting_) return;
  Shell::TShellVars& s = Shell::Vars;
  if (s.PageLeaveAction > 0) TPanelMenu::CommitEditedName(s.PageLeaveAction);
  TGame::PlaySlot(22);
  s.NameEditing = 0;
  auto* button = dynamic_cast<TbsSkinButton*>(Sender);
  if (button == nullptr) return;
  const MainUnit::TButtonTag tag = MainUnit::DecodeButtonTag(button->Tag);
  TPanelMenu::RunButtonAction(s.CurrentPage, tag.Action);
  // The action may have quit the game: nothing of the click runs after that.
  if (quitting_) return;
  if (tag.Target == 0) {
    ToggleMenu(false);
  } else if (tag.Target != s.CurrentPage) {
    // CurrentPage is set before the build, so handlers triggered by it see the new page.
    s.CurrentPage = tag.Target;
    TPanelMenu::BuildPage(tag.Target);
  }
}

// Serves Label1, Label4 and Label5: a click on any of them starts typing on page 1. Page 98 needs
// no click, as it begins in typing mode.
void TMainForm::Label1Click(TComponent* Sender) {
  if (quitting_) return;
  Shell::TShellVars& s = Shell::Vars;
  if (s.CurrentPage == 1 && s.NameEntryPage && !s.NameEditing) {
    TGame::PlaySlot(1);
    s.NameEditing = 1;
  }
}

void TMainForm::Button1MouseEnter(TComponent* Sender) {
  auto* button = dynamic_cast<TbsSkinButton*>(Sender);
  if (button == nullptr || quitting_) return;
  TGame::PlaySlot(1);
  // With HintsToLabel set, the hint goes into Label2, and TPageHint holds back the popup so the
  // text does not appear twice.
  if (Shell::Vars.HintsToLabel) Label2->Caption = button->Hint;
}

void TMainForm::Button1MouseLeave(TComponent* Sender) {
  if (dynamic_cast<TbsSkinButton*>(Sender) != nullptr && Shell::Vars.HintsToLabel) Label2->Caption.clear();
}

void TMainForm::CheckRadioBox1MouseEnter(TComponent* Sender) {
  auto* box = dynamic_cast<TbsSkinCheckRadioBox*>(Sender);
  if (box != nullptr && Shell::Vars.HintsToLabel) Label2->Caption = box->Hint;
}

void TMainForm::CheckRadioBox1MouseLeave(TComponent* Sender) {
  if (dynamic_cast<TbsSkinCheckRadioBox*>(Sender) != nullptr && Shell::Vars.HintsToLabel) Label2->Caption.clear();
}

void TMainForm::ListBox1MouseEnter(TComponent* Sender) {
  auto* list = dynamic_cast<TbsSkinListBox*>(Sender);
  if (list != nullptr && Shell::Vars.HintsToLabel) Label2->Caption = list->Hint;
}

void TMainForm::ListBox1MouseLeave(TComponent* Sender) {
  if (dynamic_cast<TbsSkinListBox*>(Sender) != nullptr && Shell::Vars.HintsToLabel) Label2->Caption.clear();
}

// Boxes can also change while a page is being filled or under TBoxClicksOff. PageBuilt is 0 then,
// and the click is not passed on as a choice of the player.
void TMainForm::CheckRadioBox1Click(TComponent* Sender) {
  auto* box = dynamic_cast<TbsSkinCheckRadioBox*>(Sender);
  if (box == nullptr || !Shell::Vars.PageBuilt || quitting_) return;
  if (box->Tag < 0 || box->Tag > 255) rtl::RaiseRange();
  TPanelMenu::CheckClick(Shell::Vars.CurrentPage, uint8_t(box->Tag));
}

// Pressing a box ends typing, so later keys no longer go into the name.
void TMainForm::CheckRadioBox1MouseDown(TComponent* Sender) {
  if (Shell::Vars.NameEntryPage) Shell::Vars.NameEditing = 0;
}

void TMainForm::ListBox1ListBoxClick(TComponent* Sender) {
  if (dynamic_cast<TbsSkinListBox*>(Sender) == nullptr || quitting_) return;
  TGame::PlaySlot(22);
  TPanelMenu::ListClick(Shell::Vars.CurrentPage);
}

// Follows the slider while it moves. It does not write g.Volume: accepting page 10 stores the
// value, and cancelling compares the slider with the stored one.
void TMainForm::Trackbar1Change(TComponent* Sender) {
  if (quitting_) return;
  const int32_t v = Trackbar1->Value();
  Label3->Caption = MainUnit::VolumeText(v);
  if (v == 0) return;
  if (v < 0 || v > 255) rtl::RaiseRange();
  TGlobal::TSoundState& snd = TGlobal::Sound;
  // A change without a mouse press finds no music playing and starts it here, unless ShowOptions
  // is setting the slider itself.
  if (!snd.MusicPlaying && !Shell::Vars.TrackbarGuard) {
    snd.MusicPlaying = 1;
    TK7Sound::PlayStream(snd.MusicChannel, snd.MusicStream);
  }
  TK7Sound::SetVolume(snd.MusicChannel, uint8_t(v));
}

// Plays the music as a sample while the slider is held. Trackbar1MouseUp stops it again on page
// 10.
void TMainForm::Trackbar1MouseDown(TComponent* Sender) {
  if (quitting_ || TGlobal::Sound.MusicPlaying) return;
  StartMusic(Trackbar1->Value());
}

void TMainForm::Trackbar1MouseUp(TComponent* Sender) {
  TGlobal::TSoundState& snd = TGlobal::Sound;
  if (quitting_) return;
  if (TGlobal::Vars.MenuVisible && snd.MusicPlaying && Shell::Vars.CurrentPage == 10) {
    snd.MusicPlaying = 0;
    TK7Sound::StopStream(snd.MusicStream);
  }
}
