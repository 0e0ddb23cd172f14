#include "platform/app/Forms.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "platform/app/Cursor.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Platform.h"
#include "platform/text/Text.h"

TApplication* Application = new TApplication();
TScreen* Screen = new TScreen();

namespace {
TFramePainter* framePainter = nullptr;
}  // namespace

// ---- TForm

TForm::TForm(TComponent* owner) : TControl(owner) {
  Visible = false;
  Application->Register(this);
  Application->ClaimMainForm(this);
}

TForm::~TForm() {
  // The application forgets the form before its window goes, so no later event or idle pass can
  // reach it.
  if (Application->MainForm == this) Application->MainForm = nullptr;
  Application->Unregister(this);
  if (window_) Platform::Backend().DestroyWindow(window_);
}

void TForm::SetCaption(const std::string& cp1252) {
  caption_ = cp1252;
  Sync();
}

void TForm::SetClientWidth(int32_t w) {
  Width = w;
  Sync();
}

void TForm::SetClientHeight(int32_t h) {
  Height = h;
  Sync();
}

void TForm::SetBorderStyle(TBorderStyle style) {
  border_ = style;
  Sync();
}

void TForm::SetPosition(TPosition position) {
  position_ = position;
  if (position_ == TPosition::poScreenCenter) Centre();
  // A window that exists already keeps its place.
  if (position_ == TPosition::poDefaultPosOnly && !window_) Left = Top = CW_USEDEFAULT;
  Sync();
}

bool TForm::DrawsFrame() {
  return SkinnedFrame && border_ == TBorderStyle::bsDialog && framePainter != nullptr &&
         !(window_ != 0 && Platform::Backend().IsFullScreen(window_));
}

// A frame of our own is part of the window's client area as the system sees it.
TPoint TForm::Inset() {
  return border_ == TBorderStyle::bsNone || DrawsFrame() ? TPoint{0, 0} : FrameInset;
}

TPoint TForm::FrameOffset() { return DrawsFrame() ? FrameInset : TPoint{0, 0}; }

namespace {
// The window system's client size of a form: its client, with a frame of its own around it.
TPoint WindowSize(int32_t w, int32_t h, TPoint frame) {
  return TPoint{std::max(w, 1) + 2 * frame.X, std::max(h, 1) + frame.Y + frame.X};
}
}  // namespace

void TForm::Centre() {
  const TPoint desk = Platform::Backend().DesktopSize();
  const TPoint inset = Inset(), whole = WindowSize(Width, Height, FrameOffset());
  Left = (desk.X - whole.X) / 2 - inset.X;
  Top = (desk.Y - whole.Y) / 2 - inset.Y;
}

TWindowId TForm::Handle() {
  if (!window_) {
    TPlatformBackend& b = Platform::Backend();
    const TPoint size = WindowSize(Width, Height, FrameOffset());
    window_ = b.CreateWindow(size.X, size.Y);
    pushed_ = TPushed{};
    pushed_.Width = size.X;
    pushed_.Height = size.Y;
    if (Left == CW_USEDEFAULT || Top == CW_USEDEFAULT) {
      const TPoint given = b.Position(window_), inset = Inset();
      if (Left == CW_USEDEFAULT) Left = given.X - inset.X;
      if (Top == CW_USEDEFAULT) Top = given.Y - inset.Y;
      pushed_.Place = given;
      pushed_.PlaceSet = true;
    }
    Sync();
  }
  return window_;
}

void TForm::Moved(int32_t clientX, int32_t clientY) {
  // The user or the window manager moved the window: Left and Top follow it.
  const TPoint inset = Inset();
  Left = clientX - inset.X;
  Top = clientY - inset.Y;
  // Recorded as already pushed, so the next Sync does not send the window's own move back to it.
  pushed_.Place = TPoint{clientX, clientY};
  pushed_.PlaceSet = true;
}

void TForm::Sync() {
  if (!window_) return;
  TPlatformBackend& b = Platform::Backend();
  if (!pushed_.CaptionSet || pushed_.Caption != caption_) {
    b.SetCaption(window_, Text::Cp1252ToUtf8(caption_));
    pushed_.Caption = caption_;
    pushed_.CaptionSet = true;
  }
  const TPoint frame = FrameOffset();
  const bool framed = border_ == TBorderStyle::bsDialog && frame == TPoint{0, 0};
  if (pushed_.Framed != framed) {
    b.SetBorder(window_, framed);
    pushed_.Framed = framed;
  }
  const TPoint size = WindowSize(Width, Height, frame);
  const int32_t w = size.X, h = size.Y;
  const TRect drag = frame.Y > 0 ? TRect{0, 0, w, frame.Y} : TRect{0, 0, 0, 0};
  if (pushed_.DragArea != drag) {
    b.SetDragArea(window_, drag);
    pushed_.DragArea = drag;
  }
  if (pushed_.Width != w || pushed_.Height != h) {
    b.SetClientSize(window_, w, h);
    pushed_.Width = w;
    pushed_.Height = h;
  }
  const TPoint inset = Inset(), place{Left + inset.X, Top + inset.Y};
  if (!pushed_.PlaceSet || pushed_.Place != place) {
    b.SetPosition(window_, place.X, place.Y);
    pushed_.Place = place;
    pushed_.PlaceSet = true;
  }
}

// A repeated call centres a poScreenCenter form again but does not show the window a second time.
void TForm::Show() {
  if (position_ == TPosition::poScreenCenter) Centre();
  Visible = true;
  Handle();
  Sync();
  if (!shownOnWindow_) {
    Platform::Backend().ShowWindow(window_, true);
    shownOnWindow_ = true;
  }
}

void TForm::Hide() {
  Visible = false;
  router_.Reset();
  if (window_ && shownOnWindow_) {
    Platform::Backend().ShowWindow(window_, false);
    shownOnWindow_ = false;
  }
}

TModalResult TForm::ShowModal() { return Application->RunModal(*this); }

void TForm::DoCreate(const std::function<void()>& formCreate) {
  if (formCreate) Application->Guarded(formCreate);
}

void TForm::Close() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(canClose);
  if (!canClose) return;
  // A modal form is not hidden here: the result ends the loop in RunModal, which then hides it.
  if (modal_) {
    ModalResult = mrCancel;
    return;
  }
  Hide();
  if (Application->MainForm == this) Application->Terminate();
}

void TForm::ComposePart(TBitmap32& frame, const TRect& clip, bool whole) {
  // A bottom control that paints all of the client area opaquely (the game's scene) leaves the
  // background nothing to show.
  const TControl* bottom = ControlCount() > 0 ? Controls(0) : nullptr;
  const bool covered = bottom != nullptr && bottom->Visible && bottom->PaintsOpaque() &&
                       bottom->BoundsRect() == TRect{0, 0, Width, Height};
  if (!covered) frame.Clear(0xFFF0F0F0);
  if (whole)
    PaintTree(frame, TPoint{0, 0});
  else
    PaintTree(frame, TPoint{-clip.Left, -clip.Top}, frame.BoundsRect());
}

void TForm::ComposeWhole(TBitmap32& frame) {
  if (frame.Width() != Width || frame.Height() != Height) frame.SetSize(Width, Height);
  ComposePart(frame, TRect{0, 0, Width, Height}, true);
}

const TBitmap32& TForm::Compose() {
  const TPoint frame = FrameOffset(), size = WindowSize(Width, Height, frame);
  const int32_t sw = size.X, sh = size.Y;
  const TRect all{0, 0, Width, Height};
  const TFrameLook look{frame, caption_, active_, active_ ? CaptionFont : InactiveCaptionFont};
  const bool whole = surface_.Width() != sw || surface_.Height() != sh || look != frameLook_;
  damage_.Clear();
  CollectDamage(damage_, TPoint{0, 0});
  if (!whole) {
    damage_.ClipTo(all);
    WidenDamage(damage_, TPoint{0, 0});
    damage_.ClipTo(all);
  } else {
    if (surface_.Width() != sw || surface_.Height() != sh) surface_.SetSize(sw, sh);
    damage_.Clear();
    damage_.Add(all);
  }
  // Each changed part is painted on its own into a bitmap of its size, which clips every
  // control to it, and then copied into the frame at the client's place.
  const TRect inside{frame.X, frame.Y, frame.X + Width, frame.Y + Height};
  for (const TRect& r : damage_.Rects()) {
    if (scratch_.Width() != r.Right - r.Left || scratch_.Height() != r.Bottom - r.Top)
      scratch_.SetSize(r.Right - r.Left, r.Bottom - r.Top);
    ComposePart(scratch_, r, whole);
    BlitBitmap(scratch_, scratch_.BoundsRect(), surface_, r.Left + frame.X, r.Top + frame.Y, inside, dmOpaque, 255);
    (void)scratch_.TakeDamage();
  }
  if (whole && frame != TPoint{0, 0}) {
    framePainter->PaintFrame(surface_, inside, caption_, look.Font, active_);
    damage_.Clear();
    damage_.Add(TRect{0, 0, sw, sh});
  } else if (frame != TPoint{0, 0}) {
    TDamage moved;
    moved.Add(damage_, frame.X, frame.Y, TRect{0, 0, sw, sh});
    damage_ = moved.Take();
  }
  frameLook_ = look;
  (void)surface_.TakeDamage();
  return surface_;
}

void TForm::PresentFrame() {
  if (!Visible || !window_ || Width <= 0 || Height <= 0) return;
  Sync();
  const TBitmap32& frame = Compose();
  Platform::Backend().Present(window_, frame.Bits(), frame.Width(), frame.Height(), damage_.Rects());
}

bool TForm::SetFullScreen(bool on) {
  const bool done = Platform::Backend().SetFullScreen(Handle(), on);
  Sync();  // a frame of our own goes in full screen and comes back in the window
  return done;
}

bool TForm::FullScreen() { return HandleAllocated() && Platform::Backend().IsFullScreen(window_); }

void TForm::Repaint() {
  Handle();
  PresentFrame();
}

void TForm::UpdateCursor(TControl* over) { Screen->ApplyFor(over ? over->Cursor : crDefault); }

void TForm::HandleKey(bool down, uint16_t key, TShiftState shift) {
  const TKeyEvent& handler = down ? OnKeyDown : OnKeyUp;
  // Fire passes its arguments by value; std::ref lets the handler set key to 0 and so keep it from
  // the active control. A false result means the handler freed this form, and no member may be
  // touched after that.
  if ((KeyPreview || !ActiveControl) && !Fire(handler, std::ref(key), shift)) return;
  // The handler may have freed or changed the active control.
  TControl* active = ActiveControl;
  if (key == 0 || !active || !active->Showing() || !active->Enabled) return;
  if (down)
    active->KeyDown(key, shift);
  else
    active->KeyUp(key, shift);
}

void TForm::Dispatch(const TPlatformEvent& e) {
  if (e.Kind == TEventKind::Close || e.Kind == TEventKind::Quit) {
    Close();
    return;
  }
  if (!Enabled || !Visible) return;
  // Mouse positions come in the window's coordinates; the controls take the client's.
  const TPoint off = FrameOffset();
  const int32_t x = e.X - off.X, y = e.Y - off.Y;
  switch (e.Kind) {
    case TEventKind::KeyDown:
    case TEventKind::KeyUp:
      HandleKey(e.Kind == TEventKind::KeyDown, e.Key, e.Shift);
      break;
    case TEventKind::MouseDown:
      router_.Down(e.Button, x, y);
      break;
    case TEventKind::MouseMove:
      router_.Move(x, y, Sys::GetTickCount());
      UpdateCursor(router_.HitTest(x, y));
      break;
    case TEventKind::MouseUp:
      router_.Up(e.Button, x, y);
      break;
    case TEventKind::MouseWheel:
      router_.Wheel(e.WheelDelta, x, y);
      break;
    case TEventKind::Leave:
      router_.Leave();
      break;
    default:
      break;
  }
}

// ---- TScreen

void TScreen::SetCursors(int32_t index, const TCursorImage* image) {
  if (index < 0) return;
  // Gaps are filled with nullptr, which shows as the arrow: storing number 5 in an empty list
  // makes six entries.
  if (size_t(index) >= cursors_.size()) cursors_.resize(size_t(index) + 1, nullptr);
  cursors_[size_t(index)] = image;
}

const TCursorImage* TScreen::Cursors(int32_t index) const {
  // Number 0 gives nullptr even if an image was stored there, which keeps crDefault the system
  // arrow.
  return index > 0 && size_t(index) < cursors_.size() ? cursors_[size_t(index)] : nullptr;
}

void TScreen::SetCursor(int32_t index) {
  cursor_ = index;
  // Applied at once with the last control's number, without waiting for the mouse to move.
  ApplyFor(lastControl_);
}

void TScreen::ApplyFor(int32_t controlCursor) {
  lastControl_ = controlCursor;
  // With screen cursor 2 over a control of cursor 1, image 2 shows; once the screen goes back to
  // 0, image 1 does.
  const TCursorImage* image = Cursors(cursor_ != crDefault ? cursor_ : controlCursor);
  // applied_ is needed because shown_ starts as nullptr, which also means the arrow; the first
  // call must still reach the backend.
  if (image == shown_ && applied_) return;
  Platform::Backend().SetCursorImage(image);
  shown_ = image;
  applied_ = true;
}

int32_t TScreen::Width() const { return Platform::Backend().DesktopSize().X; }
int32_t TScreen::Height() const { return Platform::Backend().DesktopSize().Y; }

// ---- TApplication

TApplication::~TApplication() {
  // Owned forms go first, while this object is still whole.
  while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
}

void TApplication::Register(TForm* form) { forms_.push_back(form); }

void TApplication::Unregister(TForm* form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
  modal_.erase(std::remove(modal_.begin(), modal_.end(), form), modal_.end());
}

bool TApplication::ClaimMainForm(TForm* form) {
  // The first form to ask uses up the claim, so further forms made by the main form's creation
  // code do not take its place.
  if (!claimMain_) return false;
  claimMain_ = false;
  MainForm = form;
  return true;
}

template <typename F>
void TApplication::Guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    ShowException(e);
  } catch (...) {
    // Wrapped so that OnException gets a std::exception whatever was thrown.
    ShowException(std::runtime_error("Unknown error"));
  }
}

void TApplication::ShowException(const std::exception& e) {
  if (OnException) {
    OnException(e);
    return;
  }
  std::fprintf(stderr, "%s\n", e.what());
  Sys::ErrorBox(Title.empty() ? "Error" : Title, e.what());
}

int TApplication::RunProgram(const std::function<void()>& body) {
  // The text is copied out because the exception object may be gone once its catch block ends.
  std::string text;
  try {
    body();
    return 0;
  } catch (const std::exception& e) {
    text = e.what();
  } catch (...) {
    text = "Unknown error";
  }
  std::fprintf(stderr, "Unhandled error: %s\n", text.c_str());
  Sys::ErrorBox("Error", text);
  return 1;
}

void TApplication::DispatchEvent(const TPlatformEvent& e) {
  if (e.Kind == TEventKind::Moved || e.Kind == TEventKind::Focus) {
    for (TForm* f : forms_)
      if (f->window_ == e.Window) {
        if (e.Kind == TEventKind::Moved)
          f->Moved(e.X, e.Y);
        else
          f->active_ = e.X != 0;
      }
    return;
  }
  TForm* modal = modal_.empty() ? nullptr : modal_.back();
  TForm* target = nullptr;
  if (e.Kind == TEventKind::Quit) {
    target = modal ? modal : MainForm;
  } else {
    for (TForm* f : forms_)
      if (f->window_ == e.Window) target = f;
    // While a modal form runs, the other windows take no input.
    if (modal && target != modal) target = nullptr;
  }
  if (target) target->Dispatch(e);
  else if (e.Kind == TEventKind::Quit && !modal) Terminate();
}

namespace {

uint32_t MousePress(TMouseButton b) { return 0x10000u + uint32_t(b); }

// Input that should not wait for the next refresh: a fresh press or release, a click, a close.
// Mouse motion, window moves and the auto-repeat of a held key wait for it.
bool Urgent(const TPlatformEvent& e) {
  if (e.Kind == TEventKind::KeyDown) return !e.Repeat;
  return e.Kind != TEventKind::MouseMove && e.Kind != TEventKind::Moved;
}

}  // namespace

uint64_t TApplication::FramePeriod() {
  // The main window's display, else the first one on show.
  TForm* pacer = MainForm != nullptr && MainForm->window_ != 0 ? MainForm : nullptr;
  for (TForm* f : forms_)
    if (pacer == nullptr && f->window_ != 0 && f->Visible) pacer = f;
  TPlatformBackend& b = Platform::Backend();
  int32_t hz = pacer != nullptr ? b.RefreshRate(pacer->window_) : 0;
  if (hz <= 0) hz = 60;
  const uint64_t freq = b.PerformanceFrequency();
  return std::max<uint64_t>(freq / uint64_t(hz), 1);
}

uint64_t TApplication::FrameDue(uint64_t now) const {
  if (nextDue_ == 0 || holding_) return now;
  if (urgent_) {
    // An early frame comes no sooner than half a period after the last one, so what moves in
    // it moves at least half a regular frame's way; and none so close before the period's
    // frame that the two would show within the spacing.
    const uint64_t early = std::max({now, lastFrame_ + period_ / 2, notBefore_});
    if (early + spacing_ <= nextDue_) return early;
  }
  return std::max(nextDue_, notBefore_);
}

void TApplication::Idle() {
  TPlatformBackend& b = Platform::Backend();
  const uint64_t start = b.PerformanceCounter();
  bool done = true;
  // A copy, since the handler may replace or remove itself.
  if (OnIdle) Guarded([&, handler = OnIdle] { handler(done); });
  const std::vector<TForm*> forms = forms_;
  for (TForm* f : forms)
    if (std::find(forms_.begin(), forms_.end(), f) != forms_.end() && f->Visible)
      Guarded([&] {
        f->router_.Tick(Sys::GetTickCount());
        f->PresentFrame();
      });
  // The frame has seen this period's presses.
  pressed_.clear();
  Sys::ClearKeyLatches();
  urgent_ = false;
  // Frames keep step with the period. An early frame leaves the step as it was, so the
  // period's own frame still comes at its time; one that starts more than a quarter period
  // late sets a new step.
  period_ = FramePeriod();
  spacing_ = std::min(period_, std::max<uint64_t>(b.PerformanceFrequency() / 250, 1));  // 4 ms
  if (nextDue_ == 0 || start >= std::max(nextDue_, notBefore_) + period_ / 4)
    nextDue_ = start + period_;
  else if (start >= nextDue_)
    nextDue_ += period_;
  lastFrame_ = start;
  notBefore_ = start + spacing_;
}

bool TApplication::NextEvent(TPlatformEvent& e, bool holdReleases) {
  if (holding_) {
    if (holdReleases && !pressed_.empty()) return false;
    holding_ = false;
    e = held_;
    return true;
  }
  if (!Platform::Backend().PollEvent(e)) return false;
  const uint32_t press = e.Kind == TEventKind::KeyUp     ? uint32_t(e.Key)
                         : e.Kind == TEventKind::MouseUp ? MousePress(e.Button)
                                                         : UINT32_MAX;
  if (holdReleases && press != UINT32_MAX &&
      std::find(pressed_.begin(), pressed_.end(), press) != pressed_.end()) {
    held_ = e;
    holding_ = true;
    return false;
  }
  return true;
}

void TApplication::Deliver(const TPlatformEvent& e) {
  // A repeat is no press: the key has been held, and frames have seen it so.
  if (e.Kind == TEventKind::KeyDown && !e.Repeat) {
    pressed_.push_back(e.Key);
    Sys::LatchKeyPress(e.Key);
  } else if (e.Kind == TEventKind::MouseDown) {
    pressed_.push_back(MousePress(e.Button));
  }
  if (Urgent(e)) urgent_ = true;
  Guarded([&] { DispatchEvent(e); });
}

void TApplication::HandleMessage() {
  TPlatformEvent e;
  if (NextEvent(e, true)) {
    Deliver(e);
    return;
  }
  TPlatformBackend& b = Platform::Backend();
  const uint64_t now = b.PerformanceCounter(), due = FrameDue(now);
  if (now < due) {
    const uint64_t freq = std::max<uint64_t>(b.PerformanceFrequency(), 1);
    const uint64_t us = ((due - now) * 1000000u + freq - 1) / freq;  // rounded up: one wait
    b.WaitEventFor(uint32_t(std::min<uint64_t>(us, 1000000u)));
    if (NextEvent(e, true)) {
      Deliver(e);
      return;
    }
    // Woken by something that is no event of ours: wait on in the next pass.
    if (b.PerformanceCounter() < FrameDue(b.PerformanceCounter())) return;
  }
  Idle();
}

void TApplication::ProcessMessages() {
  TPlatformEvent e;
  while (!Terminated && NextEvent(e, false)) Deliver(e);
}

void TApplication::Run() {
  // If start-up code already called Terminate, the main form is never shown.
  if (MainForm && !Terminated) MainForm->Show();
  while (!Terminated) HandleMessage();
}

TModalResult TApplication::RunModal(TForm& form) {
  // A result left from an earlier run would end the loop at once.
  form.ModalResult = mrNone;
  form.modal_ = true;
  modal_.push_back(&form);
  // The destructor also runs when an exception leaves Show, so the form cannot stay on the modal
  // list and block input to the other windows.
  struct TEnd {
    TApplication& app;
    TForm& form;
    ~TEnd() {
      app.modal_.erase(std::remove(app.modal_.begin(), app.modal_.end(), &form), app.modal_.end());
      form.modal_ = false;
      form.Hide();
    }
  } end{*this, form};
  form.Show();
  while (!Terminated && form.ModalResult == mrNone) HandleMessage();
  // Reached without a result when the application was terminated meanwhile; callers then see a
  // cancel.
  if (form.ModalResult == mrNone) form.ModalResult = mrCancel;
  return form.ModalResult;
}

namespace Forms {

void SetFramePainter(TFramePainter* painter) { framePainter = painter; }
TFramePainter* FramePainter() { return framePainter; }

void ResetApplication() {
  // The global still points at the old object while its forms are freed, since their destructors
  // unregister through it; the new one is assigned afterwards.
  delete Application;
  Application = new TApplication();
  delete Screen;
  Screen = new TScreen();
  Sys::ResetCursorState();
}

}  // namespace Forms
