// The SDL2 back end: one SDL window per form. Frames go through a streaming ARGB8888 texture
// where the renderer is a hardware one, else through the window surface (copied, or in full
// screen scaled with a filter); both scale with the aspect kept and take only the parts of a
// frame that changed. A frame with nothing changed is not presented.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/sys/Platform.h"

class TSdlPlatform : public TPlatformBackend {
 public:
  // Starts SDL's video and events; the in/out error when there is no display.
  TSdlPlatform();
  ~TSdlPlatform() override;
  TSdlPlatform(const TSdlPlatform&) = delete;
  TSdlPlatform& operator=(const TSdlPlatform&) = delete;

  // Saves the window's next presented frame, as the screen shows it, as a BMP file.
  void CaptureNextFrame(TWindowId w, const std::string& path);
  // The result of the last capture: true when the file was written.
  bool LastCaptureOk() const { return captureOk_; }
  // True when presenting waits for the vertical sync (as the renderer claims).
  bool HasVSync(TWindowId w);
  // True when frames go through the window surface rather than a renderer.
  bool PresentsThroughSurface(TWindowId w);
  // Frames actually shown (unchanged ones are not counted).
  int64_t PresentedFrames(TWindowId w);
  // Performance counter when the first frame of any window was shown; 0 before.
  uint64_t FirstPresentCounter() const { return firstPresent_; }

  TWindowId CreateWindow(int32_t width, int32_t height) override;
  void DestroyWindow(TWindowId w) override;
  void ShowWindow(TWindowId w, bool visible) override;
  void SetCaption(TWindowId w, const std::string& utf8) override;
  void SetClientSize(TWindowId w, int32_t width, int32_t height) override;
  void SetPosition(TWindowId w, int32_t x, int32_t y) override;
  TPoint Position(TWindowId w) override;
  void SetBorder(TWindowId w, bool framed) override;
  void SetDragArea(TWindowId w, const TRect& area) override;
  bool SetFullScreen(TWindowId w, bool on) override;
  bool IsFullScreen(TWindowId w) override;

  bool PollEvent(TPlatformEvent& e) override;
  void WaitEventFor(uint32_t microseconds) override;
  void Present(TWindowId w, const uint32_t* argb, int32_t width, int32_t height,
               const std::vector<TRect>& changed) override;
  int32_t RefreshRate(TWindowId w) override;

  uint32_t TickCount() override;
  uint64_t PerformanceCounter() override;
  uint64_t PerformanceFrequency() override;
  uint32_t MultimediaTime() override;
  uint32_t TimeOfDayMs() override;

  bool KeyHeld(uint16_t vk) override;
  void ShowSystemCursor(bool visible) override;
  void SetCursorImage(const TCursorImage* image) override;
  void WarpMouse(TWindowId w, int32_t x, int32_t y) override;

  uint32_t BitsPerPixel() override;
  std::vector<TDisplayMode> DisplayModes() override;
  TPoint DesktopSize() override;
  std::string Locale() override;
  void OpenLink(const std::string& link) override;
  void ErrorBox(const std::string& caption, const std::string& text) override;

 private:
  struct TWin;
  TWin& Win(TWindowId w);
  TWindowId WindowIdOf(const TWin& win) const;
  // Draws and shows the Changed parts of a frame; false when the window could not take it.
  bool Show(TWin& win, const uint32_t* argb, int32_t width, int32_t height, const std::vector<TRect>& changed);
  bool ShowThroughSurface(TWin& win, const uint32_t* argb, int32_t width, int32_t height,
                          const std::vector<TRect>& changed, bool whole);
  // Sleeps what is left of the refresh period after a present that took from Start to now.
  TPoint ToScene(const TWin& win, int32_t x, int32_t y) const;
  bool surfaceOnly_ = false;  // no hardware renderer here: every window presents by surface
  bool glProbed_ = false;
  uint64_t firstPresent_ = 0;
  std::map<TWindowId, std::unique_ptr<TWin>> windows_;
  std::map<const TCursorImage*, void*> cursors_;  // SDL_Cursor*
  std::string capturePath_;
  TWindowId captureWindow_ = 0;
  bool captureOk_ = false;
};
