/*
 * Turns UTF-8 text into FreeType glyphs and blends them into a canvas. Run does both measuring and
 * drawing, with a null canvas for measuring, so widths and drawn text agree. TextWidth and
 * DrawText hold the mutex while Run uses the cached faces; the centred and outlined forms go
 * through these two and must not hold it themselves, because one thread cannot lock a std::mutex
 * twice.
 */
#include "tools/morva-gen/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace gen {

namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/liberation2/";

// FreeType is not thread-safe per face: one lock around all text work.
std::mutex& Lock() {
  static std::mutex m;
  return m;
}

// Opens each face on first use and keeps it for the life of the program. The caller must hold
// Lock(), since the statics and the returned face are shared.
FT_Face Face(bool bold) {
  static FT_Library lib = nullptr;
  static FT_Face faces[2] = {nullptr, nullptr};
  if (!lib && FT_Init_FreeType(&lib)) throw std::runtime_error("FreeType does not start");
  FT_Face& f = faces[bold ? 1 : 0];
  if (!f) {
    const std::string path = std::string(kFontDir) + (bold ? "LiberationSans-Bold.ttf" : "LiberationSans-Regular.ttf");
    if (FT_New_Face(lib, path.c_str(), 0, &f)) throw std::runtime_error("cannot open the font " + path);
  }
  return f;
}

std::vector<uint32_t> Codepoints(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    const uint8_t c = uint8_t(s[i]);
    // The lead byte gives the length. For C3 BC, n is 2 and cp goes 0x03, then (0x03 << 6) | 0x3C
    // = 0xFC. The input is expected to be well-formed.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n && i + size_t(k) < s.size(); ++k) cp = (cp << 6) | (uint8_t(s[i + size_t(k)]) & 0x3F);
    out.push_back(cp);
    i += size_t(n);
  }
  return out;
}

// Lays out the text (26.6 units) and, when C is given, draws it.
float Run(TCanvas* c, float x, float y, const std::string& utf8, const TTextStyle& s) {
  FT_Face f = Face(s.Bold);
  // At 72 dpi a point is one pixel, so Px = 16 goes in as 1024 units of 1/64.
  FT_Set_Char_Size(f, 0, FT_F26Dot6(std::lround(s.Px * 64)), 72, 72);
  long pen = 0;
  FT_UInt prev = 0;
  for (uint32_t cp : Codepoints(utf8)) {
    const FT_UInt gi = FT_Get_Char_Index(f, cp);
    if (prev && gi && FT_HAS_KERNING(f)) {
      FT_Vector k;
      FT_Get_Kerning(f, prev, gi, FT_KERNING_DEFAULT, &k);
      pen += k.x;
    }
    // Sub-pixel placement: shift the outline by the pen's fraction.
    FT_Vector delta{FT_Pos((pen + long(std::lround(x * 64))) & 63), 0};
    // The fraction goes into the outline and the whole pixels into ox. With x = 10.5 and pen = 100
    // the sum is 772: 12 pixels and 4/64.
    FT_Set_Transform(f, nullptr, &delta);
    // A glyph that fails to load is skipped without advancing the pen.
    if (FT_Load_Glyph(f, gi, FT_LOAD_NO_HINTING | FT_LOAD_RENDER)) continue;
    const FT_GlyphSlot g = f->glyph;
    if (c) {
      const long ox = (long(std::lround(x * 64)) + pen) >> 6;
      const long oy = long(std::lround(y));
      for (unsigned r = 0; r < g->bitmap.rows; ++r)
        for (unsigned q = 0; q < g->bitmap.width; ++q) {
          const uint8_t v = g->bitmap.buffer[long(r) * g->bitmap.pitch + long(q)];
          if (v) c->Over(int(ox + g->bitmap_left + long(q)), int(oy - g->bitmap_top + long(r)), s.Color, float(v) / 255.f);
        }
    }
    pen += g->advance.x;
    prev = gi;
  }
  FT_Set_Transform(f, nullptr, nullptr);
  return float(pen) / 64.f;
}

}  // namespace

float TextWidth(const std::string& utf8, const TTextStyle& s) {
  std::lock_guard<std::mutex> l(Lock());
  return Run(nullptr, 0, 0, utf8, s);
}

float CapHeight(const TTextStyle& s) { return s.Px * 0.729f; }  // Liberation Sans: 1409 / 2048 units

void DrawText(TCanvas& c, float x, float y, const std::string& utf8, const TTextStyle& s) {
  std::lock_guard<std::mutex> l(Lock());
  Run(&c, x, y, utf8, s);
}

void DrawTextCentered(TCanvas& c, float x0, float y0, float x1, float y1, const std::string& utf8,
                      const TTextStyle& s) {
  const float w = TextWidth(utf8, s);
  DrawText(c, std::round((x0 + x1 - w) / 2), std::round((y0 + y1 + CapHeight(s)) / 2), utf8, s);
}

void DrawTextOutlined(TCanvas& c, float x0, float y0, float x1, float y1, const std::string& utf8,
                      const TTextStyle& s, const TRgba& outline, int radius) {
  TCanvas layer(c.W, c.H);
  TTextStyle o = s;
  o.Color = outline;
  DrawTextCentered(layer, x0 + 1, y0 + 2, x1 + 1, y1 + 2, utf8, o);
  TCanvas halo = layer.Blurred(radius);
  // Tripling the blurred alpha makes the halo firmer near the letters: 0.2 becomes 0.6, and 1/3 or
  // more becomes solid.
  for (TRgba& p : halo.Px) p.a = Clamp01(p.a * 3.f);
  c.Draw(halo, 0, 0);
  DrawTextCentered(c, x0, y0, x1, y1, utf8, s);
}

}  // namespace gen
