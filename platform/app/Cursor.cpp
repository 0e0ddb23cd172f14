/*
 * Keeps the counter that decides whether the system pointer shows, moves the pointer through the
 * platform backend and draws two arrow images from a character grid. The counter lives in one
 * shared state, and the images are made on the first request.
 */
#include "platform/app/Cursor.h"

#include <memory>

#include "platform/app/Forms.h"
#include "platform/sys/Platform.h"

namespace Sys {
namespace {

struct TCursorState {
  int32_t Counter = 0;
};
TCursorState State;

// The arrow: 'X' outline, '.' fill, anything else clear.
constexpr const char* kArrow[] = {
    "X",           "XX",          "X.X",         "X..X",        "X...X",
    "X....X",      "X.....X",     "X......X",    "X.......X",   "X........X",
    "X.....XXXXX", "X..X..X",     "X.X X..X",    "XX  X..X",    "X    X..X",
    "     X..X",   "      XX",
};

std::unique_ptr<TCursorImage> DrawArrow(TColor32 outline, TColor32 fill) {
  auto c = std::make_unique<TCursorImage>();
  c->Image.SetSize(32, 32);
  c->Image.Clear(0x00000000);
  int32_t y = 0;
  // Each row ends at its terminating zero, so rows may differ in length; the 17 rows of at most 11
  // characters fit the 32 by 32 image.
  for (const char* row : kArrow) {
    for (int32_t x = 0; row[x]; ++x) {
      if (row[x] == 'X') c->Image.Pixel(x, y) = outline;
      if (row[x] == '.') c->Image.Pixel(x, y) = fill;
    }
    ++y;
  }
  return c;
}

}  // namespace

int32_t ShowCursor(bool show) {
  // The backend is told just when the counter crosses between -1 and 0. Two hides from 0 lead to
  // -2, so the first show changes nothing on screen and the second brings the pointer back.
  const bool wasShown = State.Counter >= 0;
  State.Counter += show ? 1 : -1;
  const bool shown = State.Counter >= 0;
  if (shown != wasShown) Platform::Backend().ShowSystemCursor(shown);
  return State.Counter;
}

int32_t CursorCounter() { return State.Counter; }

void SetCursorPos(int32_t x, int32_t y) {
  TForm* form = Application->MainForm;
  if (!form || !form->HandleAllocated()) return;
  TPlatformBackend& b = Platform::Backend();
  if (b.IsFullScreen(form->Handle())) {
    b.WarpMouse(form->Handle(), x, y);
    return;
  }
  // With the client area at 100, 80, the screen point 150, 100 becomes 50, 20 in the window.
  const TPoint p = b.Position(form->Handle());
  b.WarpMouse(form->Handle(), x - p.X, y - p.Y);
}

const TCursorImage* LoadCursor(const std::string& name) {
  // Static, so the pointers handed out stay valid between calls and TScreen can compare them.
  static const std::unique_ptr<TCursorImage> cursor1 = DrawArrow(0xFF000000, 0xFFFFFFFF);
  static const std::unique_ptr<TCursorImage> cursor2 = DrawArrow(0xFF402000, 0xFFF0C040);
  if (name == "CURSOR_1") return cursor1.get();
  if (name == "CURSOR_2") return cursor2.get();
  return nullptr;
}

void ResetCursorState() { State = TCursorState{}; }

}  // namespace Sys
