// The in-window menu: pages laid out on the main window's panel from their page files, and what
// the pages, their buttons, the set list and the boxes do. The menu's state is in u_ShellState.
#pragma once
#include <cstdint>
#include <string>

class TForm;

namespace TPanelMenu {

struct TPanelMenuVars {
  // The window whose components the pages name; the main window when not set.
  TForm* Form = nullptr;
  // The page built last, where a page that fails to build goes back to; 0 before any.
  uint8_t LastBuiltPage = 0;
};
extern TPanelMenuVars Vars;
void ResetVars();

// "Menu\<page>-L<language>.txt", or "Menu\<page>.txt" when that is missing.
std::string PageFileName(uint8_t page, uint8_t language);
// Lays out the panel for Page. An error passes to the caller, naming the page file and line;
// the panel is then laid out again for the page built before (or page 1).
void BuildPage(uint8_t Page);
// "~" ends a line of a hint: "One~Two~" gives two lines; text after the last "~" is dropped.
std::string TildeToLineBreaks(const std::string& Text);

// The page's built-in action, run at the page file's [ACT line.
void RunPageAction(uint8_t Page);
// A button's action on its page, before the click navigates.
void RunButtonAction(uint8_t Page, uint8_t Action);
// A click on an entry of ListBox1.
void ListClick(uint8_t Page);
// A click on a check or radio box carrying Tag.
void CheckClick(uint8_t Page, uint8_t Tag);
// The page's leave action before a button's own; true in every case.
bool CommitEditedName(uint8_t Action);

}  // namespace TPanelMenu
