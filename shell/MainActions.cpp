// Stand-ins for the menu's page building and page actions until their modules are written:
// a page is "built" by running its built-in action, and only the simplest actions exist.
#include "data/u_Global.h"
#include "data/u_PicSet.h"
#include "game/u_Game.h"
#include "rtl/Strings.h"
#include "shell/MainUnit.h"
#include "shell/u_PanelMenu.h"
#include "shell/u_ShellState.h"

namespace TPanelMenu {

void BuildPage(uint8_t Page) {
  Shell::Vars.PageBuilt = 0;
  Shell::Vars.NameEntryPage = 0;
  Shell::Vars.NameEditing = 0;
  Shell::Vars.PageLeaveAction = 0;
  RunPageAction(Shell::Vars.CurrentPage);
  Shell::Vars.PageBuilt = 1;
}

std::string TildeToLineBreaks(const std::string& Text) { return Text; }

void RunPageAction(uint8_t Page) {
  switch (Page) {
    case 1:
      Shell::Vars.NameEditBuffer = TGlobal::Vars.PlayerName;
      if (MainForm) MainForm->Label1->Caption = Shell::Vars.NameEditBuffer;
      Shell::Vars.NameEntryPage = 1;
      break;
    case 98:
      TGlobal::Vars.PlayerName.clear();
      Shell::Vars.NameEditBuffer.clear();
      Shell::Vars.NameEntryPage = 1;
      Shell::Vars.NameEditing = 1;
      break;
    default:
      break;
  }
}

void RunButtonAction(uint8_t Page, uint8_t Action) {
  TGame::TPicSet& pic = TGame::PicSet;
  if (Page == 2 && Action == 0) {
    if (pic.Selected == pic.SavedSelected && pic.SetName == pic.SavedSetName) return;
    pic.SetName = pic.SavedSetName;
    pic.Selected = pic.SavedSelected;
    TGame::LoadSetInfo(pic.SetName, true, false, false, 0);
  } else if (Page == 15 && Action == 1) {
    pic.Selected = pic.SavedSelected;
    pic.SetName = pic.SavedSetName;
    TGame::LoadSetInfo(pic.SetName, true, false, false, 0);
  } else if (Page == 98) {
    TGlobal::Vars.PlayerName = rtl::Short(rtl::Trim(Shell::Vars.NameEditBuffer));
    if (TGlobal::Vars.PlayerName.empty()) TGlobal::Vars.PlayerName = "John Doe";
  } else if (Page == 99 && (Action == 1 || Action == 2)) {
    if (MainForm) MainForm->QuitGame();
  }
}

void ListClick(uint8_t Page) {}

void CheckClick(uint8_t Page, uint8_t Tag) {}

bool CommitEditedName(uint8_t Action) {
  if (Action == 1) {
    Shell::Vars.NameEditBuffer = rtl::Trim(Shell::Vars.NameEditBuffer);
    if (!Shell::Vars.NameEditBuffer.empty()) TGlobal::Vars.PlayerName = Shell::Vars.NameEditBuffer;
  }
  return true;
}

}  // namespace TPanelMenu
