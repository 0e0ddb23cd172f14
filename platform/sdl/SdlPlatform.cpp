/*
 * Runs windows, input, clocks and cursors on SDL. CreateWindow chooses how frames reach the
 * screen: through a hardware renderer and a streaming texture, or straight onto the window
 * surface; once the surface is chosen, later windows use it too. Present decides whether a frame
 * goes out whole or by its changed rectangles, and Show takes one of the two paths. Dirty, set by
 * PollEvent and by size changes, makes the next frame whole. Mouse input runs the other way, from
 * window to scene coordinates, and on the surface path Letterbox places drawing, pointer mapping
 * and warping alike.
 */
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/app/Cursor.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/gfx/Scale.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/sys/Clock.h"
#include "platform/text/Text.h"
#include "rtl/Errors.h"

// One window's state, held by pointer in windows_ so that its address stays put: SDL keeps a
// pointer to Drag while a drag area is set.
struct TSdlPlatform::TWin {
  SDL_Window* Window = nullptr;
  SDL_Renderer* Renderer = nullptr;  // nullptr: frames go through the window surface
  SDL_Texture* Texture = nullptr;
  int32_t SceneW = 0, SceneH = 0;    // the frame size the renderer scales from
  // The size Texture was made with; a frame of another size gets a new texture.
  int32_t TexW = 0, TexH = 0;
  bool VSync = false;
  bool FullScreen = false;
  int32_t ShownW = 0, ShownH = 0;    // the size of the frame last presented
  TFrameScaler Scaler;               // the filtered scale to full screen on the window surface
  bool Dirty = true;                 // the window needs the frame again (shown, exposed, resized)
  // Counts the frames that were shown with success, not the calls of Present.
  int64_t Presented = 0;
  TPoint LastMouse{0, 0};            // scene coordinates
  SDL_Rect Drag{0, 0, 0, 0};         // moves the window when dragged
};

namespace {

// Each KMOD mask covers the left and the right key, so either one sets the flag.
TShiftState ShiftOf(uint16_t mod) {
  TShiftState s = 0;
  if (mod & KMOD_SHIFT) s |= ssShift;
  if (mod & KMOD_ALT) s |= ssAlt;
  if (mod & KMOD_CTRL) s |= ssCtrl;
  return s;
}

// Buttons other than right and middle, side buttons included, come out as left.
TMouseButton ButtonOf(uint8_t b) {
  if (b == SDL_BUTTON_RIGHT) return TMouseButton::mbRight;
  if (b == SDL_BUTTON_MIDDLE) return TMouseButton::mbMiddle;
  return TMouseButton::mbLeft;
}

// SDL calls this with a point in the window and the address of the window's Drag. The right and
// bottom edges lie outside, as they do in a TRect.
SDL_HitTestResult DragTest(SDL_Window*, const SDL_Point* p, void* data) {
  return SDL_PointInRect(p, static_cast<const SDL_Rect*>(data)) ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

// Counts the stored bytes, not the used bits: RGB888 takes four bytes a pixel and so gives 32, not
// 24.
uint32_t BitsOf(uint32_t format) { return SDL_BYTESPERPIXEL(format) * 8u; }

// True when the renderer draws on the processor: SDL's own software renderer, or a GL one
// whose driver is a software rasteriser (Mesa's llvmpipe, softpipe, swrast).
// True when the current GL context is drawn by a software rasteriser.
bool SoftwareGlDriver() {
  using TGetString = const unsigned char* (*)(unsigned int);
  // Looked up at run time, so nothing here has to link with GL. A context must be current, or the
  // string asked for below comes back null.
  auto getString = reinterpret_cast<TGetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return true;
  const unsigned char* r = getString(0x1F01);  // GL_RENDERER
  // An unknown driver counts as software, which leads to the window surface, a path that needs no
  // GL.
  if (!r) return true;
  const std::string driver = reinterpret_cast<const char*>(r);
  // Searched for inside the string, because a driver reports more than its bare name, such as
  // "llvmpipe (LLVM ...)".
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (driver.find(soft) != std::string::npos) return true;
  return false;
}

// A renderer that can't be asked counts as software. The prefix takes in "opengl" and "opengles2",
// whose driver has to be looked at; a renderer of another kind is taken as hardware by its name
// alone.
bool SoftwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return true;
  const std::string name = info.name;
  if (name == "software") return true;
  if (name.rfind("opengl", 0) != 0) return false;
  return SoftwareGlDriver();
}

// False where a GL renderer could only be a software one, found out before one is made: no GPU
// device node (Mesa's hardware drivers and NVIDIA's need one), Mesa told to draw in software,
// or a probe context in a hidden window that names a software rasteriser.
bool HardwareGlLikely() {
  // Empty and "0" count as not set. The cheap checks come first, so the probe window is made only
  // when they leave the question open.
  const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  if (soft != nullptr && *soft != '\0' && std::strcmp(soft, "0") != 0) return false;
  std::error_code ec;
  bool device = std::filesystem::exists("/dev/nvidia0", ec);
  // With the error code given, a missing directory yields an empty loop instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) device = true;
  }
  if (!device) return false;
  SDL_Window* w = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  if (!w) return false;
  bool hardware = false;
  if (SDL_GLContext gl = SDL_GL_CreateContext(w)) {
    // SDL makes a new context current, which is what SoftwareGlDriver needs. The context goes
    // before its window.
    hardware = !SoftwareGlDriver();
    SDL_GL_DeleteContext(gl);
  }
  SDL_DestroyWindow(w);
  return hardware;
}

// Where a scene of SW x SH lands in an output of OW x OH: scaled to fit, aspect kept, centred.
SDL_Rect Letterbox(int32_t ow, int32_t oh, int32_t sw, int32_t sh) {
  // Keeps the divisions below from a zero scene size. The result may itself be empty, so ToScene
  // checks it before dividing.
  if (sw <= 0 || sh <= 0 || ow <= 0 || oh <= 0) return SDL_Rect{0, 0, ow, oh};
  SDL_Rect r{0, 0, ow, oh};
  // Cross-multiplied in 64 bits to compare the aspects without rounding. A 640x480 scene in
  // 1920x1080 gives 921600 > 691200, so the height fills: width 1440, bars of 240 at each side.
  if (int64_t(ow) * sh > int64_t(oh) * sw) {
    r.w = int(int64_t(oh) * sw / sh);
    r.x = (ow - r.w) / 2;
  } else {
    // The output is the narrower one, so the width fills: 640x480 in 1280x1024 gets height 960 and
    // starts at row 32.
    r.h = int(int64_t(ow) * sh / sw);
    r.y = (oh - r.h) / 2;
  }
  return r;
}

// The window starts hidden, so its picture can be set up before ShowWindow; a failure raises with
// SDL's own text.
SDL_Window* NewWindow(int32_t width, int32_t height) {
  SDL_Window* w = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                   SDL_WINDOW_HIDDEN);
  if (!w) rtl::RaiseInOut(std::string("Cannot make a window: ") + SDL_GetError());
  return w;
}

}  // namespace

TSdlPlatform::TSdlPlatform() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    rtl::RaiseInOut(SdlDisplay::NoDisplayMessage(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), SDL_GetError()));
  const char* driver = SDL_GetCurrentVideoDriver();
  // Initialising can succeed on a driver that shows nothing, so the choice is checked as well as
  // the result.
  if (!SdlDisplay::DriverAccepted(driver != nullptr ? driver : "", std::getenv("SDL_VIDEODRIVER"))) {
    // Undone by hand, since the destructor doesn't run for an object whose constructor raises.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    rtl::RaiseInOut(SdlDisplay::NoDisplayMessage(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                                 std::string("SDL fell back to its ") + driver + " driver"));
  }
  // The handler belongs to Xlib and has a use under the X11 driver alone.
  if (std::string(driver) == "x11") SdlDisplay::KeepGoingOnProtocolErrors();
  // SDL reads this hint when a texture is made, so it has to be set before the first one.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // A window surface is used only where no hardware renderer is there; SDL would otherwise
  // back it with a renderer of its own (on X11 a GL texture drawn by the same slow driver).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// Goes from the dependent to the owner: texture, renderer, window, then the cursors, and the video
// subsystem last, since the others need it while they are freed.
TSdlPlatform::~TSdlPlatform() {
  for (auto& [id, w] : windows_) {
    if (w->Texture) SDL_DestroyTexture(w->Texture);
    if (w->Renderer) SDL_DestroyRenderer(w->Renderer);
    if (w->Window) SDL_DestroyWindow(w->Window);
  }
  for (auto& [image, cursor] : cursors_) SDL_FreeCursor(static_cast<SDL_Cursor*>(cursor));
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// An unknown id raises, so the methods that go through here need no check of their own.
// DestroyWindow and PollEvent look ids up themselves, because there a missing window is no error.
TSdlPlatform::TWin& TSdlPlatform::Win(TWindowId w) {
  auto it = windows_.find(w);
  if (it == windows_.end()) rtl::RaiseGame("no window " + std::to_string(w));
  return *it->second;
}

TWindowId TSdlPlatform::CreateWindow(int32_t width, int32_t height) {
  auto win = std::make_unique<TWin>();
  win->Window = NewWindow(width, height);
  // A hardware renderer takes frames as a texture; where there is none (no GL, or GL drawn by
  // the processor) a texture upload costs more than a plain blit to the window surface. The
  // answer holds for every later window.
  if (!surfaceOnly_ && !glProbed_) {
    // The probe makes a window and a GL context of its own, so it runs once and its answer is kept
    // in surfaceOnly_.
    glProbed_ = true;
    surfaceOnly_ = !HardwareGlLikely();
  }
  if (!surfaceOnly_) {
    win->Renderer = SDL_CreateRenderer(win->Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The probe only makes hardware likely; the renderer that was really made is asked again.
    if (win->Renderer && SoftwareRenderer(win->Renderer)) {
      SDL_DestroyRenderer(win->Renderer);
      win->Renderer = nullptr;
    }
    if (!win->Renderer) {
      surfaceOnly_ = true;
      // The renderer may have remade the window for GL; a fresh one takes a plain surface.
      SDL_DestroyWindow(win->Window);
      win->Window = NewWindow(width, height);
    }
  }
  if (win->Renderer) {
    SDL_RendererInfo info{};
    // Vertical sync was only a request; the flags tell whether it was granted.
    if (SDL_GetRendererInfo(win->Renderer, &info) == 0)
      win->VSync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // From here SDL scales and letterboxes the scene itself, and maps mouse events back to scene
    // coordinates.
    SDL_RenderSetLogicalSize(win->Renderer, width, height);
  }
  win->SceneW = width;
  win->SceneH = height;
  // Taken after the window may have been replaced above. Being SDL's own id, it finds the window
  // of an event without a second table.
  const TWindowId id = TWindowId(SDL_GetWindowID(win->Window));
  windows_[id] = std::move(win);
  return id;
}

// An unknown id does nothing. Events still queued for the window can come out later, which
// PollEvent allows for.
void TSdlPlatform::DestroyWindow(TWindowId w) {
  auto it = windows_.find(w);
  if (it == windows_.end()) return;
  TWin& win = *it->second;
  if (win.Texture) SDL_DestroyTexture(win.Texture);
  if (win.Renderer) SDL_DestroyRenderer(win.Renderer);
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

// In full screen just the scene size changes and the picture is scaled anew; SetFullScreen gives
// the window this size when it leaves.
void TSdlPlatform::SetClientSize(TWindowId w, int32_t width, int32_t height) {
  TWin& win = Win(w);
  win.SceneW = width;
  win.SceneH = height;
  win.Dirty = true;
  if (win.Renderer) SDL_RenderSetLogicalSize(win.Renderer, width, height);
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

void TSdlPlatform::SetDragArea(TWindowId w, const TRect& area) {
  TWin& win = Win(w);
  // TRect has edges and SDL_Rect a size, so the far edges turn into differences.
  win.Drag = SDL_Rect{area.Left, area.Top, area.Right - area.Left, area.Bottom - area.Top};
  const bool any = win.Drag.w > 0 && win.Drag.h > 0;
  // An area without width or height takes the hit test away again. A second call with another area
  // needs no care: the address stays the same.
  SDL_SetWindowHitTest(win.Window, any ? DragTest : nullptr, any ? &win.Drag : nullptr);
}

bool TSdlPlatform::SetFullScreen(TWindowId w, bool on) {
  TWin& win = Win(w);
  // The desktop keeps its resolution and the scene is scaled to it. If SDL refuses, none of the
  // window's fields have changed.
  if (SDL_SetWindowFullscreen(win.Window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
  win.FullScreen = on;
  win.Dirty = true;
  // SetClientSize may have changed the scene during full screen, so the window is sized from it
  // again.
  if (!on) SDL_SetWindowSize(win.Window, win.SceneW, win.SceneH);
  return true;
}

bool TSdlPlatform::IsFullScreen(TWindowId w) { return Win(w).FullScreen; }

// Goes on past events that have no counterpart here, so false means that the queue is empty, not
// that one event was skipped.
bool TSdlPlatform::PollEvent(TPlatformEvent& e) {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    // Cleared on each turn, so nothing of a skipped event is left in the one returned.
    e = TPlatformEvent{};
    switch (ev.type) {
      case SDL_QUIT:
        e.Kind = TEventKind::Quit;
        return true;
      case SDL_WINDOWEVENT:
        e.Window = TWindowId(ev.window.windowID);
        if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SHOWN ||
            ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESTORED) {
          auto it = windows_.find(e.Window);
          // Handled here without telling the caller: the next Present sends the whole frame. The
          // break leaves the switch and the loop takes the next event.
          if (it != windows_.end()) it->second->Dirty = true;
          break;
        }
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          e.Kind = TEventKind::Focus;
          e.X = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ? 1 : 0;
          return true;
        }
        if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
          e.Kind = TEventKind::Close;
          return true;
        }
        if (ev.window.event == SDL_WINDOWEVENT_LEAVE) {
          e.Kind = TEventKind::Leave;
          return true;
        }
        if (ev.window.event == SDL_WINDOWEVENT_MOVED) {
          auto it = windows_.find(e.Window);
          // Moves of a full-screen window aren't passed on, so its place there can't be mistaken
          // for its place on the desktop.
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
        e.Repeat = ev.type == SDL_KEYDOWN && ev.key.repeat != 0;
        // Keys without a virtual-key code are dropped, both when pressed and when released.
        if (e.Key == 0) break;
        return true;
      case SDL_MOUSEMOTION:
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // The renderer's logical size has already mapped these to scene coordinates; without a
        // renderer a scaled full screen is mapped here.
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
        // SDL's mouse events carry no modifiers, so the keyboard's present state is read.
        e.Shift = ShiftOf(uint16_t(SDL_GetModState()));
        auto it = windows_.find(e.Window);
        if (it != windows_.end()) {
          const TPoint p = ToScene(*it->second, e.X, e.Y);
          e.X = p.X;
          e.Y = p.Y;
          // Kept for the wheel event, which takes its position from here.
          it->second->LastMouse = p;
        }
        return true;
      }
      case SDL_MOUSEWHEEL: {
        e.Kind = TEventKind::MouseWheel;
        e.Window = TWindowId(ev.wheel.windowID);
        // A flipped device reports the opposite sign; turning it back makes y = -1 a delta of
        // +120.
        const int32_t notches = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y;
        e.WheelDelta = notches * 120;
        auto it = windows_.find(e.Window);
        if (it != windows_.end()) {
          e.X = it->second->LastMouse.X;
          e.Y = it->second->LastMouse.Y;
        }
        // A purely sideways turn has y = 0 and is dropped.
        if (e.WheelDelta == 0) break;
        return true;
      }
      default:
        break;
    }
  }
  return false;
}

void TSdlPlatform::WaitEventFor(uint32_t microseconds) {
  // SDL waits in whole milliseconds (blocking on the display's connection); the rest of a
  // millisecond is slept, so a wait never turns into polling.
  if (microseconds >= 1000) {
    // Without a place to put it, the event stays queued for PollEvent. 2500 microseconds become a
    // wait of at most 2 ms.
    SDL_WaitEventTimeout(nullptr, int(microseconds / 1000));
    return;
  }
  // SDL would take this as 0 ms and return at once. An event doesn't cut this sleep short, but it
  // lasts for less than a millisecond by request.
  if (microseconds > 0) std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

TPoint TSdlPlatform::ToScene(const TWin& win, int32_t x, int32_t y) const {
  // A renderer has mapped the point already, and outside full screen the window has the scene's
  // size.
  if (win.Renderer || !win.FullScreen) return TPoint{x, y};
  int ow = 0, oh = 0;
  SDL_GetWindowSize(win.Window, &ow, &oh);
  const SDL_Rect r = Letterbox(ow, oh, win.SceneW, win.SceneH);
  if (r.w <= 0 || r.h <= 0) return TPoint{x, y};
  // Undoes Letterbox: with 640x480 shown in 1920x1080, x = 960 gives (960 - 240) * 640 / 1440 =
  // 320. Points on the bars fall outside the scene; x = 0 gives -106.
  return TPoint{int32_t(int64_t(x - r.x) * win.SceneW / r.w), int32_t(int64_t(y - r.y) * win.SceneH / r.h)};
}

bool TSdlPlatform::ShowThroughSurface(TWin& win, const uint32_t* argb, int32_t width, int32_t height,
                                      const std::vector<TRect>& changed, bool whole) {
  // Fetched for each frame, because SDL drops the old surface when the window changes size.
  SDL_Surface* out = SDL_GetWindowSurface(win.Window);
  if (!out) return false;
  // A window surface of 32-bit RGB takes the frame's pixels as they are (its top byte unread).
  const bool direct = out->format->format == SDL_PIXELFORMAT_RGB888 || out->format->format == SDL_PIXELFORMAT_ARGB8888;
  const SDL_Rect box = Letterbox(out->w, out->h, width, height);
  const bool scaled = box.w != width || box.h != height;
  std::vector<SDL_Rect> shown;
  if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return false;
  // The bars are painted with whole frames only; partial ones stay inside the box and leave them
  // black.
  if (whole && (box.w != out->w || box.h != out->h)) SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
  SDL_Surface* src = nullptr;
  if (!direct && !scaled) {
    // Borrows the frame's pixels without copying them and is only read from, hence the const_cast.
    src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32, width * 4,
                                             SDL_PIXELFORMAT_ARGB8888);
    // A surface with alpha blends by default, which would let the frame's alpha byte change the
    // colours.
    if (src) SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
  }
  // Has to come before Reach and Scale, which work with the sizes set here.
  if (scaled) win.Scaler.Prepare(width, height, box.w, box.h);
  std::vector<uint32_t> line;
  for (const TRect& c : changed) {
    // Clipped to the frame, so the row copies and the scaler don't read beyond its pixels.
    const TRect r = IntersectRect(c, TRect{0, 0, width, height});
    if (IsRectEmpty(r)) continue;
    if (!scaled) {
      SDL_Rect d{box.x + r.Left, box.y + r.Top, r.Right - r.Left, r.Bottom - r.Top};
      if (direct) {
        // Copied row by row, since a surface row may be longer than its visible pixels.
        for (int32_t y = r.Top; y < r.Bottom; ++y)
          std::memcpy(static_cast<uint8_t*>(out->pixels) + size_t(box.y + y) * size_t(out->pitch) + size_t(d.x) * 4,
                      argb + size_t(y) * size_t(width) + size_t(r.Left), size_t(d.w) * 4);
      } else if (src) {
        SDL_Rect from{r.Left, r.Top, d.w, d.h};
        // A copy, because SDL_BlitSurface writes the clipped rectangle back into its last argument
        // and d is still needed.
        SDL_Rect to = d;
        SDL_BlitSurface(src, &from, out, &to);
      }
      shown.push_back(d);
      continue;
    }
    // The filter blends neighbouring pixels, so a change can reach output pixels beyond its own
    // scaled rectangle.
    const TRect p = win.Scaler.Reach(r);
    if (IsRectEmpty(p)) continue;
    if (direct) {
      // The scaler counts rows in pixels and the surface in bytes, four to a pixel.
      const size_t pitch = size_t(out->pitch) / 4;
      win.Scaler.Scale(argb, p, static_cast<uint32_t*>(out->pixels) + size_t(box.y + p.Top) * pitch + size_t(box.x + p.Left), pitch);
    } else {
      // Scaled into a scratch of the part's size, then converted by SDL.
      const size_t pw = size_t(p.Right - p.Left);
      line.assign(pw * size_t(p.Bottom - p.Top), 0);
      win.Scaler.Scale(argb, p, line.data(), pw);
      // Uses the memory of line, so it must be freed before the next rectangle refills that.
      SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(line.data(), int(pw), p.Bottom - p.Top, 32,
                                                             int(pw * 4), SDL_PIXELFORMAT_ARGB8888);
      if (part) {
        SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
        SDL_Rect to{box.x + p.Left, box.y + p.Top, p.Right - p.Left, p.Bottom - p.Top};
        SDL_BlitSurface(part, nullptr, out, &to);
        SDL_FreeSurface(part);
      }
    }
    shown.push_back(SDL_Rect{box.x + p.Left, box.y + p.Top, p.Right - p.Left, p.Bottom - p.Top});
  }
  if (src) SDL_FreeSurface(src);
  if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
  // The request is used up here whether or not the file could be written; captureOk_ keeps the
  // outcome.
  if (!capturePath_.empty() && captureWindow_ == WindowIdOf(win)) {
    captureOk_ = SDL_SaveBMP(out, capturePath_.c_str()) == 0;
    capturePath_.clear();
    captureWindow_ = 0;
  }
  // The bars may have been repainted too, so the whole window is sent and not just the listed
  // rectangles.
  if (whole) return SDL_UpdateWindowSurface(win.Window) == 0;
  // Changes that lie outside the frame leave nothing to send, which counts as shown.
  if (shown.empty()) return true;
  return SDL_UpdateWindowSurfaceRects(win.Window, shown.data(), int(shown.size())) == 0;
}

bool TSdlPlatform::Show(TWin& win, const uint32_t* argb, int32_t width, int32_t height,
                        const std::vector<TRect>& changed) {
  // Read off the list itself, so a caller that names the full frame as its one change gets the
  // same treatment as a Dirty window.
  const bool whole = changed.size() == 1 && changed[0] == TRect{0, 0, width, height};
  if (!win.Renderer) return ShowThroughSurface(win, argb, width, height, changed, whole);
  if (!win.Texture || win.TexW != width || win.TexH != height) {
    if (win.Texture) SDL_DestroyTexture(win.Texture);
    win.Texture = SDL_CreateTexture(win.Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    width, height);
    if (!win.Texture) rtl::RaiseInOut(std::string("Cannot make a frame: ") + SDL_GetError());
    win.TexW = width;
    win.TexH = height;
    // A new texture has no picture yet, so it takes the full frame whatever changed says.
    SDL_UpdateTexture(win.Texture, nullptr, argb, width * 4);
  } else {
    for (const TRect& c : changed) {
      const TRect r = IntersectRect(c, TRect{0, 0, width, height});
      if (IsRectEmpty(r)) continue;
      const SDL_Rect part{r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top};
      // Points at the part's first pixel but keeps the pitch of the full frame: Left 10, Top 5 in
      // a frame 640 wide starts at pixel 3210.
      SDL_UpdateTexture(win.Texture, &part, argb + size_t(r.Top) * size_t(width) + size_t(r.Left), width * 4);
    }
  }
  // The back buffer holds nothing after a swap: the texture is drawn whole, filtered, each time.
  SDL_SetRenderDrawColor(win.Renderer, 0, 0, 0, 255);
  SDL_RenderClear(win.Renderer);
  SDL_RenderCopy(win.Renderer, win.Texture, nullptr, nullptr);
  // Has to be read before SDL_RenderPresent, after which the back buffer's content is undefined.
  if (!capturePath_.empty() && captureWindow_ == WindowIdOf(win)) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(win.Renderer, &ow, &oh);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
    // The steps run in turn and the first failure ends them, leaving captureOk_ false.
    captureOk_ = shot && SDL_RenderReadPixels(win.Renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                              shot->pitch) == 0 &&
                 SDL_SaveBMP(shot, capturePath_.c_str()) == 0;
    if (shot) SDL_FreeSurface(shot);
    capturePath_.clear();
    captureWindow_ = 0;
  }
  SDL_RenderPresent(win.Renderer);
  return true;
}

TWindowId TSdlPlatform::WindowIdOf(const TWin& win) const { return TWindowId(SDL_GetWindowID(win.Window)); }

void TSdlPlatform::Present(TWindowId w, const uint32_t* argb, int32_t width, int32_t height,
                           const std::vector<TRect>& changed) {
  TWin& win = Win(w);
  // An empty frame is passed over, and Dirty and a waiting capture stay for the next one.
  if (width <= 0 || height <= 0) return;
  const bool capture = !capturePath_.empty() && captureWindow_ == w;
  // A window that lost its picture (shown, exposed, resized) or a capture takes all of it.
  const bool whole = win.Dirty || capture || win.ShownW != width || win.ShownH != height;
  // With no change and no need for the whole picture, nothing is presented and Presented stays as
  // it is.
  if (whole || !changed.empty()) {
    const std::vector<TRect> all{TRect{0, 0, width, height}};
    if (Show(win, argb, width, height, whole ? all : changed)) {
      // Cleared on success only, so a Dirty window whose frame failed takes the whole one next
      // time.
      win.Dirty = false;
      ++win.Presented;
      // Zero means that no frame was shown yet; the first one on any window sets the time and
      // later ones leave it.
      if (firstPresent_ == 0) firstPresent_ = SDL_GetPerformanceCounter();
    }
    win.ShownW = width;
    win.ShownH = height;
  }
}

// Asks the display the window is on at the moment; 0 means that the rate is unknown.
int32_t TSdlPlatform::RefreshRate(TWindowId w) {
  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(Win(w).Window), &mode) != 0) return 0;
  return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

// Only notes the request, replacing one still waiting. Present then sends a whole frame even if
// nothing changed, and the file is written on the way.
void TSdlPlatform::CaptureNextFrame(TWindowId w, const std::string& path) {
  captureWindow_ = w;
  capturePath_ = path;
  captureOk_ = false;
}

bool TSdlPlatform::HasVSync(TWindowId w) { return Win(w).VSync; }
bool TSdlPlatform::PresentsThroughSurface(TWindowId w) { return Win(w).Renderer == nullptr; }
int64_t TSdlPlatform::PresentedFrames(TWindowId w) { return Win(w).Presented; }

uint32_t TSdlPlatform::TickCount() { return Sys::MonotonicTickCount(); }
uint64_t TSdlPlatform::PerformanceCounter() { return SDL_GetPerformanceCounter(); }
uint64_t TSdlPlatform::PerformanceFrequency() { return SDL_GetPerformanceFrequency(); }
// The same clock as TickCount, so the two can be compared with each other.
uint32_t TSdlPlatform::MultimediaTime() { return Sys::MonotonicTickCount(); }
uint32_t TSdlPlatform::TimeOfDayMs() { return Sys::UtcTimeOfDayMs(); }

// SDL refreshes this table while it handles events, so the answer is as fresh as the last poll or
// wait. Keys outside the list give false even while held.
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
  // Cursors are kept by the image's address and made at first use, so later changes to the same
  // image's pixels don't show.
  auto it = cursors_.find(image);
  if (it == cursors_.end()) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<TColor32*>(image->Image.Bits()), image->Image.Width(), image->Image.Height(), 32,
        image->Image.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Cursor* c = s ? SDL_CreateColorCursor(s, image->HotX, image->HotY) : nullptr;
    // The cursor has its own copy of the pixels, so the surface can go at once.
    if (s) SDL_FreeSurface(s);
    // Nothing is stored on failure: the present cursor stays and the next call tries again.
    if (!c) return;
    it = cursors_.emplace(image, c).first;
  }
  SDL_SetCursor(static_cast<SDL_Cursor*>(it->second));
}

void TSdlPlatform::WarpMouse(TWindowId w, int32_t x, int32_t y) {
  TWin& win = Win(w);
  if (!win.Renderer) {
    int ow = 0, oh = 0;
    SDL_GetWindowSize(win.Window, &ow, &oh);
    // The reverse of ToScene: scene x = 320 of 640 in 1920x1080 lands at 240 + 320 * 1440 / 640 =
    // 960. In a plain window the point stays as it is.
    const SDL_Rect r = win.FullScreen ? Letterbox(ow, oh, win.SceneW, win.SceneH) : SDL_Rect{0, 0, win.SceneW, win.SceneH};
    if (win.SceneW <= 0 || win.SceneH <= 0) return;
    SDL_WarpMouseInWindow(win.Window, r.x + int(int64_t(x) * r.w / win.SceneW), r.y + int(int64_t(y) * r.h / win.SceneH));
    return;
  }
  // Scene point to window pixels through the renderer's letterboxed scale.
  SDL_Rect view{};
  float sx = 1, sy = 1;
  SDL_RenderGetViewport(win.Renderer, &view);
  SDL_RenderGetScale(win.Renderer, &sx, &sy);
  // SDL gives the viewport in scaled units, so its offset is added before multiplying: 640x480 in
  // 1600x960 has scale 2 and offset 80, and x = 320 becomes 800.
  SDL_WarpMouseInWindow(win.Window, int((float(view.x) + float(x)) * sx), int((float(view.y) + float(y)) * sy));
}

uint32_t TSdlPlatform::BitsPerPixel() {
  SDL_DisplayMode mode{};
  // Describes the first display, whichever one the window is on; 32 is assumed if SDL can't tell.
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 32;
  return BitsOf(mode.format);
}

std::vector<TDisplayMode> TSdlPlatform::DisplayModes() {
  std::vector<TDisplayMode> modes;
  // Negative on failure, in which case the loop doesn't run and the list comes back empty.
  const int n = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < n; ++i) {
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(0, i, &m) == 0) modes.push_back(TDisplayMode{m.w, m.h, BitsOf(m.format), m.refresh_rate});
  }
  return modes;
}

TPoint TSdlPlatform::DesktopSize() {
  SDL_DisplayMode mode{};
  // A size of 0 by 0 stands for a desktop that couldn't be asked.
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return TPoint{0, 0};
  return TPoint{mode.w, mode.h};
}

std::string TSdlPlatform::Locale() { return Sys::LocaleFromEnvironment(); }

void TSdlPlatform::OpenLink(const std::string& link) { Sys::SpawnDetached({"xdg-open", link}); }

void TSdlPlatform::ErrorBox(const std::string& caption, const std::string& text) {
  // Printed first, so the text is out even if no box can be shown. It goes out byte for byte,
  // while SDL's box takes UTF-8 and needs the conversion.
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, Text::Cp1252ToUtf8(caption).c_str(),
                           Text::Cp1252ToUtf8(text).c_str(), nullptr);
}
