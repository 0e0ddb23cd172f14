/*
 * Runs the application's loop on a headless back end and checks idling, errors, termination, modal
 * dialogs and the creation of forms. Queued events are handled first; when none are left the idle
 * handler runs, the visible forms are presented, and the loop waits if the handler left done true.
 * The tests end a run by calling Terminate from a handler, and clear Terminated before they start
 * another. The back end records error boxes, frames and waits, which the tests count instead of
 * looking at real windows.
 */
#include <gtest/gtest.h>

#include <stdexcept>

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

TEST_F(AppLoop, DoneFalseIdlesAgainAtOnceDoneTrueWaitsAndEveryIdlePresents) {
  TForm form;
  form.SetClientWidth(8);
  form.SetClientHeight(6);
  form.Show();
  // The third answer makes the loop wait once. The fifth is also true, but Terminate comes with
  // it, so no second wait follows.
  std::vector<bool> dones = {false, false, true, false, true};
  size_t calls = 0;
  Application->OnIdle = [&](bool& done) {
    done = dones[calls++];
    if (calls == dones.size()) Application->Terminate();
  };
  Application->Run();
  EXPECT_EQ(calls, dones.size());
  EXPECT_EQ(backend.WaitCount, 1);  // the last Done came with Terminate
  EXPECT_EQ(backend.Window(form.Handle()).FrameCount, int(dones.size()));

  // Without a handler the loop still presents and waits; restoring it runs frames again.
  auto saved = Application->OnIdle;
  Application->OnIdle = nullptr;
  Application->Terminated = false;
  int waits = 0;
  backend.OnWait = [&] {
    if (++waits == 2) {
      Application->OnIdle = [&](bool& done) { done = false; Application->Terminate(); };
    }
  };
  Application->Run();
  EXPECT_EQ(waits, 2);
  // Two rounds without a handler present a frame and wait; the second wait installs a handler,
  // whose single round presents the third extra frame.
  EXPECT_EQ(backend.Window(form.Handle()).FrameCount, int(dones.size()) + 3);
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
