// The platform table: every call a back end supplies, each with its contract. The SDL back end
// runs the real game; the headless one runs the tests. Nothing above platform/ sees either.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sys/Keys.h"
#include "platform/sys/System.h"
#include "rtl/Types.h"

using TWindowId = int32_t;  // > 0; 0 names no window
// A cursor image (see platform/app/Cursor.h); the table only passes it on.
struct TCursorImage;

// Moved: the window was moved; X and Y are its client area's new top-left on the desktop.
// Focus: the window took (X = 1) or lost (X = 0) the keyboard focus.
// Leave: the pointer left the window.
enum class TEventKind : uint8_t { KeyDown, KeyUp, MouseDown, MouseMove, MouseUp, MouseWheel, Close, Quit, Moved, Focus, Leave };

struct TPlatformEvent {
  TEventKind Kind = TEventKind::Quit;
  TWindowId Window = 0;
  uint16_t Key = 0;          // virtual-key code
  TShiftState Shift = 0;
  TMouseButton Button = TMouseButton::mbLeft;
  int32_t X = 0, Y = 0;      // scene (client) coordinates, also when full screen is scaled
  int32_t WheelDelta = 0;    // 120 per notch, away from the user positive
  bool Repeat = false;       // a key-down the keyboard's auto-repeat made while the key is held
};

class TPlatformBackend {
 public:
  virtual ~TPlatformBackend() = default;

  // Windows. A new window is hidden, framed, has the client size given and a place the
  // system picks; its scene is the client size.
  virtual TWindowId CreateWindow(int32_t width, int32_t height) = 0;
  virtual void DestroyWindow(TWindowId w) = 0;
  virtual void ShowWindow(TWindowId w, bool visible) = 0;
  virtual void SetCaption(TWindowId w, const std::string& utf8) = 0;
  // Sets client and scene size; in full screen the scene is scaled to the new size.
  virtual void SetClientSize(TWindowId w, int32_t width, int32_t height) = 0;
  // The client area's top-left on the desktop; may be negative.
  virtual void SetPosition(TWindowId w, int32_t x, int32_t y) = 0;
  virtual TPoint Position(TWindowId w) = 0;
  // A dialog frame with a title bar, or none.
  virtual void SetBorder(TWindowId w, bool framed) = 0;
  // The part of the window (client coordinates) that moves the window when dragged, as a
  // caption bar does; an empty rectangle for none.
  virtual void SetDragArea(TWindowId w, const TRect& area) = 0;
  // Desktop full screen with the scene scaled to fit, aspect kept, or back to the window.
  // False when the switch was refused; the window is then as before.
  virtual bool SetFullScreen(TWindowId w, bool on) = 0;

  // Events. The next waiting event, false when none waits. Key repeat gives repeated key-downs,
  // marked Repeat.
  virtual bool PollEvent(TPlatformEvent& e) = 0;
  // Returns once an event waits or after Microseconds, without spinning.
  virtual void WaitEventFor(uint32_t microseconds) = 0;
  // Shows a frame of Width x Height ARGB pixels, rows top-down without gaps, of which only the
  // Changed rectangles differ from the frame presented before, and returns; the loop above
  // paces the frames. Nothing changed: nothing is shown, unless the window lost its picture.
  virtual void Present(TWindowId w, const uint32_t* argb, int32_t width, int32_t height,
                       const std::vector<TRect>& changed) = 0;
  // The refresh rate in Hz of the display that shows the window; 0 when it reports none.
  virtual int32_t RefreshRate(TWindowId w) = 0;

  // Clock. Ticks are milliseconds modulo 2^32; the counter has nanosecond steps or finer.
  virtual uint32_t TickCount() = 0;
  virtual uint64_t PerformanceCounter() = 0;
  virtual uint64_t PerformanceFrequency() = 0;  // 0 when there is no counter
  virtual uint32_t MultimediaTime() = 0;
  virtual uint32_t TimeOfDayMs() = 0;           // UTC, since midnight

  // Input state after the last pump, for the arrows, Ctrl, Shift and Alt (virtual-key codes).
  virtual bool KeyHeld(uint16_t vk) = 0;
  virtual void ShowSystemCursor(bool visible) = 0;
  // The pointer's image over every window; nullptr for the system arrow. The image outlives
  // its use (the cursors are made once).
  virtual void SetCursorImage(const TCursorImage* image) = 0;
  // Moves the pointer to a scene point of the window.
  virtual void WarpMouse(TWindowId w, int32_t x, int32_t y) = 0;
  virtual bool IsFullScreen(TWindowId w) = 0;

  // System facts.
  virtual uint32_t BitsPerPixel() = 0;
  virtual std::vector<TDisplayMode> DisplayModes() = 0;
  virtual TPoint DesktopSize() = 0;
  virtual std::string Locale() = 0;        // POSIX locale name, e.g. "de_DE.UTF-8"
  // Opens a link already checked to be http, https or mailto.
  virtual void OpenLink(const std::string& link) = 0;
  // A modal error box (CP1252 texts); returns when it is closed.
  virtual void ErrorBox(const std::string& caption, const std::string& text) = 0;
};

namespace Platform {

// The back end every call goes to (not owned). nullptr goes back to the built-in null one, which
// is also the one in use until a program or a test main sets another: it has no windows on show,
// no input, the system's clock and no display facts.
void SetBackend(TPlatformBackend* backend);
TPlatformBackend& Backend();
// The back end set, nullptr while the null one serves.
TPlatformBackend* InstalledBackend();

}  // namespace Platform
