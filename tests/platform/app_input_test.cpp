/*
 * Drives a form, its event router and the window and clock services through a headless back end,
 * and checks what comes out. Tests queue platform events, let the application work them off, and
 * compare a shared text log, in which probe controls note each call in client coordinates, with
 * the exact expected order. Other tests read the back end's own record of window places, frames,
 * captions and cursor warps. The last two tests need no form and check tick arithmetic and key
 * polling against a back end whose clock and held keys they set by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/sys/Clock.h"
#include "platform/app/Cursor.h"
#include "platform/ui/SkinButton.h"
#include "platform/ui/SkinFrame.h"
#include "platform/ui/SkinHint.h"
#include "platform/ui/SkinPanel.h"
#include "rtl/Numbers.h"
#include "tests/support/HeadlessApp.h"

namespace {

// A control that writes down what reaches it.
struct TProbe : TControl {
  // The base gets no owner, so the test that makes a probe also ends its life, on the stack or
  // with delete. The parent is set separately and only places it in the control tree.
  TProbe(TControl* parent, const std::string& name, TRect r, std::vector<std::string>& log)
      : TControl(nullptr), log_(log) {
    Name = name;
    SetParent(parent);
    // The rectangle gives edges relative to the parent, while SetBounds wants a size: {10, 20, 60,
    // 45} becomes 50 wide and 25 high at 10,20.
    SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  }
  void Note(const std::string& what, int32_t x, int32_t y) {
    log_.push_back(Name + " " + what + " " + std::to_string(x) + "," + std::to_string(y));
  }
  void MouseDown(TMouseButton, int32_t x, int32_t y) override { Note("down", x, y); }
  void MouseMove(int32_t x, int32_t y) override { Note("move", x, y); }
  void MouseUp(TMouseButton, int32_t x, int32_t y) override { Note("up", x, y); }
  void MouseEnter() override { log_.push_back(Name + " enter"); }
  void MouseLeave() override { log_.push_back(Name + " leave"); }
  // The wheel delta goes in the x place of the entry, so a turn of -120 reads "wheel -120,0".
  void MouseWheel(int32_t d) override { Note("wheel", d, 0); }
  // The shift state is dropped and the y place is a fixed 0: 'A' reads "key 65,0" with or without
  // Shift.
  void KeyDown(uint16_t& key, TShiftState) override { Note("key", key, 0); }
  // A reference to the test's log, so that several probes write into one sequence and the order
  // between controls can be compared.
  std::vector<std::string>& log_;
};

class Input : public HeadlessApp {
 protected:
  Input() {
    form.SetClientWidth(800);
    form.SetClientHeight(600);
    form.Show();
  }
  // All events are queued before any is handled, so a handler that frees controls does so with
  // later events of the same batch still waiting.
  void Send(std::initializer_list<TPlatformEvent> events) {
    for (const TPlatformEvent& e : events) backend.Events.push_back(e);
    Application->ProcessMessages();
  }
  // The move comes first so that the control under the point is already hovered when the press
  // arrives.
  void Click(int32_t x, int32_t y) {
    const TWindowId w = form.Handle();
    Send({Mouse(TEventKind::MouseMove, w, x, y), Mouse(TEventKind::MouseDown, w, x, y),
          Mouse(TEventKind::MouseUp, w, x, y)});
  }
  TForm form;
  std::vector<std::string> log;
};

TEST_F(Input, APressIsCapturedUntilItsReleaseAnywhere) {
  TProbe panel(&form, "panel", TRect{100, 100, 300, 300}, log);
  TProbe button(&panel, "button", TRect{10, 20, 60, 45}, log);
  const TWindowId w = form.Handle();
  // The button's corner lies at 100+10, 100+20 in the form, so 115,125 is its 5,5. While it holds
  // the capture, 500,50 still goes to it, as 390,-70, and no leave is logged before the release.
  // The last move at 150,150 is below its bottom edge of 145 and reaches the panel.
  Send({Mouse(TEventKind::MouseMove, w, 115, 125), Mouse(TEventKind::MouseDown, w, 115, 125),
        Mouse(TEventKind::MouseMove, w, 500, 50), Mouse(TEventKind::MouseUp, w, 500, 50),
        Mouse(TEventKind::MouseMove, w, 150, 150)});
  EXPECT_EQ(log, (std::vector<std::string>{"button enter", "button move 5,5", "button down 5,5",
                                           "button move 390,-70", "button up 390,-70",
                                           "button leave", "panel enter", "panel move 50,50"}));
}

TEST_F(Input, DisabledControlsPassTheMouseToTheirParent) {
  TProbe panel(&form, "panel", TRect{100, 100, 300, 300}, log);
  TProbe image(&panel, "image", TRect{0, 0, 50, 50}, log);
  TProbe inner(&image, "inner", TRect{0, 0, 10, 10}, log);
  // Disabling the image also takes its child out of reach: 102,103 lies on the inner probe, itself
  // enabled, yet the panel gets the press as 2,3. With no move sent, no enter is logged.
  image.Enabled = false;
  const TWindowId w = form.Handle();
  Send({Mouse(TEventKind::MouseDown, w, 102, 103), Mouse(TEventKind::MouseUp, w, 102, 103)});
  EXPECT_EQ(log, (std::vector<std::string>{"panel down 2,3", "panel up 2,3"}));
  log.clear();
  TPlatformEvent wheel = Mouse(TEventKind::MouseWheel, w, 120, 120);
  wheel.WheelDelta = -120;
  Send({wheel});
  EXPECT_EQ(log, (std::vector<std::string>{"panel wheel -120,0"}));
  // A disabled form takes nothing.
  log.clear();
  form.Enabled = false;
  Send({Mouse(TEventKind::MouseDown, w, 150, 150), Key(TEventKind::KeyDown, 'A', w)});
  EXPECT_TRUE(log.empty());
}

// A menu page rebuilt from inside a handler of one of its own controls: the panel and all on
// it are freed and made anew while the form is routing the event. Under the sanitizers any use
// of a freed control shows up here.
TEST_F(Input, AHandlerMayFreeAndRebuildTheWholePageItLiesOn) {
  auto* hint = new TbsSkinHint(&form);
  form.Router().Hint = hint;
  TbsSkinExPanel* panel = nullptr;
  int builds = 0, clicks = 0, ups = 0;
  // Held in a std::function because the handlers made inside it must call it again. All captures
  // are references to locals of the test, so they outlive every page.
  std::function<void()> build = [&] {
    // On the first call this deletes null, which does nothing. Later calls may run inside a
    // handler of a control on this very panel, which owns the button and the plain control.
    delete panel;
    ++builds;
    panel = new TbsSkinExPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(100, 100, 300, 200);
    // Made before the plain control so that it is the panel's component 0, which the checks below
    // look up.
    auto* button = new TbsSkinButton(panel);
    button->SetParent(panel);
    button->SetBounds(10, 20, 90, 25);
    button->Hint = "Again";
    button->ShowHint = true;
    // The count goes up before the rebuild, and nothing follows it: build() frees the button that
    // holds this handler.
    button->OnClick = [&] { ++clicks; build(); };
    button->OnMouseUp = [&](TMouseButton, int32_t, int32_t) { ++ups; };
    // A plain control whose press handler frees it.
    auto* plain = new TControl(panel);
    plain->SetParent(panel);
    plain->SetBounds(10, 60, 90, 25);
    plain->OnMouseDown = [&](TMouseButton, int32_t, int32_t) { build(); };
  };
  build();
  Click(120, 130);
  // The new button under the pointer is hovered, and its hint shows after a rest.
  EXPECT_TRUE(dynamic_cast<TbsSkinButton&>(*panel->Components(0)).Hovered());
  // The clock stands still unless the test moves it: this makes 1000 ms pass, and the next turn of
  // the loop can then act on the rest.
  backend.Advance(1000);
  Application->HandleMessage();
  EXPECT_TRUE(hint->Showing());
  EXPECT_EQ(hint->HintText, "Again");
  Click(120, 130);
  EXPECT_FALSE(hint->Showing());
  Click(120, 170);  // the release goes to the control that now lies there
  TPlatformEvent wheel = Mouse(TEventKind::MouseWheel, form.Handle(), 120, 170);
  wheel.WheelDelta = 1;
  // The wheel turns over the page built by the press just before. The move to 500,500 then leaves
  // the panel, which ends at 400,300, so the hover must end too.
  Send({wheel, Mouse(TEventKind::MouseMove, form.Handle(), 500, 500)});
  EXPECT_EQ(clicks, 2);
  // One build at the start, two from the button's clicks and one from the press on the plain
  // control.
  EXPECT_EQ(builds, 4);
  EXPECT_EQ(ups, 0);  // a freed button gets no release event
  // Each deleted panel must also have left the form's list, or four would be counted here.
  EXPECT_EQ(form.ControlCount(), 1);
  EXPECT_FALSE(dynamic_cast<TbsSkinButton&>(*panel->Components(0)).Hovered());
}

TEST_F(Input, AFreedControlIsForgottenAsHoveredCapturedAndActive) {
  TProbe panel(&form, "panel", TRect{100, 100, 300, 300}, log);
  const TWindowId w = form.Handle();
  auto* hovered = new TProbe(&panel, "hovered", TRect{0, 0, 50, 50}, log);
  Send({Mouse(TEventKind::MouseMove, w, 110, 110)});
  delete hovered;
  // Takes the same place as the freed probe, so a hover still remembered by position or pointer
  // would show up as a missing enter.
  auto* captured = new TProbe(&panel, "captured", TRect{0, 0, 50, 50}, log);
  log.clear();
  Send({Mouse(TEventKind::MouseMove, w, 120, 120)});  // the new control there is entered
  EXPECT_EQ(log, (std::vector<std::string>{"captured enter", "captured move 20,20"}));
  log.clear();
  Send({Mouse(TEventKind::MouseDown, w, 120, 120)});
  delete captured;
  // The panel receives the release although the press went to the freed probe. It is entered
  // first, at 130,130, which is its 30,30.
  Send({Mouse(TEventKind::MouseMove, w, 130, 130), Mouse(TEventKind::MouseUp, w, 130, 130),
        Mouse(TEventKind::MouseMove, w, 131, 131)});
  // A freed capture ends with its control: what lies under the pointer takes over.
  EXPECT_EQ(log, (std::vector<std::string>{"captured down 20,20", "panel enter", "panel move 30,30",
                                           "panel up 30,30", "panel move 31,31"}));
  // Taken out of the tree but alive: no longer under the pointer either.
  TProbe loose(&panel, "loose", TRect{50, 50, 100, 100}, log);
  Send({Mouse(TEventKind::MouseMove, w, 160, 160)});
  // The probe lives on until the test ends, so a leave could still be delivered to it. The
  // expected log has none: detaching drops the hover silently.
  loose.SetParent(nullptr);
  log.clear();
  Send({Mouse(TEventKind::MouseMove, w, 161, 161)});
  EXPECT_EQ(log, (std::vector<std::string>{"panel enter", "panel move 61,61"}));

  auto* edit = new TProbe(&form, "edit", TRect{0, 0, 10, 10}, log);
  // Deleting the active control must reset this pointer to null, or the key sent below would go to
  // freed memory.
  form.ActiveControl = edit;
  delete edit;
  EXPECT_EQ(form.ActiveControl, nullptr);
  int formKeys = 0;
  form.OnKeyDown = [&](uint16_t&, TShiftState) { ++formKeys; };
  Send({Key(TEventKind::KeyDown, 'A', w)});
  EXPECT_EQ(formKeys, 1);  // with no active control the form takes the key
}

TEST_F(Input, KeyPreviewLetsTheFormSeeKeysFirst) {
  TProbe edit(&form, "edit", TRect{0, 0, 10, 10}, log);
  form.ActiveControl = &edit;
  form.OnKeyDown = [&](uint16_t& key, TShiftState shift) {
    log.push_back("form " + std::to_string(key) + " " + std::to_string(shift));
    // Setting the key to zero swallows it. Escape is therefore logged by the form as 27 and never
    // reaches the edit, while 'A' passes on unchanged.
    if (key == VK_ESCAPE) key = 0;
  };
  const TWindowId w = form.Handle();
  Send({Key(TEventKind::KeyDown, 'A', w, ssShift)});
  // Without KeyPreview the form's handler is not called at all while a control is active.
  EXPECT_EQ(log, (std::vector<std::string>{"edit key 65,0"}));
  log.clear();
  form.KeyPreview = true;
  Send({Key(TEventKind::KeyDown, 'A', w, ssShift), Key(TEventKind::KeyDown, VK_ESCAPE, w, 0)});
  EXPECT_EQ(log, (std::vector<std::string>{"form 65 1", "edit key 65,0", "form 27 0"}));
}

TEST_F(Input, FormsPlaceThemselvesCentredOrWhereTheyAreTold) {
  backend.Desktop = TPoint{1024, 768};
  TForm big;
  big.SetClientWidth(1101);
  big.SetClientHeight(301);
  big.SetPosition(TPosition::poScreenCenter);
  big.Show();
  // The form is wider than the desktop: (1024 - 1101) / 2 is -77 / 2, which truncates towards zero
  // to -38, where rounding down would give -39. Vertically (768 - 301) / 2 gives 233.
  EXPECT_EQ(backend.Position(big.Handle()), (TPoint{-38, 233}));
  big.SetPosition(TPosition::poDesigned);
  big.Left = -5;
  big.Top = 7;
  // The literal is split before the "e" because a hex escape takes in every hex digit that follows
  // it. The caption goes in with one byte per letter and reaches the window as UTF-8, so FC
  // becomes C3 BC and DF becomes C3 9F.
  big.SetCaption("Gr\xfc\xdf" "e");
  big.Repaint();
  const auto& win = backend.Window(big.Handle());
  EXPECT_EQ(win.Pos, (TPoint{-5, 7}));
  EXPECT_EQ(win.Caption, "Gr\xc3\xbc\xc3\x9f" "e");
  EXPECT_EQ(win.Width, 1101);
  EXPECT_EQ(win.LastFrame.Width(), 1101);
  big.SetBorderStyle(TBorderStyle::bsNone);
  EXPECT_FALSE(backend.Window(big.Handle()).Framed);
  big.Hide();
  EXPECT_FALSE(backend.Window(big.Handle()).Visible);
}

TEST_F(Input, TheCursorCountsShowsAndHidesAndWarpsToScenePoints) {
  // ShowCursor returns the new count, which starts at 0. The cursor is visible again only once the
  // count is back at 0, so two hides need two shows.
  EXPECT_EQ(Sys::ShowCursor(false), -1);
  EXPECT_EQ(Sys::ShowCursor(false), -2);
  EXPECT_FALSE(backend.CursorShown);
  EXPECT_EQ(Sys::ShowCursor(true), -1);
  EXPECT_FALSE(backend.CursorShown);
  EXPECT_EQ(Sys::ShowCursor(true), 0);
  EXPECT_TRUE(backend.CursorShown);

  TForm* main = Application->CreateForm<TForm>();
  main->Left = 100;
  main->Top = 50;
  main->Show();
  // In a window the form's place is taken off: 807,543 less 100,50 warps to 707,493. In full
  // screen the point below goes through unchanged, although Left and Top are still set.
  Sys::SetCursorPos(100 + 707, 50 + 493);
  backend.SetFullScreen(main->Handle(), true);
  Sys::SetCursorPos(694, 460);
  // Asserted, not just expected, because the lines below index both entries.
  ASSERT_EQ(backend.Warps.size(), 2u);
  EXPECT_EQ(backend.Warps[0].second, (TPoint{707, 493}));
  EXPECT_EQ(backend.Warps[1].second, (TPoint{694, 460}));
}

TEST_F(Input, AFramedWindowsPlaceIsItsFramesCornerAndFollowsItsMoves) {
  // A skinned frame of 13 pixels with a 33-pixel caption: screen points the game works out from
  // Left and Top land on the scene point they mean.
  TForm* main = Application->CreateForm<TForm>();
  main->FrameInset = TPoint{13, 33};
  main->SetClientWidth(800);
  main->SetClientHeight(600);
  main->Left = 100;
  main->Top = 50;
  main->Show();
  // Left and Top mean the corner of the frame, and the back end's position the client's corner:
  // 100 + 13 and 50 + 33.
  EXPECT_EQ(backend.Position(main->Handle()), (TPoint{113, 83}));
  // The screen point is 807,543. Less the client's corner at 113,83 it gives the scene point
  // 694,460.
  Sys::SetCursorPos(main->Left + 694 + 13, main->Top + 460 + 33);

  // Moved by the user: Left and Top follow, and nothing is pushed back.
  TPlatformEvent moved;
  moved.Kind = TEventKind::Moved;
  moved.Window = main->Handle();
  moved.X = 300;
  moved.Y = -20;
  // The back end's record is moved by hand along with the event, so the repaint below would reveal
  // a form that pushes its old place back.
  backend.Window(main->Handle()).Pos = TPoint{300, -20};
  backend.Events = {moved};
  Application->ProcessMessages();
  // The inset comes off the reported client corner: 300 - 13 and -20 - 33.
  EXPECT_EQ((TPoint{main->Left, main->Top}), (TPoint{287, -53}));
  main->Repaint();
  EXPECT_EQ(backend.Position(main->Handle()), (TPoint{300, -20}));
  Sys::SetCursorPos(main->Left + 694 + 13, main->Top + 415 + 33);

  // Centred, the client area sits in the middle; without a border there is no frame.
  backend.Desktop = TPoint{1024, 768};
  main->SetPosition(TPosition::poScreenCenter);
  // Centring counts the client area without its frame: (1024 - 800) / 2 and (768 - 600) / 2. Left
  // and Top then lie 13 and 33 before that.
  EXPECT_EQ(backend.Position(main->Handle()), (TPoint{112, 84}));
  EXPECT_EQ((TPoint{main->Left, main->Top}), (TPoint{99, 51}));
  main->SetBorderStyle(TBorderStyle::bsNone);
  main->Left = 0;
  main->Top = 0;
  main->Repaint();
  EXPECT_EQ(backend.Position(main->Handle()), (TPoint{0, 0}));
  ASSERT_EQ(backend.Warps.size(), 2u);
  EXPECT_EQ(backend.Warps[0].second, (TPoint{694, 460}));
  EXPECT_EQ(backend.Warps[1].second, (TPoint{694, 415}));
}

TEST_F(Input, ASkinnedFrameLiesRoundTheClientMovesByItsCaptionAndGoesInFullScreen) {
  SkinFrame::Install();
  // The painter is installed for the whole process, and a failed ASSERT returns from the test
  // early. The destructor removes it on that path too, so later tests don't inherit it.
  struct TUninstall {
    ~TUninstall() { SkinFrame::Uninstall(); }
  } uninstall;
  struct TRed : TProbe {
    using TProbe::TProbe;
    // One red pixel at the control's origin marks where the client area begins in the finished
    // frame.
    void Paint(TBitmap32& s, TPoint o) override { s.Pixel(o.X, o.Y) = 0xFFFF0000; }
  };
  TForm* main = Application->CreateForm<TForm>();
  main->FrameInset = TPoint{13, 33};
  main->SkinnedFrame = true;
  main->SetClientWidth(80);
  main->SetClientHeight(60);
  main->Left = 100;
  main->Top = 50;
  TRed red(main, "Red", TRect{0, 0, 10, 10}, log);
  main->Show();
  main->Repaint();
  const TWindowId w = main->Handle();
  THeadlessPlatform::TWindow& win = backend.Window(w);
  // Returns the first log entry of a press and release, or an empty string when nothing was hit,
  // so a miss fails the comparison instead of indexing an empty log.
  const auto Down = [&](int32_t x, int32_t y) {
    log.clear();
    backend.Events = {Mouse(TEventKind::MouseDown, w, x, y), Mouse(TEventKind::MouseUp, w, x, y)};
    Application->ProcessMessages();
    return log.empty() ? std::string() : log[0];
  };

  // The window manager draws no frame: the window is the client with ours round it, placed at
  // Left and Top, and its caption bar drags it.
  EXPECT_FALSE(win.Framed);
  // The inset's 13 goes on the left, right and bottom, and its 33 on top, which makes the window
  // 106 by 106.
  EXPECT_EQ((TPoint{win.Width, win.Height}), (TPoint{80 + 26, 60 + 33 + 13}));
  EXPECT_EQ(win.Pos, (TPoint{100, 50}));
  EXPECT_EQ(win.DragArea, (TRect{0, 0, 106, 33}));
  EXPECT_EQ(win.LastFrame.Pixel(13, 33), 0xFFFF0000u);
  EXPECT_NE(win.LastFrame.Pixel(12, 32), 0xFFF0F0F0u) << "the frame is painted, not the background";
  // Window points now include the frame, so the inset comes off first: 15,36 becomes 2,3 in the
  // client.
  EXPECT_EQ(Down(13 + 2, 33 + 3), "Red down 2,3");
  // The user moves it: Left and Top are the window's corner.
  TPlatformEvent moved;
  moved.Kind = TEventKind::Moved;
  moved.Window = w;
  moved.X = 40;
  moved.Y = 30;
  backend.Events = {moved};
  Application->ProcessMessages();
  // With a skinned frame the window is the whole of it, so the reported corner is taken as it is,
  // with no inset subtracted.
  EXPECT_EQ((TPoint{main->Left, main->Top}), (TPoint{40, 30}));

  // Full screen shows the client alone; the window gets its frame back afterwards.
  ASSERT_TRUE(main->SetFullScreen(true));
  main->Repaint();
  EXPECT_EQ((TPoint{win.LastFrame.Width(), win.LastFrame.Height()}), (TPoint{80, 60}));
  EXPECT_EQ(win.DragArea, (TRect{}));
  EXPECT_EQ(win.LastFrame.Pixel(0, 0), 0xFFFF0000u);
  // With the frame gone in full screen the same client point is sent without the inset.
  EXPECT_EQ(Down(2, 3), "Red down 2,3");
  ASSERT_TRUE(main->SetFullScreen(false));
  main->Repaint();
  EXPECT_EQ((TPoint{win.LastFrame.Width(), win.LastFrame.Height()}), (TPoint{106, 106}));
  EXPECT_EQ(win.DragArea, (TRect{0, 0, 106, 33}));

  // Without a border, or without our painter, there is no frame of ours.
  main->SetBorderStyle(TBorderStyle::bsNone);
  main->Repaint();
  EXPECT_EQ((TPoint{win.Width, win.Height}), (TPoint{80, 60}));
  EXPECT_EQ(Down(2, 3), "Red down 2,3");
  main->SetBorderStyle(TBorderStyle::bsDialog);
  // SkinnedFrame is still set and the border is back, but with no painter installed the window
  // manager frames the bare client.
  SkinFrame::Uninstall();
  main->Repaint();
  EXPECT_TRUE(win.Framed);
  EXPECT_EQ((TPoint{win.Width, win.Height}), (TPoint{80, 60}));
  EXPECT_EQ(win.DragArea, (TRect{}));
}

TEST_F(Input, ADefaultPlacedFormTakesTheSystemsPlaceUnlessItWasPlaced) {
  const struct { int32_t left, top; TPoint expected; } cases[] = {
      {CW_USEDEFAULT, CW_USEDEFAULT, TPoint{40, 40}},  // the place the system gives new windows
      {337, -12, TPoint{337, -12}},                     // placed by its creation handler
      {0, 0, TPoint{0, 0}},
  };
  for (const auto& c : cases) {
    // A fresh form each time, hiding the fixture's own, since showing it settles its place.
    TForm form;
    form.SetBorderStyle(TBorderStyle::bsNone);
    form.SetPosition(TPosition::poDefaultPosOnly);
    // Choosing this position marks the place as not yet known. The marker must be CW_USEDEFAULT
    // and not zero, because 0,0 is a real place, as the third case checks.
    EXPECT_EQ(form.Left, CW_USEDEFAULT);
    if (c.left != CW_USEDEFAULT) {
      form.Left = c.left;
      form.Top = c.top;
    }
    form.Show();
    EXPECT_EQ(backend.Position(form.Handle()), c.expected) << c.left;
    // Once shown, Left and Top hold the actual place and no longer the marker.
    EXPECT_EQ((TPoint{form.Left, form.Top}), c.expected) << c.left;
  }
}

TEST_F(Input, TheScreenCursorWinsOverTheControlCursor) {
  const TCursorImage* c1 = Sys::LoadCursor("CURSOR_1");
  const TCursorImage* c2 = Sys::LoadCursor("CURSOR_2");
  ASSERT_TRUE(c1 && c2);
  EXPECT_EQ(Sys::LoadCursor("CURSOR_3"), nullptr);
  // The top byte of a pixel is its alpha: opaque at 0,0 and clear at 20,20.
  EXPECT_EQ(c1->Image.Pixel(0, 0) >> 24, 0xFFu);   // the hot spot is on the tip
  EXPECT_EQ(c1->Image.Pixel(20, 20) >> 24, 0u);
  EXPECT_NE(c1->Image.Pixel(1, 2), c2->Image.Pixel(1, 2));
  Screen->SetCursors(1, c1);
  Screen->SetCursors(2, c2);
  TProbe scene(&form, "scene", TRect{0, 0, 800, 600}, log);
  scene.Cursor = 1;
  Send({Mouse(TEventKind::MouseMove, form.Handle(), 5, 5)});
  EXPECT_EQ(backend.Cursor, c1);
  // Both changes of the screen cursor take effect at once, with no mouse move in between.
  // crDefault gives way to the cursor of the control under the pointer.
  Screen->SetCursor(2);
  EXPECT_EQ(backend.Cursor, c2);
  Screen->SetCursor(crDefault);
  EXPECT_EQ(backend.Cursor, c1);
}

TEST(Clock, TicksWrapAcrossTwoToThe32) {
  THeadlessScope scope;
  scope.backend.Tick = 0xFFFFFFF0u;
  const uint32_t start = Sys::GetTickCount();
  scope.backend.Advance(0x20);
  // 0xFFFFFFF0 + 0x20 passes 32 bits and leaves 0x10. The unsigned difference still gives the true
  // 0x20, so elapsed time must be taken by subtraction, not by comparing ticks.
  EXPECT_EQ(Sys::GetTickCount(), 0x10u);
  EXPECT_EQ(rtl::TickDiff(Sys::GetTickCount(), start), 0x20u);
  EXPECT_EQ(Sys::TickFromMs((uint64_t(1) << 32) + 5), 5u);
  EXPECT_EQ(Sys::TickFromMs((uint64_t(3) << 32) - 1), 0xFFFFFFFFu);

  int64_t f = 0, c = 0;
  EXPECT_TRUE(Sys::QueryPerformanceFrequency(f));
  EXPECT_EQ(f, 1000000000);
  EXPECT_TRUE(Sys::QueryPerformanceCounter(c));
  // The 0x20 ms advanced above are 32 ms, or 32,000,000 counts at 1 GHz. This counter ran from
  // zero, apart from the tick set by hand.
  EXPECT_EQ(c, 32000000);
  scope.backend.Frequency = 0;  // no counter: the multimedia timer takes over
  EXPECT_FALSE(Sys::QueryPerformanceFrequency(f));
  EXPECT_EQ(Sys::timeGetTime(), 0x20u);
}

TEST(Keys, OnlyArrowsAndModifiersArePolled) {
  THeadlessScope scope;
  scope.backend.KeysHeld = {VK_LEFT, VK_CONTROL, 'A'};
  EXPECT_TRUE(Sys::GetAsyncKeyState(VK_LEFT));
  EXPECT_TRUE(Sys::GetAsyncKeyState(VK_CONTROL));
  EXPECT_FALSE(Sys::GetAsyncKeyState(VK_RIGHT));
  // 'A' is held in the back end and still reads as up, unlike VK_RIGHT, which simply isn't held.
  EXPECT_FALSE(Sys::GetAsyncKeyState('A'));
}

}  // namespace
