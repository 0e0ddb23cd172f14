// The headless back end: windows are records, events come from a script, frames are kept,
// and every clock and system fact is a field a test sets.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/Bitmap32.h"
#include "platform/headless/FixedMetrics.h"
#include "platform/headless/RecordingPrinters.h"
#include "platform/headless/RecordingSound.h"
#include "platform/sound/SoundBackend.h"
#include "platform/sys/Platform.h"
#include "platform/text/Text.h"

class THeadlessPlatform : public TPlatformBackend {
 public:
  struct TWindow {
    bool Visible = false;
    std::string Caption;
    int32_t Width = 0, Height = 0;
    TPoint Pos{0, 0};
    bool Framed = true;
    TRect DragArea{0, 0, 0, 0};
    bool FullScreen = false;
    int32_t FrameCount = 0;
    TBitmap32 LastFrame;
    std::vector<TRect> LastChanged;  // the rectangles the last frame said had changed
  };

  THeadlessPlatform();

  // Scripted input: PollEvent hands these out in order.
  std::deque<TPlatformEvent> Events;
  // Runs in every wait, so a test can feed the loop or end it. A wait that finds no event
  // after it lets its time pass on every clock.
  std::function<void()> OnWait;
  int32_t WaitCount = 0;
  uint64_t WaitedMicroseconds = 0;
  int32_t Refresh = 0;  // Hz; 0: the display reports none

  // Clock, all injectable; Advance moves every clock together.
  uint32_t Tick = 0;
  uint64_t Counter = 0;
  uint64_t Frequency = 1000000000;
  uint32_t MMTime = 0;
  uint32_t TimeOfDay = 0;
  void Advance(uint32_t ms);
  // Advance by microseconds; the millisecond clocks carry the remainder.
  void AdvanceMicroseconds(uint64_t us);

  std::vector<uint16_t> KeysHeld;
  bool CursorShown = true;
  const TCursorImage* Cursor = nullptr;
  std::vector<std::pair<TWindowId, TPoint>> Warps;

  uint32_t Bpp = 32;
  std::vector<TDisplayMode> Modes;
  TPoint Desktop{1024, 768};
  std::string LocaleName = "en_US.UTF-8";
  bool RefuseFullScreen = false;
  std::vector<std::string> OpenedLinks;
  std::vector<std::pair<std::string, std::string>> ErrorBoxes;  // caption, text

  std::map<TWindowId, TWindow> Windows;
  TWindow& Window(TWindowId w);

  TWindowId CreateWindow(int32_t width, int32_t height) override;
  void DestroyWindow(TWindowId w) override;
  void ShowWindow(TWindowId w, bool visible) override { Window(w).Visible = visible; }
  void SetCaption(TWindowId w, const std::string& utf8) override { Window(w).Caption = utf8; }
  void SetClientSize(TWindowId w, int32_t width, int32_t height) override;
  void SetPosition(TWindowId w, int32_t x, int32_t y) override { Window(w).Pos = TPoint{x, y}; }
  TPoint Position(TWindowId w) override { return Window(w).Pos; }
  void SetBorder(TWindowId w, bool framed) override { Window(w).Framed = framed; }
  void SetDragArea(TWindowId w, const TRect& area) override { Window(w).DragArea = area; }
  bool SetFullScreen(TWindowId w, bool on) override;
  bool IsFullScreen(TWindowId w) override { return Window(w).FullScreen; }

  bool PollEvent(TPlatformEvent& e) override;
  void WaitEventFor(uint32_t microseconds) override;
  void Present(TWindowId w, const uint32_t* argb, int32_t width, int32_t height,
               const std::vector<TRect>& changed) override;
  int32_t RefreshRate(TWindowId) override { return Refresh; }

  uint32_t TickCount() override { return Tick; }
  uint64_t PerformanceCounter() override { return Counter; }
  uint64_t PerformanceFrequency() override { return Frequency; }
  uint32_t MultimediaTime() override { return MMTime; }
  uint32_t TimeOfDayMs() override { return TimeOfDay; }

  bool KeyHeld(uint16_t vk) override;
  void ShowSystemCursor(bool visible) override { CursorShown = visible; }
  void SetCursorImage(const TCursorImage* image) override { Cursor = image; }
  void WarpMouse(TWindowId w, int32_t x, int32_t y) override { Warps.push_back({w, TPoint{x, y}}); }

  uint32_t BitsPerPixel() override { return Bpp; }
  std::vector<TDisplayMode> DisplayModes() override { return Modes; }
  TPoint DesktopSize() override { return Desktop; }
  std::string Locale() override { return LocaleName; }
  void OpenLink(const std::string& link) override { OpenedLinks.push_back(link); }
  void ErrorBox(const std::string& caption, const std::string& text) override {
    ErrorBoxes.push_back({caption, text});
  }

 private:
  TWindowId nextId_ = 1;
  uint64_t microRemainder_ = 0;  // below one millisecond, not yet on the millisecond clocks
};

// Installs a fresh headless back end, a recording sound back end, the fixed text metrics and
// recording printers for a scope, and puts back whatever was installed before (so scopes nest).
class THeadlessScope {
 public:
  THeadlessScope();
  ~THeadlessScope();
  THeadlessScope(const THeadlessScope&) = delete;
  THeadlessScope& operator=(const THeadlessScope&) = delete;
  THeadlessPlatform backend;
  TRecordingSound sound;
  TFixedMetrics text;
  TRecordingPrinters printers;

 private:
  TPlatformBackend* previousBackend_;
  TSoundBackend* previousSound_;
  TTextEngine* previousText_;
  TPrintBackend* previousPrinters_;
};
