// A float RGBA canvas for the generated pictures: straight (not premultiplied) alpha, colours
// 0..1, anti-aliased shapes from signed distances, and the file writers the game reads.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gen {

struct TRgba {
  float r = 0, g = 0, b = 0, a = 0;
};

constexpr TRgba Rgb(float r, float g, float b, float a = 1) { return TRgba{r, g, b, a}; }
// A colour from $RRGGBB.
constexpr TRgba Hex(uint32_t c, float a = 1) {
  return TRgba{float((c >> 16) & 255) / 255.f, float((c >> 8) & 255) / 255.f, float(c & 255) / 255.f, a};
}
inline TRgba Mix(const TRgba& x, const TRgba& y, float t) {
  return TRgba{x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
inline TRgba Scale(const TRgba& c, float k) { return TRgba{c.r * k, c.g * k, c.b * k, c.a}; }
inline TRgba WithAlpha(TRgba c, float a) {
  c.a = a;
  return c;
}
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Smooth(float e0, float e1, float x) {
  const float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
// Coverage of a pixel by a shape whose signed distance (pixels, negative inside) is D.
inline float Cover(float d) { return Clamp01(0.5f - d); }

// Colour ramp through evenly spaced stops, T in 0..1.
TRgba Ramp(const std::vector<TRgba>& stops, float t);

class TCanvas {
 public:
  TCanvas() = default;
  TCanvas(int w, int h, TRgba fill = {});
  int W = 0, H = 0;
  std::vector<TRgba> Px;

  TRgba& At(int x, int y) { return Px[size_t(y) * size_t(W) + size_t(x)]; }
  const TRgba& At(int x, int y) const { return Px[size_t(y) * size_t(W) + size_t(x)]; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < W && y < H; }

  // Source-over of C with extra opacity K at one pixel (ignored outside).
  void Over(int x, int y, const TRgba& c, float k = 1);
  // Every pixel from F(x + 0.5, y + 0.5), replacing.
  void Fill(const std::function<TRgba(float, float)>& f);
  // A shape: SDF gives the signed distance at a pixel centre; painted in C over the canvas,
  // limited to the box (x0, y0)-(x1, y1) for speed.
  void Shape(const std::function<float(float, float)>& sdf, const TRgba& c, int x0, int y0, int x1, int y1);
  void Shape(const std::function<float(float, float)>& sdf, const TRgba& c) { Shape(sdf, c, 0, 0, W, H); }
  // The same with a colour per pixel.
  void ShapeF(const std::function<float(float, float)>& sdf, const std::function<TRgba(float, float)>& c,
              int x0, int y0, int x1, int y1);
  void ShapeF(const std::function<float(float, float)>& sdf, const std::function<TRgba(float, float)>& c) {
    ShapeF(sdf, c, 0, 0, W, H);
  }
  // Draws Src over this canvas with its top-left at (X, Y).
  void Draw(const TCanvas& src, int x, int y, float k = 1);
  // Copies Src (replacing) with its top-left at (X, Y).
  void Put(const TCanvas& src, int x, int y);
  TCanvas Crop(int x, int y, int w, int h) const;
  // Box-filtered size change by an integer factor (down) or any size (bilinear).
  TCanvas Down(int factor) const;
  TCanvas Resized(int w, int h) const;
  // Separable box blur, three passes (close to a Gaussian), alpha-weighted colours.
  TCanvas Blurred(int radius) const;
  // Glow: the shape's blur in colour C under the shape itself.
  TCanvas Glow(int radius, const TRgba& c, float strength) const;
  // Every pixel opaque: the canvas over Bg.
  void Flatten(const TRgba& bg);

  // $AARRGGBB pixels, colour rounded; alpha rounded.
  std::vector<uint32_t> Argb() const;
};

// Signed distances (pixels; negative inside).
float SdCircle(float x, float y, float cx, float cy, float r);
float SdBox(float x, float y, float cx, float cy, float hw, float hh, float radius = 0);
float SdSegment(float x, float y, float ax, float ay, float bx, float by, float halfWidth);
// A regular star with N points, outer radius R, inner radius Ri, turned by Angle.
float SdStar(float x, float y, float cx, float cy, float r, float ri, int n, float angle);
float SdPolygon(float x, float y, const std::vector<float>& xy);

// Writers: the bytes of each file kind.
std::string Bmp24(const TCanvas& c);                 // 24-bit BMP, colour only
std::string BmpGrey8(const std::vector<uint8_t>& v, int w, int h);  // 8-bit grey BMP
std::string AlphaMask(const TCanvas& c);             // the alpha as an 8-bit grey BMP
std::string Jpeg(const TCanvas& c, int quality);     // colour only
std::string Png(const TCanvas& c);                   // colour only, for the contact sheets

// Writes Bytes to Out / Name (Name with '/' or '\\'), making folders; records the file for
// the README list and the contact sheet.
void Save(const std::string& out, const std::string& name, const std::string& bytes);

}  // namespace gen
