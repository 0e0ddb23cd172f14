// The picture sets: "Demo" (landscapes, fractals, mosaics), "Kosmos" (space) and "Mandala"
// (one picture). Per picture: Pic<N>.K7G, and for Demo its own cover Hide<N>.K7G; every
// picture has its avatar Avatar<N>.k7b. Shared: the covers Backs/1.K7G and Backs/2.K7G, the
// placeholder Pics/navail.K7G and the default avatar Pics/Avatar.k7b.
#include <cmath>
#include <functional>
#include <string>

#include "tools/morva-gen/Assets.h"
#include "tools/morva-gen/Covers.h"
#include "tools/morva-gen/Font.h"
#include "tools/morva-gen/Generator.h"
#include "tools/morva-gen/Scenes.h"

namespace gen {

namespace {

// Short form for the many calls below; pictures, covers and the placeholder are squares of this
// side.
constexpr int P = kPicture;

// One entry of the catalogue. Set and Number together identify a picture: PictureOf searches by
// them and PictureJobs builds the file names from them, so a repeated pair would overwrite files.
struct TPicture {
  const char* Set;
  int Number;
  const char* Title;
  // Draws the picture when called, so building the list costs no drawing time. Each call draws it
  // anew.
  std::function<TCanvas()> Make;
  // Read only when OwnCover is true; the other entries still have to name a style to fill the
  // field.
  TCoverStyle Cover;  // own cover (Demo only)
  bool OwnCover;
};

// Takes the fractal by value and returns the changed copy, so it can wrap the argument of Fractal
// directly. The twelve numbers are four triples in channel order: d1, for example, is v[10] and
// goes to PalD[1].
TFractal Palette(TFractal f, float a0, float a1, float a2, float b0, float b1, float b2, float c0, float c1,
                 float c2, float d0, float d1, float d2) {
  const float v[12] = {a0, a1, a2, b0, b1, b2, c0, c1, c2, d0, d1, d2};
  for (int i = 0; i < 3; ++i) f.PalA[i] = v[i], f.PalB[i] = v[3 + i], f.PalC[i] = v[6 + i], f.PalD[i] = v[9 + i];
  return f;
}

// The list is built on the first call and stays in place until the program ends. PictureJobs
// relies on that, as its jobs keep references to the entries.
const std::vector<TPicture>& Pictures() {
  static const std::vector<TPicture> list = {
      {"Demo", 1, "Morning Lake",
       [] {
         TLandscape l;
         l.Seed = 11;
         l.Sky = {Hex(0x3a6ab8), Hex(0x8ab4e0), Hex(0xffd6a0), Hex(0xffb070)};
         l.SunX = 0.62f, l.SunY = 0.5f, l.SunR = 0.045f, l.Sun = Hex(0xfff0c0), l.SunGlow = 0.9f;
         l.Clouds = 0.35f, l.CloudLit = Hex(0xfff0e0), l.CloudDark = Hex(0x9a8aa8);
         // A ridge with six values leaves the seventh at its default, as the second and third do
         // here.
         l.Ridges = {{0.5f, 0.18f, 0.35f, Hex(0x6a78a0), Hex(0x9aa4c8), true, 0.25f},
                     {0.56f, 0.14f, 0.22f, Hex(0x3a4a6a), Hex(0x5a6a8a), true},
                     {0.58f, 0.06f, 0.12f, Hex(0x1a3020), Hex(0x2a4a30), false}};
         // Water repeats the first value of the last ridge, 0.58 here. The other landscapes with
         // water do the same, so move the two numbers together.
         l.Water = 0.58f, l.WaterTint = Hex(0x20406a), l.Haze = Hex(0xd8c8c0);
         return Landscape(P, P, l);
       },
       TCoverStyle::Hex, true},
      {"Demo", 2, "Alpine Glow",
       [] {
         TLandscape l;
         l.Seed = 23;
         l.Sky = {Hex(0x2a2a68), Hex(0x8a5a9a), Hex(0xf08a8a), Hex(0xffc8a0)};
         l.SunX = 0.2f, l.SunY = 0.7f, l.SunR = 0.0f, l.Sun = Hex(0xffa080), l.SunGlow = 0.6f;
         l.Clouds = 0.25f, l.CloudLit = Hex(0xffc0b0), l.CloudDark = Hex(0x6a4a7a);
         l.Ridges = {{0.55f, 0.26f, 0.9f, Hex(0x7a6a9a), Hex(0xd0a0b8), true, 0.4f},
                     {0.72f, 0.22f, 0.7f, Hex(0x3a3060), Hex(0x8a6a98), true, 0.25f},
                     {0.9f, 0.14f, 0.5f, Hex(0x141a30), Hex(0x2a3050), false}};
         l.Haze = Hex(0xf0b0b0);
         return Landscape(P, P, l);
       },
       TCoverStyle::Diamond, true},
      {"Demo", 3, "Seahorse Valley",
       [] {
         TFractal f;
         f.Cx = -0.7453, f.Cy = 0.1127, f.Width = 0.011, f.MaxIter = 500, f.Density = 0.035f;
         // The first three triples give each channel the same numbers; the last one, 0, 0.10 and
         // 0.20, is what sets red, green and blue apart.
         return Fractal(P, P, Palette(f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1, 1, 1, 0.0f, 0.10f, 0.20f));
       },
       TCoverStyle::Scales, true},
      {"Demo", 4, "Northern Lights",
       [] {
         TLandscape l;
         l.Seed = 41;
         l.Sky = {Hex(0x02040e), Hex(0x061228), Hex(0x0e2440), Hex(0x183050)};
         l.SunX = 0.8f, l.SunY = 0.15f, l.SunR = 0.035f, l.Sun = Hex(0xf0f0e0), l.SunGlow = 0.25f, l.Moon = true;
         l.Stars = 1.3f, l.Aurora = 0.9f;
         l.Ridges = {{0.6f, 0.1f, 0.3f, Hex(0x0a1420), Hex(0x14243a), true, 0.3f},
                     {0.64f, 0.05f, 0.1f, Hex(0x040a10), Hex(0x081420), false}};
         l.Water = 0.64f, l.WaterTint = Hex(0x04101c), l.Haze = Hex(0x1a3048);
         return Landscape(P, P, l);
       },
       TCoverStyle::Circuit, true},
      {"Demo", 5, "Cathedral Glass",
       [] {
         return StainedGlass(P, P, 5, {Hex(0xc02030), Hex(0x2050c0), Hex(0xe0a020), Hex(0x20a060), Hex(0x8030a0), Hex(0x30a0c0), Hex(0xe06020)}, 46);
       },
       TCoverStyle::Bricks, true},
      {"Demo", 6, "Dune Sea",
       [] {
         TLandscape l;
         l.Seed = 61;
         l.Sky = {Hex(0x2a70c0), Hex(0x70b0e0), Hex(0xd8e4e8)};
         l.SunX = 0.3f, l.SunY = 0.18f, l.SunR = 0.04f, l.Sun = Hex(0xfffff0), l.SunGlow = 0.8f;
         l.Ridges = {{0.55f, 0.1f, 0.5f, Hex(0xc08050), Hex(0xe0b080), false},
                     {0.7f, 0.14f, 0.4f, Hex(0xa05a30), Hex(0xf0b070), false},
                     {0.9f, 0.16f, 0.3f, Hex(0x803a18), Hex(0xffc080), false}};
         l.Haze = Hex(0xe8d0b0);
         return Landscape(P, P, l);
       },
       TCoverStyle::Waves, true},
      {"Demo", 7, "Coral Julia",
       [] {
         TFractal f;
         // A Julia picture needs the constant Jx, Jy besides the window, which is centred on the
         // origin here.
         f.Julia = true, f.Jx = -0.7269, f.Jy = 0.1889, f.Cx = 0, f.Cy = 0, f.Width = 1.9, f.MaxIter = 400;
         f.Density = 0.06f, f.Angle = 0.4f;
         return Fractal(P, P, Palette(f, 0.5f, 0.45f, 0.45f, 0.5f, 0.4f, 0.4f, 1, 1, 1, 0.0f, 0.15f, 0.3f));
       },
       TCoverStyle::Hex, true},
      {"Demo", 8, "Golden Hour Bay",
       [] {
         TLandscape l;
         l.Seed = 83;
         l.Sky = {Hex(0x402a60), Hex(0xc05a50), Hex(0xffa040), Hex(0xffe090)};
         l.SunX = 0.45f, l.SunY = 0.56f, l.SunR = 0.06f, l.Sun = Hex(0xffe8a0), l.SunGlow = 1.0f;
         l.Clouds = 0.5f, l.CloudLit = Hex(0xffb070), l.CloudDark = Hex(0x6a3050);
         l.Ridges = {{0.6f, 0.08f, 0.3f, Hex(0x6a3050), Hex(0x9a5060), false},
                     {0.61f, 0.12f, 0.15f, Hex(0x200c20), Hex(0x301830), true}};
         l.Water = 0.61f, l.WaterTint = Hex(0x402040), l.Haze = Hex(0xffa070);
         return Landscape(P, P, l);
       },
       TCoverStyle::Diamond, true},
      {"Demo", 9, "Ribbon Maze",
       [] { return Truchet(P, P, 9, Hex(0x0a3a5a), Hex(0x5a1a5a), Hex(0xffb030)); }, TCoverStyle::Scales, true},
      {"Demo", 10, "City Lights",
       [] {
         return Bokeh(P, P, 10, {Hex(0x0a0a28), Hex(0x2a1040), Hex(0x602050)},
                      {Hex(0xffc060), Hex(0xff6080), Hex(0x60c0ff), Hex(0xfff0c0), Hex(0xa060ff)});
       },
       TCoverStyle::Circuit, true},

      {"Kosmos", 1, "Orion Cloud",
       [] {
         // The seeds in this set are 100 plus the picture number; number 10 is a fractal and has
         // none. A new seed gives a different picture, and its avatar changes with it.
         return EmissionNebula(P, P, 101, {Hex(0x3a1060), Hex(0xa02870), Hex(0xf05a60), Hex(0xffa878), Hex(0xfff2dc)}, 0.56f,
                               0.46f);
       },
       TCoverStyle::Hex, false},
      {"Kosmos", 2, "Ringed Giant",
       [] {
         TSpace s;
         // A golden giant in a field of blue gas.
         s.Seed = 102, s.Nebula = {Hex(0x2050a0), Hex(0x60a0e0), Hex(0xc8e4ff)}, s.NebulaAmount = 0.7f, s.Dust = 0.3f;
         s.Sky = {Hex(0x1c3c84), Hex(0x2456a8), Hex(0x1c4490)};
         s.Planets = {{0.5f, 0.52f, 0.26f, Hex(0xe0c090), Hex(0xa07040), 9, 2.1f, 0.28f, -0.6f, -0.5f}};
         return Space(P, P, s);
       },
       TCoverStyle::Hex, false},
      {"Kosmos", 3, "Spiral Galaxy",
       [] {
         return FaceOnGalaxy(P, P, 103);
       },
       TCoverStyle::Hex, false},
      {"Kosmos", 4, "Earthrise",
       [] {
         TSpace s;
         // The earth over a sunlit moon, the sky behind it full of the Milky Way's glow.
         s.Seed = 104, s.Nebula = {Hex(0x4a4a80), Hex(0x9a90b8), Hex(0xf0e0d0)}, s.NebulaAmount = 0.6f, s.Dust = 0.35f;
         s.Sky = {Hex(0x283a70), Hex(0x40507e), Hex(0x6a6078)};
         s.MoonSurface = true, s.Horizon = 0.58f, s.Ground = Hex(0xc8c0b4);
         s.Planets = {{0.62f, 0.3f, 0.18f, Hex(0x2a6ad0), Hex(0x40a060), 0, 0, 0.3f, -0.8f, -0.3f}};
         return Space(P, P, s);
       },
       TCoverStyle::Hex, false},
      {"Kosmos", 5, "Emerald Nebula",
       [] {
         return EmissionNebula(P, P, 105, {Hex(0x184a2a), Hex(0x1f8a48), Hex(0x50c070), Hex(0xb0f0a0), Hex(0xf0fff0)}, 0.38f,
                               0.6f);
       },
       TCoverStyle::Hex, false},
      {"Kosmos", 6, "Twin Worlds",
       [] {
         TSpace s;
         // Two worlds in a violet gas cloud.
         s.Seed = 106, s.Nebula = {Hex(0x8a2a9a), Hex(0xc060d0), Hex(0xf8c0f8)}, s.NebulaAmount = 0.7f, s.Dust = 0.3f;
         s.Sky = {Hex(0x5a1c78), Hex(0x7a2890), Hex(0x5a1a74)};
         s.Planets = {{0.32f, 0.36f, 0.17f, Hex(0xd06040), Hex(0x803020), 6, 0, 0.3f},
                      {0.72f, 0.7f, 0.1f, Hex(0x80c0e0), Hex(0x4070a0), 0, 1.9f, 0.4f}};
         return Space(P, P, s);
       },
       TCoverStyle::Hex, false},
      {"Kosmos", 7, "Comet Trail",
       [] {
         // A comet over a mountain lake at dusk.
         TLandscape l;
         l.Seed = 107;
         l.Sky = {Hex(0x141a48), Hex(0x3a2a70), Hex(0x9a4a88), Hex(0xf08a6a), Hex(0xffc880)};
         l.SunX = 0.35f, l.SunY = 0.8f, l.SunR = 0, l.Sun = Hex(0xff9a60), l.SunGlow = 0.7f;
         l.Stars = 1.1f, l.Comet = 1.1f, l.CometX = 0.36f, l.CometY = 0.44f;
         l.Ridges = {{0.62f, 0.12f, 0.4f, Hex(0x4a3a6a), Hex(0x8a5a88), true, 0.2f},
                     {0.66f, 0.07f, 0.18f, Hex(0x1c1630), Hex(0x3a2848), false}};
         l.Water = 0.66f, l.WaterTint = Hex(0x2a2050), l.Haze = Hex(0xe0909a);
         return Landscape(P, P, l);
       },
       TCoverStyle::Hex, false},
      {"Kosmos", 8, "Red Giant",
       [] {
         TSpace s;
         // A swollen star, glowing all over, in the fiery gas it sheds.
         s.Seed = 108, s.Nebula = {Hex(0x903018), Hex(0xe07030), Hex(0xffc070)}, s.NebulaAmount = 0.6f, s.Dust = 0.3f;
         s.Sky = {Hex(0x702418), Hex(0x8a3020), Hex(0x6a2014)};
         s.Planets = {{0.6f, 0.58f, 0.42f, Hex(0xffb050), Hex(0xc04018), 14, 0, 0.3f, -0.7f, -0.6f, true}};
         return Space(P, P, s);
       },
       TCoverStyle::Hex, false},
      {"Kosmos", 9, "Dust Pillars",
       [] {
         return DustPillars(P, P, 109, Hex(0x0a3a5a), Hex(0x40b0a8));
       },
       TCoverStyle::Hex, false},
      {"Kosmos", 10, "Quantum Rift",
       [] {
         TFractal f;
         f.Cx = -1.7687, f.Cy = 0.0017, f.Width = 0.042, f.MaxIter = 600, f.Density = 0.03f, f.Angle = 1.2f;
         return Fractal(P, P, Palette(f, 0.25f, 0.2f, 0.45f, 0.3f, 0.25f, 0.45f, 1, 1, 1, 0.55f, 0.65f, 0.8f));
       },
       TCoverStyle::Hex, false},

      {"Mandala", 1, "Mandala", [] { return Mandala(P, P, 7); }, TCoverStyle::Hex, false},
  };
  return list;
}

// The average colour of a picture, for its cover.
TRgba Average(const TCanvas& c) {
  // The sums are doubles because 540 x 540 = 291600 values are added per channel, where float
  // would lose low digits. The canvas must not be empty, since the sums are divided by the pixel
  // count.
  double r = 0, g = 0, b = 0;
  for (const TRgba& p : c.Px) r += p.r, g += p.g, b += p.b;
  const double n = double(c.Px.size());
  return Rgb(float(r / n), float(g / n), float(b / n));
}

// A dark, desaturated tone of the picture's colour, so the uncovered picture stands out.
TRgba CoverBase(const TRgba& avg) {
  // Plain mean of the three channels as brightness. Mixing with the grey of that brightness keeps
  // 70 percent of the tint and leaves the mean as it is.
  const float l = (avg.r + avg.g + avg.b) / 3;
  TRgba c = Mix(Rgb(l, l, l), avg, 0.7f);
  // Brings covers to a similar darkness whatever the picture: a mean of 0.42 is scaled by 0.7 to
  // about 0.29, a mean of 0.8 by 0.415 to about 0.33. The lower bound of 0.2 limits the factor to
  // 1.36, so a black picture neither divides by zero nor gets blown up.
  return Scale(c, 0.42f / std::max(0.2f, l) * 0.6f + 0.1f);
}

// Builds from the outside in: a gold plate, a brown one 3 pixels smaller on each side, then the
// thumbnail 6 pixels in, as 6 + 88 + 6 = 100. The star comes last because it overlaps the
// thumbnail.
TCanvas Avatar(const TCanvas& pic, bool won) {
  const int A = 100;
  TCanvas c(A, A, Hex(0x10182a));
  c.Shape([](float x, float y) { return SdBox(x, y, 50, 50, 50, 50, 10); }, Hex(0xd8a840));
  c.Shape([](float x, float y) { return SdBox(x, y, 50, 50, 47, 47, 8); }, Hex(0x5a3a10));
  TCanvas thumb = pic.Resized(88, 88);
  for (int y = 0; y < 88; ++y)
    for (int x = 0; x < 88; ++x) {
      // Coverage of a rounded square, taken at the pixel's centre. It is 0 outside the corners, so
      // the brown plate shows there, and fractional on the edge for a smooth outline.
      const float k = Cover(SdBox(float(x) + 0.5f, float(y) + 0.5f, 44, 44, 44, 44, 6));
      c.Over(6 + x, 6 + y, thumb.At(x, y), k);
    }
  if (won) {
    // A gold star badge in the lower right corner.
    c.Shape([](float x, float y) { return SdCircle(x, y, 80, 80, 15); }, Hex(0x1a1008, 0.7f));
    // The star reaches 13 pixels from (80, 80), that is from 67 to 93, well within the area from
    // 60 to 100 given at the end. A larger star needs a larger area.
    c.ShapeF([](float x, float y) { return SdStar(x, y, 80, 80, 13, 5.5f, 5, 0); },
             [](float x, float y) { return Ramp({Hex(0xfff8c0), Hex(0xffc030), Hex(0xa06000)}, std::hypot(x - 76, y - 75) / 16); },
             60, 60, 100, 100);
  }
  // Uses the colour the canvas started with, so the corners outside the rounded frame do not
  // change.
  c.Flatten(Hex(0x10182a));
  return c;
}

// The lock is drawn on its own layer so that the glow follows its outline and not the hex pattern
// behind it.
TCanvas Placeholder() {
  TCanvas c = CoverPattern(P, P, TCoverStyle::Hex, Hex(0x1a2438), Hex(0x0a101c), 77);
  TCanvas lock(P, P);
  // The shackle is a closed ring 28 pixels thick whose centre line ends at 215 + 62 = 277. The
  // body starts at 300 - 72 = 228 and is drawn afterwards, so it hides the lower part.
  lock.Shape([](float x, float y) { return std::fabs(SdBox(x, y, 270, 215, 52, 62, 52)) - 14; }, Hex(0xc8d4e8));
  lock.ShapeF([](float x, float y) { return SdBox(x, y, 270, 300, 92, 72, 14); },
              [](float, float y) { return Mix(Hex(0xe8eef8), Hex(0x8898b8), (y - 228) / 144); });
  // A circle and a slot joined by the smaller distance form the keyhole. It has to come after the
  // body, which would cover it.
  lock.Shape([](float x, float y) { return std::min(SdCircle(x, y, 270, 288, 15), SdBox(x, y, 270, 318, 6, 22, 3)); }, Hex(0x202a40));
  c.Draw(lock.Glow(10, Hex(0x60a0ff), 0.6f), 0, 0);
  DrawTextOutlined(c, 0, 410, P, 450, "? ? ?", TTextStyle{40, true, Hex(0xc8d4e8)}, Rgb(0, 0, 0), 3);
  return c;
}

// Drawn at full picture size and passed through Avatar, so it gets the same frame and rounded
// corners as the avatars of the pictures, but no star.
TCanvas DefaultAvatar() {
  TCanvas pic(P, P);
  pic.Fill([](float x, float y) {
    const float d = std::hypot(x - 270, y - 270) / 270;
    return Ramp({Hex(0x4a8ad0), Hex(0x203a70), Hex(0x0a1430)}, d);
  });
  // The four points are turned by 0.785, an eighth of a circle, so they aim at the corners. The
  // disc drawn next has radius 110 and covers the star's inner radius of 80, which leaves just the
  // tips visible.
  pic.Shape([](float x, float y) { return SdStar(x, y, 270, 270, 200, 80, 4, 0.785f); }, Hex(0xffffff, 0.25f));
  // The ramp starts at (230, 226), up and left of the centre, so the disc looks like a lit ball.
  pic.ShapeF([](float x, float y) { return SdCircle(x, y, 270, 270, 110); },
             [](float x, float y) { return Ramp({Hex(0xffffff), Hex(0x6fe8ff), Hex(0x1660c8)}, std::hypot(x - 230, y - 226) / 160); },
             0, 0, P, P);
  return Avatar(pic, false);
}

}  // namespace

// Compares the set by its text and draws the picture on every call, without keeping it. An unknown
// set or number gives a black canvas of the usual size, so the caller gets no sign of a wrong
// name.
TCanvas PictureOf(const std::string& set, int number) {
  for (const TPicture& p : Pictures())
    if (set == p.Set && number == p.Number) return p.Make();
  return TCanvas(P, P, Rgb(0, 0, 0));
}

std::vector<std::function<void()>> PictureJobs(const std::string& out) {
  std::vector<std::function<void()>> jobs;
  for (const TPicture& p : Pictures()) {
    // The entry is held by reference, which works because the list outlives the jobs. The output
    // path is copied, as the caller's string may be gone when a job runs.
    jobs.push_back([&p, out] {
      const std::string folder = std::string("Pics\\") + p.Set + "\\";
      const std::string n = std::to_string(p.Number);
      // Drawn once per job and used three times: for the picture file, for the cover's colour and
      // for the avatar.
      const TCanvas pic = p.Make();
      SaveJpeg(out, folder + "Pic" + n + ".K7G", pic, 92, std::string("picture \"") + p.Title + "\"");
      if (p.OwnCover) {
        const TRgba base = CoverBase(Average(pic));
        // The seams get 0.45 of the base tone. The seed depends on the number because styles
        // recur: pictures 1 and 7 both use Hex, with seeds 13 and 91.
        SaveJpeg(out, folder + "Hide" + n + ".K7G",
                 CoverPattern(P, P, p.Cover, base, Scale(base, 0.45f), uint32_t(p.Number) * 13), 88,
                 "cover of picture " + n);
      }
      // Avatars of pictures carry the star; a picture without it is represented by the default
      // avatar from the last job.
      SaveBmp(out, folder + "Avatar" + n + ".k7b", Avatar(pic, true), "avatar 100 x 100 of picture " + n);
    });
  }
  // The files that belong to no single picture form one more job, so the result holds 22 jobs for
  // 21 pictures.
  jobs.push_back([out] {
    SaveJpeg(out, "Backs\\1.K7G", CoverPattern(P, P, TCoverStyle::Circuit, Hex(0x241a40), Hex(0x0e0a1c), 201), 88,
             "shared cover 1 (violet circuit)");
    SaveJpeg(out, "Backs\\2.K7G", CoverPattern(P, P, TCoverStyle::Scales, Hex(0x123438), Hex(0x061416), 202), 88,
             "shared cover 2 (teal scales)");
    SaveJpeg(out, "Pics\\navail.K7G", Placeholder(), 90, "placeholder for a picture not yet won");
    SaveBmp(out, "Pics\\Avatar.k7b", DefaultAvatar(), "default avatar 100 x 100");
  });
  return jobs;
}

}  // namespace gen
