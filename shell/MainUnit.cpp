/*
 * Builds the main window, connects its controls and the game's hooks to each other, and runs the
 * program from start-up to shut-down. The constructor creates the components, attaches handlers,
 * wires the game and then loads settings, pictures and scene. From then on the idle handler drives
 * each frame, while ToggleMenu moves between menu and play and keeps the game clock from counting
 * the pause. Display switches take the idle handler away for their duration. Quitting sets
 * quitting_ first, which makes the handlers and the idle installation stop, and then releases
 * everything in order.
 */
#include "shell/MainUnit.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/u_CheckSystem2D.h"
#include "data/u_Global.h"
#include "data/u_GlobalDisplay.h"
#include "data/u_GlobalHooks.h"
#include "data/u_GlobalSettings.h"
#include "data/u_GlobalSound.h"
#include "data/u_GlobalTexts.h"
#include "data/u_K7Sound.h"
#include "data/u_PicSet.h"
#include "game/u_Game.h"
#include "game/u_Graph_Gr32.h"
#include "platform/sys/Clock.h"
#include "platform/app/Cursor.h"
#include "platform/ui/SkinColors.h"
#include "rtl/DataFolder.h"
#include "rtl/Random.h"
#include "rtl/Strings.h"
#include "shell/u_HiTimer.h"

// Set at the very start of the constructor and cleared by the destructor of the same form. It does
// not own the window.
TMainForm* MainForm = nullptr;

namespace {

// Creates a visual control, places it in its parent and gives it its bounds. The component belongs
// to owner and goes with it, so callers keep the pointer without deleting it.
template <class T>
T* Make(TComponent* owner, TControl* parent, const std::string& name, int32_t l, int32_t t, int32_t w, int32_t h) {
  auto* c = new T(owner);
  c->Name = name;
  c->SetParent(parent);
  c->SetBounds(l, t, w, h);
  return c;
}

// The same for components without a place on the window, which need an owner but no parent.
template <class T>
T* MakeComponent(TComponent* owner, const std::string& name) {
  auto* c = new T(owner);
  c->Name = name;
  return c;
}

}  // namespace

// The order matters: AttachHandlers and WireGame dereference the controls that CreateComponents
// makes, and FormCreate loads data that reaches the window through the hooks WireGame sets.
// MainForm is set first because the page actions find the window through it.
TMainForm::TMainForm(TComponent* owner) : TForm(owner) {
  MainForm = this;
  SetClientWidth(800);
  SetClientHeight(600);
  SetBorderStyle(TBorderStyle::bsDialog);
  SetPosition(TPosition::poScreenCenter);
  KeyPreview = true;
  FrameInset = TPoint{13, 33};
  // The skin's own frame and caption font; no border icons.
  SkinnedFrame = true;
  CaptionFont = Skin::SkinFont();
  CaptionFont.Bold = true;
  InactiveCaptionFont = CaptionFont;
  CreateComponents();
  AttachHandlers();
  WireGame();
  DoCreate([this] { FormCreate(); });
}

// After QuitGame the timer and layers are already released, so those parts are skipped. Unwiring
// happens in either case, because the hooks hold lambdas that captured this form.
TMainForm::~TMainForm() {
  // Closed without the shut-down (a test, or the application torn down): release what the game
  // holds on the scene before the scene goes with the components.
  if (Application != nullptr && Application->OnIdle && !quitting_) Application->OnIdle = nullptr;
  if (!quitting_ && layersMade_) TGame::FreeLayers();
  if (!quitting_) {
    delete HiTimer;
    HiTimer = nullptr;
  }
  UnwireGame();
  // The router points at a member of this form, so the pointer is taken back before that member is
  // destroyed.
  Router().Hint = nullptr;
  if (MainForm == this) MainForm = nullptr;
}

// Creates the controls hidden or with placeholder bounds where a page decides about them later.
// Names, array indexes and members share the numbering from 1.
void TMainForm::CreateComponents() {
  Scene = Make<TImage32>(this, this, "Scene", 0, 0, 800, 600);
  MenuPanel = Make<TbsSkinExPanel>(this, this, "MenuPanel", 56, 72, 473, 345);
  MenuPanel->SkinDataName = "expanel";
  MenuPanel->Visible = false;
  MenuPanel->Enabled = false;
  MenuPanel->ShowCloseButton = false;
  MenuImage = Make<TImage>(this, MenuPanel, "MenuImage", 0, 16, 0, 0);
  MenuImage->SetAutoSize(true);
  MenuImage->Enabled = false;
  const int32_t labelTop[6] = {0, 16, 32, 48, 64, 80};
  // These tables hold the addresses of the members, with an empty slot 0 so that index k matches
  // LabelK. The loop can then fill the named members.
  TbsSkinStdLabel** labels[6] = {nullptr, &Label1, &Label2, &Label3, &Label4, &Label5};
  for (int32_t k = 1; k <= 5; ++k)
    *labels[k] = Make<TbsSkinStdLabel>(this, MenuPanel, "Label" + std::to_string(k), 128, labelTop[k], 0, 0);
  Image1 = Make<TImage>(this, MenuPanel, "Image1", 8, 24, 105, 49);
  Image1->Enabled = false;
  TbsSkinButton** buttons[7] = {nullptr, &Button1, &Button2, &Button3, &Button4, &Button5, &Button6};
  for (int32_t k = 1; k <= 6; ++k) {
    // The buttons stand 32 pixels apart: button 1 has its top at 49, button 6 at 209.
    auto* b = Make<TbsSkinButton>(this, MenuPanel, "Button" + std::to_string(k), 7, 49 + 32 * (k - 1), 90, 25);
    b->SkinDataName = "button";
    b->Visible = false;
    *buttons[k] = b;
    // Buttons[k] and the named member refer to the same control; the array is for code that works
    // by number.
    Buttons[size_t(k)] = b;
  }
  ListBox1 = Make<TbsSkinListBox>(this, MenuPanel, "ListBox1", 152, 24, 120, 137);
  ListBox1->Visible = false;
  TbsSkinCheckRadioBox** boxes[11] = {nullptr,          &CheckRadioBox1, &CheckRadioBox2, &CheckRadioBox3,
                                      &CheckRadioBox4,  &CheckRadioBox5, &CheckRadioBox6, &CheckRadioBox7,
                                      &CheckRadioBox8,  &CheckRadioBox9, &CheckRadioBox10};
  for (int32_t k = 1; k <= 10; ++k) {
    auto* c = Make<TbsSkinCheckRadioBox>(this, MenuPanel, "CheckRadioBox" + std::to_string(k), 288,
                                         32 + 24 * (k - 1), 25, 25);
    // Each box begins as a radio button in group 1.
    c->Radio = true;
    c->GroupIndex = 1;
    c->SkinDataName = "radiobox";
    c->Visible = false;
    *boxes[k] = c;
    CheckRadioBoxes[size_t(k)] = c;
  }
  Trackbar1 = Make<TbsSkinTrackBar>(this, MenuPanel, "Trackbar1", 112, 172, 161, 20);
  Trackbar1->Visible = false;
  Trackbar1->Enabled = false;
  RichEdit1 = Make<TbsSkinRichEdit>(this, MenuPanel, "RichEdit1", 8, 240, 185, 89);
  RichEdit1->ReadOnly = true;
  RichEdit1->Visible = false;
  ScrollBar1 = Make<TbsSkinScrollBar>(this, MenuPanel, "ScrollBar1", 80, 240, 16, 89);
  ScrollBar1->Visible = false;
  RichEdit1->SetScrollBar(ScrollBar1);
  bsBusinessSkinForm1 = MakeComponent<TbsBusinessSkinForm>(this, "bsBusinessSkinForm1");
  bsSkinData1 = MakeComponent<TbsSkinData>(this, "bsSkinData1");
  bsCompressedStoredSkin1 = MakeComponent<TbsCompressedStoredSkin>(this, "bsCompressedStoredSkin1");
  bsSkinMessage1 = MakeComponent<TbsSkinMessage>(this, "bsSkinMessage1");
  bsSkinHint1 = MakeComponent<TbsSkinHint>(this, "bsSkinHint1");
  bsSkinFontDialog1 = MakeComponent<TbsSkinFontDialog>(this, "bsSkinFontDialog1");
  bsSkinFontDialog1->Font.Name = "Arial";
  bsSkinFontDialog1->Font.Size = 8;  // height -11 at 96 dpi
  bsSkinFontDialog1->Font.Bold = true;
  PrintDialog1 = MakeComponent<TbsSkinSmallPrintDialog>(this, "PrintDialog1");
  // The popup must exist before the router may call pageHint_, which forwards to it.
  pageHint_.Popup = bsSkinHint1;
  Router().Hint = &pageHint_;
}

// Shows the popup hint unless the page displays hints in Label2.
void TPageHint::ActivateHint(TControl& top, int32_t x, int32_t y, const std::string& text) {
  if (Popup != nullptr && !Shell::Vars.HintsToLabel) Popup->ActivateHint(top, x, y, text);
}

// Hiding does not look at HintsToLabel, so a popup opened before that flag changed can still be
// removed.
void TPageHint::HideHint() {
  if (Popup != nullptr) Popup->HideHint();
}

// Connects each control's events to the form's methods. The lambdas capture this and, in the
// loops, the control by value, so each one passes its own control as sender.
void TMainForm::AttachHandlers() {
  OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
  OnKeyDown = [this](uint16_t& key, TShiftState shift) { FormKeyDown(key, shift); };
  OnKeyUp = [this](uint16_t& key, TShiftState shift) { FormKeyUp(key, shift); };
  Scene->OnMouseMove = [this](int32_t x, int32_t y) { SceneMouseMove(x, y); };
  Scene->OnMouseDown = [this](TMouseButton b, int32_t x, int32_t y) { SceneMouseDown(b, x, y); };
  Scene->OnMouseUp = [this](TMouseButton b, int32_t x, int32_t y) { SceneMouseUp(b, x, y); };
  // The panel's close button, where a page shows it, closes the menu as Escape does.
  MenuPanel->OnClose = [this] {
    // FormKeyDown takes the key by reference, so it needs a variable. Going through it applies the
    // same rules as the keyboard, including that page 98 stays open.
    uint16_t key = VK_ESCAPE;
    FormKeyDown(key, 0);
  };
  for (TbsSkinStdLabel* l : {Label1, Label4, Label5}) l->OnClick = [this, l] { Label1Click(l); };
  for (int32_t k = 1; k <= 6; ++k) {
    TbsSkinButton* b = Buttons[size_t(k)];
    b->OnClick = [this, b] { Button1Click(b); };
    b->OnMouseEnter = [this, b] { Button1MouseEnter(b); };
    b->OnMouseLeave = [this, b] { Button1MouseLeave(b); };
  }
  ListBox1->OnListBoxClick = [this] { ListBox1ListBoxClick(ListBox1); };
  ListBox1->OnMouseEnter = [this] { ListBox1MouseEnter(ListBox1); };
  ListBox1->OnMouseLeave = [this] { ListBox1MouseLeave(ListBox1); };
  for (int32_t k = 1; k <= 10; ++k) {
    TbsSkinCheckRadioBox* c = CheckRadioBoxes[size_t(k)];
    c->OnClick = [this, c] { CheckRadioBox1Click(c); };
    c->OnMouseDown = [this, c](TMouseButton, int32_t, int32_t) { CheckRadioBox1MouseDown(c); };
    c->OnMouseEnter = [this, c] { CheckRadioBox1MouseEnter(c); };
    c->OnMouseLeave = [this, c] { CheckRadioBox1MouseLeave(c); };
  }
  Trackbar1->OnChange = [this] { Trackbar1Change(Trackbar1); };
  Trackbar1->OnMouseDown = [this](TMouseButton, int32_t, int32_t) { Trackbar1MouseDown(Trackbar1); };
  Trackbar1->OnMouseUp = [this](TMouseButton, int32_t, int32_t) { Trackbar1MouseUp(Trackbar1); };
}

// Gives the game its scene, controls and callbacks, so that game code can act on the window
// through function objects. UnwireGame takes them back.
void TMainForm::WireGame() {
  TGame::Vars.Scene = Scene;
  TGame::TWindowParts& w = TGame::Window;
  for (size_t k = 1; k <= 10; ++k) w.CheckRadioBox[k] = CheckRadioBoxes[k];
  w.ListBox1 = ListBox1;
  w.Image1 = Image1;
  w.ToggleMenu = [this](bool firstStart) { ToggleMenu(firstStart); };
  // The timer is deleted in QuitGame, so a late call gets 0.0 instead of using a null pointer.
  w.HiTimerDelta = [] { return HiTimer != nullptr ? HiTimer->GetDelta() : 0.0; };
  TGlobal::TGlobalHooks& h = TGlobal::Hooks;
  h.SetLabel1Caption = [this](const std::string& text) { Label1->Caption = text; };
  h.SetLabel3Caption = [this](const std::string& text) { Label3->Caption = text; };
  h.LoadRichEdit1 = [this](rtl::TMemoryStream& stream) { RichEdit1->Lines.LoadFromStream(stream); };
  h.AddRichEdit1Line = [this](const std::string& line) { RichEdit1->Lines.Add(line); };
  h.DrawTime = [](int32_t seconds, uint8_t mode) { TGraphGr32::DrawTime(uint32_t(seconds), mode); };
  TGame::FreeHooks.FreeSetFolders = [] { TGame::Vars.SetFolders.reset(); };
  TGame::FreeHooks.FreeBoard = [] {
    // The list of movables is emptied before the board is destroyed, so it holds no pointers into
    // a board that is gone.
    TGame::Vars.Movables.fill(nullptr);
    TGame::Vars.Board.reset();
  };
}

void TMainForm::UnwireGame() {
  // Clears the scene only if it is still this form's, so a scene set by another form is left in
  // place.
  if (TGame::Vars.Scene == Scene) TGame::Vars.Scene = nullptr;
  TGame::ResetWindowParts();
  TGlobal::ResetHooks();
  TGame::FreeHooks = TGame::TFreeHooks{};
}

// Refuses once quitting has begun. SwitchDisplayMode puts the handler back on exit, and without
// this test it could revive the idle loop after QuitGame removed it.
void TMainForm::InstallIdle() {
  if (quitting_) return;
  Application->OnIdle = [this](bool& done) { AppIdle(done); };
}

void TMainForm::RemoveIdle() { Application->OnIdle = nullptr; }

// Runs with the idle handler removed, so no frame is drawn while the display and page are being
// changed. TPutBack installs it again when the function ends, also when the switch or Rebuild
// throws.
void TMainForm::SwitchDisplayMode(const std::function<void()>& Rebuild) {
  RemoveIdle();
  struct TPutBack {
    TMainForm& form;
    ~TPutBack() { form.InstallIdle(); }
  } putBack{*this};
  TGlobal::SetDisplayMode(0, 0, 1);
  if (Rebuild) Rebuild();
}

// The set to start on when the stored one and "Demo" are both gone: the first one listed.
void TMainForm::ChooseStartSet() {
  TGame::TPicSet& pic = TGame::PicSet;
  // A usable name is a plain folder directly under Pics. Empty names, "." and "..", and names with
  // a path separator are refused before the disk is asked, so "..\\Other" does not count as a set.
  auto exists = [](const std::string& name) {
    return !name.empty() && name.find_first_of("\\/") == std::string::npos && name != "." && name != ".." &&
           rtl::DataFolder::DirectoryExists("Pics\\" + name);
  };
  if (exists(pic.SetName)) return;
  if (TGame::Vars.SetFolders)
    for (int32_t i = 0; i < TGame::Vars.SetFolders->Count(); ++i) {
      const std::string name = (*TGame::Vars.SetFolders)[i];
      if (exists(name)) {
        pic.SetName = name;
        // The stored picture number belonged to another set, so the new one starts at its first
        // picture.
        pic.Selected = 1;
        return;
      }
    }
  rtl::RaiseGame("No picture set found: the folder Pics of the data folder holds none.");
}

// Brings the program from an empty window to an open menu with a picture loaded behind it. Later
// steps depend on earlier ones, so haveSet and haveScene hold back the ones that would lack their
// data.
void TMainForm::FormCreate() {
  TGlobal::TGlobalVars& g = TGlobal::Vars;
  TGame::TPicSet& pic = TGame::PicSet;
  // Every step runs even when one before it failed: a failing step shows its error (the same
  // message once) and the window still ends with its menu open, playable as far as the data allows.
  std::vector<std::string> shown;
  auto step = [&shown](const std::function<void()>& f) {
    try {
      f();
      return true;
    } catch (const std::exception& e) {
      // Errors are compared by text, so one missing file that breaks several steps is reported
      // once.
      if (std::find(shown.begin(), shown.end(), e.what()) == shown.end()) {
        shown.emplace_back(e.what());
        Application->ShowException(e);
      }
      return false;
    }
  };
  SetCaption(Application->Title);
  rtl::Randomize(Sys::TimeOfDayMs());
  step([] { TGlobal::InitSound(); });
  HiTimer = new THiTimer();
  HiTimer->Start();
  ApplyDialogFont();
  Shell::Vars.CurrentPage = 1;
  g.Hiscores.Clear();
  g.PlayerName.clear();
  TGame::Vars.LoadedOppsSet = -1;
  step([] {
    Screen->SetCursors(1, Sys::LoadCursor("CURSOR_1"));
    Screen->SetCursors(2, Sys::LoadCursor("CURSOR_2"));
  });
  // A starting value set before the configuration is loaded; ApplyCursorMode further down applies
  // whatever the variable holds by then.
  g.CursorMode = int8_t(g.WindowsVersion) >= 6 && g.ScreenBitsPerPixel >= 16 ? 2 : 1;
  g.WindowHasBorder = BorderStyle() != TBorderStyle::bsNone ? 1 : 0;
  step([this] {
    TGlobal::Vars.DisplayModeAvailable = TCheckSystem2D::IsDisplayModeAvailable(ClientWidth(), ClientHeight());
  });
  if (g.DisplayModeAvailable == 0) g.FullScreen = 0;
  TGame::Vars.CursorVisible = 1;
  // ChooseStartSet walks the folder list, so the scan has to come first.
  step([] {
    TGame::ScanPictureSets();
    TGame::FillSetList();
  });
  pic.Selected = 1;
  pic.SavedSelected = 1;
  step([] { TGlobal::LoadGameConfig(); });
  const bool haveSet = step([this] { ChooseStartSet(); });
  step([this] { ApplyCursorMode(TGlobal::Vars.CursorMode); });
  step([] { TGlobal::LoadSoundSet(); });
  g.MusicName = "x";
  step([] { TGlobal::LoadLanguageTexts(TGlobal::Vars.Language, false); });
  TGlobal::Sound.MusicPlaying = 0;
  g.GameTime = 0;
  g.StartTick = Sys::GetTickCount();
  g.PauseStart = g.StartTick;
  if (g.FullScreen) step([] { TGlobal::SetDisplayMode(0, 0, 0); });
  const bool haveScene = step([this] {
    TGraphGr32::SetupScene();
    // Set before CreateLayers, so layers made before a failure in it are still released by
    // QuitGame or the destructor.
    layersMade_ = true;
    TGame::CreateLayers();
  });
  g.GameState = TGame::gsPlaying;
  Shell::Vars.NameEditBuffer = g.PlayerName;
  if (haveSet) step([] { TGame::LoadSetInfo(TGame::PicSet.SetName, true, true, false, 0); });
  // From here the saved pair names the starting picture, which is what a cancel in the picture
  // pages returns to.
  pic.SavedSelected = pic.Selected;
  pic.SavedSetName = pic.SetName;
  InstallIdle();
  // A blank player name means the menu opens on page 98 to ask for one, otherwise on page 1.
  step([this] { ToggleMenu(rtl::Trim(TGlobal::Vars.PlayerName).empty()); });
  // Runs after the menu is open, so a failure here leaves a usable menu. ToggleMenu tries the load
  // again when the player closes it without a level.
  if (haveSet && haveScene) step([] { TGame::StartPicture(); });
}

// One pass of the main loop: clock, name caret, game step, drawing. Done stays false, which asks
// the application to keep calling without waiting for a message.
void TMainForm::AppIdle(bool& Done) {
  Done = false;
  if (quitting_) return;
  TGlobal::TGlobalVars& g = TGlobal::Vars;
  Shell::TShellVars& s = Shell::Vars;
  if (g.GameState >= TGame::gsPlaying) {
    g.PrevGameTime = g.GameTime;
    // The unsigned subtraction stays right when the tick counter wraps: start 4294967000 and tick
    // 200 give 496 ms. In the menu state this block is skipped, so game time stands still.
    g.GameTime = int32_t(Sys::GetTickCount() - g.StartTick);
    g.FrameDelta = g.GameTime - g.PrevGameTime;
  }
  if (s.NameEntryPage) {
    const std::string& caption = Label1->Caption;
    // The last character shows whether the caret is on display. Typing can't produce an
    // underscore, since NameKeyChar has no key for it.
    const bool caret = !caption.empty() && caption.back() == '_';
    // The caret changes every half second: on for ticks 0 to 499, off for 500 to 999. The label is
    // written only when the state changes, not on each pass.
    if (g.MenuVisible && s.NameEditing && (Sys::GetTickCount() / 500) % 2 == 0) {
      if (!caret) Label1->Caption = s.NameEditBuffer + "_";
    } else if (caret) {
      Label1->Caption = s.NameEditBuffer;
    }
  }
  if (g.MenuVisible) Screen->SetCursor(g.CursorMode);
  // The game step begins the scene's update in the running states; a step that fails, or one
  // that opened the menu, still leaves it balanced.
  const int32_t depth = Scene->UpdateCount();
  try {
    TGame::GameFrame();
  } catch (...) {
    while (Scene->UpdateCount() > depth) Scene->EndUpdate();
    throw;
  }
  // The step may have ended the game, after which the scene must not be drawn.
  if (quitting_) return;
  if (g.GameState < TGame::gsPlaying || Scene->UpdateCount() <= depth) {
    // In the menu, or no level loaded: nothing of the game is drawn.
    while (Scene->UpdateCount() > depth) Scene->EndUpdate();
  } else {
    TGlobal::UpdateSceneButtons();
    TGame::AnimateBonuses();
    if (s.ShowInfo) TGraphGr32::DrawFPS(true);
    // Closes the update the game step opened, after the buttons, bonuses and frame rate are drawn,
    // so the frame appears as a whole.
    Scene->EndUpdate();
    Scene->Changed();
    Scene->Invalidate();
  }
  if (HiTimer != nullptr) HiTimer->Tick();
}

// Closes the menu when it is open and opens it otherwise; FirstStart matters only for opening.
// Both ways flip MenuVisible before calling UpdatePauseClock, which reads it to tell a pause's
// start from its end.
void TMainForm::ToggleMenu(bool FirstStart) {
  if (quitting_) return;
  TGlobal::TGlobalVars& g = TGlobal::Vars;
  TGame::TGameVars& game = TGame::Vars;
  // The cursor is brought back in both directions, as the menu needs it and play may have hidden
  // it.
  if (game.CursorVisible == 0) {
    game.CursorVisible = 1;
    Sys::ShowCursor(true);
    g.LastMouseMoveTime = uint32_t(g.GameTime);
  }
  if (g.MenuVisible) {
    // Without a loaded level the picture is loaded first; when it fails again the menu stays
    // open with its error, and another picture can be chosen.
    if (!LevelLoaded()) TGame::StartPicture();
    TGlobal::SetSoundActive(true, true);
    g.MenuVisible = 0;
    MenuPanel->Enabled = false;
    MenuPanel->Visible = false;
    UpdatePauseClock();
    // A picture already won is drawn fully opaque into the scene and its layer hidden, so the
    // player returns to the finished picture. Otherwise the level fades in.
    if (g.PictureWon && game.PictureLayer != nullptr) {
      game.PictureLayer->Bitmap.MasterAlpha = 255;
      game.PictureLayer->Bitmap.DrawTo(Scene->Bitmap, TGame::PicSet.FieldLeft, TGame::PicSet.FieldTop);
      game.PictureLayer->Visible = false;
      g.GameState = TGame::gsWonShown;
    } else {
      g.GameState = TGame::gsFadeIn;
    }
    // Read after UpdatePauseClock, so the new state starts from the corrected game time.
    g.StateTime = uint32_t(g.GameTime);
    // A level without a warning length never warns.
    if (g.SoundOn && game.GameStat.TimeWarn > 0 && game.GameStat.TimeBar >= game.GameStat.TimeWarn)
      TGame::PlaySlot(13);
  } else {
    TGlobal::SetSoundActive(false, true);
    TGame::StopSlot(13);
    g.MenuVisible = 1;
    Shell::Vars.CurrentPage = FirstStart ? 98 : 1;
    // A state below gsPlaying stops the clock and the scene drawing in AppIdle.
    g.GameState = TGame::gsMenu;
    UpdatePauseClock();
    // A page that fails to build still shows the panel; the error passes on.
    struct TShowPanel {
      TbsSkinExPanel& panel;
      ~TShowPanel() {
        panel.Visible = true;
        panel.Enabled = true;
      }
    } show{*MenuPanel};
    TPanelMenu::BuildPage(Shell::Vars.CurrentPage);
  }
}

// A level counts as loaded when there is a board and it has a player.
bool TMainForm::LevelLoaded() { return TGame::Vars.Board && TGame::Vars.Board->Player != nullptr; }

// Keeps menu time out of the game clock by moving StartTick forward by the length of the pause.
// With start 1000, pause at 5000 and return at 8000, the pause is 3000, StartTick becomes 4000 and
// GameTime is 4000, the same as when the menu opened.
void TMainForm::UpdatePauseClock() {
  TGlobal::TGlobalVars& g = TGlobal::Vars;
  const uint32_t now = Sys::GetTickCount();
  if (g.MenuVisible) {
    g.PauseStart = now;
  } else {
    const uint32_t pause = now - g.PauseStart;
    g.StartTick += pause;
    g.GameTime = int32_t(now - g.StartTick);
  }
}

// Shuts the game down once; later calls return at the flag. The flag is set before any step, so
// events arriving meanwhile are ignored and the idle handler can't be installed again.
void TMainForm::QuitGame() {
  if (quitting_) return;
  quitting_ = true;
  // Every step runs even when one before it failed; the first error is reported at the end.
  auto step = [this](const std::function<void()>& f) {
    try {
      f();
    } catch (...) {
      if (!quitError_) quitError_ = std::current_exception();
    }
  };
  step([this] { RemoveIdle(); });
  step([] { TGlobal::SetSoundActive(false, true); });
  step([] {
    TGlobal::TSoundState& snd = TGlobal::Sound;
    // Slots count from 1, and 0 means no sample. Handles are zeroed after release so nothing can
    // free them twice.
    for (size_t k = 1; k <= size_t(TGlobal::SoundSlotCount); ++k)
      if (snd.SoundSamples[k] != 0) {
        TK7Sound::FreeSample(snd.SoundSamples[k]);
        snd.SoundSamples[k] = 0;
      }
    TK7Sound::CloseStream(snd.MusicStream);
    snd.MusicStream = 0;
    TK7Sound::Close();
    // The music buffer goes last, after the stream and the sound system are closed, so its memory
    // outlives playback.
    snd.MusicBuffer.reset();
  });
  step([this] {
    if (layersMade_) TGame::FreeLayers();
    layersMade_ = false;
  });
  // Settings are saved before the display mode is switched back and before the texts are dropped.
  step([] { TGlobal::SaveFirstIntCfg(); });
  step([] { TGlobal::SaveGameConfig(); });
  step([] {
    if (TGlobal::Vars.FullScreen) TGlobal::SetDisplayMode(0, 0, 1);
  });
  step([this] {
    Enabled = false;
    Hide();
    Repaint();
  });
  step([] {
    TGlobal::Vars.LanguageTexts.reset();
    delete HiTimer;
    HiTimer = nullptr;
  });
  // Ends the application even when steps failed; the first stored error is thrown to the caller
  // only afterwards.
  Application->Terminate();
  if (quitError_) std::rethrow_exception(quitError_);
}

void TMainForm::FormCloseQuery(bool& CanClose) {
  // The window does not close by itself: QuitGame hides it and ends the application, so the
  // ordered release is not bypassed.
  CanClose = false;
  QuitGame();
}

// Gives the font of the font dialog to the form's components by type and turns the skin font off
// for them, since it would otherwise take precedence. It walks the component list, so it must run
// after CreateComponents.
void TMainForm::ApplyDialogFont() {
  const TFont& font = bsSkinFontDialog1->Font;
  for (int32_t i = 0; i < ComponentCount(); ++i) {
    TComponent* c = Components(i);
    if (auto* hint = dynamic_cast<TbsSkinHint*>(c)) {
      hint->UseSkinFont = false;
      hint->DefaultFont = font;
    } else if (auto* msg = dynamic_cast<TbsSkinMessage*>(c)) {
      msg->UseSkinFont = false;
      msg->DefaultFont = font;
      msg->DefaultButtonFont = font;
    } else if (auto* label = dynamic_cast<TbsSkinStdLabel*>(c)) {
      label->UseSkinFont = false;
      label->DefaultFont = font;
      label->Font = font;
      label->Repaint();
    } else if (dynamic_cast<TbsSkinListBox*>(c) || dynamic_cast<TbsSkinExPanel*>(c) ||
               dynamic_cast<TbsSkinButton*>(c)) {
      auto* control = static_cast<TbsSkinControl*>(dynamic_cast<TbsSkinControl*>(c));
      control->UseSkinFont = false;
      control->DefaultFont = font;
      control->Repaint();
    }
  }
}

// Sets the cursor on the screen, the scene, the panel and its picture by name, and on the buttons,
// labels, slider, boxes and list by walking the components. Modes 1 and 2 are the cursors
// FormCreate registers with the screen under those numbers.
void TMainForm::ApplyCursorMode(uint8_t Mode) {
  Scene->Cursor = Mode;
  Screen->SetCursor(Mode);
  MenuPanel->Cursor = Mode;
  MenuImage->Cursor = Mode;
  for (int32_t i = 0; i < ComponentCount(); ++i) {
    TComponent* c = Components(i);
    if (dynamic_cast<TbsSkinButton*>(c) || dynamic_cast<TbsSkinStdLabel*>(c) || dynamic_cast<TbsSkinTrackBar*>(c) ||
        dynamic_cast<TbsSkinCheckRadioBox*>(c) || dynamic_cast<TbsSkinListBox*>(c))
      static_cast<TControl*>(dynamic_cast<TbsSkinControl*>(c))->Cursor = Mode;
  }
}
