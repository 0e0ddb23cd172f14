#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/MouseRouter.h"
#include "platform/ui/SkinButton.h"
#include "platform/ui/SkinCheckRadioBox.h"
#include "platform/ui/SkinComboBox.h"
#include "platform/ui/SkinHint.h"
#include "platform/ui/SkinListBox.h"
#include "platform/ui/SkinMessage.h"
#include "platform/ui/SkinPanel.h"
#include "platform/ui/SkinScrollBar.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/SkinTrackBar.h"
#include "tests/support/ErrorKind.h"
#include "tests/support/HeadlessApp.h"

namespace {

// A window-sized root with a panel on it, as the menu has.
struct Page {
  TControl root;
  TbsSkinExPanel* panel;
  Page() {
    root.SetBounds(0, 0, 800, 600);
    panel = new TbsSkinExPanel(&root);
    panel->SetParent(&root);
    panel->SetBounds(50, 50, 400, 300);
  }
  template <class T>
  T* Add(int32_t l, int32_t t, int32_t w, int32_t h) {
    auto* c = new T(&root);
    c->SetParent(panel);
    c->SetBounds(l, t, w, h);
    return c;
  }
  // A click at a point of the panel, through the router.
  void Click(TMouseRouter& r, int32_t x, int32_t y) {
    r.Move(50 + x, 50 + y);
    r.Down(TMouseButton::mbLeft, 50 + x, 50 + y);
    r.Up(TMouseButton::mbLeft, 50 + x, 50 + y);
  }
};

TEST(UiEvents, RadioGroupSetChecked) {
  Page page;
  std::vector<std::string> log;
  TbsSkinCheckRadioBox* box[3];
  for (int i = 0; i < 3; ++i) {
    box[i] = page.Add<TbsSkinCheckRadioBox>(10, 10 + 30 * i, 100, 25);
    box[i]->Radio = true;
    box[i]->GroupIndex = 1;
    box[i]->OnClick = [&log, i] { log.push_back("click" + std::to_string(i)); };
  }
  // A box of another group and a check box keep their state.
  auto* other = page.Add<TbsSkinCheckRadioBox>(200, 10, 100, 25);
  other->Radio = true;
  other->GroupIndex = 2;
  other->SetChecked(true);
  auto* check = page.Add<TbsSkinCheckRadioBox>(200, 40, 100, 25);
  check->GroupIndex = 1;
  check->SetChecked(true);

  const struct {
    int box;
    bool value;
    std::vector<std::string> clicks;
    bool checked[3];
  } steps[] = {
      {0, true, {"click0"}, {true, false, false}},
      {1, true, {"click1"}, {false, true, false}},
      {1, true, {"click1"}, {false, true, false}},  // already checked: the click runs again
      {1, false, {}, {false, false, false}},         // unchecking runs nothing
      {2, false, {}, {false, false, false}},
      {2, true, {"click2"}, {false, false, true}},
  };
  for (const auto& s : steps) {
    log.clear();
    box[s.box]->SetChecked(s.value);
    EXPECT_EQ(log, s.clicks) << s.box << " " << s.value;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(box[i]->Checked(), s.checked[i]) << s.box << " " << s.value << " box " << i;
  }
  EXPECT_TRUE(other->Checked());
  EXPECT_TRUE(check->Checked());
}

TEST(UiEvents, UserClickChangesCheckedBeforeHandler) {
  Page page;
  TMouseRouter router(page.root);
  auto* a = page.Add<TbsSkinCheckRadioBox>(10, 10, 100, 25);
  auto* b = page.Add<TbsSkinCheckRadioBox>(10, 40, 100, 25);
  auto* c = page.Add<TbsSkinCheckRadioBox>(10, 70, 100, 25);
  for (auto* x : {a, b}) {
    x->Radio = true;
    x->GroupIndex = 1;
  }
  a->SetChecked(true);
  std::vector<std::string> seen;
  auto record = [&](const char* who) {
    return [&, who] {
      seen.push_back(std::string(who) + (a->Checked() ? "A" : "a") + (b->Checked() ? "B" : "b") +
                     (c->Checked() ? "C" : "c"));
    };
  };
  a->OnClick = record("a:");
  b->OnClick = record("b:");
  c->OnClick = record("c:");
  int downs = 0;
  b->OnMouseDown = [&](TMouseButton, int32_t, int32_t) { ++downs; };

  page.Click(router, 20, 50);  // b
  page.Click(router, 20, 50);  // b again: stays checked, clicks again
  page.Click(router, 20, 80);  // check box on
  page.Click(router, 20, 80);  // and off
  EXPECT_EQ(seen, (std::vector<std::string>{"b:aBc", "b:aBc", "c:aBC", "c:aBc"}));
  EXPECT_EQ(downs, 2);

  // A press that leaves the box before the release is no click.
  seen.clear();
  router.Down(TMouseButton::mbLeft, 70, 70);
  router.Move(300, 300);
  router.Up(TMouseButton::mbLeft, 300, 300);
  EXPECT_TRUE(seen.empty());
  // A disabled box takes no click; the panel below it gets the press.
  a->Enabled = false;
  page.Click(router, 20, 20);
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(a->Checked());
}

TEST(UiEvents, TrackBarSetters) {
  TbsSkinTrackBar bar;
  bar.SetBounds(0, 0, 110, 20);
  int changes = 0;
  bar.OnChange = [&] { ++changes; };
  bar.SetMaxValue(255);
  const struct {
    const char* what;
    int32_t min, max, value;  // the setter: 'm' min, 'M' max, 'v' value
    char setter;
    int32_t arg;
    int32_t wantValue;
    int wantChanges;
  } steps[] = {
      {"value inside", 0, 255, 0, 'v', 100, 100, 1},
      {"same value", 0, 255, 0, 'v', 100, 100, 0},
      {"above max clamps", 0, 255, 0, 'v', 999, 255, 1},
      {"clamped to where it is", 0, 255, 0, 'v', 300, 255, 0},
      {"below min clamps", 0, 255, 0, 'v', -5, 0, 1},
      {"max below value clamps silently", 0, 255, 0, 'v', 200, 200, 1},
      {"", 0, 50, 0, 'M', 50, 50, 0},
      {"min above value clamps silently", 60, 60, 0, 'm', 60, 60, 0},
      {"max below min drags min", 10, 10, 0, 'M', 10, 10, 0},
  };
  for (const auto& s : steps) {
    changes = 0;
    if (s.setter == 'v') bar.SetValue(s.arg);
    if (s.setter == 'm') bar.SetMinValue(s.arg);
    if (s.setter == 'M') bar.SetMaxValue(s.arg);
    EXPECT_EQ(bar.Value(), s.wantValue) << s.what;
    EXPECT_EQ(changes, s.wantChanges) << s.what;
    if (s.setter != 'v') {
      EXPECT_EQ(bar.MinValue(), s.min) << s.what;
      EXPECT_EQ(bar.MaxValue(), s.max) << s.what;
    }
  }
}

TEST(UiEvents, TrackBarDrag) {
  Page page;
  TMouseRouter router(page.root);
  auto* bar = page.Add<TbsSkinTrackBar>(0, 100, 110, 20);  // 100 pixels of travel
  bar->SetMaxValue(100);
  std::vector<std::string> log;
  bar->OnChange = [&] { log.push_back("change " + std::to_string(bar->Value())); };
  bar->OnMouseDown = [&](TMouseButton, int32_t, int32_t) { log.push_back("down " + std::to_string(bar->Value())); };
  bar->OnMouseUp = [&](TMouseButton, int32_t, int32_t) { log.push_back("up " + std::to_string(bar->Value())); };
  router.Move(50 + 55, 150 + 10);
  router.Down(TMouseButton::mbLeft, 50 + 55, 160);   // the middle
  router.Move(50 + 80, 160);
  router.Move(50 + 500, 400);                         // far outside: still dragged, clamped
  router.Up(TMouseButton::mbLeft, 50 + 500, 400);
  router.Move(50 + 5, 160);                           // released: moves change nothing
  EXPECT_EQ(log, (std::vector<std::string>{"down 0", "change 50", "change 75", "change 100", "up 100"}));
  EXPECT_FALSE(bar->Dragging());
}

// A page whose button click frees every control on the panel and makes new ones, as a menu
// page rebuilt from its own button does. Run under the sanitizers, a use of a freed control
// after its handler returned shows up here.
TEST(UiEvents, HandlerRebuildsPageInsideItsOwnClick) {
  Page page;
  TMouseRouter router(page.root);
  TbsSkinHint hint;
  router.Hint = &hint;
  int builds = 0, clicks = 0, ups = 0;
  std::function<void()> build = [&] {
    ++builds;
    while (page.panel->ComponentCount() > 0) delete page.panel->Components(0);
    auto* b = new TbsSkinButton(page.panel);
    b->SetParent(page.panel);
    b->SetBounds(10, 20, 90, 25);
    b->Hint = "Rebuilds";
    b->ShowHint = true;
    b->OnClick = [&] { ++clicks; build(); };
    b->OnMouseUp = [&](TMouseButton, int32_t, int32_t) { ++ups; };
    auto* r = new TbsSkinCheckRadioBox(page.panel);
    r->SetParent(page.panel);
    r->SetBounds(10, 60, 90, 25);
    r->Radio = true;
    r->GroupIndex = 1;
    r->OnClick = [&] { build(); };
    auto* t = new TbsSkinTrackBar(page.panel);
    t->SetParent(page.panel);
    t->SetBounds(10, 100, 110, 20);
    t->OnChange = [&] { build(); };
    auto* l = new TbsSkinListBox(page.panel);
    l->SetParent(page.panel);
    l->SetBounds(150, 20, 100, 100);
    l->Items.Add("one");
    l->OnListBoxClick = [&] { build(); };
  };
  build();
  page.Click(router, 20, 30);  // button
  router.Tick(10000);          // the hint of the new button may show
  page.Click(router, 20, 30);
  page.Click(router, 20, 70);  // radio box
  page.Click(router, 60, 110); // track bar: the change rebuilds during the press
  page.Click(router, 160, 25); // list entry
  // The setter path rebuilds from inside SetChecked as well.
  dynamic_cast<TbsSkinCheckRadioBox*>(page.panel->Components(1))->SetChecked(true);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(builds, 1 + 2 + 1 + 1 + 1 + 1);
  EXPECT_EQ(ups, 0);     // the freed button gets no release event
  // The button under the pointer after a rebuild is the new one and shows as hovered.
  page.Click(router, 20, 30);
  router.Move(50 + 20, 50 + 30);
  EXPECT_TRUE(dynamic_cast<TbsSkinButton*>(page.panel->Components(0))->Hovered());
  EXPECT_EQ(page.panel->ComponentCount(), 4);
}

TEST(UiEvents, ListBoxItemIndex) {
  Page page;
  TMouseRouter router(page.root);
  auto* list = page.Add<TbsSkinListBox>(10, 20, 120, 100);
  list->DefaultItemHeight = 20;
  EXPECT_EQ(list->ItemIndex(), -1);
  list->Items.Add("Demo");
  list->Items.Add("Nature");
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_EQ(KindOf([&] { (void)list->Items[list->ItemIndex()]; }), rtl::ErrorKind::ListIndex);
  std::vector<std::string> clicked;
  list->OnListBoxClick = [&] { clicked.push_back(list->Items[list->ItemIndex()]); };
  page.Click(router, 20, 20 + 1 + 25);   // second row
  page.Click(router, 20, 20 + 1 + 70);   // below the rows: no entry, no click
  EXPECT_EQ(clicked, std::vector<std::string>{"Nature"});
  EXPECT_EQ(list->ItemIndex(), 1);
  // Items that shrink below the selection leave none selected; out-of-range selects none.
  list->Items.Delete(1);
  EXPECT_EQ(list->ItemIndex(), -1);
  list->SetItemIndex(5);
  EXPECT_EQ(list->ItemIndex(), -1);
  list->SetItemIndex(0);
  list->Clear();
  EXPECT_EQ(list->ItemIndex(), -1);
  // Clearing through the items drops the selection too: refilled rows start unselected.
  for (auto clear : {+[](TbsSkinListBox& l) { l.Clear(); }, +[](TbsSkinListBox& l) { l.Items.Clear(); }}) {
    for (const char* s : {"Demo", "Nature", "Sea"}) list->Items.Add(s);
    list->SetItemIndex(2);
    clear(*list);
    for (const char* s : {"Demo", "Nature", "Sea"}) list->Items.Add(s);
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(list->TopIndex(), 0);
    list->Clear();
  }
  // One wheel notch scrolls three rows.
  for (int i = 0; i < 12; ++i) list->Items.Add("Set " + std::to_string(i));
  list->MouseWheel(-WheelNotch);
  EXPECT_EQ(list->TopIndex(), 3);
  list->MouseWheel(WheelNotch);
  EXPECT_EQ(list->TopIndex(), 0);
}

TEST(UiEvents, ComboBoxChangesOnlyByUser) {
  Page page;
  TMouseRouter router(page.root);
  auto* combo = page.Add<TbsSkinComboBox>(10, 20, 120, 20);
  combo->Items.Add("English");
  combo->Items.Add("Deutsch");
  int changes = 0;
  combo->OnChange = [&] { ++changes; };
  combo->SetItemIndex(1);
  EXPECT_EQ(changes, 0);
  page.Click(router, 20, 30);  // drop down
  ASSERT_TRUE(combo->DroppedDown());
  page.Click(router, 20, 40 + 1 + 5);  // first entry, just below the box
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), 0);
  EXPECT_EQ(changes, 1);
  page.Click(router, 20, 30);
  page.Click(router, 20, 40 + 1 + 5);  // the same entry again: no change
  EXPECT_EQ(changes, 1);
  page.Click(router, 20, 30);
  page.Click(router, 300, 250);  // beside the list: closes it
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(changes, 1);
}

TEST(UiEvents, ScrollBarPositions) {
  Page page;
  TMouseRouter router(page.root);
  auto* bar = page.Add<TbsSkinScrollBar>(300, 20, 16, 132);  // 100 pixels of track
  bar->SetParams(0, 200, 50);
  bar->SmallChange = 10;
  bar->LargeChange = 40;
  int changes = 0;
  bar->OnChange = [&] { ++changes; };
  page.Click(router, 305, 25);  // up arrow at the top: nothing to do
  EXPECT_EQ(changes, 0);
  page.Click(router, 305, 20 + 132 - 5);  // down arrow
  EXPECT_EQ(bar->Position(), 10);
  page.Click(router, 305, 20 + 100);  // track below the thumb
  EXPECT_EQ(bar->Position(), 50);
  bar->MouseWheel(-WheelNotch);  // one notch: three small changes
  EXPECT_EQ(bar->Position(), 80);
  bar->MouseWheel(-10 * WheelNotch);
  EXPECT_EQ(bar->Position(), 200);
  bar->SetParams(0, 80, 50);  // range shrank: clamped without an event
  EXPECT_EQ(bar->Position(), 80);
  EXPECT_EQ(changes, 4);
}

TEST(UiEvents, HoverEnterLeaveAndHint) {
  Page page;
  TMouseRouter router(page.root);
  TbsSkinHint hint;
  router.Hint = &hint;
  auto* b = page.Add<TbsSkinButton>(10, 20, 90, 25);
  b->Hint = "Start~";
  b->ShowHint = true;
  std::vector<std::string> log;
  b->OnMouseEnter = [&] { log.push_back("enter"); };
  b->OnMouseLeave = [&] { log.push_back("leave"); };
  router.Move(70, 80, 1000);
  router.Tick(1100);
  EXPECT_FALSE(hint.Showing());
  router.Tick(1700);
  EXPECT_TRUE(hint.Showing());
  EXPECT_EQ(hint.HintText, "Start~");
  router.Move(70, 82, 1800);  // still on it
  router.Move(300, 300, 1900);
  EXPECT_FALSE(hint.Showing());
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "leave"}));
  // A press that leaves the button and comes back before the release still clicks.
  int clicks = 0;
  b->OnClick = [&] { ++clicks; };
  router.Move(70, 80);
  router.Down(TMouseButton::mbLeft, 70, 80);
  router.Move(300, 300);
  EXPECT_FALSE(b->Hovered());
  router.Move(70, 80);
  router.Up(TMouseButton::mbLeft, 70, 80);
  EXPECT_EQ(clicks, 1);
  // The button goes away (hidden, disabled, or its panel hidden by a key) while the pointer
  // rests on it: no hint pops up for it afterwards.
  for (auto away : {+[](TbsSkinButton& x) { x.Visible = false; }, +[](TbsSkinButton& x) { x.Enabled = false; },
                    +[](TbsSkinButton& x) { x.Parent()->Visible = false; }}) {
    router.Move(300, 300, 5000);
    router.Move(70, 80, 5000);
    away(*b);
    router.Tick(6000);
    EXPECT_FALSE(hint.Showing());
    b->Visible = b->Enabled = page.panel->Visible = true;
  }
}

TEST(UiEvents, MessageBoxResults) {
  TbsSkinMessage msg;
  // Without a modal loop the first button answers.
  EXPECT_EQ(msg.MessageDlg("Morva Lek", "Quit?", {TMsgButton::mbYes, TMsgButton::mbNo}), mrYes);
  // With one, the button the user presses answers; the close button cancels.
  Ui::SetModalRunner([](TModalBox& box) {
    TMouseRouter router(box);
    for (int32_t i = 0; i < box.ControlCount(); ++i)
      if (auto* b = dynamic_cast<TbsSkinButton*>(box.Controls(i)); b && b->Caption == "No") {
        router.Down(TMouseButton::mbLeft, b->Left + 5, b->Top + 5);
        router.Up(TMouseButton::mbLeft, b->Left + 5, b->Top + 5);
      }
  });
  EXPECT_EQ(msg.MessageDlg("Morva Lek", "Quit?", {TMsgButton::mbYes, TMsgButton::mbNo}), mrNo);
  Ui::SetModalRunner([](TModalBox& box) {
    const TRect c = box.CloseButtonRect();
    TMouseRouter router(box);
    router.Down(TMouseButton::mbLeft, c.Left + 2, c.Top + 2);
    router.Up(TMouseButton::mbLeft, c.Left + 2, c.Top + 2);
  });
  EXPECT_EQ(msg.MessageDlg("Morva Lek", "Line one\r\nLine two", {TMsgButton::mbOK, TMsgButton::mbCancel}), mrCancel);
  Ui::SetModalRunner(nullptr);
}

}  // namespace

namespace {

// A modal box run by the program's runner over a shown main window with a button filling it.
class ModalOverWindow : public HeadlessApp {
 protected:
  ModalOverWindow() {
    form = Application->CreateForm<TForm>();
    form->SetClientWidth(800);
    form->SetClientHeight(600);
    behind = new TbsSkinButton(form);
    behind->SetParent(form);
    behind->SetBounds(0, 0, 800, 600);
    behind->OnClick = [this] { ++behindClicks; };
    form->OnKeyDown = [this](uint16_t&, TShiftState) { ++formKeys; };
    form->OnCloseQuery = [this](bool&) { ++closeQueries; };
    form->Show();
    Ui::SetModalRunner(Ui::RunOverMainForm);
    // The player acts while the loop waits: one step per wait.
    backend.OnWait = [this] {
      if (steps.empty()) return;
      const std::function<void()> step = steps.front();
      steps.erase(steps.begin());
      step();
    };
  }
  ~ModalOverWindow() override {
    Ui::SetModalRunner(nullptr);
    Printing::Target() = {};
  }
  // The box on screen: the only child of the shade laid over the window.
  TModalBox& Shown() const {
    TControl* shade = form->Controls(form->ControlCount() - 1);
    EXPECT_EQ(shade->ControlCount(), 1);
    return dynamic_cast<TModalBox&>(*shade->Controls(0));
  }
  void ClickAt(int32_t x, int32_t y) {
    for (TEventKind k : {TEventKind::MouseMove, TEventKind::MouseDown, TEventKind::MouseUp})
      backend.Events.push_back(Mouse(k, form->Handle(), x, y));
  }
  void ClickOn(const TControl& c) {
    const TPoint p = c.ClientOrigin();
    ClickAt(p.X + 4, p.Y + 4);
  }
  static TbsSkinButton& ButtonOf(TControl& box, const std::string& caption) {
    for (int32_t i = 0; i < box.ControlCount(); ++i)
      if (auto* b = dynamic_cast<TbsSkinButton*>(box.Controls(i)); b && b->Caption == caption) return *b;
    ADD_FAILURE() << "no button " << caption;
    return dynamic_cast<TbsSkinButton&>(*box.Controls(0));
  }
  void Key(uint16_t key, TShiftState shift = 0) {
    backend.Events.push_back(HeadlessApp::Key(TEventKind::KeyDown, key, form->Handle(), shift));
  }

  TForm* form = nullptr;
  TbsSkinButton* behind = nullptr;
  int behindClicks = 0, formKeys = 0, closeQueries = 0;
  std::vector<std::function<void()>> steps;
};

TEST_F(ModalOverWindow, TheBoxWaitsForItsAnswerAndTheWindowBehindTakesNothing) {
  TbsSkinMessage msg;
  const std::vector<TMsgButton> yesNo{TMsgButton::mbYes, TMsgButton::mbNo};
  TColor32 shaded = 0, before = 0;
  steps = {[&] {
             const TBitmap32& frame = backend.Window(form->Handle()).LastFrame;
             shaded = frame.Pixel(5, 5);
             TModalBox& box = Shown();
             EXPECT_EQ(box.Left, (800 - box.Width) / 2);
             EXPECT_EQ(box.Top, (600 - box.Height) / 2);
             ClickAt(5, 5);  // beside the box
             Key('A');
             TPlatformEvent close;
             close.Kind = TEventKind::Close;
             close.Window = form->Handle();
             backend.Events.push_back(close);  // the window's close cancels the box
           }};
  EXPECT_EQ(msg.MessageDlg("Morva Lek", "Quit?", yesNo), mrNo) << "No is the box's cancel";
  EXPECT_EQ(behindClicks, 0);
  EXPECT_EQ(formKeys, 0);
  EXPECT_EQ(closeQueries, 0);
  EXPECT_FALSE(Application->Terminated);
  EXPECT_EQ(form->ControlCount(), 1) << "the shade is gone";
  Application->HandleMessage();  // a frame without the box
  before = backend.Window(form->Handle()).LastFrame.Pixel(5, 5);
  EXPECT_NE(shaded, before) << "the window lies darkened under the box";

  // The button pressed answers; Return gives the default, Escape the cancel result.
  steps = {[&] { ClickOn(ButtonOf(Shown(), "No")); }};
  EXPECT_EQ(msg.MessageDlg("Morva Lek", "Quit?", {TMsgButton::mbOK, TMsgButton::mbNo}), mrNo);
  for (const auto& [key, result] : {std::pair{VK_RETURN, mrYes}, std::pair{VK_ESCAPE, mrNo}}) {
    steps = {[&, key = key] { Key(key); }};
    EXPECT_EQ(msg.MessageDlg("Morva Lek", "Quit?", yesNo), result) << key;
  }
  // Afterwards the window has its keys and its close request back.
  Key('A');
  Application->ProcessMessages();
  EXPECT_EQ(formKeys, 1);
  form->Close();
  EXPECT_EQ(closeQueries, 1);
}

TEST_F(ModalOverWindow, ThePrintDialogChoosesThePdfFile) {
  scope.printers.Names = {"Office"};
  TbsSkinSmallPrintDialog dialog;
  steps = {[&] {
    auto& box = dynamic_cast<TPrintDialogBox&>(Shown());
    const TPoint list = box.List->ClientOrigin();
    ClickAt(list.X + 5, list.Y + 1 + 3);  // the first row: "PDF file"
    ClickOn(*box.OkButton);
  }};
  ASSERT_TRUE(dialog.Execute("Manual"));
  EXPECT_TRUE(Printing::Target().Printer.empty());
  EXPECT_EQ(Printing::Target().FileName, Printing::DefaultFileName("Manual"));
  // Without a shown main window the box answers at once with its default: nothing printed.
  form->Hide();
  EXPECT_FALSE(dialog.Execute("Manual"));
}

// Hover follows the pointer over what shows: the box's shade takes it from the button that
// opened the box, and when the box goes it falls to whatever lies under the pointer then.
TEST_F(ModalOverWindow, AButtonThatOpenedABoxLosesItsHoverUnlessThePointerIsBackOnIt) {
  TbsSkinSmallPrintDialog dialog;
  auto* print = new TbsSkinButton(form);
  print->SetParent(form);
  print->SetBounds(20, 20, 100, 25);
  print->OnClick = [&] { dialog.Execute("Manual"); };
  const auto buttonPixels = [&] {
    form->Repaint();
    const TBitmap32& f = backend.Window(form->Handle()).LastFrame;
    std::vector<TColor32> px;
    for (int32_t y = 24; y < 41; ++y)  // inside the rounded corners, where the button behind shows
      for (int32_t x = 28; x < 112; ++x) px.push_back(f.Pixel(x, y));
    return px;
  };
  const std::vector<TColor32> plain = buttonPixels();
  struct Case {
    const char* name;
    bool cancelByKey;  // Escape with the pointer resting on the button, else a click on Cancel
  };
  for (const Case c : {Case{"Cancel clicked", false}, Case{"Escape", true}}) {
    SCOPED_TRACE(c.name);
    bool hoveredUnderBox = true;
    steps = {[&] {
      hoveredUnderBox = print->Hovered();
      if (c.cancelByKey)
        Key(VK_ESCAPE);
      else
        ClickOn(*dynamic_cast<TPrintDialogBox&>(Shown()).CancelButton);
    }};
    ClickOn(*print);
    Application->ProcessMessages();
    EXPECT_FALSE(hoveredUnderBox);
    EXPECT_EQ(print->Hovered(), c.cancelByKey);
    EXPECT_EQ(behind->Hovered(), !c.cancelByKey);
    EXPECT_EQ(buttonPixels() == plain, !c.cancelByKey);
  }
  // The pointer leaving the window takes the hover along; back on the button, it returns.
  backend.Events.push_back(Mouse(TEventKind::MouseMove, form->Handle(), 30, 30));
  Application->ProcessMessages();
  ASSERT_TRUE(print->Hovered());
  TPlatformEvent leave;
  leave.Kind = TEventKind::Leave;
  leave.Window = form->Handle();
  backend.Events.push_back(leave);
  Application->ProcessMessages();
  EXPECT_FALSE(print->Hovered());
  EXPECT_TRUE(buttonPixels() == plain);
  backend.Events.push_back(Mouse(TEventKind::MouseMove, form->Handle(), 31, 30));
  Application->ProcessMessages();
  EXPECT_TRUE(print->Hovered());
}

// Return prints to the chosen destination as OK does; Escape, the window's close and the box's
// close button cancel; Alt+Return leaves the box open.
TEST_F(ModalOverWindow, ThePrintDialogAnswersItsKeys) {
  scope.printers.Names = {"Office"};
  TbsSkinSmallPrintDialog dialog;
  const auto closeWindow = [this] {
    TPlatformEvent close;
    close.Kind = TEventKind::Close;
    close.Window = form->Handle();
    backend.Events.push_back(close);
  };
  const auto closeButton = [this] {
    const TRect c = Shown().CloseButtonRect();
    const TPoint o = Shown().ClientOrigin();
    ClickAt(o.X + c.Left + 2, o.Y + c.Top + 2);
  };
  struct Case {
    const char* name;
    std::function<void()> answer;
    bool printed;
  };
  const Case cases[] = {{"Return", [this] { Key(VK_RETURN); }, true},
                        {"Escape", [this] { Key(VK_ESCAPE); }, false},
                        {"window close", closeWindow, false},
                        {"close button", closeButton, false}};
  for (const Case& c : cases) {
    Printing::Target() = {};
    bool openAfterAlt = false;
    steps = {[&] { Key(VK_RETURN, ssAlt); },
             [&] {
               openAfterAlt = form->ControlCount() == 2;
               c.answer();
             }};
    EXPECT_EQ(dialog.Execute("Manual"), c.printed) << c.name;
    EXPECT_TRUE(openAfterAlt) << c.name;
    EXPECT_EQ(Printing::Target().Printer, c.printed ? "Office" : "") << c.name;
  }
  EXPECT_EQ(closeQueries, 0);
  EXPECT_FALSE(Application->Terminated);
}

}  // namespace
