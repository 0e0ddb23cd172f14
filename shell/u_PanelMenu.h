// The in-window menu: pages laid out on the main window's panel from their page files, and what
// the pages, their buttons, the set list and the boxes do.
#pragma once
#include <cstdint>
#include <string>

namespace TPanelMenu {

// Lays out the panel for Page from "Menu\<Page>-L<Language>.txt" or "Menu\<Page>.txt".
void BuildPage(uint8_t Page);
// "~" ends a line; whatever follows the last "~" is dropped.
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
