#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <cstdio>

#include "platform/app/Cursor.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/sys/Clock.h"
#include "platform/text/Text.h"
#include "rtl/Errors.h"

struct TSdlPlatform::TWin {
  SDL_Window* Window = nullptr;
  SDL_Renderer* Renderer = nullptr;
  SDL_Texture* Texture = nullptr;
  int32_t SceneW = 0, SceneH = 0;  // the frame size the renderer scales from
  int32_t TexW = 0, TexH = 0;
  bool VSync = false;
  bool FullScreen = false;
  uint64_t LastPresent = 0;        // performance counter
  TPoint LastMouse{0, 0};          // scene coordinates
};

namespace {

TShiftState ShiftOf(uint16_t mod) {
  TShiftState s = 0;
  if (mod & KMOD_SHIFT) s |= ssShift;
  if (mod & KMOD_ALT) s |= ssAlt;
  if (mod & KMOD_CTRL) s |= ssCtrl;
  return s;
}

TMouseButton ButtonOf(uint8_t b) {
  if (b == SDL_BUTTON_RIGHT) return TMouseButton::mbRight;
  if (b == SDL_BUTTON_MIDDLE) return TMouseButton::mbMiddle;
  return TMouseButton::mbLeft;
}

uint32_t BitsOf(uint32_t format) { return SDL_BYTESPERPIXEL(format) * 8u; }

}  // namespace

TSdlPlatform::TSdlPlatform() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    rtl::RaiseInOut(std::string("No display: ") + SDL_GetError());
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

TSdlPlatform::~TSdlPlatform() {
  for (auto& [id, w] : windows_) {
    if (w->Texture) SDL_DestroyTexture(w->Texture);
    if (w->Renderer) SDL_DestroyRenderer(w->Renderer);
    if (w->Window) SDL_DestroyWindow(w->Window);
  }
  for (auto& [image, cursor] : cursors_) SDL_FreeCursor(static_cast<SDL_Cursor*>(cursor));
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

TSdlPlatform::TWin& TSdlPlatform::Win(TWindowId w) {
  auto it = windows_.find(w);
  if (it == windows_.end()) rtl::RaiseGame("no window " + std::to_string(w));
  return *it->second;
}

TWindowId TSdlPlatform::CreateWindow(int32_t width, int32_t height) {
  auto win = std::make_unique<TWin>();
  win->Window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                 SDL_WINDOW_HIDDEN);
  if (!win->Window) rtl::RaiseInOut(std::string("Cannot make a window: ") + SDL_GetError());
  win->Renderer = SDL_CreateRenderer(win->Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!win->Renderer) win->Renderer = SDL_CreateRenderer(win->Window, -1, SDL_RENDERER_SOFTWARE);
  if (!win->Renderer) {
    SDL_DestroyWindow(win->Window);
    rtl::RaiseInOut(std::string("Cannot draw into a window: ") + SDL_GetError());
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(win->Renderer, &info) == 0)
    win->VSync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  win->SceneW = width;
  win->SceneH = height;
  SDL_RenderSetLogicalSize(win->Renderer, width, height);
  const TWindowId id = TWindowId(SDL_GetWindowID(win->Window));
  windows_[id] = std::move(win);
  return id;
}

void TSdlPlatform::DestroyWindow(TWindowId w) {
  auto it = windows_.find(w);
  if (it == windows_.end()) return;
  TWin& win = *it->second;
  if (win.Texture) SDL_DestroyTexture(win.Texture);
  SDL_DestroyRenderer(win.Renderer);
  SDL_DestroyWindow(win.Window);
  windows_.erase(it);
}

void TSdlPlatform::ShowWindow(TWindowId w, bool visible) {
  if (visible)
    SDL_ShowWindow(Win(w).Window);
  else
    SDL_HideWindow(Win(w).Window);
}

void TSdlPlatform::SetCaption(TWindowId w, const std::string& utf8) {
  SDL_SetWindowTitle(Win(w).Window, utf8.c_str());
}

void TSdlPlatform::SetClientSize(TWindowId w, int32_t width, int32_t height) {
  TWin& win = Win(w);
  win.SceneW = width;
  win.SceneH = height;
  SDL_RenderSetLogicalSize(win.Renderer, width, height);
  if (!win.FullScreen) SDL_SetWindowSize(win.Window, width, height);
}

void TSdlPlatform::SetPosition(TWindowId w, int32_t x, int32_t y) { SDL_SetWindowPosition(Win(w).Window, x, y); }

TPoint TSdlPlatform::Position(TWindowId w) {
  int x = 0, y = 0;
  SDL_GetWindowPosition(Win(w).Window, &x, &y);
  return TPoint{x, y};
}

void TSdlPlatform::SetBorder(TWindowId w, bool framed) {
  SDL_SetWindowBordered(Win(w).Window, framed ? SDL_TRUE : SDL_FALSE);
}

bool TSdlPlatform::SetFullScreen(TWindowId w, bool on) {
  TWin& win = Win(w);
  if (SDL_SetWindowFullscreen(win.Window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
  win.FullScreen = on;
  if (!on) SDL_SetWindowSize(win.Window, win.SceneW, win.SceneH);
  return true;
}

bool TSdlPlatform::IsFullScreen(TWindowId w) { return Win(w).FullScreen; }

bool TSdlPlatform::PollEvent(TPlatformEvent& e) {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    e = TPlatformEvent{};
    switch (ev.type) {
      case SDL_QUIT:
        e.Kind = TEventKind::Quit;
        return true;
      case SDL_WINDOWEVENT:
        e.Window = TWindowId(ev.window.windowID);
        if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
          e.Kind = TEventKind::Close;
          return true;
        }
        if (ev.window.event == SDL_WINDOWEVENT_MOVED) {
          auto it = windows_.find(e.Window);
          if (it == windows_.end() || it->second->FullScreen) break;
          e.Kind = TEventKind::Moved;
          e.X = ev.window.data1;
          e.Y = ev.window.data2;
          return true;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        e.Kind = ev.type == SDL_KEYDOWN ? TEventKind::KeyDown : TEventKind::KeyUp;
        e.Window = TWindowId(ev.key.windowID);
        e.Key = SdlKeys::VirtualKeyOf(ev.key.keysym.sym, ev.key.keysym.scancode);
        e.Shift = ShiftOf(ev.key.keysym.mod);
        if (e.Key == 0) break;
        return true;
      case SDL_MOUSEMOTION:
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // The renderer's logical size has already mapped these to scene coordinates.
        e.Window = TWindowId(ev.type == SDL_MOUSEMOTION ? ev.motion.windowID : ev.button.windowID);
        if (ev.type == SDL_MOUSEMOTION) {
          e.Kind = TEventKind::MouseMove;
          e.X = ev.motion.x;
          e.Y = ev.motion.y;
        } else {
          e.Kind = ev.type == SDL_MOUSEBUTTONDOWN ? TEventKind::MouseDown : TEventKind::MouseUp;
          e.Button = ButtonOf(ev.button.button);
          e.X = ev.button.x;
          e.Y = ev.button.y;
        }
        e.Shift = ShiftOf(uint16_t(SDL_GetModState()));
        auto it = windows_.find(e.Window);
        if (it != windows_.end()) it->second->LastMouse = TPoint{e.X, e.Y};
        return true;
      }
      case SDL_MOUSEWHEEL: {
        e.Kind = TEventKind::MouseWheel;
        e.Window = TWindowId(ev.wheel.windowID);
        const int32_t notches = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y;
        e.WheelDelta = notches * 120;
        auto it = windows_.find(e.Window);
        if (it != windows_.end()) {
          e.X = it->second->LastMouse.X;
          e.Y = it->second->LastMouse.Y;
        }
        if (e.WheelDelta == 0) break;
        return true;
      }
      default:
        break;
    }
  }
  return false;
}

void TSdlPlatform::WaitEvent(uint32_t timeoutMs) { SDL_WaitEventTimeout(nullptr, int(timeoutMs)); }

void TSdlPlatform::Present(TWindowId w, const uint32_t* argb, int32_t width, int32_t height) {
  TWin& win = Win(w);
  if (width <= 0 || height <= 0) return;
  if (!win.Texture || win.TexW != width || win.TexH != height) {
    if (win.Texture) SDL_DestroyTexture(win.Texture);
    win.Texture = SDL_CreateTexture(win.Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    width, height);
    if (!win.Texture) rtl::RaiseInOut(std::string("Cannot make a frame: ") + SDL_GetError());
    win.TexW = width;
    win.TexH = height;
  }
  SDL_UpdateTexture(win.Texture, nullptr, argb, width * 4);
  SDL_SetRenderDrawColor(win.Renderer, 0, 0, 0, 255);
  SDL_RenderClear(win.Renderer);
  SDL_RenderCopy(win.Renderer, win.Texture, nullptr, nullptr);
  if (captureWindow_ == w && !capturePath_.empty()) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(win.Renderer, &ow, &oh);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
    captureOk_ = shot && SDL_RenderReadPixels(win.Renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                              shot->pitch) == 0 &&
                 SDL_SaveBMP(shot, capturePath_.c_str()) == 0;
    if (shot) SDL_FreeSurface(shot);
    capturePath_.clear();
    captureWindow_ = 0;
  }
  SDL_RenderPresent(win.Renderer);
  if (win.VSync) return;
  // No vertical sync: sleep to the display's refresh rate.
  SDL_DisplayMode mode{};
  int hz = 60;
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(win.Window), &mode) == 0 && mode.refresh_rate > 0)
    hz = mode.refresh_rate;
  const uint64_t freq = SDL_GetPerformanceFrequency();
  const uint64_t period = freq / uint64_t(hz);
  const uint64_t now = SDL_GetPerformanceCounter();
  if (win.LastPresent != 0 && now - win.LastPresent < period) {
    const uint64_t restMs = (period - (now - win.LastPresent)) * 1000 / freq;
    if (restMs > 0) SDL_Delay(uint32_t(restMs));
  }
  win.LastPresent = SDL_GetPerformanceCounter();
}

void TSdlPlatform::CaptureNextFrame(TWindowId w, const std::string& path) {
  captureWindow_ = w;
  capturePath_ = path;
  captureOk_ = false;
}

bool TSdlPlatform::HasVSync(TWindowId w) { return Win(w).VSync; }

uint32_t TSdlPlatform::TickCount() { return Sys::MonotonicTickCount(); }
uint64_t TSdlPlatform::PerformanceCounter() { return SDL_GetPerformanceCounter(); }
uint64_t TSdlPlatform::PerformanceFrequency() { return SDL_GetPerformanceFrequency(); }
uint32_t TSdlPlatform::MultimediaTime() { return Sys::MonotonicTickCount(); }
uint32_t TSdlPlatform::TimeOfDayMs() { return Sys::UtcTimeOfDayMs(); }

bool TSdlPlatform::KeyHeld(uint16_t vk) {
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  switch (vk) {
    case VK_LEFT: return keys[SDL_SCANCODE_LEFT];
    case VK_UP: return keys[SDL_SCANCODE_UP];
    case VK_RIGHT: return keys[SDL_SCANCODE_RIGHT];
    case VK_DOWN: return keys[SDL_SCANCODE_DOWN];
    case VK_CONTROL: return keys[SDL_SCANCODE_LCTRL] || keys[SDL_SCANCODE_RCTRL];
    case VK_SHIFT: return keys[SDL_SCANCODE_LSHIFT] || keys[SDL_SCANCODE_RSHIFT];
    case VK_MENU: return keys[SDL_SCANCODE_LALT] || keys[SDL_SCANCODE_RALT];
    default: return false;
  }
}

void TSdlPlatform::ShowSystemCursor(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

void TSdlPlatform::SetCursorImage(const TCursorImage* image) {
  if (!image) {
    SDL_SetCursor(SDL_GetDefaultCursor());
    return;
  }
  auto it = cursors_.find(image);
  if (it == cursors_.end()) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<TColor32*>(image->Image.Bits()), image->Image.Width(), image->Image.Height(), 32,
        image->Image.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Cursor* c = s ? SDL_CreateColorCursor(s, image->HotX, image->HotY) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (!c) return;
    it = cursors_.emplace(image, c).first;
  }
  SDL_SetCursor(static_cast<SDL_Cursor*>(it->second));
}

void TSdlPlatform::WarpMouse(TWindowId w, int32_t x, int32_t y) {
  TWin& win = Win(w);
  // Scene point to window pixels through the renderer's letterboxed scale.
  SDL_Rect view{};
  float sx = 1, sy = 1;
  SDL_RenderGetViewport(win.Renderer, &view);
  SDL_RenderGetScale(win.Renderer, &sx, &sy);
  SDL_WarpMouseInWindow(win.Window, int((float(view.x) + float(x)) * sx), int((float(view.y) + float(y)) * sy));
}

uint32_t TSdlPlatform::BitsPerPixel() {
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 32;
  return BitsOf(mode.format);
}

std::vector<TDisplayMode> TSdlPlatform::DisplayModes() {
  std::vector<TDisplayMode> modes;
  const int n = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < n; ++i) {
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(0, i, &m) == 0) modes.push_back(TDisplayMode{m.w, m.h, BitsOf(m.format), m.refresh_rate});
  }
  return modes;
}

TPoint TSdlPlatform::DesktopSize() {
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return TPoint{0, 0};
  return TPoint{mode.w, mode.h};
}

std::string TSdlPlatform::Locale() { return Sys::LocaleFromEnvironment(); }

void TSdlPlatform::OpenLink(const std::string& link) { Sys::SpawnDetached({"xdg-open", link}); }

void TSdlPlatform::ErrorBox(const std::string& caption, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, Text::Cp1252ToUtf8(caption).c_str(),
                           Text::Cp1252ToUtf8(text).c_str(), nullptr);
}
