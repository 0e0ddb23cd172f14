// The in-window menu: pages read from "Menu\" files lay out the fixed controls of the main
// window's menu panel.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

class TForm;

namespace TPanelMenu {

struct TPanelMenuVars {
  uint8_t PageBuilt = 0;        // the current page is completely laid out
  uint8_t NameEntryPage = 0;    // the shown page holds the player-name label
  uint8_t NameEditing = 0;      // typed keys go into the player name
  uint8_t CurrentPage = 0;      // number of the page shown
  uint8_t PageLeaveAction = 0;  // the page's "[END" value
  std::string CurrentMenuImage; // background picture now in MenuImage, under "Menu\"
  uint8_t HintsToLabel = 0;     // control hints go to Label2

  // The window whose components the pages name; set by the main window.
  TForm* Form = nullptr;
  // The built-in page actions, run at an "[ACT" record; set by the main window.
  std::function<void(uint8_t page)> PageActions;
};

extern TPanelMenuVars Vars;
void ResetVars();

// "Menu\<page>-L<language>.txt", or "Menu\<page>.txt" when that is missing.
std::string PageFileName(uint8_t page, uint8_t language);
// Lays out the menu panel for Page; errors pass to the caller with what was set before kept.
void BuildPage(uint8_t Page);
// Runs the built-in action of Page.
void RunPageAction(uint8_t Page);
// "~" ends a line of a hint: "One~Two~" gives two lines; text after the last "~" is dropped.
std::string TildeToLineBreaks(const std::string& Text);

}  // namespace TPanelMenu
