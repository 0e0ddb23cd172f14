// The main window's key, mouse and menu-control handlers.
#include <cstdint>

#include "data/u_GlobalSound.h"
#include "game/u_Game.h"
#include "rtl/Errors.h"
#include "shell/u_PanelMenu.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ErrorKind.h"

namespace {

TEST(NameKeys, EachKeyTypesItsCharacter) {
  struct Case {
    uint16_t key;
    TShiftState shift;
    uint8_t ch;
  };
  // The rows sit on the edges of the accepted ranges: '0' and '9' end the digits, while '@' and
  // '[' are the codes just before 'A' and just after 'Z' and must give 0. Three of the OEM keys
  // give a code 0x20 lower with Shift, for instance 0xFC and 0xDC.
  const Case cases[] = {
      {' ', 0, ' '},       {' ', ssShift, 0},     {'5', 0, '5'},         {'5', ssShift, 0},
      {'0', 0, '0'},       {'9', 0, '9'},         {'A', 0, 'a'},         {'A', ssShift, 'A'},
      {'Z', 0, 'z'},       {'Z', ssShift, 'Z'},   {'I', ssCtrl, 'i'},    {VK_OEM_4, 0, 0xDF},
      {VK_OEM_4, ssShift, 0}, {VK_OEM_1, 0, 0xFC}, {VK_OEM_1, ssShift, 0xDC}, {VK_OEM_3, 0, 0xF6},
      {VK_OEM_3, ssShift, 0xD6}, {VK_OEM_7, 0, 0xE4}, {VK_OEM_7, ssShift, 0xC4}, {VK_OEM_MINUS, 0, '-'},
      {VK_OEM_MINUS, ssShift, 0}, {VK_RETURN, 0, 0}, {VK_BACK, 0, 0}, {VK_LEFT, 0, 0},
      {VK_OEM_PLUS, 0, 0}, {'@', 0, 0},           {'[', 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MainUnit::NameKeyChar(c.key, c.shift), c.ch) << c.key << " shift " << int(c.shift);
}

// Example: 201 / 100 = 2 is the target page and 201 % 100 = 1 the action. Target is one byte, so
// 25599 (page 255, action 99) is the largest tag that decodes.
TEST(ButtonTags, ATagIsTargetPageTimesHundredPlusAction) {
  struct Case {
    int32_t tag;
    uint8_t target, action;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{201, 2, 1}, Case{1003, 10, 3}, Case{9902, 99, 2},
                        Case{25599, 255, 99}}) {
    const MainUnit::TButtonTag t = MainUnit::DecodeButtonTag(c.tag);
    EXPECT_EQ(t.Target, c.target) << c.tag;
    EXPECT_EQ(t.Action, c.action) << c.tag;
  }
  // 25600 would need page 256, which a byte would turn into 0, the target that closes the menu. A
  // negative tag has no page at all, so both ends raise a Range error instead of being cut to fit.
  for (int32_t bad : {25600, -1, -100, 100000})
    EXPECT_EQ(KindOf([&] { MainUnit::DecodeButtonTag(bad); }), rtl::ErrorKind::Range) << bad;
}

using Handlers = ShellFixture;

TEST_F(Handlers, TypingTheNameKeepsFifteenCharactersAndConfirmsOnReturn) {
  Create();  // page 98
  // With the sound on, the click for a refused key shows up in Plays().
  g.SoundOn = 1;
  Type("ABCDEFGHIJKLMNO");
  EXPECT_EQ(s.NameEditBuffer, "abcdefghijklmno");
  // Counted after the fifteen letters, so a sound made while they were typed does not enter the
  // difference.
  const int before = Plays();
  Press('P');
  EXPECT_EQ(s.NameEditBuffer, "abcdefghijklmno") << "the 16th character is refused";
  EXPECT_EQ(Plays() - before, 1) << "with the click sound";
  Press(VK_BACK);
  EXPECT_EQ(form->Label1->Caption, "abcdefghijklmn");
  // Backspace left 14 characters, so the capital X is the 15th again. Shift+5 gives character 0
  // and must neither add to the buffer nor replace anything in it.
  Press('X', ssShift);
  Press('5', ssShift);
  EXPECT_EQ(s.NameEditBuffer, "abcdefghijklmnX");
  // Return stores the name and then acts as a click on Button1. Tag 0 decodes to target 0, which
  // closes the menu.
  form->Button1->Tag = 0;
  Press(VK_RETURN);
  EXPECT_EQ(g.PlayerName, "abcdefghijklmnX");
  EXPECT_EQ(s.NameEditing, 0);
  EXPECT_EQ(g.MenuVisible, 0) << "a button 1 without a number closes the menu";
}

// On the name page Return has to end with a usable name, so a buffer holding nothing but blanks is
// replaced by a default. Other pages refuse such a name instead, see
// ReturnOnOtherPagesTakesOnlyANonBlankName.
TEST_F(Handlers, ReturnOnTheNamePageWithOnlyBlanksGivesJohnDoe) {
  Create();
  Type("   ");
  form->Button1->Tag = 101;  // page 1
  Press(VK_RETURN);
  EXPECT_EQ(g.PlayerName, "John Doe");
  EXPECT_EQ(s.CurrentPage, 1) << "Return clicks button 1";
  EXPECT_EQ(g.MenuVisible, 1);
}

// A fresh install whose main page is damaged: the name typed on the first start stays, and the
// menu can be left (close button or Escape), so the picture behind it can be played.
TEST_F(Handlers, AMainPageThatFailsAfterTheNamePageKeepsTheNameAndAWayOn) {
  // Each way out gets its own fresh start, since the first round ends with the menu closed and a
  // name already stored.
  for (const bool byClose : {true, false}) {
    SCOPED_TRACE(byClose ? "close button" : "Escape");
    Forms::ResetApplication();
    ResetShellModules();
    SoundLib::SetBackend(&rec);
    // Removing the entry first makes Put create a new file. Writing into the linked one would
    // damage the source data for every later test.
    std::filesystem::remove(dir.Path() / "Menu/1.txt");  // a hard link into the sources
    dir.Put("Menu/1.txt", "\x01\xff garbage\r\n");
    Create();
    ASSERT_EQ(s.CurrentPage, 98);
    Type("ROBERT");
    // Return stores the name first and only then clicks Button1, whose page 1 cannot be read. The
    // exception comes out of the key press, and the name must already be in place by then.
    const TRaised bad = RaisedBy([&] { Press(VK_RETURN); });
    EXPECT_TRUE(bad.Names("Menu\\1.txt")) << bad.Message;
    EXPECT_EQ(g.PlayerName, "robert");
    EXPECT_EQ(g.MenuVisible, 1);
    // No page could be laid out, so the panel's own close button has to be there as a way out that
    // depends on no page file.
    EXPECT_TRUE(form->MenuPanel->ShowCloseButton);
    if (byClose) form->MenuPanel->OnClose();
    else Press(VK_ESCAPE);
    EXPECT_EQ(g.MenuVisible, 0);
    EXPECT_EQ(g.PlayerName, "robert");
  }
}

TEST_F(Handlers, ReturnOnOtherPagesTakesOnlyANonBlankName) {
  PutGameCfg("Anna", "Demo");
  Create();  // page 1
  ASSERT_EQ(s.NameEntryPage, 1);
  form->Label1Click(form->Label1);
  ASSERT_EQ(s.NameEditing, 1);
  // Starts from an empty buffer, so that the two blanks are all Return gets to see.
  s.NameEditBuffer.clear();
  Type("  ");
  Press(VK_RETURN);
  EXPECT_EQ(g.PlayerName, "Anna");
  // A refused name leaves both the stored name and the typing state alone, so the player can
  // simply type on.
  EXPECT_EQ(s.NameEditing, 1) << "typing goes on";
  // The blanks from before are not part of the stored name: the result is "bo", without anything
  // in front.
  Type("BO");
  Press(VK_RETURN);
  EXPECT_EQ(g.PlayerName, "bo");
  EXPECT_EQ(s.NameEditing, 0);
  // Here Return only ends the typing. It does not click Button1 as it does on the name page, so
  // the menu stays open.
  EXPECT_EQ(g.MenuVisible, 1);
}

// One key press has two effects: it sets ShowInfo until the key is released and still passes the
// letter on to the name buffer.
TEST_F(Handlers, TheIKeyShowsTheFrameRateWhileHeldAndStillTypes) {
  Create();
  Press('I');
  EXPECT_EQ(s.ShowInfo, 1);
  EXPECT_EQ(s.NameEditBuffer, "i");
  Release('I');
  EXPECT_EQ(s.ShowInfo, 0);
}

TEST_F(Handlers, EscapeLeavesOrClosesByState) {
  struct Case {
    bool menu;
    uint8_t page;
    uint8_t state;
    uint8_t after;  // GameState afterwards
    bool menuAfter;
  };
  // Without the menu, Escape starts leaving except while dying or respawning, where the state must
  // run to its end. With the menu open it closes the menu and fades in, but page 98 refuses
  // because no name has been confirmed yet.
  const Case cases[] = {
      {false, 1, TGame::gsPlaying, TGame::gsLeaving, false},
      {false, 1, TGame::gsDying, TGame::gsDying, false},
      {false, 1, TGame::gsRespawning, TGame::gsRespawning, false},
      {false, 1, TGame::gsGameOver, TGame::gsLeaving, false},
      {false, 1, TGame::gsWonShown, TGame::gsLeaving, false},
      {false, 1, TGame::gsFadeIn, TGame::gsLeaving, false},
      {true, 1, TGame::gsMenu, TGame::gsFadeIn, false},
      {true, 10, TGame::gsMenu, TGame::gsFadeIn, false},
      {true, 98, TGame::gsMenu, TGame::gsMenu, true},
  };
  PutGameCfg("Anna", "Demo");
  Create();
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.state) * 1000 + c.page);
    // The toggle only brings the menu into the wanted state. Page, state and clock are written
    // after it, because toggling changes them itself.
    if (bool(g.MenuVisible) != c.menu) form->ToggleMenu(false);
    s.CurrentPage = c.page;
    g.GameState = c.state;
    g.GameTime = 4321;
    // Zero serves as a mark: it is still there afterwards only if Escape changed no state, as in
    // the dying, respawning and page 98 rows.
    g.StateTime = 0;
    Press(VK_ESCAPE);
    EXPECT_EQ(g.GameState, c.after);
    EXPECT_EQ(bool(g.MenuVisible), c.menuAfter);
    // Closing the menu takes the clock up again where it stood; leaving play keeps it.
    EXPECT_EQ(g.StateTime, c.after == c.state ? 0u : uint32_t(g.GameTime));
    // Only leaving play is held to the exact value 4321. After closing the menu the clock is taken
    // up from its own pause data, so there just StateTime == GameTime is asked for.
    if (!c.menu && c.after != c.state) {
      EXPECT_EQ(g.GameTime, 4321);
    }
  }
}

// Escape on the picture chooser and the gallery cancels as their Back buttons do: the picture
// played afterwards is the one that was chosen before.
TEST_F(Handlers, EscapeOnThePictureChooserAndGalleryRestoresTheChoice) {
  PutGameCfg("Anna", "Demo");
  Create();
  // Both pages keep a saved choice next to the current one. Escape has to copy the saved pair back
  // before play goes on, or "Other" with picture 7 would be played.
  for (uint8_t page : {2, 15}) {
    SCOPED_TRACE(int(page));
    s.CurrentPage = page;
    TPanelMenu::BuildPage(page);
    // Written after BuildPage, so the values compared below are the test's own, whatever building
    // the page does to them.
    TGame::PicSet.SavedSetName = "Demo";
    TGame::PicSet.SavedSelected = 3;
    TGame::PicSet.SetName = "Other";
    TGame::PicSet.Selected = 7;
    s.CurrentPage = page;
    Press(VK_ESCAPE);
    EXPECT_EQ(g.MenuVisible, 0);
    EXPECT_EQ(TGame::PicSet.SetName, "Demo");
    EXPECT_EQ(TGame::PicSet.Selected, 3);
    // Escape closed the menu, so it is opened again for the next page.
    form->ToggleMenu(false);
  }
}

TEST_F(Handlers, AltReturnOnTheNamePageSwitchesTheDisplayAndTheNameIsTypedOn) {
  Create();  // page 98, full screen
  ASSERT_EQ(g.FullScreen, 1);
  const std::string before = g.PlayerName;
  Type("KIM");
  // Switching the display builds the page anew. The text typed so far must come back from the edit
  // buffer, and the Return part of the key must not confirm it.
  Press(VK_RETURN, ssAlt);
  EXPECT_EQ(g.FullScreen, 0);
  EXPECT_FALSE(backend.Window(form->Handle()).FullScreen);
  EXPECT_EQ(g.PlayerName, before) << "Alt+Return confirms nothing";
  EXPECT_EQ(s.CurrentPage, 98);
  EXPECT_EQ(s.NameEditing, 1);
  EXPECT_EQ(form->Label1->Caption, "kim") << "the typed name survives the page's rebuild";
  Press(VK_RETURN, ssAlt);
  EXPECT_EQ(g.FullScreen, 1);
  // The buffer goes on where it stood: "kim" plus "ber" gives "kimber" after two display switches.
  Type("BER");
  Press(VK_RETURN);
  EXPECT_EQ(g.PlayerName, "kimber");
  EXPECT_EQ(s.CurrentPage, 1);
  // The frame handler is taken off during a display switch, so after two of them it must be in
  // place again or no further frame would run.
  EXPECT_TRUE(Application->OnIdle);
}

TEST_F(Handlers, KeysHeldWithAltTypeNothing) {
  Create();  // page 98
  // With no display mode to switch to, Alt+Return has nothing to do. It must still not fall
  // through to the plain Return, which on this page would store the default name.
  g.DisplayModeAvailable = 0;  // Alt+Return then switches nothing either
  const std::string before = g.PlayerName;
  Press(VK_RETURN, ssAlt);
  EXPECT_EQ(g.PlayerName, before) << "no John Doe with nothing typed";
  Type("AB");
  // Each of these keys has an effect without Alt: Return would confirm "ab", Backspace would
  // shorten it to "a", and the other three would add a character.
  for (uint16_t key : {uint16_t(VK_RETURN), uint16_t('C'), uint16_t(' '), uint16_t('5'), uint16_t(VK_BACK)}) {
    Press(key, ssAlt);
    EXPECT_EQ(s.NameEditBuffer, "ab") << key;
    EXPECT_EQ(s.NameEditing, 1) << key;
  }
  EXPECT_EQ(g.PlayerName, before);
  EXPECT_EQ(g.FullScreen, 1);
}

TEST_F(Handlers, AltReturnWhilePlayingOnlySwitchesTheDisplay) {
  PutGameCfg("Anna", "Demo");
  Create();
  form->ToggleMenu(false);
  // Set directly to skip the fade-in that follows closing the menu.
  g.GameState = TGame::gsPlaying;
  Press(VK_RETURN, ssAlt);
  EXPECT_EQ(g.FullScreen, 0);
  Press(VK_RETURN, ssAlt);
  EXPECT_EQ(g.FullScreen, 1);
  EXPECT_EQ(g.GameState, TGame::gsPlaying);
  EXPECT_TRUE(Application->OnIdle);
}

TEST_F(Handlers, AHiddenCursorNeedsTenPixelsOverTheFieldAndAnyMoveOverThePanel) {
  PutGameCfg("Anna", "Demo");
  Create();
  // The right edge the test works with is 10 for FieldLeft plus the bitmap width 500 plus 3, which
  // is 513. From x = 514 on the cursor is over the panel.
  TGame::PicSet.FieldLeft = 10;
  TGame::Vars.PictureLayer->Bitmap.SetSize(500, 400);  // the field ends at x = 513 for the test
  struct Case {
    int32_t x, y;
    bool accepted;
  };
  // Over the field the horizontal and vertical distances from (100, 100) are added: (105, 104)
  // gives 5 + 4 = 9 and is ignored, (95, 95) gives 5 + 5 = 10 and counts.
  const Case cases[] = {
      {109, 100, false}, {100, 109, false}, {105, 104, false}, {110, 100, true}, {100, 110, true},
      {95, 95, true},    {513, 100, true},  {514, 100, true},  {514, 101, true}, {600, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x * 1000 + c.y);
    g.MousePos = TPoint{100, 100};
    if (c.x >= 514) g.MousePos = TPoint{c.x, 100};  // over the panel a 0- or 1-pixel move counts
    TGame::Vars.CursorVisible = 0;
    // 999 against the 0 below shows whether the move was taken: an ignored move must leave
    // LastMouseMoveTime untouched.
    g.GameTime = 999;
    g.LastMouseMoveTime = 0;
    // The system's cursor display is a counter, not a flag. An accepted move must raise it exactly
    // once, or later hide and show calls would no longer balance.
    const int32_t counter = Sys::CursorCounter();
    form->SceneMouseMove(c.x, c.y);
    EXPECT_EQ(TGame::Vars.CursorVisible, c.accepted ? 1 : 0);
    EXPECT_EQ(g.LastMouseMoveTime, c.accepted ? 999u : 0u);
    EXPECT_EQ(Sys::CursorCounter() - counter, c.accepted ? 1 : 0);
    if (c.accepted) {
      EXPECT_EQ(g.MousePos, (TPoint{c.x, c.y}));
    }
  }
  // A shown cursor takes every move.
  TGame::Vars.CursorVisible = 1;
  // One pixel is far below the ten needed with a hidden cursor, yet the position must follow it
  // now.
  g.MousePos = TPoint{100, 100};
  form->SceneMouseMove(101, 100);
  EXPECT_EQ(g.MousePos, (TPoint{101, 100}));
}

TEST_F(Handlers, SceneButtonsSetTheMouseState) {
  Create();
  form->ToggleMenu(false);
  const TWindowId w = form->Handle();
  backend.Events.push_back(Mouse(TEventKind::MouseMove, w, 300, 300));
  // The right button is used on purpose: it sets the same MouseButtonDown state that the scene
  // reads.
  backend.Events.push_back(Mouse(TEventKind::MouseDown, w, 300, 300, TMouseButton::mbRight));
  form->Show();
  Application->ProcessMessages();
  EXPECT_EQ(g.MouseButtonDown, 1);
  EXPECT_EQ(g.MousePos, (TPoint{300, 300}));
  // Queued only after the press has been checked, so the state between press and release can be
  // seen.
  backend.Events.push_back(Mouse(TEventKind::MouseUp, w, 300, 300, TMouseButton::mbRight));
  Application->ProcessMessages();
  EXPECT_EQ(g.MouseButtonDown, 0);
}

TEST_F(Handlers, AClickShorterThanAFramePressesTheMenuButtonOnTheScene) {
  Create();
  form->ToggleMenu(false);
  form->Show();
  // The count limits the wait: if the fade-in never ends, the assertion below fails instead of the
  // test hanging.
  for (int i = 0; i < 200 && g.GameState != TGame::gsPlaying; ++i) Application->HandleMessage();  // the fade-in
  ASSERT_EQ(g.GameState, TGame::gsPlaying);
  const TGame::TPicSet& p = TGame::PicSet;
  // The middle of the third button's rectangle, index 2, so rounding at its edges plays no part.
  const int32_t x = p.ButtonX[2] + p.ButtonWidth / 2, y = p.ButtonY[2] + p.ButtonHeight / 2;
  const TWindowId w = form->Handle();
  // Move, press and release are all waiting before the next frame. The game looks at
  // MouseButtonDown once per frame, so a release handled at once would wipe out the press unseen.
  for (TEventKind k : {TEventKind::MouseMove, TEventKind::MouseDown, TEventKind::MouseUp})
    backend.Events.push_back(Mouse(k, w, x, y));
  for (int i = 0; i < 8 && g.GameState == TGame::gsPlaying; ++i) Application->HandleMessage();
  EXPECT_EQ(g.GameState, TGame::gsLeaving);
  EXPECT_EQ(g.MouseButtonDown, 1) << "the release waits for the frame that saw the press";
  // That frame has seen the press, so the next message may deliver the release that was held back.
  Application->HandleMessage();
  EXPECT_EQ(g.MouseButtonDown, 0);
  EXPECT_TRUE(backend.Events.empty());
}

TEST_F(Handlers, AButtonGoesToItsTargetPage) {
  PutGameCfg("Anna", "Demo");
  Create();  // page 1
  g.SoundOn = 1;
  form->Button2->Tag = 1001;  // page 10, action 1
  int before = Plays();
  form->Button1Click(form->Button2);
  EXPECT_EQ(s.CurrentPage, 10);
  EXPECT_EQ(Plays() - before, 1);
  // Target 0 closes the menu; a target equal to the page does nothing more.
  form->Button3->Tag = 1000;
  // Tag 1000 is target 10 with action 0, and page 10 is already showing, so the page stays and the
  // menu remains open.
  form->Button1Click(form->Button3);
  EXPECT_EQ(s.CurrentPage, 10);
  EXPECT_EQ(g.MenuVisible, 1);
  // 5 / 100 = 0, so the target is 0 and the menu closes, although an action number is given.
  form->Button4->Tag = 5;
  form->Button1Click(form->Button4);
  EXPECT_EQ(g.MenuVisible, 0);
  // A tag out of range stops the click before any action.
  form->ToggleMenu(false);
  form->Button5->Tag = 25600;
  // The tag is decoded before anything else happens, so the page is still 1, the one the menu
  // opened with.
  EXPECT_EQ(KindOf([&] { form->Button1Click(form->Button5); }), rtl::ErrorKind::Range);
  EXPECT_EQ(s.CurrentPage, 1);
}

TEST_F(Handlers, NothingOfTheClickRunsAfterTheQuitButton) {
  PutGameCfg("Anna", "Demo");
  Create();
  s.CurrentPage = 99;
  // Both tags carry action 1, which quits on page 99. The first click shuts the game down and the
  // second reaches a window that is already shut down, so the handler must stop before it looks at
  // the target.
  for (int32_t tag : {1, 101}) {  // target 0 would open the menu again, target 1 build page 1
    form->Button1->Tag = tag;
    form->Button1Click(form->Button1);
  }
  EXPECT_TRUE(Application->Terminated);
  EXPECT_EQ(s.CurrentPage, 99);
  // The game's objects are freed by now. A handler that went on would work with a null layer.
  EXPECT_EQ(TGame::Vars.PictureLayer, nullptr);
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "FIRSTINT.CFG"));
  // Later events of the same pass reach nothing.
  Press(VK_ESCAPE);
  form->ToggleMenu(false);
  form->SceneMouseMove(1, 1);
  // Key, menu, mouse and idle handlers are each called once after the shutdown. They must return
  // early, which the unchanged page 99 shows.
  bool done = true;
  form->AppIdle(done);
  EXPECT_EQ(s.CurrentPage, 99);
}

TEST_F(Handlers, TheNameLabelStartsTypingOnlyOnPageOne) {
  PutGameCfg("Anna", "Demo");
  Create();
  g.SoundOn = 1;
  const int before = Plays();
  // Label4 is the sender here, and typing starts with it as well as with Label1.
  form->Label1Click(form->Label4);
  EXPECT_EQ(s.NameEditing, 1);
  EXPECT_EQ(Plays() - before, 1);
  // Pressing the mouse on a radio box ends the typing at once.
  form->CheckRadioBox1MouseDown(form->CheckRadioBox3);
  EXPECT_EQ(s.NameEditing, 0);
  // Only the page number changes, which is enough for the label click to be ignored.
  s.CurrentPage = 2;
  form->Label1Click(form->Label1);
  EXPECT_EQ(s.NameEditing, 0);
}

TEST_F(Handlers, HintsGoToLabelTwoOnlyWhenThePageAsksAndOnlyFromTheirOwnClass) {
  Create();
  form->Button2->Hint = "button hint";
  form->CheckRadioBox2->Hint = "box hint";
  form->ListBox1->Hint = "list hint";
  s.HintsToLabel = 0;
  form->Button1MouseEnter(form->Button2);
  EXPECT_EQ(form->Label2->Caption, "");
  s.HintsToLabel = 1;
  form->Button1MouseEnter(form->Button2);
  EXPECT_EQ(form->Label2->Caption, "button hint");
  form->Button1MouseLeave(form->Button2);
  EXPECT_EQ(form->Label2->Caption, "");
  form->CheckRadioBox1MouseEnter(form->CheckRadioBox2);
  EXPECT_EQ(form->Label2->Caption, "box hint");
  form->ListBox1MouseEnter(form->ListBox1);
  EXPECT_EQ(form->Label2->Caption, "list hint");
  // The sender's class is checked before its hint is read. With a list box as sender, the box and
  // button handlers neither write a text nor clear the one shown.
  form->CheckRadioBox1MouseEnter(form->ListBox1);  // wrong class: nothing
  form->Button1MouseLeave(form->ListBox1);
  EXPECT_EQ(form->Label2->Caption, "list hint");
  form->ListBox1MouseLeave(form->ListBox1);
  EXPECT_EQ(form->Label2->Caption, "");
}

// A hint shows once: in the status line on a page that has one, as the popup on any other.
TEST_F(Handlers, AHintShowsInTheStatusLineOrAsThePopupNeverBoth) {
  PutGameCfg("Anna", "Demo");
  Create();
  ASSERT_TRUE(g.MenuVisible);
  ASSERT_EQ(s.HintsToLabel, 1) << "page 1 keeps a status line";
  TbsSkinButton& b = *form->Button1;
  form->Show();
  // Without a visible button that has a hint and is allowed to show it, the checks below would say
  // nothing about the choice between label and popup.
  ASSERT_TRUE(b.Showing() && b.ShowHint && !b.Hint.empty());
  const TPoint at = b.ClientOrigin();
  for (const uint8_t toLabel : {1, 0}) {
    s.HintsToLabel = toLabel;
    form->Label2->Caption.clear();
    // The pointer is first placed outside the button, so the second move is a real entry in both
    // rounds. The tick at 5000 comes well after the moves at 1000 and gives the popup time to
    // appear.
    form->Router().Move(at.X - 30, at.Y - 30, 1000);
    form->Router().Move(at.X + 5, at.Y + 5, 1000);
    form->Router().Tick(5000);
    EXPECT_EQ(form->bsSkinHint1->Showing(), toLabel == 0) << int(toLabel);
    EXPECT_EQ(form->Label2->Caption, toLabel ? b.Hint : "") << int(toLabel);
  }
}

TEST_F(Handlers, BoxClicksReachThePageOnlyOnceItIsBuiltAndWithATagInRange) {
  Create();
  s.PageBuilt = 1;
  // 256 is one more than a byte can hold. The click raises a Range error while PageBuilt is 1, and
  // with 0 it returns before the tag matters.
  form->CheckRadioBox4->Tag = 256;
  EXPECT_EQ(KindOf([&] { form->CheckRadioBox1Click(form->CheckRadioBox4); }), rtl::ErrorKind::Range);
  s.PageBuilt = 0;
  EXPECT_NO_THROW(form->CheckRadioBox1Click(form->CheckRadioBox4));
}

TEST_F(Handlers, TheVolumeBarShowsItsTextAndStartsTheMusicUnlessGuarded) {
  PutGameCfg("Anna", "Demo");
  Create();
  struct Case {
    int32_t value;
    const char* text;
  };
  form->Trackbar1->SetMaxValue(255);
  // The percentage is value * 100 / 255, rounded to the nearest: 2 gives 0.78 and shows 1%, 128
  // gives 50.2 and shows 50%. Only the value 0 reads "off"; 1 gives 0.39 and shows 0%.
  for (const Case& c : {Case{0, "Music volume: off"}, Case{255, "Music volume: 100%"}, Case{153, "Music volume: 60%"},
                        Case{1, "Music volume: 0%"}, Case{2, "Music volume: 1%"}, Case{128, "Music volume: 50%"}}) {
    Shell::Vars.TrackbarGuard = 1;
    // Goes to a different value first, so the next call is a real change and the text is written
    // anew for every case.
    form->Trackbar1->SetValue(c.value == 0 ? 1 : 0);
    form->Trackbar1->SetValue(c.value);
    EXPECT_EQ(form->Label3->Caption, c.text) << c.value;
  }
  EXPECT_EQ(TGlobal::Sound.MusicPlaying, 0) << "the guard keeps the music off";
  // Without the guard, the same kind of change now also starts the music.
  Shell::Vars.TrackbarGuard = 0;
  form->Trackbar1->SetValue(200);
  EXPECT_EQ(TGlobal::Sound.MusicPlaying, 1);
  // Releasing the bar on the options page stops the trial music.
  s.CurrentPage = 10;
  form->Trackbar1MouseUp(form->Trackbar1);
  EXPECT_EQ(TGlobal::Sound.MusicPlaying, 0);
  // Pressing the bar starts the trial music again before its value has changed.
  form->Trackbar1MouseDown(form->Trackbar1);
  EXPECT_EQ(TGlobal::Sound.MusicPlaying, 1);
  // A bar beyond 255 is a page error after the text is set.
  form->Trackbar1->SetMaxValue(300);
  // The text is written before the range check, so the label already shows 300 * 100 / 255 =
  // 117.6, rounded to 118, when the error is raised.
  EXPECT_EQ(KindOf([&] { form->Trackbar1->SetValue(300); }), rtl::ErrorKind::Range);
  EXPECT_EQ(form->Label3->Caption, "Music volume: 118%");
}

}  // namespace
