/*
 * Writes small menu page files into a temporary folder, has TPanelMenu::BuildPage lay them out on
 * real controls in a headless window, and reads back the controls and Shell::Vars. A page is a
 * list of records: a tag line in capitals names a control, and the lines after it are read by
 * position. The build hides the controls, applies the records from top to bottom and marks the
 * page as built at the end, so an error in a record leaves the earlier records applied. The units
 * under test keep static state, which the fixture resets around each case.
 */
#include "shell/u_PanelMenu.h"
#include "shell/u_ShellState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/u_Encrypt.h"
#include "data/u_Global.h"
#include "platform/app/Forms.h"
#include "platform/gfx/Bitmap32.h"
#include "platform/ui/Image.h"
#include "platform/ui/SkinButton.h"
#include "platform/ui/SkinCheckRadioBox.h"
#include "platform/ui/SkinLabel.h"
#include "platform/ui/SkinListBox.h"
#include "platform/ui/SkinPanel.h"
#include "platform/ui/SkinRichEdit.h"
#include "platform/ui/SkinScrollBar.h"
#include "platform/ui/SkinTrackBar.h"
#include "tests/support/BmpWrite.h"
#include "tests/support/ErrorKind.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/TempFolder.h"

namespace {

// The last line gets its line break too, while an empty list gives an empty file, the case of a
// page without any record.
std::string Lines(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// A window holding the menu controls the pages name.
class PanelMenu : public HeadlessApp {
 protected:
  // The static state is reset before any control is made, so nothing from an earlier case reaches
  // this one. The controls bear the names the page tags refer to.
  PanelMenu() {
    TEncrypt::Vars.ScrambleBase = 0;
    TGlobal::ResetVars();
    TPanelMenu::ResetVars();
    Shell::ResetVars();
    form = new TForm();
    form->Width = 800;
    form->Height = 600;
    panel = Make<TbsSkinExPanel>("MenuPanel", form);
    panel->SetBounds(56, 72, 473, 345);
    menuImage = Make<TImage>("MenuImage", panel);
    // With AutoSize the image follows the size of the background loaded into it.
    menuImage->SetAutoSize(true);
    image1 = Make<TImage>("Image1", panel);
    for (int i = 1; i <= 2; ++i) buttons.push_back(Make<TbsSkinButton>("Button" + std::to_string(i), panel));
    for (int i = 1; i <= 2; ++i) labels.push_back(Make<TbsSkinStdLabel>("Label" + std::to_string(i), panel));
    for (int i = 1; i <= 3; ++i) {
      auto* box = Make<TbsSkinCheckRadioBox>("CheckRadioBox" + std::to_string(i), panel);
      // The boxes start as radio buttons of one group; a record can turn one into a check box.
      box->Radio = true;
      box->GroupIndex = 1;
      // The index is captured by value, as the loop variable is gone when a click arrives.
      box->OnClick = [this, i] { clicks.push_back(i); };
      boxes.push_back(box);
    }
    track = Make<TbsSkinTrackBar>("Trackbar1", panel);
    track->OnChange = [this] { ++changes; };
    list = Make<TbsSkinListBox>("ListBox1", panel);
    rich = Make<TbsSkinRichEdit>("RichEdit1", panel);
    bar = Make<TbsSkinScrollBar>("ScrollBar1", panel);
    // Set after ResetVars, so the reset cannot drop it; the build needs the form to find the
    // controls.
    TPanelMenu::Vars.Form = form;
  }
  ~PanelMenu() override {
    // The form owns the controls made with it, so the pointers kept in the fixture are not deleted
    // one by one. The resets that follow clear what the units still hold.
    delete form;
    TPanelMenu::ResetVars();
    Shell::ResetVars();
    TEncrypt::ResetVars();
  }

  template <class T>
  T* Make(const std::string& name, TControl* parent) {
    // The form becomes the owner and the parent decides where the control shows. The name is what
    // a tag is matched with, regardless of case: [BUTTON1] finds "Button1".
    auto* c = new T(form);
    c->Name = name;
    c->SetParent(parent);
    return c;
  }

  // Writing the same name again replaces the page, which the loops below rely on.
  void Page(const std::string& file, const std::vector<std::string>& lines) { folder.Put("Menu/" + file, Lines(lines)); }

  static std::vector<std::string> Button(const std::string& tag, const std::string& caption, int t, bool visible,
                                         const std::string& hint = "") {
    return {tag, "button", caption, "10", "1", std::to_string(t), "7", "49", "90", "25", "1", visible ? "1" : "0", hint, "1"};
  }

  TempFolder folder;
  TForm* form = nullptr;
  TbsSkinExPanel* panel = nullptr;
  TImage* menuImage = nullptr;
  TImage* image1 = nullptr;
  std::vector<TbsSkinButton*> buttons;
  std::vector<TbsSkinStdLabel*> labels;
  std::vector<TbsSkinCheckRadioBox*> boxes;
  TbsSkinTrackBar* track = nullptr;
  TbsSkinListBox* list = nullptr;
  TbsSkinRichEdit* rich = nullptr;
  TbsSkinScrollBar* bar = nullptr;
  std::vector<int> clicks;
  // Counts the track bar's change events; a case sets it back to 0 after its own preparation.
  int changes = 0;
};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

}  // namespace

// A piece counts when a tilde closes it, so "One~Two" loses "Two", while a text without any tilde
// is returned whole. The break goes between pieces, not after the last one, and a leading tilde
// gives an empty first line.
TEST(TildeToLineBreaks, PiecesEndingInATildeBecomeLines) {
  const struct { const char* in; const char* out; } cases[] = {
      {"One~Two~", "One\r\nTwo"}, {"One~Two", "One"}, {"plain", "plain"}, {"~Two~", "\r\nTwo"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(TPanelMenu::TildeToLineBreaks(c.in), c.out) << c.in;
}

TEST_F(PanelMenu, LanguageFileIsPreferredAndTheNeutralOneIsTheFallBack) {
  Page("3-L1.txt", {});
  Page("3.txt", {});
  EXPECT_EQ(TPanelMenu::PageFileName(3, 1), "Menu\\3-L1.txt");
  // Language 0 has no file of its own here, so the neutral page is taken.
  EXPECT_EQ(TPanelMenu::PageFileName(3, 0), "Menu\\3.txt");
}

// An empty page is a clear error naming it; the panel goes back to the page built before (or
// page 1), and with none to go back to it shows its close button, so the menu can be left.
TEST_F(PanelMenu, AnEmptyPageIsNamedAndThePanelGoesBackToThePageBefore) {
  Page("1.txt", {});
  // A value other than 0, so that the check below shows the build clears the leave action even
  // when it fails.
  Shell::Vars.PageLeaveAction = 7;
  try {
    TPanelMenu::BuildPage(1);
    ADD_FAILURE() << "no error";
  } catch (const rtl::Error& e) {
    EXPECT_STREQ(e.what(), "Menu\\1.txt: the menu page is empty: it holds no record.");
  }
  // The controls were hidden before the page turned out to be empty; the background image is the
  // one that stays.
  for (auto* b : buttons) EXPECT_FALSE(b->Visible);
  for (auto* l : labels) EXPECT_FALSE(l->Visible);
  EXPECT_FALSE(image1->Visible);
  EXPECT_FALSE(track->Visible || list->Visible || rich->Visible || bar->Visible);
  EXPECT_TRUE(menuImage->Visible);
  EXPECT_EQ(Shell::Vars.PageLeaveAction, 0);
  EXPECT_EQ(Shell::Vars.PageBuilt, 0);
  EXPECT_TRUE(panel->ShowCloseButton);

  // A page that builds, so the failures below have one to go back to.
  Page("2.txt", Button("[BUTTON1]", "Back", 1, true));
  Page("98.txt", {"not a record"});
  TPanelMenu::BuildPage(2);
  for (uint8_t page : {uint8_t(98), uint8_t(5)}) {  // a page of no records, a missing page
    // CurrentPage is moved to the failing page first, so that the 2 found afterwards must have
    // been put back by the build. The error is still raised although page 2 is up again.
    Shell::Vars.CurrentPage = page;
    EXPECT_THROW(TPanelMenu::BuildPage(page), rtl::Error) << int(page);
    EXPECT_EQ(Shell::Vars.CurrentPage, 2) << int(page);
    EXPECT_EQ(Shell::Vars.PageBuilt, 1) << int(page);
    EXPECT_TRUE(buttons[0]->Visible) << int(page);
  }
}

// Sizes and places a window can show are read; beyond them the record is refused with the
// range error naming the file and line, before anything is painted at that size.
TEST_F(PanelMenu, SizesAndPlacesBeyondTheWindowAreRangeErrorsNamingFileAndLine) {
  struct Case { int line; const char* value; };
  // Each line number is a position in the button record: 6 and 7 are left and top, 8 and 9 width
  // and height. The value 6553643 is 100 * 65536 + 43, so cut to 16 bits it would pass for a
  // height of 43. A size of 2049 is one past the largest accepted.
  const Case cases[] = {{9, "6553643"}, {8, "2147483647"}, {8, "-2147483648"}, {8, "-1"},
                        {6, "40000"},   {7, "-40000"},     {9, "2049"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " at " + std::to_string(c.line));
    std::vector<std::string> lines = Button("[BUTTON1]", "Play", 1, true);
    lines[size_t(c.line)] = c.value;
    Page("1.txt", lines);
    try {
      TPanelMenu::BuildPage(1);
      ADD_FAILURE() << "no error";
    } catch (const rtl::Error& e) {
      EXPECT_EQ(e.Kind(), rtl::ErrorKind::Range);
      // rfind with position 0 tests for a prefix. The tag is the file's first line and counts as
      // 0, so the line reported equals the index changed above.
      EXPECT_EQ(std::string(e.what()).rfind("Menu\\1.txt, line " + std::to_string(c.line) + ": ", 0), 0u) << e.what();
    }
    EXPECT_LE(buttons[0]->Width, 2048);
    EXPECT_LE(buttons[0]->Height, 2048);
  }
  std::vector<std::string> edge = Button("[BUTTON1]", "Play", 1, true);
  edge[6] = "-32767";
  edge[8] = "2048";
  Page("1.txt", edge);
  EXPECT_NO_THROW(TPanelMenu::BuildPage(1));
  // Both limits themselves are accepted: the right edge is -32767 + 2048 = -30719 and the bottom
  // 49 + 25 = 74.
  EXPECT_EQ(buttons[0]->BoundsRect(), (TRect{-32767, 49, -32767 + 2048, 74}));
}

TEST_F(PanelMenu, ButtonRecordSetsEveryPropertyAndTagLinesMatchOnlyInCapitals) {
  // Nothing follows "[bUTTON1]", so taking it for a record would run past the end of the page and
  // raise an error; ignoring it leaves Button1 hidden.
  Page("1.txt", Join({Button("[BUTTON2]", "Play", 105, true, "Start~now~"), {"[but1]", "[bUTTON1]"}}));
  TPanelMenu::BuildPage(1);
  TbsSkinButton& b = *buttons[1];
  EXPECT_EQ(b.Caption, "Play");
  EXPECT_EQ(b.Tag, 105);
  EXPECT_EQ(b.DefaultFont.Size, 10);
  EXPECT_TRUE(b.DefaultFont.Bold);
  EXPECT_EQ(b.BoundsRect(), (TRect{7, 49, 97, 74}));
  EXPECT_TRUE(b.Visible && b.Enabled && b.ShowHint);
  EXPECT_EQ(b.Hint, "Start\r\nnow");
  EXPECT_FALSE(buttons[0]->Visible);
}

TEST_F(PanelMenu, LabelRecordCountsItsLinesFromTheCaption) {
  // N = 3: caption lines 3 to 5, size at 6, auto-size width 0 skips the height line, colour at 12.
  Page("1.txt", {"[LABEL1]", "1", "3", "a", "b", "c", "12", "0", "128", "16", "0", "unread", "255", "1", "1",
                 "[LABEL2]", "2", "1", "single", "9", "1", "5", "6", "40", "20", "65280", "0", "1"});
  // With N caption lines the size stands at 3 + N, the width at 7 + N and the colour at 9 + N. In
  // the second record N is 1: size at 4, left to height at 6 to 9, colour at 10, which gives a
  // right edge of 5 + 40 = 45 and a bottom of 6 + 20 = 26.
  TPanelMenu::BuildPage(1);
  EXPECT_EQ(labels[0]->Caption, "a\r\nb\r\nc");
  EXPECT_EQ(labels[0]->Font.Size, 12);
  EXPECT_FALSE(labels[0]->Font.Bold);
  EXPECT_TRUE(labels[0]->AutoSize);
  EXPECT_EQ(labels[0]->Font.Color, 255u);
  EXPECT_EQ(labels[0]->Alignment, TAlignment::taCenter);
  EXPECT_TRUE(labels[0]->Visible);
  EXPECT_EQ(labels[1]->Caption, "single");
  EXPECT_FALSE(labels[1]->AutoSize);
  EXPECT_EQ(labels[1]->BoundsRect(), (TRect{5, 6, 45, 26}));
  EXPECT_EQ(labels[1]->Font.Color, 65280u);
  EXPECT_EQ(labels[1]->Alignment, TAlignment::taRightJustify);
  EXPECT_FALSE(labels[1]->Enabled);
}

TEST_F(PanelMenu, LabelWithNoCaptionLinesReadsLineThreeAsCaptionAndSize) {
  Page("1.txt", {"[LABEL1]", "0", "0", "11", "0", "1", "2", "0", "unread", "0", "1", "1"});
  TPanelMenu::BuildPage(1);
  EXPECT_EQ(labels[0]->Caption, "11");
  EXPECT_EQ(labels[0]->Font.Size, 11);
}

TEST_F(PanelMenu, BoxesFireTheirClicksWhileThePageIsNotBuiltAndRadioGroupsHold) {
  auto box = [](int k, bool checked) {
    return std::vector<std::string>{"[CHECKRADIOBOX" + std::to_string(k) + "]", "1", "Pic", "8", "0", "0", std::to_string(k),
                                    "288", "32", "25", "25", checked ? "1" : "0", "1", "1", "", "0"};
  };
  std::vector<uint8_t> builtAtClick;
  // The handlers note PageBuilt at the moment of the click, which lets a real handler tell a click
  // caused by the build from one by the player.
  for (auto* b : boxes) b->OnClick = [&] { builtAtClick.push_back(Shell::Vars.PageBuilt); };
  Page("2.txt", Join({box(1, true), box(2, true), {"[CHECKRADIOBOX3]", "0", "Check", "8", "0", "0", "3", "0", "0", "9",
                                                  "9", "0", "1", "1", "", "0"}}));
  TPanelMenu::BuildPage(2);
  EXPECT_FALSE(boxes[0]->Checked());
  EXPECT_TRUE(boxes[1]->Checked());
  // Two entries, both 0: one for box 1 being checked and one for box 2. Box 1 losing its check to
  // the group fires no click of its own.
  EXPECT_EQ(builtAtClick, (std::vector<uint8_t>{0, 0}));
  // The first value of the record decides the kind: 0 turns the radio button made by the fixture
  // into a check box and gives it the other skin.
  EXPECT_FALSE(boxes[2]->Radio);
  EXPECT_EQ(boxes[2]->SkinDataName, "checkbox");
  EXPECT_EQ(boxes[0]->SkinDataName, "radiobox");
  EXPECT_EQ(boxes[1]->Tag, 2);
}

TEST_F(PanelMenu, TrackBarValueOutsideItsNewBoundsIsNotWritten) {
  track->SetMaxValue(255);
  track->SetValue(200);
  // Clears the events caused by the preparation above.
  changes = 0;
  // The new bounds are 0 to 100 and the value is -1, outside them, so it is not written: the bar's
  // 200 is merely cut down to 100 by the new maximum. In the next page 40 lies inside and is
  // written, with one change event.
  Page("10.txt", {"[TRACKBAR1]", "112", "172", "161", "20", "0", "100", "-1", "1", "1", "", "0"});
  TPanelMenu::BuildPage(10);
  EXPECT_EQ(track->MaxValue(), 100);
  EXPECT_EQ(track->Value(), 100);  // clamped by the bound, silently
  EXPECT_EQ(changes, 0);
  Page("11.txt", {"[TRACKBAR1]", "112", "172", "161", "20", "0", "100", "40", "1", "1", "", "0"});
  TPanelMenu::BuildPage(11);
  EXPECT_EQ(track->Value(), 40);
  EXPECT_EQ(changes, 1);
}

TEST_F(PanelMenu, ListRichEditAndImageRecords) {
  // An old entry, to show that the record empties the list.
  list->Items.Add("old");
  image1->Width = 105;
  image1->Height = 49;
  Page("15.txt", {"[LISTBOX1]", "1", "9", "1", "18", "4", "152", "24", "120", "137", "255", "1", "1", "1", "", "0",
                  "[RICHEDIT1]", "2", "10", "0", "3", "8", "240", "300", "100", "0", "16777215", "x", "y", "1", "1",
                  "[IMAGE1]", "8", "24", "0", "60", "0", "1", "0"});
  TPanelMenu::BuildPage(15);
  EXPECT_EQ(list->Items.Count(), 0);
  EXPECT_EQ(list->DefaultItemHeight, 18);
  EXPECT_EQ(list->DefaultCaptionHeight, 18);
  EXPECT_EQ(list->Font.Color, 255u);
  EXPECT_EQ(rich->ParagraphAlignment(), TAlignment::taRightJustify);
  EXPECT_EQ(rich->Color, 16777215u);
  EXPECT_EQ(rich->Tag, 3);
  // The scroll bar has no record of its own: it is placed 5 pixels right of the rich edit, at 313,
  // and takes its top and height.
  EXPECT_EQ(bar->BoundsRect().Left, 8 + 300 + 5);
  EXPECT_EQ(bar->Top, 240);
  EXPECT_EQ(bar->Height, 100);
  EXPECT_TRUE(bar->Visible);
  EXPECT_EQ(image1->Width, 105);  // 0 keeps the width
  EXPECT_EQ(image1->Height, 60);
  EXPECT_FALSE(image1->Enabled);
  EXPECT_TRUE(image1->Visible);
}

TEST_F(PanelMenu, ActionRunsForTheCurrentPageAtItsPlaceAndEndStoresTheLeaveAction) {
  // The name-entry action starts typing; a record after it still applies, one before it too.
  Shell::Vars.CurrentPage = 98;
  // The name-entry action empties this name, so "Old" is a marker: gone when the action ran, still
  // there when it did not.
  TGlobal::Vars.PlayerName = "Old";
  // The file is page 5 while CurrentPage is 98, and it is the action of 98 that runs.
  Page("5.txt", Join({Button("[BUTTON1]", "before", 100, true), {"[ACT   5]", "[END      1]"},
                      Button("[BUTTON2]", "after", 200, true)}));
  TPanelMenu::BuildPage(5);
  EXPECT_EQ(TGlobal::Vars.PlayerName, "");
  EXPECT_EQ(Shell::Vars.NameEditing, 1);
  EXPECT_EQ(Shell::Vars.NameEntryPage, 1);
  EXPECT_EQ(Shell::Vars.PageLeaveAction, 1);
  EXPECT_EQ(buttons[0]->Caption, "before");
  EXPECT_EQ(buttons[1]->Caption, "after");
  // Without an action record nothing of the page's action runs.
  TGlobal::Vars.PlayerName = "Old";
  Page("6.txt", Button("[BUTTON1]", "x", 100, true));
  TPanelMenu::BuildPage(6);
  EXPECT_EQ(TGlobal::Vars.PlayerName, "Old");
  // The page before had typing switched on; building a page without the action switches it off
  // again.
  EXPECT_EQ(Shell::Vars.NameEditing, 0);
}

TEST_F(PanelMenu, SetRecordCentresThePanelAndLoadsABackgroundOnlyWhenItsNameChanges) {
  TBitmap32 pic;
  pic.SetSize(400, 300);
  pic.Clear(0xFF336699u);
  const std::vector<uint8_t> bmp = BmpBytes(pic);
  folder.Put("Menu/back.k7b", std::string(bmp.begin(), bmp.end()));
  // The blanks around the file name are trimmed before it is used and stored.
  Page("1.txt", {"[SET]", "Menu", "0", "16", " back.k7b ", "1", "1", "10", "-4", "1"});
  TPanelMenu::BuildPage(1);
  EXPECT_EQ(panel->Caption, "Menu");
  EXPECT_FALSE(panel->ShowCloseButton);
  EXPECT_EQ(Shell::Vars.CurrentMenuImage, "back.k7b");
  EXPECT_EQ(panel->Width, 400);
  // The height is the picture's 300 plus the 16 the image is moved down.
  EXPECT_EQ(panel->Height, 316);
  // With centring on, the record's place is an offset from the middle: left 10 + 200 = 210 and top
  // -4 + 142 = 138. In the next page centring is off and 56 is the left edge itself.
  EXPECT_EQ(panel->Left, 10 + (800 - 400) / 2);
  EXPECT_EQ(panel->Top, -4 + (600 - 316) / 2);
  EXPECT_EQ(Shell::Vars.HintsToLabel, 1);
  // The same name again: no file access (the file is gone), no resize.
  std::filesystem::remove(folder.Path() / "Menu/back.k7b");
  // A width that differs from the picture's 400: loading the background again would set it back.
  panel->Width = 473;
  Page("2.txt", {"[SET]", "Menu", "1", "30", "back.k7b", "1", "0", "56", "72", "0"});
  TPanelMenu::BuildPage(2);
  EXPECT_EQ(panel->Width, 473);
  EXPECT_EQ(menuImage->Top, 30);
  EXPECT_EQ(panel->BoundsRect().Left, 56);
  // A background that does not decode is left out: the page is built, and the error names the
  // picture, not the page line that asks for it.
  folder.Put("Menu/broken.k7b", "BM");
  // The button comes after the broken background, so its being shown proves that the build went on
  // past it.
  Page("3.txt", Join({{"[SET]", "Menu", "1", "30", "broken.k7b", "1", "0", "56", "72", "0"},
                      Button("[BUTTON1]", "Quit", 1, true)}));
  try {
    TPanelMenu::BuildPage(3);
    ADD_FAILURE() << "no error";
  } catch (const rtl::Error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Menu\\broken.k7b: ", 0), 0u) << e.what();
  }
  EXPECT_EQ(Shell::Vars.PageBuilt, 1);
  EXPECT_TRUE(buttons[0]->Visible);
  EXPECT_EQ(buttons[0]->Caption, "Quit");
  EXPECT_NO_THROW(TPanelMenu::BuildPage(3)) << "the error shows once";
}

// The panel takes its background's size: one larger than the window under the page's image
// offset is refused by name, and the panel keeps the size it had.
TEST_F(PanelMenu, ABackgroundLargerThanTheWindowIsRefused) {
  // The window is 800 by 600 and the image starts 16 down, so 584 is the tallest that fits: 584 +
  // 16 = 600, while 585 gives 601. The last case shows that a good background still loads after
  // two refusals.
  const struct {
    int w, h;
    bool loads;
  } cases[] = {{800, 584, true}, {801, 300, false}, {400, 585, false}, {400, 300, true}};
  int n = 0;
  for (const auto& c : cases) {
    TBitmap32 pic;
    pic.SetSize(c.w, c.h);
    pic.Clear(0xFF336699u);
    const std::vector<uint8_t> bmp = BmpBytes(pic);
    // Each picture gets a new name, because an unchanged name would not be loaded at all.
    const std::string name = "back" + std::to_string(++n) + ".k7b";
    folder.Put("Menu/" + name, std::string(bmp.begin(), bmp.end()));
    Page("1.txt", {"[SET]", "Menu", "0", "16", name, "1", "1", "0", "0", "1"});
    // Taken before the build, as the panel still has the size of the last background that was
    // accepted.
    const int32_t width = panel->Width, height = panel->Height;
    if (c.loads) {
      EXPECT_NO_THROW(TPanelMenu::BuildPage(1)) << c.w << "x" << c.h;
      EXPECT_EQ(panel->Width, c.w);
      EXPECT_EQ(panel->Height, c.h + 16);
      continue;
    }
    const TRaised r = RaisedBy([] { TPanelMenu::BuildPage(1); });
    EXPECT_EQ(r.Kind, rtl::ErrorKind::Range) << c.w << "x" << c.h;
    EXPECT_EQ(r.Message.rfind("Menu\\" + name + ": ", 0), 0u) << r.Message;
    EXPECT_EQ(panel->Width, width);
    EXPECT_EQ(panel->Height, height);
    EXPECT_EQ(Shell::Vars.PageBuilt, 1) << "the page is laid out all the same";
  }
}

// Each page starts with a valid button and then breaks in one way. The caption "kept" shows that
// nothing applied before the error is undone. No page has been built before, so there is none to
// go back to and PageBuilt stays 0.
TEST_F(PanelMenu, ErrorsStopTheBuildKeepWhatWasSetAndLeaveThePageUnbuilt) {
  const struct {
    std::vector<std::string> lines;
    rtl::ErrorKind kind;
  } cases[] = {
      {Join({Button("[BUTTON1]", "kept", 1, true), {"[BUTTON2]", "button", "x", "notanumber"}}), rtl::ErrorKind::Convert},
      {Join({Button("[BUTTON1]", "kept", 1, true), {"[BUTTON2]", "button"}}), rtl::ErrorKind::ListIndex},
      {Join({Button("[BUTTON1]", "kept", 1, true), {"[LABEL1]", "0", "70000"}}), rtl::ErrorKind::Range},
      {Join({Button("[BUTTON1]", "kept", 1, true), {"[ACT   300]"}}), rtl::ErrorKind::Range},
      {Join({Button("[BUTTON1]", "kept", 1, true), {"[ACT]"}}), rtl::ErrorKind::Convert},
      {Join({Button("[BUTTON1]", "kept", 1, true), {"[BUTTONX]", "button"}}), rtl::ErrorKind::Game},
      {Join({Button("[BUTTON1]", "kept", 1, true), {"[LABEL1-is-a-button]"}}), rtl::ErrorKind::Game},
      {Join({Button("[BUTTON1]", "kept", 1, true), Button("[BUTTONLABEL]", "x", 1, true)}), rtl::ErrorKind::InvalidCast},
      // Font sizes stay within 0 to 255 points: a page once laid the manual out in a font of
      // 900,000,000 points, past the range of the text's coordinates.
      {Join({Button("[BUTTON1]", "kept", 1, true),
             {"[RICHEDIT1]", "0", "900000000", "0", "0", "16", "30", "430", "290", "0", "16777215", "-", "-", "1", "1"}}),
       rtl::ErrorKind::Range},
      {Join({Button("[BUTTON1]", "kept", 1, true), {"[LABEL1]", "0", "1", "x", "-1"}}),
       rtl::ErrorKind::Range},
  };
  // A label whose name begins with "Button": [BUTTONLABEL] is read as a button record but finds a
  // control of another type, which gives the invalid cast.
  Make<TbsSkinStdLabel>("ButtonLabel", panel);
  for (const auto& c : cases) {
    Page("4.txt", c.lines);
    // Cleared on each pass, since the pass before left "kept" in it.
    buttons[0]->Caption.clear();
    TGlobal::Vars.PlayerName = "Old";
    // Page 98 is the one whose action would empty the player's name, so "Old" surviving shows that
    // the refused action records ran nothing.
    Shell::Vars.CurrentPage = 98;
    EXPECT_EQ(KindOf([] { TPanelMenu::BuildPage(4); }), c.kind) << c.lines.back();
    EXPECT_EQ(buttons[0]->Caption, "kept");
    EXPECT_EQ(Shell::Vars.PageBuilt, 0);
    EXPECT_EQ(TGlobal::Vars.PlayerName, "Old");  // no action ran
  }
  // A page without a file raises the file error itself, unlike a file that holds no record.
  EXPECT_EQ(KindOf([] { TPanelMenu::BuildPage(77); }), rtl::ErrorKind::FileOpen);
}
