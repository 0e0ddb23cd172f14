#include "platform/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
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
            const std::string& text) override {
    if (text.empty()) return;
    TTF_Font* f = Get(font);
    // Only the characters over the visible part are rendered: a long line at a large size would
    // otherwise make a surface of its whole width.
    const TRect visible = IntersectRect(clip, dst.BoundsRect());
    if (IsRectEmpty(visible) || int64_t(y) + TTF_FontHeight(f) <= visible.Top || y >= visible.Bottom) return;
    std::string utf8 = text;
    if (int64_t(x) < visible.Left) {
      const size_t skip = FitBytes(f, utf8, int64_t(visible.Left) - x, 1);
      if (skip > 0 && skip < utf8.size()) {
        // Where the first kept character stands in the whole line: the width up to and with it,
        // less its own (kerning with the character before included).
        const size_t next = NextChar(utf8, skip);
        int with = 0, alone = 0, h = 0;
        TTF_SizeUTF8(f, utf8.substr(0, next).c_str(), &with, &h);
        TTF_SizeUTF8(f, utf8.substr(skip, next - skip).c_str(), &alone, &h);
        x += with - alone;
        utf8.erase(0, skip);
      } else if (skip > 0) {
        return;  // the whole line lies left of the visible part
      }
    }
    if (x >= visible.Right) return;
    const size_t keep = FitBytes(f, utf8, int64_t(visible.Right) - x);
    if (keep < utf8.size()) utf8.resize(NextChar(utf8, NextChar(utf8, keep)));  // two more, partly visible
    if (utf8.empty()) return;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (s == nullptr) return;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> guard(s, SDL_FreeSurface);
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
  // The bytes of the whole characters at the start of Utf8 that fit in Width pixels.
  // Less Spare characters, whose ink may reach past their advance into the visible part.
  static size_t FitBytes(TTF_Font* f, const std::string& utf8, int64_t width, int spare = 0) {
    if (width <= 0) return 0;
    int extent = 0, count = 0;
    if (TTF_MeasureUTF8(f, utf8.c_str(), int(std::min<int64_t>(width, 1 << 30)), &extent, &count) != 0) return 0;
    count -= spare;
    size_t at = 0;
    for (int k = 0; k < count && at < utf8.size(); ++k) at = NextChar(utf8, at);
    return at;
  }
  // The byte after the character that starts at At.
  static size_t NextChar(const std::string& utf8, size_t at) {
    if (at >= utf8.size()) return utf8.size();
    ++at;
    while (at < utf8.size() && (uint8_t(utf8[at]) & 0xC0) == 0x80) ++at;
    return at;
  }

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
