/*
 * Measures and draws UTF-8 text with SDL2_ttf. Install test-opens the regular face and hands one
 * engine to Text; from then on the engine opens a face when a call first needs it and keeps it
 * until Uninstall. Measuring and drawing share that font cache, while colour and clipping are
 * applied only when drawing.
 */
#include "platform/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <tuple>

#include "platform/text/Text.h"
#include "rtl/Errors.h"

namespace {

constexpr const char* FontDir = "/usr/share/fonts/truetype/liberation2/";

const char* FaceFile(bool bold, bool italic) {
  if (bold) return italic ? "LiberationSans-BoldItalic.ttf" : "LiberationSans-Bold.ttf";
  return italic ? "LiberationSans-Italic.ttf" : "LiberationSans-Regular.ttf";
}

class TTtfEngine final : public TTextEngine {
 public:
  ~TTtfEngine() override {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  }

  TTextSize Extent(const TFont& font, const std::string& utf8) override {
    TTF_Font* f = Get(font);
    int w = 0, h = 0;
    // Empty text, like text that fails to measure, has width 0 but still the font's full height.
    if (!utf8.empty() && TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) w = 0;
    return TTextSize{w, TTF_FontHeight(f)};
  }

  int32_t LineSpacing(const TFont& font) override { return TTF_FontLineSkip(Get(font)); }

  void Draw(TBitmap32& dst, int32_t x, int32_t y, const TRect& clip, const TFont& font,
            const std::string& utf8) override {
    if (utf8.empty()) return;
    // The text is rendered in white because only its alpha is used; the font's colour is joined to
    // it below.
    SDL_Surface* s = TTF_RenderUTF8_Blended(Get(font), utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (s == nullptr) return;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> guard(s, SDL_FreeSurface);
    // The area is in dst coordinates and never starts before x or y, so the source offsets below
    // cannot be negative. With x = -3 it starts at 0 and reads from source column 3.
    const TRect c = IntersectRect(IntersectRect(clip, dst.BoundsRect()),
                                  TRect{x, y, x + s->w, y + s->h});
    if (IsRectEmpty(c) || SDL_LockSurface(s) != 0) return;
    const TColor32 rgb = WinColor(font.Color) & 0x00FFFFFFu;
    for (int32_t yy = c.Top; yy < c.Bottom; ++yy) {
      const auto* row = reinterpret_cast<const uint8_t*>(s->pixels) + size_t(yy - y) * size_t(s->pitch);
      TColor32* d = dst.ScanLine(yy);
      for (int32_t xx = c.Left; xx < c.Right; ++xx) {
        uint32_t p;
        SDL_memcpy(&p, row + size_t(xx - x) * 4, 4);
        const uint8_t a = uint8_t(p >> 24);
        if (a != 0) d[xx] = BlendPixel(rgb | TColor32(a) << 24, d[xx], 255);
      }
    }
    SDL_UnlockSurface(s);
  }

 private:
  TTF_Font* Get(const TFont& font) {
    const int size = font.Size > 0 ? font.Size : 1;
    // Colour is left out since Draw applies it. Underline is a style set on the font object
    // itself, so it needs its own entry although the file is the same.
    const auto key = std::make_tuple(font.Bold, font.Italic, font.Underline, size);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string path = std::string(FontDir) + FaceFile(font.Bold, font.Italic);
    TTF_Font* f = TTF_OpenFontDPI(path.c_str(), size, 96, 96);
    if (f == nullptr) rtl::RaiseFileOpen(path);
    if (font.Underline) TTF_SetFontStyle(f, TTF_STYLE_UNDERLINE);
    fonts_.emplace(key, f);
    return f;
  }

  std::map<std::tuple<bool, bool, bool, int>, TTF_Font*> fonts_;
};

struct TSdlTextVars {
  std::unique_ptr<TTtfEngine> Engine;
};
TSdlTextVars Vars;

}  // namespace

namespace SdlText {

void Install() {
  if (Vars.Engine) return;
  // An Install that failed after TTF_Init leaves the library running; the check keeps a retry from
  // initialising it twice.
  if (TTF_WasInit() == 0 && TTF_Init() != 0) rtl::RaiseFileOpen(std::string("TrueType engine: ") + TTF_GetError());
  // Open the regular face now so a missing font shows at start-up, not at the first text.
  const std::string path = std::string(FontDir) + FaceFile(false, false);
  TTF_Font* probe = TTF_OpenFontDPI(path.c_str(), 8, 96, 96);
  if (probe == nullptr) rtl::RaiseFileOpen(path);
  TTF_CloseFont(probe);
  Vars.Engine = std::make_unique<TTtfEngine>();
  Text::SetEngine(Vars.Engine.get());
}

void Uninstall() {
  if (!Vars.Engine) return;
  // Text was given a raw pointer, so it lets go before the engine is destroyed. The engine's
  // destructor closes the fonts, which has to happen before TTF_Quit.
  Text::SetEngine(nullptr);
  Vars.Engine.reset();
  TTF_Quit();
}

}  // namespace SdlText
