// Forms and the application object: windows, the idle loop, modal loops and error boxes.
// Width and Height of a form are its client size; Left and Top the window's place on the
// desktop, which is the client area's place moved back by FrameInset when the form is framed.
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/Controls.h"
#include "platform/app/MouseRouter.h"
#include "platform/sys/Keys.h"
#include "platform/sys/Platform.h"

using TWindowId = int32_t;
struct TPlatformEvent;
struct TCursorImage;

enum class TBorderStyle : uint8_t { bsNone, bsDialog };
enum class TPosition : uint8_t { poDesigned, poScreenCenter, poDefaultPosOnly };

// Left or Top of a poDefaultPosOnly form that the system is to choose.
constexpr int32_t CW_USEDEFAULT = INT32_MIN;
enum class TWindowState : uint8_t { wsNormal };

using TModalResult = int32_t;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2;

using TCloseQueryEvent = std::function<void(bool& CanClose)>;
using TKeyEvent = std::function<void(uint16_t& Key, TShiftState Shift)>;
using TIdleEvent = std::function<void(bool& Done)>;

// Cursor numbers a control or the screen may carry; 0 is the system arrow.
constexpr int32_t crDefault = 0;

// Paints a skinned window frame (installed by the skinned controls' layer): the border around
// the client area and the caption bar above it, into a surface of the whole window.
class TFramePainter {
 public:
  virtual ~TFramePainter() = default;
  // Client is the client area's rectangle in Surface; Active: the window has the focus.
  virtual void PaintFrame(TBitmap32& surface, const TRect& client, const std::string& caption, const TFont& font,
                          bool active) = 0;
};

class TForm : public TControl {
 public:
  explicit TForm(TComponent* owner = nullptr);
  ~TForm() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& cp1252);
  int32_t ClientWidth() const { return Width; }
  int32_t ClientHeight() const { return Height; }
  void SetClientWidth(int32_t w);
  void SetClientHeight(int32_t h);
  TBorderStyle BorderStyle() const { return border_; }
  void SetBorderStyle(TBorderStyle style);
  TPosition Position() const { return position_; }
  // poScreenCenter centres the form on the desktop now and whenever it is shown.
  // poDefaultPosOnly sets Left and Top to CW_USEDEFAULT: what is still CW_USEDEFAULT when the
  // window is made is the place the system gives new windows, read back into Left and Top.
  void SetPosition(TPosition position);
  // How far a framed form's client area lies inside its window's corner (Left, Top): the frame's
  // border width and caption height. A skinned frame sets its own; none or no border puts
  // Left and Top on the client area.
  TPoint FrameInset{0, 0};
  // The form draws its own frame with the installed frame painter while it is framed and
  // windowed: FrameInset.X of border on the left, right and bottom, FrameInset.Y of caption
  // bar on top, which moves the window when dragged. The window manager then adds none.
  bool SkinnedFrame = false;
  // The caption bar's text while the window has the focus, and while it has not.
  TFont CaptionFont, InactiveCaptionFont;
  TWindowState WindowState = TWindowState::wsNormal;
  bool KeyPreview = false;
  // The control that gets the keys after the form's own handlers; nullptr for none (also once
  // it is freed).
  TControlRef ActiveControl;
  TModalResult ModalResult = mrNone;

  void Show();
  void Hide();
  // Shows the form until its ModalResult is set (or the application ends) and returns it.
  TModalResult ShowModal();
  // Asks OnCloseQuery; when it allows, hides the form (ends a modal one with mrCancel) and
  // terminates the application when this is its main form.
  void Close();
  // Composes and presents the form now, without waiting for the loop.
  void Repaint();
  // Desktop full screen with the client scaled to fit, or back to the window (making the window
  // when it is not there yet). False when the switch was refused; the window is then as before.
  bool SetFullScreen(bool on);
  bool FullScreen();

  TCloseQueryEvent OnCloseQuery;
  TKeyEvent OnKeyDown, OnKeyUp;

  // Runs the form's creation handler; a form's constructor calls it last. An error in the
  // handler is shown in the application's error box, the rest of the handler is skipped and
  // the form goes on to exist.
  void DoCreate(const std::function<void()>& formCreate);

  // The window (made on first need); pushes the form's bounds, caption and style to it.
  TWindowId Handle();
  bool HandleAllocated() const { return window_ != 0; }
  // The window's picture brought up to date: the client area, or the whole window with the
  // client at FrameInset while the form draws its own frame. Only the parts where a control
  // changed are painted again (LastDamage says which, in the picture's coordinates; all of it
  // the first time, after a resize and when the frame's look changes).
  const TBitmap32& Compose();
  const TDamage& LastDamage() const { return damage_; }
  // The whole tree painted afresh into Frame, sized to the client.
  void ComposeWhole(TBitmap32& frame);
  // True while the form draws its own frame.
  bool DrawsFrame();
  // Composes and presents when the form is showing (once per idle call).
  void PresentFrame();
  // One event of this form's window.
  void Dispatch(const TPlatformEvent& e);
  bool Modal() const { return modal_; }
  // Takes the window's mouse input to the controls; its Hint is the form's hint popup.
  TMouseRouter& Router() { return router_; }

 private:
  friend class TApplication;
  void Sync();
  void Centre();
  // From Left, Top to the window system's client origin, and from there to the form's client.
  TPoint Inset();
  TPoint FrameOffset();
  void Moved(int32_t clientX, int32_t clientY);
  void HandleKey(bool down, uint16_t key, TShiftState shift);
  void UpdateCursor(TControl* over);

  TWindowId window_ = 0;
  std::string caption_;
  TBorderStyle border_ = TBorderStyle::bsDialog;
  TPosition position_ = TPosition::poDesigned;
  bool modal_ = false;
  bool shownOnWindow_ = false;
  bool active_ = true;
  // What the window was last told.
  struct TPushed {
    TPoint Place{0, 0};  // of the client area
    bool PlaceSet = false;
    int32_t Width = -1, Height = -1;
    bool Framed = true;
    TRect DragArea{0, 0, 0, 0};
    std::string Caption;
    bool CaptionSet = false;
  } pushed_;
  // Paints the part Clip of the tree onto Frame (Clip in client coordinates, Frame its size).
  void ComposePart(TBitmap32& frame, const TRect& clip, bool whole);
  TBitmap32 surface_;
  TBitmap32 scratch_;
  TDamage damage_;
  // What the frame was last painted with; a change paints the whole window again.
  struct TFrameLook {
    TPoint Offset{0, 0};
    std::string Caption;
    bool Active = true;
    TFont Font;
    friend bool operator==(const TFrameLook&, const TFrameLook&) = default;
  } frameLook_;
  TMouseRouter router_{*this};
};

class TScreen {
 public:
  // Cursors by number; 0 is the system arrow. Unset numbers show the arrow.
  void SetCursors(int32_t index, const TCursorImage* image);
  const TCursorImage* Cursors(int32_t index) const;
  // The screen's current cursor: when not crDefault it shows over every control.
  int32_t Cursor() const { return cursor_; }
  void SetCursor(int32_t index);
  int32_t Width() const;
  int32_t Height() const;
  // Shows the cursor for a control of that cursor number (the screen's wins unless crDefault).
  void ApplyFor(int32_t controlCursor);

 private:
  std::vector<const TCursorImage*> cursors_;
  int32_t cursor_ = crDefault;
  int32_t lastControl_ = crDefault;
  const TCursorImage* shown_ = nullptr;
  bool applied_ = false;
};

extern TScreen* Screen;

class TApplication : public TComponent {
 public:
  TApplication() = default;
  ~TApplication() override;

  std::string Title;
  TIdleEvent OnIdle;
  // Shows an error that left a handler or a frame; the error box when not set.
  std::function<void(const std::exception&)> OnException;
  TForm* MainForm = nullptr;
  bool Terminated = false;

  void Initialize() {}
  // Makes a form owned by the application; the first one made so becomes the main form, which
  // its creation code can already reach as MainForm.
  template <typename T, typename... A>
  T* CreateForm(A&&... args) {
    const bool claim = MainForm == nullptr;
    claimMain_ = claim;
    try {
      T* form = new T(this, std::forward<A>(args)...);
      claimMain_ = false;
      return form;
    } catch (...) {
      claimMain_ = false;
      if (claim) MainForm = nullptr;
      throw;
    }
  }
  // The loop: shows the main form, then events, then the idle handler and one frame of every
  // showing form, until Terminate. Errors from handlers and frames are shown and the loop goes
  // on. The idle handler may be replaced or removed from inside itself.
  // Frames are paced to the display's refresh rate (60 Hz when it reports none): between
  // frames the loop waits for events. A fresh key or button runs an extra frame early, half a
  // period after the last frame at the soonest, while the period's own frame keeps its time;
  // a key's auto-repeat runs none. Two frames come at least 4 ms apart, but for the frame of
  // a held-back release (below), which runs at once.
  // A release whose press came since the last frame is held back until a frame has run, so a
  // tap or a click shorter than a frame is seen by one frame as held.
  void Run();
  // Ends the loop once the current event has been handled.
  void Terminate() { Terminated = true; }
  // Handles every waiting event, held-back ones too, without idling.
  void ProcessMessages();
  // One pass: an event if one may be handed out now, else the wait for the next frame and
  // then that event or the frame.
  void HandleMessage();
  void ShowException(const std::exception& e);
  // Runs a program's start-up: 0 when it returns, 1 after the standard report of an error
  // that escaped.
  int RunProgram(const std::function<void()>& body);

  // Forms with a window; events are routed among them.
  void Register(TForm* form);
  void Unregister(TForm* form);
  bool ClaimMainForm(TForm* form);

 private:
  friend class TForm;
  template <typename F>
  void Guarded(F&& f);
  void Idle();
  void DispatchEvent(const TPlatformEvent& e);
  TModalResult RunModal(TForm& form);
  // The next event that may go out now into E; false when none (or the next is held back).
  bool NextEvent(TPlatformEvent& e, bool holdReleases);
  void Deliver(const TPlatformEvent& e);
  // Performance-counter time at which the next frame may run, and the refresh period.
  uint64_t FrameDue(uint64_t now) const;
  uint64_t FramePeriod();

  bool claimMain_ = false;
  std::vector<TForm*> forms_;
  std::vector<TForm*> modal_;
  // Presses handed out since the last frame: key codes, and 0x10000 + a mouse button.
  std::vector<uint32_t> pressed_;
  bool urgent_ = false;       // a fresh key, a button or a close came since the last frame
  bool holding_ = false;      // Held waits for the next frame
  TPlatformEvent held_;
  uint64_t nextDue_ = 0;      // when the period's frame is due; 0 before the first
  uint64_t period_ = 0;
  uint64_t lastFrame_ = 0;    // when the last frame started
  uint64_t spacing_ = 0;      // the least time between two frames
  uint64_t notBefore_ = 0;    // the last frame's start plus the spacing
};

extern TApplication* Application;

namespace Forms {
// A fresh application object and screen (tests); frees the forms the old one owned.
void ResetApplication();
// The painter of skinned frames (not owned); nullptr: forms leave their frame to the system.
void SetFramePainter(TFramePainter* painter);
TFramePainter* FramePainter();
}  // namespace Forms
