#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "rtl/Errors.h"
#include "tests/support/HeadlessApp.h"

namespace {

using AppLoop = HeadlessApp;

TEST_F(AppLoop, AnIdleHandlerThatThrowsIsShownAndTheLoopGoesOn) {
  Application->Title = "Morva Lek";
  int calls = 0;
  Application->OnIdle = [&](bool& done) {
    ++calls;
    // Set before the throws, so a failed call does not ask the loop to wait.
    done = false;
    if (calls <= 2) rtl::RaiseRange();
    if (calls == 3) throw std::runtime_error("odd frame");
    Application->Terminate();
  };
  Application->Run();
  // Two range errors, one other exception, then the call that terminates: the loop outlives three
  // failures in a row.
  EXPECT_EQ(calls, 4);
  ASSERT_EQ(backend.ErrorBoxes.size(), 3u);
  EXPECT_EQ(backend.ErrorBoxes[0].first, "Morva Lek");
  EXPECT_EQ(backend.ErrorBoxes[0].second, "Range check error");
  EXPECT_EQ(backend.ErrorBoxes[2].second, "odd frame");

  // A sink of its own replaces the box.
  std::vector<std::string> seen;
  Application->OnException = [&](const std::exception& e) { seen.push_back(e.what()); };
  // Terminate leaves this flag set, and with it still set the next Run would have nothing to do.
  Application->Terminated = false;
  calls = 0;
  Application->Run();
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(backend.ErrorBoxes.size(), 3u);
}

// Runs frames until the handler has seen FRAMES of them; returns the counter time of each.
std::vector<uint64_t> RunFrames(THeadlessPlatform& backend, int frames, const std::function<void()>& each = {}) {
  std::vector<uint64_t> at;
  Application->OnIdle = [&](bool& done) {
    done = false;
    at.push_back(backend.Counter);
    if (each) each();
    if (int(at.size()) == frames) Application->Terminate();
  };
  Application->Terminated = false;
  Application->Run();
  return at;
}

TEST_F(AppLoop, FramesArePacedToTheRefreshRateAndEveryFramePresents) {
  TForm form;
  form.SetClientWidth(8);
  form.SetClientHeight(6);
  form.Show();
  struct TCase {
    int32_t hz;
    uint64_t periodNs;
  };
  // Xvfb reports no rate: 60 Hz.
  for (const TCase c : {TCase{0, 16666666}, TCase{50, 20000000}, TCase{144, 6944444}}) {
    backend.Refresh = c.hz;
    const int32_t before = backend.Window(form.Handle()).FrameCount;
    const std::vector<uint64_t> at = RunFrames(backend, 6);
    for (size_t i = 2; i < at.size(); ++i)
      EXPECT_NEAR(double(at[i] - at[i - 1]), double(c.periodNs), 1000.0) << c.hz << " Hz, frame " << i;
    EXPECT_EQ(backend.Window(form.Handle()).FrameCount - before, 6);
  }

  // Without a handler the loop still presents at the same pace.
  Application->OnIdle = nullptr;
  Application->Terminated = false;
  backend.Refresh = 0;
  const int32_t before = backend.Window(form.Handle()).FrameCount;
  const uint64_t t0 = backend.Counter;
  backend.OnWait = [&] {
    if (backend.Counter - t0 > 100000000) Application->Terminate();
  };
  Application->Run();
  EXPECT_NEAR(backend.Window(form.Handle()).FrameCount - before, 7, 1);  // 0 to 100 ms
}

// Input at given counter times: each event comes in the wait that covers its time, the clock
// moved on to it. The loop's own frames are due on a step of PERIOD from T0.
using TScript = std::deque<std::pair<uint64_t, TPlatformEvent>>;
void Feed(THeadlessPlatform& backend, TScript& script, uint64_t t0, uint64_t period) {
  backend.OnWait = [&backend, &script, t0, period] {
    if (script.empty()) return;
    const uint64_t step = t0 + ((backend.Counter - t0) / period + 1) * period;
    if (script.front().first > step) return;
    backend.Counter = std::max(backend.Counter, script.front().first);
    backend.Events.push_back(script.front().second);
    script.pop_front();
  };
}

TPlatformEvent Repeated(TPlatformEvent e) {
  e.Repeat = true;
  return e;
}

TEST_F(AppLoop, AFreshPressRunsOneEarlyFrameAndTheNextFrameKeepsTheStep) {
  TForm form;
  form.Show();
  backend.Refresh = 60;
  const uint64_t p = 16666666, ms = 1000000;
  uint64_t t0 = RunFrames(backend, 2).back();  // the pace is set
  const TPlatformEvent left = Key(TEventKind::KeyDown, VK_LEFT, form.Handle());
  struct TCase {
    const char* what;
    TPlatformEvent e;
    uint64_t at, first, second;  // after the last frame: the input, the next two frames
  };
  const TCase cases[] = {
      // Too soon after a frame, the early one waits for half a period, so it moves things.
      {"press soon after a frame", left, p / 4, p / 2, p},
      {"press late in a period", left, p * 6 / 10, p * 6 / 10, p},
      // An early frame would come within 4 ms of the period's own frame.
      {"press just before the step", left, p - 3 * ms, p, 2 * p},
      {"click", Mouse(TEventKind::MouseDown, form.Handle(), 1, 1), p / 4, p / 2, p},
      {"release", Key(TEventKind::KeyUp, 'A', form.Handle()), p * 6 / 10, p * 6 / 10, p},
      {"auto-repeat", Repeated(left), p / 4, p, 2 * p},
      {"mouse motion", Mouse(TEventKind::MouseMove, form.Handle(), 2, 2), p / 4, p, 2 * p},
  };
  for (const TCase& c : cases) {
    TScript script{{t0 + c.at, c.e}};
    Feed(backend, script, t0, p);
    const std::vector<uint64_t> at = RunFrames(backend, 2);
    EXPECT_TRUE(script.empty()) << c.what;
    EXPECT_NEAR(double(at[0] - t0), double(c.first), 1000.0) << c.what;
    EXPECT_NEAR(double(at[1] - t0), double(c.second), 1000.0) << c.what;
    t0 = at.back();
  }

  // Fresh presses on every wait: one early frame a period at most, never within 4 ms of
  // another frame, and the step stays.
  backend.OnWait = [&] {
    backend.Counter += ms;
    backend.Events.push_back(Key(TEventKind::KeyDown, 'B', form.Handle()));
  };
  const std::vector<uint64_t> at = RunFrames(backend, 20);
  for (size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 4 * ms) << i;
  EXPECT_NEAR(double(at.back() - t0), 10.0 * double(p), double(ms));
  backend.OnWait = nullptr;
}

TEST_F(AppLoop, AHeldKeysRepeatsLeaveTheFramesAPeriodApartAndAFreshPressIsSeenByTheNextFrame) {
  TForm form;
  form.Show();
  backend.Refresh = 60;
  const uint64_t p = 16666666, ms = 1000000;
  const uint64_t t0 = RunFrames(backend, 2).back();
  // Left pressed a third into a period and held: the keyboard repeats it after 660 ms, 25
  // times a second, then it is let go.
  const TPlatformEvent left = Key(TEventKind::KeyDown, VK_LEFT, form.Handle());
  const uint64_t press = t0 + p / 3;
  TScript script{{press, left}};
  for (uint64_t k = 0; k < 40; ++k) script.push_back({press + 660 * ms + k * 40 * ms, Repeated(left)});
  const uint64_t release = press + 660 * ms + 40 * 40 * ms;
  script.push_back({release, Key(TEventKind::KeyUp, VK_LEFT, form.Handle())});
  Feed(backend, script, t0, p);
  std::vector<uint64_t> at;
  std::vector<bool> seen;
  Application->OnIdle = [&](bool& done) {
    done = false;
    at.push_back(backend.Counter);
    seen.push_back(Sys::GetAsyncKeyState(VK_LEFT));
    backend.KeysHeld = {VK_LEFT};  // the back end knows it held from the press on
    if (backend.Counter > release) backend.KeysHeld.clear();
    if (backend.Counter > release + p) Application->Terminate();
  };
  Application->Terminated = false;
  Application->Run();
  ASSERT_TRUE(script.empty()) << script.size() << " left, " << at.size() << " frames";
  ASSERT_GT(at.size(), 100u);
  // The press's frame sees it, half a period after the last frame, and the period's frame
  // follows at its time.
  EXPECT_NEAR(double(at[0] - t0), double(p / 2), 1000.0);
  EXPECT_TRUE(seen[0]);
  EXPECT_NEAR(double(at[1] - t0), double(p), 1000.0);
  // Held, repeats and all, every frame is one period after the one before.
  size_t held = 0;
  for (size_t i = 2; i < at.size() && at[i] < release; ++i, ++held) {
    EXPECT_NEAR(double(at[i] - at[i - 1]), double(p), 1000.0) << "frame " << i;
    EXPECT_TRUE(seen[i]) << "frame " << i;
  }
  EXPECT_GT(held, 100u);
}

TEST_F(AppLoop, APressAndReleaseBetweenTwoFramesAreSeenHeldByTheNextFrame) {
  TForm form;
  form.Show();
  struct TProbe : TControl {
    using TControl::TControl;
    bool down = false;
    void MouseDown(TMouseButton, int32_t, int32_t) override { down = true; }
    void MouseUp(TMouseButton, int32_t, int32_t) override { down = false; }
  };
  auto* probe = new TProbe(&form);
  probe->SetParent(&form);
  probe->SetBounds(0, 0, 10, 10);
  std::vector<std::string> keys;
  form.OnKeyUp = [&](uint16_t& key, TShiftState) { keys.push_back("up " + std::to_string(key)); };
  RunFrames(backend, 1);

  // A tap of Left and a click both pressed and released before the next frame; a key typed
  // after them still comes in its order.
  backend.Events = {Key(TEventKind::KeyDown, VK_LEFT, form.Handle()), Mouse(TEventKind::MouseDown, form.Handle(), 2, 2),
                    Key(TEventKind::KeyUp, VK_LEFT, form.Handle()), Mouse(TEventKind::MouseUp, form.Handle(), 2, 2),
                    Key(TEventKind::KeyDown, 'X', form.Handle()), Key(TEventKind::KeyUp, 'X', form.Handle())};
  std::vector<std::string> seen;
  RunFrames(backend, 4, [&] {
    seen.push_back(std::string(Sys::GetAsyncKeyState(VK_LEFT) ? "left" : "-") + (probe->down ? " down" : " -") +
                   " " + std::to_string(keys.size()));
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"left down 0", "- - 1", "- - 2", "- - 2"}));
  EXPECT_EQ(keys, (std::vector<std::string>{"up 37", "up 88"}));

  // Held across frames, a key counts as long as the back end holds it, and no longer.
  backend.KeysHeld = {VK_UP};
  backend.Events = {Key(TEventKind::KeyDown, VK_UP, form.Handle())};
  seen.clear();
  RunFrames(backend, 3, [&] {
    seen.push_back(Sys::GetAsyncKeyState(VK_UP) ? "up" : "-");
    if (seen.size() == 2) {
      backend.KeysHeld.clear();
      backend.Events = {Key(TEventKind::KeyUp, VK_UP, form.Handle())};
    }
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"up", "up", "-"}));

  // Without frames, handling the waiting messages takes releases too.
  Application->Terminated = false;
  backend.Events = {Mouse(TEventKind::MouseDown, form.Handle(), 2, 2), Mouse(TEventKind::MouseUp, form.Handle(), 2, 2)};
  Application->ProcessMessages();
  EXPECT_FALSE(probe->down);
  EXPECT_TRUE(backend.Events.empty());
}

TEST_F(AppLoop, TerminateTakesEffectAfterTheCurrentEvent) {
  TForm form;
  form.Show();
  std::vector<uint16_t> keys;
  form.OnKeyDown = [&](uint16_t& key, TShiftState) {
    keys.push_back(key);
    if (key == 'Q') Application->Terminate();
    keys.push_back(0);  // the handler runs to its end
  };
  for (uint16_t k : {uint16_t('A'), uint16_t('Q'), uint16_t('B')})
    backend.Events.push_back(Key(TEventKind::KeyDown, k, form.Handle()));
  int idles = 0;
  Application->OnIdle = [&](bool&) { ++idles; };
  Application->Run();
  EXPECT_EQ(keys, (std::vector<uint16_t>{'A', 0, 'Q', 0}));
  EXPECT_EQ(idles, 0);
  // Q ends the loop once its handler has returned, so B stays in the queue and no idle call is
  // made.
  EXPECT_EQ(backend.Events.size(), 1u);
}

TEST_F(AppLoop, ModalLoopsEndWithTheirResultAndBlockOtherWindows) {
  TForm main, dialog;
  main.Show();
  int mainKeys = 0;
  main.OnKeyDown = [&](uint16_t&, TShiftState) { ++mainKeys; };
  dialog.OnKeyDown = [&](uint16_t& key, TShiftState) {
    if (key == VK_RETURN) dialog.ModalResult = mrOk;
  };
  // The key for the main window is queued first but dropped while the dialog is modal; the
  // dialog's Return then sets the result that ends ShowModal.
  backend.Events = {Key(TEventKind::KeyDown, 'A', main.Handle()),
                    Key(TEventKind::KeyDown, VK_RETURN, dialog.Handle())};
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_EQ(mainKeys, 0);
  EXPECT_FALSE(dialog.Visible);
  EXPECT_FALSE(backend.Window(dialog.Handle()).Visible);

  // A close request asks first; allowed, it ends the modal loop with mrCancel.
  int asked = 0;
  // The first request is refused, as asked is 1, and the dialog stays open; the second is allowed,
  // as asked is 2.
  dialog.OnCloseQuery = [&](bool& canClose) { canClose = ++asked > 1; };
  TPlatformEvent close;
  close.Kind = TEventKind::Close;
  close.Window = dialog.Handle();
  backend.Events = {close, close};
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(Application->Terminated);
}

TEST_F(AppLoop, ClosingTheMainFormEndsTheApplication) {
  TForm* main = Application->CreateForm<TForm>();
  EXPECT_EQ(Application->MainForm, main);
  TForm* other = Application->CreateForm<TForm>();
  // The first form created keeps the role of main form; later ones do not take it over.
  EXPECT_EQ(Application->MainForm, main);
  other->Show();
  main->Show();
  bool veto = true;
  main->OnCloseQuery = [&](bool& canClose) { canClose = !veto; };
  TPlatformEvent quit;
  quit.Kind = TEventKind::Quit;
  // A quit request goes through the main form's close query, so a veto there keeps the application
  // running.
  backend.Events = {quit};
  Application->ProcessMessages();
  EXPECT_FALSE(Application->Terminated);
  veto = false;
  backend.Events = {quit};
  Application->ProcessMessages();
  EXPECT_TRUE(Application->Terminated);
  EXPECT_FALSE(main->Visible);
}

TEST_F(AppLoop, ErrorsThatEscapeTheStartUpGiveTheReportAndExitCodeOne) {
  EXPECT_EQ(Application->RunProgram([] {}), 0);
  EXPECT_TRUE(backend.ErrorBoxes.empty());
  EXPECT_EQ(Application->RunProgram([] { rtl::RaiseFileOpen("FIRSTINT.CFG"); }), 1);
  ASSERT_EQ(backend.ErrorBoxes.size(), 1u);
  EXPECT_NE(backend.ErrorBoxes[0].second.find("FIRSTINT.CFG"), std::string::npos);
}

TEST_F(AppLoop, AMainFormIsKnownWhileItsCreationRuns) {
  struct TProbe : TForm {
    // Runs inside the constructor, so MainForm must already point at the form before CreateForm
    // has its finished object.
    explicit TProbe(TComponent* owner) : TForm(owner) { seenAsMain = Application->MainForm == this; }
    bool seenAsMain = false;
  };
  struct TFails : TForm {
    explicit TFails(TComponent* owner) : TForm(owner) { rtl::RaiseGame("broken"); }
  };
  EXPECT_THROW(Application->CreateForm<TFails>(), rtl::Error);
  // A constructor that throws must not leave MainForm pointing at a destroyed object; the next
  // form created then takes the place.
  EXPECT_EQ(Application->MainForm, nullptr);
  TProbe* probe = Application->CreateForm<TProbe>();
  EXPECT_TRUE(probe->seenAsMain);
  probe->Name = "MainForm";
  // Component names are matched without regard to case.
  EXPECT_EQ(Application->FindComponent("MAINFORM"), probe);
}

TEST_F(AppLoop, AnErrorInACreationHandlerIsShownAndTheFormOpensAllTheSame) {
  struct TBuilt : TForm {
    explicit TBuilt(TComponent* owner) : TForm(owner) {
      // DoCreate catches what its handler throws and shows it, so the constructor goes on. Step 2
      // is skipped and step 3 is reached, while the width set before the error stays.
      DoCreate([this] {
        steps.push_back(1);
        SetClientWidth(350);
        rtl::RaiseFileOpen("Splash\\Start.K7G");
        steps.push_back(2);
      });
      steps.push_back(3);
    }
    std::vector<int> steps;
  };
  // Owned by the application without being its main form, as a loading window is.
  TBuilt* loading = new TBuilt(Application);
  EXPECT_EQ(loading->steps, (std::vector<int>{1, 3}));
  EXPECT_EQ(loading->ClientWidth(), 350);
  ASSERT_EQ(backend.ErrorBoxes.size(), 1u);
  EXPECT_NE(backend.ErrorBoxes[0].second.find("Start.K7G"), std::string::npos);
  EXPECT_EQ(Application->MainForm, nullptr);
  delete loading;
  // Deleting the form also takes it off the application's list, so the owner will not free it a
  // second time.
  EXPECT_EQ(Application->ComponentCount(), 0);

  // A main form whose creation failed is still the main form, and the loop shows it.
  TBuilt* main = Application->CreateForm<TBuilt>();
  EXPECT_EQ(Application->MainForm, main);
  EXPECT_FALSE(main->Visible);
  Application->OnIdle = [&](bool&) { Application->Terminate(); };
  Application->Run();
  EXPECT_TRUE(main->Visible);
  EXPECT_TRUE(backend.Window(main->Handle()).Visible);
  EXPECT_EQ(backend.ErrorBoxes.size(), 2u);
}

TEST_F(AppLoop, TheIdleHandlerMayReplaceOrRemoveItselfWhileItRuns) {
  std::vector<std::string> log;
  const std::string second(64, 'b');  // captured by value: the handler owns heap memory
  Application->OnIdle = [&log, first = std::string(64, 'a'), second](bool& done) {
    done = false;
    // This assignment replaces the handler while it is still running. The loop has to keep the
    // running one alive until it returns.
    Application->OnIdle = [&log, second](bool& d) {
      d = false;
      Application->OnIdle = nullptr;
      log.push_back(second);  // still whole after its removal
      Application->Terminate();
    };
    // first is held by the handler just replaced. At 64 characters it normally lies on the heap,
    // so a handler freed too early would show here under the sanitizers.
    log.push_back(first);
  };
  Application->Run();
  EXPECT_EQ(log, (std::vector<std::string>{std::string(64, 'a'), second}));
  EXPECT_FALSE(Application->OnIdle);
}

}  // namespace
