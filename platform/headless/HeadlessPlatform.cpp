/*
 * Stands in for a real display: windows live in a map, input comes from a queue, and time moves by
 * calls rather than by itself. WaitEventFor runs the hook first and, if the queue is still empty,
 * passes its time through AdvanceMicroseconds and Advance, so a loop under test runs without
 * sleeping. THeadlessScope installs it together with its sound, text and printer partners.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>

#include "platform/sound/SoundLib.h"
#include "rtl/Errors.h"

THeadlessPlatform::THeadlessPlatform() {
  Modes = {TDisplayMode{640, 480, 32, 60}, TDisplayMode{1024, 768, 32, 60}};
}

void THeadlessPlatform::Advance(uint32_t ms) {
  Tick += ms;  // wraps
  MMTime += ms;
  Counter += uint64_t(ms) * Frequency / 1000;
  TimeOfDay = uint32_t((uint64_t(TimeOfDay) + ms) % 86400000u);
}

// The remainder is kept between calls: two spans of 600 move the millisecond clocks by 0 and then
// by 1, leaving 200.
void THeadlessPlatform::AdvanceMicroseconds(uint64_t us) {
  const uint64_t total = microRemainder_ + us;
  microRemainder_ = total % 1000;
  // Worked out before Advance, which adds whole milliseconds to Counter and is then overruled:
  // 1500 microseconds at 1 GHz count 1500000, not 1000000.
  const uint64_t counter = Counter + us * Frequency / 1000000;
  Advance(uint32_t(total / 1000));
  Counter = counter;  // the exact span, not only its whole milliseconds
}

THeadlessPlatform::TWindow& THeadlessPlatform::Window(TWindowId w) {
  auto it = Windows.find(w);
  if (it == Windows.end()) rtl::RaiseGame("no window " + std::to_string(w));
  return it->second;
}

TWindowId THeadlessPlatform::CreateWindow(int32_t width, int32_t height) {
  TWindowId id = nextId_++;
  TWindow& win = Windows[id];
  win.Width = width;
  win.Height = height;
  win.Pos = TPoint{40, 40};
  return id;
}

void THeadlessPlatform::DestroyWindow(TWindowId w) { Windows.erase(w); }

void THeadlessPlatform::SetClientSize(TWindowId w, int32_t width, int32_t height) {
  TWindow& win = Window(w);
  win.Width = width;
  win.Height = height;
}

bool THeadlessPlatform::SetFullScreen(TWindowId w, bool on) {
  TWindow& win = Window(w);
  if (on && RefuseFullScreen) return false;
  win.FullScreen = on;
  return true;
}

bool THeadlessPlatform::PollEvent(TPlatformEvent& e) {
  if (Events.empty()) return false;
  e = Events.front();
  Events.pop_front();
  return true;
}

void THeadlessPlatform::WaitEventFor(uint32_t microseconds) {
  ++WaitCount;
  if (OnWait) OnWait();
  if (!Events.empty()) return;  // an event came at once
  WaitedMicroseconds += microseconds;
  AdvanceMicroseconds(microseconds);
}

void THeadlessPlatform::Present(TWindowId w, const uint32_t* argb, int32_t width, int32_t height,
                                const std::vector<TRect>& changed) {
  TWindow& win = Window(w);
  ++win.FrameCount;
  win.LastChanged = changed;
  win.LastFrame.SetSize(width, height);
  std::copy(argb, argb + size_t(width) * size_t(height), win.LastFrame.Bits());
}

bool THeadlessPlatform::KeyHeld(uint16_t vk) {
  return std::find(KeysHeld.begin(), KeysHeld.end(), vk) != KeysHeld.end();
}

THeadlessScope::THeadlessScope()
    : previousBackend_(Platform::InstalledBackend()),
      previousSound_(SoundLib::Backend()),
      previousText_(Text::Engine()),
      previousPrinters_(Printing::InstalledBackend()) {
  Platform::SetBackend(&backend);
  SoundLib::SetBackend(&sound);
  Text::SetEngine(&text);
  Printing::SetBackend(&printers);
}

// The members are destroyed after this body, so the earlier back ends are in place again before
// these go. Nested scopes must end in reverse order.
THeadlessScope::~THeadlessScope() {
  Printing::SetBackend(previousPrinters_);
  Text::SetEngine(previousText_);
  SoundLib::SetBackend(previousSound_);
  Platform::SetBackend(previousBackend_);
}
