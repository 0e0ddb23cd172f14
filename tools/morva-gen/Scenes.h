// Procedural scenes for the pictures: landscapes, space, fractals, mosaics and gradients.
// Each draws a W x H canvas from its parameters alone.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/morva-gen/Canvas.h"

namespace gen {

struct TRidge {
  float Base;        // height of the ridge line, 0 (top) to 1 (bottom)
  float Amp;         // how far it rises
  float Scale;       // width of its features, fraction of the picture
  TRgba Near, Far;   // colour at its foot and at its crest
  bool Sharp = true; // ridged (mountains) or rolling (hills, dunes)
  float Snow = 0;    // share of the rise that carries snow
};

struct TLandscape {
  uint32_t Seed = 1;
  std::vector<TRgba> Sky;   // top to horizon
  float SunX = 0.5f, SunY = 0.3f, SunR = 0.05f;
  TRgba Sun = Rgb(1, 1, 0.9f);
  float SunGlow = 0.5f;
  bool Moon = false;        // a crescent with craters instead of a sun
  float Stars = 0;          // density
  float Aurora = 0;         // strength of green curtains
  float Clouds = 0;         // cover 0..1
  TRgba CloudLit = Rgb(1, 1, 1), CloudDark = Rgb(0.5f, 0.5f, 0.6f);
  std::vector<TRidge> Ridges;  // far to near
  float Water = 0;          // water line (0 = none)
  TRgba WaterTint = Rgb(0.1f, 0.2f, 0.35f);
  TRgba Haze = Rgb(0.8f, 0.85f, 0.9f);
  float Comet = 0;          // strength of a comet in the sky, head at (CometX, CometY)
  float CometX = 0.7f, CometY = 0.2f;
};
TCanvas Landscape(int w, int h, const TLandscape& p);

struct TSpace {
  uint32_t Seed = 1;
  std::vector<TRgba> Nebula;  // colours from thin to dense
  float NebulaAmount = 0.6f;
  float Dust = 0.6f;          // how far dark lanes dim the nebula
  std::vector<TRgba> Sky;     // a lit background, top to bottom (none: black space)
  float StarDensity = 1;
  struct TPlanet {
    float X, Y, R;
    TRgba A, B;        // band colours
    float Bands;       // number of bands (0: cratered rock)
    float Ring = 0;    // ring radius relative to R (0: none)
    float Tilt = 0.3f;
    float LightX = -0.6f, LightY = -0.5f;
    bool Star = false;  // shines by itself: no night side, a darker rim and a corona
  };
  std::vector<TPlanet> Planets;
  bool Galaxy = false;
  float GalaxyX = 0.5f, GalaxyY = 0.5f, GalaxyR = 0.4f;
  TRgba GalaxyCore = Rgb(1, 0.9f, 0.7f), GalaxyArm = Rgb(0.5f, 0.6f, 1);
  bool MoonSurface = false;  // the lower part of the picture is a cratered ground
  float Horizon = 0.72f;     // where that ground begins, 0 (top) to 1 (bottom)
  TRgba Ground = Rgb(0.55f, 0.55f, 0.6f);
  bool Comet = false;
};
TCanvas Space(int w, int h, const TSpace& p);
// A bright emission nebula that fills the whole field: glowing gas in Colours (faint to hot),
// dark dust lanes, a hot core at (CoreX, CoreY) and young stars with glows.
TCanvas EmissionNebula(int w, int h, uint32_t seed, const std::vector<TRgba>& colours, float coreX, float coreY);
// A face-on spiral galaxy filling the field: golden core, blue arms with pink star-forming
// knots and dark dust lanes, over a faint halo.
TCanvas FaceOnGalaxy(int w, int h, uint32_t seed);
// Dark columns of dust rising from the bottom, their rims lit gold, in front of a glowing gas
// wall from Deep (top) to Glow (behind the columns).
TCanvas DustPillars(int w, int h, uint32_t seed, const TRgba& deep, const TRgba& glow);

// Escape-time fractals with smooth colouring through a cosine palette.
struct TFractal {
  bool Julia = false;
  double Cx = -0.5, Cy = 0, Width = 3;  // view centre and width in the plane
  double Jx = 0, Jy = 0;                // Julia constant
  int MaxIter = 300;
  float PalA[3], PalB[3], PalC[3], PalD[3];  // colour = A + B cos(2 pi (C t + D))
  float Density = 0.05f;
  TRgba Inside = Rgb(0.02f, 0.02f, 0.05f);
  float Angle = 0;
};
TCanvas Fractal(int w, int h, const TFractal& p);

// Stained glass: Voronoi cells of colour from a palette, lead between them, light behind.
TCanvas StainedGlass(int w, int h, uint32_t seed, const std::vector<TRgba>& palette, float cell);
// Truchet arcs over a two-tone gradient.
TCanvas Truchet(int w, int h, uint32_t seed, const TRgba& a, const TRgba& b, const TRgba& line);
// Soft out-of-focus circles over a gradient.
TCanvas Bokeh(int w, int h, uint32_t seed, const std::vector<TRgba>& sky, const std::vector<TRgba>& lights);
// Mirrored wedges round the centre, a kaleidoscope of petals and rings.
TCanvas Mandala(int w, int h, uint32_t seed);
// A mosaic of hexagonal tiles coloured by a flowing field.
TCanvas HexMosaic(int w, int h, uint32_t seed, const std::vector<TRgba>& palette);

}  // namespace gen
