/*
 * Holds the pointer to the back end in use and the latches that carry a short key tap into the
 * polled key state. Backend() chooses at each call between the installed back end and a built-in
 * null one, so a reference kept across SetBackend may name the former one. A polled key counts as
 * down when it was latched since the last ClearKeyLatches or when the back end reports it held.
 * Pointer and latches are plain globals without a lock.
 */
#include "platform/sys/Platform.h"

#include <bitset>
#include <chrono>
#include <cstdio>

#include "platform/sys/Clock.h"

namespace Platform {
namespace {

// The null back end: windows are numbers nobody sees, no input ever arrives, frames go
// nowhere; the clocks are the system's, so a program that never installs a back end still
// measures time.
class TNullPlatform final : public TPlatformBackend {
 public:
  // Ids count up from 1, so 0 stays free for "no window" and a destroyed window's id is not handed
  // out again.
  TWindowId CreateWindow(int32_t, int32_t) override { return next_++; }
  void DestroyWindow(TWindowId) override {}
  void ShowWindow(TWindowId, bool) override {}
  void SetCaption(TWindowId, const std::string&) override {}
  void SetClientSize(TWindowId, int32_t, int32_t) override {}
  void SetPosition(TWindowId, int32_t, int32_t) override {}
  TPoint Position(TWindowId) override { return TPoint{0, 0}; }
  void SetBorder(TWindowId, bool) override {}
  void SetDragArea(TWindowId, const TRect&) override {}
  bool SetFullScreen(TWindowId, bool) override { return false; }
  bool PollEvent(TPlatformEvent&) override { return false; }
  void WaitEventFor(uint32_t) override {}
  void Present(TWindowId, const uint32_t*, int32_t, int32_t, const std::vector<TRect>&) override {}
  int32_t RefreshRate(TWindowId) override { return 0; }
  uint32_t TickCount() override { return Sys::MonotonicTickCount(); }
  // Counts in nanoseconds to match the frequency below: two readings 16,000,000 apart lie 16 ms
  // apart.
  uint64_t PerformanceCounter() override {
    return uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
  }
  uint64_t PerformanceFrequency() override { return 1000000000u; }
  uint32_t MultimediaTime() override { return Sys::MonotonicTickCount(); }
  uint32_t TimeOfDayMs() override { return Sys::UtcTimeOfDayMs(); }
  bool KeyHeld(uint16_t) override { return false; }
  void ShowSystemCursor(bool) override {}
  void SetCursorImage(const TCursorImage*) override {}
  void WarpMouse(TWindowId, int32_t, int32_t) override {}
  bool IsFullScreen(TWindowId) override { return false; }
  uint32_t BitsPerPixel() override { return 32; }
  std::vector<TDisplayMode> DisplayModes() override { return {}; }
  TPoint DesktopSize() override { return TPoint{0, 0}; }
  std::string Locale() override { return Sys::LocaleFromEnvironment(); }
  void OpenLink(const std::string&) override {}
  void ErrorBox(const std::string& caption, const std::string& text) override {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  }

 private:
  TWindowId next_ = 1;
};

TPlatformBackend* current = nullptr;

}  // namespace

void SetBackend(TPlatformBackend* backend) { current = backend; }

TPlatformBackend* InstalledBackend() { return current; }

TPlatformBackend& Backend() {
  if (!current) {
    // Built on first use and kept until the program ends, so the reference stays good and its
    // window ids go on counting after another back end has come and gone.
    static TNullPlatform null;
    return null;
  }
  return *current;
}

}  // namespace Platform

namespace Sys {
namespace {
// Keys pressed since the last frame, by virtual-key code.
std::bitset<256> latched;
}  // namespace

bool GetAsyncKeyState(uint16_t vk) {
  switch (vk) {
    case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
    case VK_CONTROL: case VK_SHIFT: case VK_MENU:
      return latched[vk] || Platform::Backend().KeyHeld(vk);
    default:
      return false;
  }
}

void LatchKeyPress(uint16_t vk) {
  // The bitset's [] does not check its index, so codes from 256 up are dropped here.
  if (vk < latched.size()) latched[vk] = true;
}

void ClearKeyLatches() { latched.reset(); }

}  // namespace Sys
