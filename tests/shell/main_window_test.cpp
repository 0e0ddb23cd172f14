// The main window's creation, frame loop, menu toggle with its pause clock, and shut-down.
#include <algorithm>
#include <cctype>
#include <cstdint>

#include "data/u_GlobalHiscores.h"
#include "data/u_GlobalSettings.h"
#include "game/u_Game.h"
#include "rtl/Errors.h"
#include "tests/shell/ShellFixture.h"

namespace {

using MainWindow = ShellFixture;

// A name of blanks counts as no name: the settings file is there, but the start still goes to page
// 98 with typing switched on, just as without a file.
TEST_F(MainWindow, FirstStartOpensOnTheNameEntryPageAndAStoredNameOnTheMainPage) {
  struct Case {
    bool withCfg;
    std::string name;
    uint8_t page;
    uint8_t editing;
  };
  for (const Case& c : {Case{false, "", 98, 1}, Case{true, "   ", 98, 1}, Case{true, "Anna", 1, 0}}) {
    SCOPED_TRACE(c.name);
    Forms::ResetApplication();
    ResetShellModules();
    SoundLib::SetBackend(&rec);
    // Hooked up after the reset and before Create, so errors shown during the creation end up in
    // the list.
    Application->OnException = [this](const std::exception& e) { errors.push_back(e.what()); };
    // Removed in every round, so the case without settings does not find a file left behind by
    // another.
    std::filesystem::remove(dir.Path() / "GAME.CFG");
    if (c.withCfg) PutGameCfg(c.name, "Demo");
    Create();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(g.MenuVisible, 1);
    EXPECT_EQ(g.GameState, TGame::gsMenu);
    EXPECT_EQ(s.CurrentPage, c.page);
    EXPECT_EQ(s.NameEditing, c.editing);
    EXPECT_TRUE(form->MenuPanel->Visible);
    EXPECT_TRUE(form->MenuPanel->Enabled);
    EXPECT_TRUE(Application->OnIdle != nullptr);
    EXPECT_EQ(form->Caption(), Application->Title);
  }
}

TEST_F(MainWindow, CreationSetsTheDefaultsAndWiresTheGame) {
  // Only 16 ms before the 32-bit count wraps, and negative if read as signed. StartTick and
  // PauseStart must hold it unchanged, and the game clock must still begin at 0.
  backend.Tick = 0xFFFFFFF0u;  // the tick count past 2^31
  Create();
  ASSERT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(g.StartTick, 0xFFFFFFF0u);
  EXPECT_EQ(g.PauseStart, 0xFFFFFFF0u);
  EXPECT_EQ(g.GameTime, 0);
  EXPECT_EQ(g.MusicName, "Default") << "the level behind the menu opened its own music";
  EXPECT_EQ(g.WindowHasBorder, 1);
  EXPECT_EQ(g.DisplayModeAvailable, 1);
  EXPECT_EQ(TGame::Vars.LoadedOppsSet, 0) << "the picture behind the menu loaded the default sprite set";
  EXPECT_EQ(TGame::PicSet.SetName, "Demo");
  // The saved pair starts equal to the current choice, so cancelling in the picture chooser has
  // something valid to go back to from the start.
  EXPECT_EQ(TGame::PicSet.SavedSetName, "Demo");
  EXPECT_EQ(TGame::PicSet.SavedSelected, TGame::PicSet.Selected);
  ASSERT_NE(HiTimer, nullptr);
  EXPECT_EQ(Screen->Cursors(1), Sys::LoadCursor("CURSOR_1"));
  EXPECT_EQ(Screen->Cursors(2), Sys::LoadCursor("CURSOR_2"));
  // The game reaches the window through its hand-offs.
  EXPECT_EQ(TGame::Vars.Scene, form->Scene);
  EXPECT_EQ(TGame::Window.ListBox1, form->ListBox1);
  EXPECT_EQ(TGame::Window.Image1, form->Image1);
  // Both arrays are counted from 1, as the boxes are, so index 0 is left out.
  for (size_t k = 1; k <= 10; ++k) EXPECT_EQ(TGame::Window.CheckRadioBox[k], form->CheckRadioBoxes[k]);
  // Checked with ASSERT because the next lines call these hooks.
  ASSERT_TRUE(TGlobal::Hooks.SetLabel1Caption && TGlobal::Hooks.SetLabel3Caption);
  TGlobal::Hooks.SetLabel1Caption("info");
  TGlobal::Hooks.SetLabel3Caption("times");
  EXPECT_EQ(form->Label1->Caption, "info");
  EXPECT_EQ(form->Label3->Caption, "times");
  ASSERT_TRUE(TGlobal::Hooks.AddRichEdit1Line);
  TGlobal::Hooks.AddRichEdit1Line("credit");
  EXPECT_EQ(form->RichEdit1->Lines.Count(), 1);
  ASSERT_TRUE(TGame::Window.ToggleMenu);
  // Create opened the menu, so one call through the game's hand-off closes it.
  TGame::Window.ToggleMenu(false);
  EXPECT_EQ(g.MenuVisible, 0);
  ASSERT_TRUE(TGame::FreeHooks.FreeSetFolders && TGame::FreeHooks.FreeBoard);
  // The dialog font went into the labels, buttons and panel.
  EXPECT_TRUE(form->Label2->Font.Bold);
  EXPECT_EQ(form->Button3->DefaultFont.Name, "Arial");
  EXPECT_TRUE(form->MenuPanel->DefaultFont.Bold);
  EXPECT_FALSE(form->CheckRadioBox1->DefaultFont.Bold);
}

TEST_F(MainWindow, ComponentsStartAtTheirBuiltInPlaces) {
  // Without page files the menu's page cannot be laid out: the error is shown, the panel still
  // opens and every control keeps its built-in place.
  std::filesystem::remove_all(dir.Path() / "Menu");
  Create();
  ASSERT_EQ(errors.size(), 1u);
  // The single error has to name the folder, so the user can tell what is missing.
  EXPECT_NE(errors[0].find("Menu"), std::string::npos);
  EXPECT_TRUE(form->MenuPanel->Visible);
  EXPECT_EQ(g.MenuVisible, 1);
  EXPECT_EQ(form->ClientWidth(), 800);
  EXPECT_EQ(form->ClientHeight(), 600);
  EXPECT_TRUE(form->KeyPreview);
  EXPECT_EQ(form->Scene->BoundsRect(), (TRect{0, 0, 800, 600}));
  EXPECT_EQ(form->MenuPanel->BoundsRect(), (TRect{56, 72, 529, 417}));
  EXPECT_TRUE(form->MenuPanel->ShowCloseButton) << "the way out when no page builds";
  for (int32_t k = 1; k <= 6; ++k) {
    // The buttons stand 32 pixels apart, which puts button 6 at 49 + 32 * 5 = 209. The boxes below
    // follow the same pattern with 24 pixels, ending at 32 + 24 * 9 = 248.
    EXPECT_EQ(form->Buttons[size_t(k)]->Top, 49 + 32 * (k - 1));
    EXPECT_EQ(form->Buttons[size_t(k)]->Parent(), form->MenuPanel);
  }
  for (int32_t k = 1; k <= 10; ++k) {
    TbsSkinCheckRadioBox* c = form->CheckRadioBoxes[size_t(k)];
    EXPECT_EQ(c->Top, 32 + 24 * (k - 1));
    EXPECT_TRUE(c->Radio);
    // All ten boxes share one radio group, so marking one clears the others.
    EXPECT_EQ(c->GroupIndex, 1);
  }
  for (const char* name : {"Scene", "MenuPanel", "MenuImage", "Label5", "Image1", "Button6", "ListBox1",
                           "CheckRadioBox10", "Trackbar1", "RichEdit1", "ScrollBar1", "bsBusinessSkinForm1",
                           "bsSkinData1", "bsCompressedStoredSkin1", "bsSkinMessage1", "bsSkinHint1",
                           "bsSkinFontDialog1", "PrintDialog1"})
    EXPECT_NE(form->FindComponent(name), nullptr) << name;
}

TEST_F(MainWindow, AStoredSetThatVanishedFallsBackToDemoThenToTheFirstSetListed) {
  // The stored picture number 3 belonged to the set that is gone. It must not carry over to the
  // replacement, which starts at picture 1.
  PutGameCfg("Anna", "Gone", 3);
  Create();
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(TGame::PicSet.SetName, "Demo");
  EXPECT_EQ(TGame::PicSet.Selected, 1);
}

TEST_F(MainWindow, WithoutDemoTheFirstListedSetIsPlayed) {
  // Takes away the first fallback as well, so the choice has to come from the list of folders. The
  // stored number 2 is dropped here too.
  std::filesystem::remove_all(dir.Path() / "Pics" / "Demo");
  PutGameCfg("Anna", "Gone", 2);
  Create();
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(TGame::PicSet.SetName, "Kosmos") << "the first of Kosmos and Mandala";
  EXPECT_EQ(TGame::PicSet.Selected, 1);
}

TEST_F(MainWindow, NoPictureSetAtAllIsAClearErrorAndTheWindowStillCloses) {
  std::filesystem::remove_all(dir.Path() / "Pics");
  Create();
  // ASSERT, because the next line reads the first entry.
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("No picture set"), std::string::npos) << errors[0];
  // The rest of the creation still ran: the menu is open and the frames run.
  EXPECT_TRUE(Application->OnIdle);
  EXPECT_EQ(g.MenuVisible, 1);
  EXPECT_TRUE(form->MenuPanel->Visible);
  // One frame without any level loaded must pass without touching a picture.
  Idle();
  form->Close();
  EXPECT_TRUE(Application->Terminated);
  // Closing still writes the settings although no game was ever playable.
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "FIRSTINT.CFG"));
}

// Damage to one data file never leaves a dead window: the creation shows the error, naming the
// file, and still ends with the menu open, frames running, Escape and close working.
TEST_F(MainWindow, DamagedDataLeavesAWorkingWindowWithTheFileNamed) {
  // Remove deletes the file, Empty leaves it with no bytes, Half keeps the first half of its
  // bytes, and Replace writes the text given in the row.
  enum Damage { Remove, Empty, Half, Replace };
  struct Case {
    const char* file;
    Damage damage;
    const char* with;   // for Replace
    const char* named;  // in the first error; nullptr: no error
    bool plays;         // the level behind the menu loaded
  };
  // The best-time file name carries a number computed from the set name and picture number, so the
  // test has to derive it the same way.
  const std::string best = "Pics/Demo/Hiscore1_" + std::to_string(TGlobal::NameCode("Demo1", 9999)) + ".txt";
  const Case cases[] = {
      {"Sounds/Default_Start.K7V", Remove, "", "Sounds\\Default_Start.K7V", true},
      {"GAME.CFG", Empty, "", "GAME.CFG, line 0: ", true},
      {"GAME.CFG", Replace, "Anna\r\n999\r\nx\r\n-1\r\n1\r\nDemo\r\n1\r\n0\r\n0\r\n0\r\n", "GAME.CFG, line 1: ", true},
      {"GAME.CFG", Replace, "Anna\r\n153\r\nx\r\n-1\r\n1\r\nDemo\r\n-1\r\n0\r\n0\r\n0\r\n", "GAME.CFG, line 6: ", true},
      {"Pics/Demo/Vals1.txt", Half, "", "Pics\\Demo\\Vals1.txt, line ", false},
      {"Pics/Demo/Vals1.txt", Empty, "", "Pics\\Demo\\Vals1.txt, line 1: List index out of bounds (1)", false},
      {"Pics/Demo/values.txt", Empty, "", "Pics\\Demo\\values.txt, line 6: ", true},  // on the last layout
      {"Pics/Demo/Pic1.K7G", Empty, "", "Pics\\Demo\\Pic1.K7G: ", false},
      {"Pics/Demo/Pic1.K7G", Half, "", nullptr, true},  // a cut JPEG decodes, its lower half grey
      {"Pics/PlayerOpps.Ofs", Empty, "", "Pics\\PlayerOpps.Ofs, line 1: ", false},
      {"Pics/Bonus.Ofs", Half, "", "Pics\\Bonus.Ofs, line ", false},
      {"Pics/Opps.K7B", Half, "", "Pics\\Opps.K7B: ", false},
      {"Menu/Back1.K7G", Empty, "", "Menu\\Back1.K7G: ", true},  // the page is built without it
      // A damaged best-time file: named, its places empty, the picture plays.
      {best.c_str(), Empty, "", "Pics\\Demo\\Hiscore1_", true},
      {best.c_str(), Replace, "99:99 - x\r\n::\r\n", "Pics\\Demo\\Hiscore1_", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " damage " + std::to_string(int(c.damage)));
    Forms::ResetApplication();
    ResetShellModules();
    SoundLib::SetBackend(&rec);
    errors.clear();
    Application->OnException = [this](const std::exception& e) { errors.push_back(e.what()); };
    // The whole folder is emptied and filled again, so each case has exactly one damaged file.
    std::filesystem::remove_all(dir.Path());
    std::filesystem::create_directories(dir.Path());
    PutGameData(dir);
    PutGameCfg("Anna", "Demo");
    // Never written through: the data files are links into the build's own folder.
    const std::string old = dir.Get(c.file);
    // The order matters: the content is read first because Half needs it, then the link is
    // removed, and only then is a new file written. For Remove nothing is written back.
    std::filesystem::remove(dir.Path() / c.file);
    if (c.damage == Empty) dir.Put(c.file, "");
    if (c.damage == Half) dir.Put(c.file, old.substr(0, old.size() / 2));
    if (c.damage == Replace) dir.Put(c.file, c.with);
    Create();
    // A row without an expected name must pass with no error at all.
    if (c.named == nullptr) {
      EXPECT_TRUE(errors.empty()) << errors[0];
    } else {
      ASSERT_FALSE(errors.empty());
      EXPECT_NE(errors[0].find(c.named), std::string::npos) << errors[0];
    }
    EXPECT_EQ(g.MenuVisible, 1);
    EXPECT_TRUE(form->MenuPanel->Visible && form->MenuPanel->Enabled);
    EXPECT_TRUE(Application->OnIdle);
    EXPECT_EQ(form->LevelLoaded(), c.plays);
    // An empty settings file holds no name, so that one case starts on the name page and is left
    // out of this check.
    if (std::string(c.file) != "GAME.CFG" || c.damage != Empty) {
      EXPECT_TRUE(form->Button1->Visible) << "the page is built";
    }
    Idle();
    // Escape is refused on page 98, so the name page has to be left first. '\r' has the same code
    // as VK_RETURN and confirms the default name.
    if (s.CurrentPage == 98) Type("\r");  // the name page of an empty settings file
    // Escape closes the menu over a level that loaded; without one the menu stays open with
    // the error of the picture, and another picture can be chosen.
    const size_t before = errors.size();
    // Press calls the handler directly, so an error comes out here as an exception instead of
    // going through OnException. It is added to the same list to be counted and checked with the
    // others.
    try {
      Press(VK_ESCAPE);
    } catch (const std::exception& e) {
      errors.push_back(e.what());
    }
    EXPECT_EQ(g.MenuVisible, c.plays ? 0 : 1);
    // With no level loaded, Escape adds exactly one error, and with a level none.
    EXPECT_EQ(errors.size(), before + (c.plays ? 0 : 1));
    // Every error after the first names its file too.
    auto namesFile = [](const std::string& e) {
      for (const char* ext : {".txt", ".CFG", ".K7G", ".K7B", ".K7V", ".Ofs"}) {
        const size_t at = e.find(ext);
        // A letter or digit has to stand before the extension, so a bare ".txt" in a message does
        // not pass for a file name.
        if (at != std::string::npos && at > 0 && std::isalnum(static_cast<unsigned char>(e[at - 1]))) return true;
      }
      return false;
    };
    for (const std::string& e : errors) EXPECT_TRUE(namesFile(e)) << e;
    Idle();
    form->Close();
    EXPECT_TRUE(Application->Terminated);
    const std::string saved = dir.Get("GAME.CFG");
    // Ten line ends make a complete settings file. Closing after any damage, even to GAME.CFG
    // itself, must leave one behind that the next start can read.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 10) << "a whole file: " << saved;
  }
}

// The game clock across a pause in the menu, started at several tick counts.
TEST_F(MainWindow, ThePauseClockIgnoresMenuTimeAcrossTheTickWrap) {
  // The starts lie 256 ms before 2^31 and before 2^32. After 200 ms of play 56 ms are left, so the
  // ten minutes in the menu cross the sign change in one case and the wrap to 0 in the other.
  for (uint32_t start : {0u, 0x7FFFFF00u, 0xFFFFFF00u}) {
    SCOPED_TRACE(start);
    Forms::ResetApplication();
    ResetShellModules();
    SoundLib::SetBackend(&rec);
    backend.Tick = start;
    PutGameCfg("Anna", "Demo");
    Create();
    form->ToggleMenu(false);  // close: play
    ASSERT_EQ(g.MenuVisible, 0);
    backend.Tick += 200;
    Idle();
    EXPECT_EQ(g.GameTime, 200);
    form->ToggleMenu(false);  // open: ten minutes in the menu, across the wrap for the last case
    backend.Tick += 600000;
    Idle();
    EXPECT_EQ(g.GameTime, 200) << "the clock stands in the menu";
    // Closing the menu must take the pause out of the clock: it goes on from 200, not from 600200.
    form->ToggleMenu(false);
    EXPECT_EQ(g.GameTime, 200);
    EXPECT_EQ(g.StateTime, 200u);
    backend.Tick += 50;
    Idle();
    // 200 ms before the pause plus 50 after it. A frame step of 50 also shows that the pause did
    // not reach FrameDelta, where it would make everything jump.
    EXPECT_EQ(g.GameTime, 250);
    EXPECT_EQ(g.PrevGameTime, 200);
    EXPECT_EQ(g.FrameDelta, 50);
  }
}

TEST_F(MainWindow, AnIdleCallInTheMenuKeepsTheClockButSetsTheCursorAndTicksTheTimer) {
  PutGameCfg("Anna", "Demo");
  Create();
  ASSERT_EQ(g.GameState, TGame::gsMenu);
  g.CursorMode = 2;
  // Three values that differ from each other and from 0, so any write to the clock during the idle
  // call would show.
  g.GameTime = 77;
  g.PrevGameTime = 70;
  g.FrameDelta = 7;
  backend.Tick += 1000;
  // Only the timer of the frame rate runs on in the menu; it reads the performance counter and not
  // the game clock.
  backend.Counter += 16000000;  // 16 ms of the performance counter
  Idle();
  EXPECT_EQ(g.GameTime, 77);
  EXPECT_EQ(g.PrevGameTime, 70);
  EXPECT_EQ(g.FrameDelta, 7);
  EXPECT_EQ(Screen->Cursor(), 2);
  EXPECT_NEAR(HiTimer->GetDelta(), 0.016, 1e-9);
  // The scene is not redrawn while the menu is open.
  EXPECT_EQ(form->Scene->UpdateCount(), 0);
}

TEST_F(MainWindow, TheIdleHandlerRunsOncePerPresentedFrame) {
  PutGameCfg("Anna", "Demo");
  Create();
  form->Show();
  int idles = 0;
  auto handler = Application->OnIdle;
  // The original handler still runs inside the wrapper, so real frames are counted. Ending from
  // within the fifth call still lets that frame be presented, which makes five of each.
  Application->OnIdle = [&](bool& done) {
    ++idles;
    handler(done);
    if (idles == 5) Application->Terminate();
  };
  // Show may already have presented something, so only the difference counts.
  const int32_t before = backend.Window(form->Handle()).FrameCount;
  Application->Run();
  EXPECT_EQ(idles, 5);
  EXPECT_EQ(backend.Window(form->Handle()).FrameCount - before, 5);
  EXPECT_EQ(backend.WaitCount, 4) << "each frame after the first waits for its refresh period";
}

TEST_F(MainWindow, TheNameCaretBlinksByTheTickCount) {
  Create();  // page 98, typing
  ASSERT_EQ(s.NameEntryPage, 1);
  // The caret is part of the caption only, so buffer and label both start with the plain name.
  s.NameEditBuffer = "Ann";
  form->Label1->Caption = "Ann";
  struct Step {
    uint32_t tick;
    const char* caption;
  };
  // The caret shows in the first half of each second: 2499 % 1000 = 499 is still on, 2500 % 1000 =
  // 500 is off, and 3000 begins the next period.
  for (const Step& st : {Step{2000, "Ann_"}, Step{2499, "Ann_"}, Step{2500, "Ann"}, Step{2999, "Ann"},
                         Step{3000, "Ann_"}}) {
    backend.Tick = st.tick;
    Idle();
    EXPECT_EQ(form->Label1->Caption, st.caption) << st.tick;
  }
  // Typing stopped: the caret goes and stays away.
  s.NameEditing = 0;
  // The last step left "Ann_" in the label, so this call has to take the caret away itself.
  Idle();
  EXPECT_EQ(form->Label1->Caption, "Ann");
  // 4000 falls into the half second in which the caret would show if typing were still on.
  backend.Tick = 4000;
  Idle();
  EXPECT_EQ(form->Label1->Caption, "Ann");
}

TEST_F(MainWindow, ClosingTheMenuOverAWonPictureShowsItWithoutAFadeIn) {
  PutGameCfg("Anna", "Demo");
  Create();
  TGame::PicSet.FieldLeft = 20;
  TGame::PicSet.FieldTop = 30;
  TBitmapLayer& layer = *TGame::Vars.PictureLayer;
  // With the field at (20, 30), the 4 by 4 picture covers x 20 to 23 and y 30 to 33. Pixel (21,
  // 31) lies inside it, and (19, 29) just outside must stay black.
  layer.Bitmap.SetSize(4, 4);
  layer.Bitmap.Clear(0x80FF0000);
  // At alpha 0 drawing the picture would leave no trace, so closing the menu has to restore 255
  // before it draws.
  layer.Bitmap.MasterAlpha = 0;  // faded out
  layer.Visible = true;
  form->Scene->Bitmap.Clear(0xFF000000);
  g.PictureWon = 1;
  backend.Tick += 5000;
  form->ToggleMenu(false);
  EXPECT_EQ(g.GameState, TGame::gsWonShown);
  // The won picture now stands in the scene's own bitmap, so the layer is no longer shown on top
  // of it.
  EXPECT_FALSE(layer.Visible);
  EXPECT_EQ(layer.Bitmap.MasterAlpha, 255);
  EXPECT_NE(form->Scene->Bitmap.Pixel(21, 31) & 0x00FF0000u, 0u);
  EXPECT_EQ(form->Scene->Bitmap.Pixel(19, 29), 0xFF000000u);
  EXPECT_EQ(g.StateTime, uint32_t(g.GameTime));
  // Not won: the fade-in.
  form->ToggleMenu(false);
  // Changed while the menu is open, because closing it is what decides between the won picture and
  // the fade-in.
  g.PictureWon = 0;
  form->ToggleMenu(false);
  EXPECT_EQ(g.GameState, TGame::gsFadeIn);
}

TEST_F(MainWindow, ClosingTheMenuRestartsTheTimeWarningOnlyForALevelThatHasOne) {
  struct Case {
    uint8_t warn, bar;
    bool plays;
  };
  PutGameCfg("Anna", "Demo");
  Create();
  g.SoundOn = 1;
  // The warning sounds if TimeWarn is not 0 and TimeBar has reached it: 49 of 50 is silent, 50 of
  // 50 plays. In the first row 0 has also "reached" 0, but a level with TimeWarn 0 has no warning.
  for (const Case& c : {Case{0, 0, false}, Case{50, 49, false}, Case{50, 50, true}, Case{50, 112, true}}) {
    SCOPED_TRACE(int(c.warn) * 1000 + c.bar);
    TGame::Vars.GameStat.TimeWarn = c.warn;
    TGame::Vars.GameStat.TimeBar = c.bar;
    const int before = Plays();
    form->ToggleMenu(false);
    EXPECT_EQ(Plays() - before, c.plays ? 1 : 0);
    // Opens the menu again, so the next round closes it once more.
    form->ToggleMenu(false);
  }
}

TEST_F(MainWindow, OpeningTheMenuShowsAHiddenCursorAndStopsTheSound) {
  PutGameCfg("Anna", "Demo");
  Create();
  form->ToggleMenu(false);
  TGame::Vars.CursorVisible = 0;
  // Brings the system's counter to -1 to match CursorVisible = 0. Opening the menu must raise it
  // by exactly one, back to 0.
  Sys::ShowCursor(false);
  g.GameTime = 1234;
  form->ToggleMenu(false);
  EXPECT_EQ(TGame::Vars.CursorVisible, 1);
  EXPECT_EQ(Sys::CursorCounter(), 0);
  // Opening the menu counts as a mouse move at the current game time.
  EXPECT_EQ(g.LastMouseMoveTime, 1234u);
  EXPECT_EQ(TGlobal::Sound.MusicPlaying, 0);
  EXPECT_EQ(s.CurrentPage, 1);
}

TEST_F(MainWindow, TheIdleHandlerComesBackAfterADisplaySwitchThatFails) {
  PutGameCfg("Anna", "Demo");
  Create();
  ASSERT_TRUE(Application->OnIdle);
  bool ranWithoutIdle = false;
  // The rebuild step runs while the idle handler is off, so no frame can draw a half-built window.
  // The exception still reaches the caller, but only after the handler has been put back.
  EXPECT_THROW(form->SwitchDisplayMode([&] {
    ranWithoutIdle = !Application->OnIdle;
    rtl::RaiseGame("rebuild failed");
  }),
               rtl::Error);
  EXPECT_TRUE(ranWithoutIdle);
  EXPECT_TRUE(Application->OnIdle) << "the frame loop must come back";
}

TEST_F(MainWindow, QuitWritesBothSettingsLeavesFullScreenAndRunsOnce) {
  PutGameCfg("Anna", "Demo");
  Create();
  ASSERT_EQ(g.FullScreen, 1);
  ASSERT_TRUE(backend.Window(form->Handle()).FullScreen);
  const int loaded = int(rec.Samples.size());
  // Without loaded samples, the empty list after closing would prove nothing.
  ASSERT_GT(loaded, 0);
  form->Close();  // the system's close command
  EXPECT_TRUE(Application->Terminated);
  EXPECT_FALSE(Application->OnIdle);
  EXPECT_FALSE(backend.Window(form->Handle()).FullScreen);
  // Window, timer, texts, picture and sound must all be gone after one close command, with the
  // idle handler removed so that no frame touches them.
  EXPECT_FALSE(form->Visible);
  EXPECT_EQ(HiTimer, nullptr);
  EXPECT_EQ(TGlobal::Vars.LanguageTexts, nullptr);
  EXPECT_EQ(TGame::Vars.PictureLayer, nullptr);
  EXPECT_TRUE(rec.Samples.empty());
  EXPECT_FALSE(rec.IsOpen);
  // Full screen was stored before it was left.
  EXPECT_EQ(dir.Get("FIRSTINT.CFG"), "0\r\n-1\r\n");
  EXPECT_EQ(dir.Get("GAME.CFG").substr(0, 6), "Anna\r\n");
  // A second close request frees nothing twice and writes nothing again.
  std::filesystem::remove(dir.Path() / "GAME.CFG");
  // The settings file was just deleted and the sound log measured, so a second shutdown would show
  // up either as a new file or as more log entries.
  const size_t logSize = rec.Log.size();
  form->Close();
  EXPECT_EQ(rec.Log.size(), logSize);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "GAME.CFG"));
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindow, QuitSurvivesASettingsWriteThatFails) {
  PutGameCfg("Anna", "Demo");
  Create();
  // The hook fails at the last moment before the new file takes the place of the old one, which is
  // why the old GAME.CFG must still be whole afterwards.
  rtl::DataFolder::SetBeforeRenameHook([] { rtl::RaiseInOut("disk full"); });
  // The error is kept while the rest of the shutdown runs and is raised at the end, so a full disk
  // cannot leave the player in full screen with the sound device open.
  EXPECT_THROW(form->QuitGame(), rtl::Error);
  EXPECT_TRUE(form->QuitError() != nullptr);
  // Everything after the failed write still ran.
  EXPECT_EQ(g.FullScreen, 0);
  EXPECT_FALSE(backend.Window(form->Handle()).FullScreen);
  EXPECT_FALSE(form->Visible);
  EXPECT_EQ(HiTimer, nullptr);
  EXPECT_TRUE(Application->Terminated);
  EXPECT_FALSE(rec.IsOpen);
  // The old settings file stays whole.
  EXPECT_EQ(dir.Get("GAME.CFG").substr(0, 6), "Anna\r\n");
  // A second call has nothing left to do and does not raise the kept error again.
  EXPECT_NO_THROW(form->QuitGame());
}

TEST_F(MainWindow, TheFrameRateTimerFallsBackToMillisecondsAcrossTheirWrap) {
  // A frequency of 0 means there is no performance counter, so the timer counts in milliseconds.
  backend.Frequency = 0;
  backend.MMTime = 0xFFFFFFF0u;
  THiTimer t;
  t.Start();
  EXPECT_EQ(t.UsePerfCounter, 0);
  EXPECT_DOUBLE_EQ(t.TickSeconds, 0.001);
  // 0xFFFFFFF0 is 16 below the wrap, so the count becomes 40 - 16 = 24. The unsigned difference is
  // still 40 ms, or 0.040 s.
  backend.MMTime += 40;  // wraps
  t.Tick();
  EXPECT_NEAR(t.GetDelta(), 0.040, 1e-12);
  // Each tick moves Last up to Current, so the next delta starts from here.
  EXPECT_EQ(t.Current, t.Last);
  backend.Frequency = 1000000000;
  backend.Counter = 5;
  // Start chooses the time source anew, so the same object changes over once a frequency is
  // reported. 2500000 counts at 1000000000 per second are 0.0025 s.
  t.Start();
  EXPECT_EQ(t.UsePerfCounter, 1);
  backend.Counter += 2500000;
  t.Tick();
  EXPECT_NEAR(t.GetDelta(), 0.0025, 1e-12);
}

}  // namespace
