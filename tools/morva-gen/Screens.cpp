// The start screen (Splash/Splash.K7G and its German variant Splash/L-1Splash.K7G), its
// overlays Splash/SpAdd1..3.K7G, the loading pictures Splash/Start.K7G and Start-l1.K7G, and
// the menu page backgrounds Menu/Back1.K7G and Menu/Back2.K7B.
#include <cmath>
#include <string>

#include "tools/morva-gen/Assets.h"
#include "tools/morva-gen/Covers.h"
#include "tools/morva-gen/Font.h"
#include "tools/morva-gen/Generator.h"
#include "tools/morva-gen/Noise.h"

namespace gen {

namespace {

// The text is drawn in white on a layer of its own, because the loop below replaces the colour of
// each pixel and keeps just its alpha. Drawn straight onto the canvas, the recolouring would hit
// the backdrop too. y1 must differ from y0, since the gradient divides by their difference.
void Title(TCanvas& c, float x0, float y0, float x1, float y1, float px) {
  TCanvas layer(c.W, c.H);
  DrawTextCentered(layer, x0, y0, x1, y1, "Morva Lek", TTextStyle{px, true, Hex(0xffffff)});
  for (int y = 0; y < c.H; ++y)
    for (int x = 0; x < c.W; ++x) {
      TRgba& p = layer.At(x, y);
      // The gradient runs over the text box, not the canvas. On the start screen the box is y 18
      // to 74, so row 46 gives 28 / 56 = 0.5; rows above or below the box are clamped to the end
      // colours.
      p = WithAlpha(Ramp({Hex(0xfff4c0), Hex(0xffb040), Hex(0xff6a3a)}, Clamp01((float(y) - y0) / (y1 - y0))), p.a);
    }
  c.Draw(layer.Glow(5, Hex(0xff7030), 0.8f), 0, 0);
}

// Colour a shows near the light at the upper left and b far from it.
TCanvas Backdrop(int w, int h, const TRgba& a, const TRgba& b, uint32_t seed) {
  TCanvas c(w, h);
  c.Fill([&](float x, float y) {
    const float n = Fbm(x / 160.f, y / 160.f, seed, 4);
    // Both distances are divided by the width, so the light stays round on any picture shape. It
    // falls as exp(-3 d * d): 1 at its centre, about 0.47 half a width away and 0.05 a full width
    // away.
    const float glow = std::exp(-std::pow(std::hypot(x - float(w) * 0.2f, y - float(h) * 0.1f) / float(w), 2.f) * 3);
    TRgba p = Mix(b, a, Clamp01(glow + 0.15f * n));
    p.a = 1;
    return p;
  });
  // The hexagons are drawn in white and black and serve as a brightness map, not as a picture.
  // Pattern and backdrop have the same size, so one index fits both; a brightness of 0 scales the
  // backdrop by 0.9, and 1 by 1.04.
  TCanvas hex = CoverPattern(w, h, TCoverStyle::Hex, Rgb(1, 1, 1), Rgb(0, 0, 0), seed + 1);
  for (size_t i = 0; i < c.Px.size(); ++i) {
    const float v = (hex.Px[i].r + hex.Px[i].g + hex.Px[i].b) / 3;
    c.Px[i] = Scale(c.Px[i], 0.9f + 0.14f * v);
  }
  return c;
}

// A framed picture: a thin gold frame round a W x H view of Pic.
TCanvas Framed(const TCanvas& pic, int w, int h) {
  // The extra 8 pixels leave a border of 4 on each side. A frame put at (388, 116) therefore shows
  // its picture from (392, 120), which is where the overlays of 200 x 150 belong.
  TCanvas c(w + 8, h + 8, Hex(0xd8a840));
  // Taking the absolute distance and subtracting 0.7 turns the filled box into an outline about
  // 1.4 pixels wide, 1.5 pixels inside the edge.
  c.Shape([=](float x, float y) { return std::fabs(SdBox(x, y, float(w + 8) / 2, float(h + 8) / 2, float(w + 8) / 2 - 1.5f, float(h + 8) / 2 - 1.5f, 0)) - 0.7f; },
          Hex(0x7a5010));
  c.Put(pic.Resized(w, h), 4, 4);
  return c;
}

// A picture half cut free: its cover, a claimed corner, a glowing cut line, sprites.
TCanvas Scene(const TCanvas& pic, int w, int h) {
  TCanvas small = pic.Resized(w, h);
  TCanvas cover = CoverPattern(w, h, TCoverStyle::Hex, Hex(0x1a3050), Hex(0x0a1424), 3);
  TCanvas c(w, h);
  // The claimed area is the union of three parts. At 300 x 170 they are x below 90, y above 136,
  // and the block with x below 165 and y above 64.6.
  auto claimed = [&](float x, float y) {
    return (x < float(w) * 0.55f && y > float(h) * 0.38f) || (x < float(w) * 0.3f) || (y > float(h) * 0.8f);
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) c.At(x, y) = claimed(float(x), float(y)) ? small.At(x, y) : cover.At(x, y);
  TCanvas line(w, h);
  // This corner repeats the fractions used in claimed, so the glowing line follows the border of
  // the uncovered block. Change both together.
  const float lx = float(w) * 0.55f, ly = float(h) * 0.38f;
  line.Shape([=](float x, float y) { return std::min(SdSegment(x, y, float(w) * 0.3f, ly, lx, ly, 1.2f), SdSegment(x, y, lx, ly, lx, float(h) * 0.8f, 1.2f)); },
             Hex(0xfff0a0));
  // This open cut is 40 pixels long at any picture size, and the ball drawn below sits on its far
  // end.
  line.Shape([=](float x, float y) { return SdSegment(x, y, lx, float(h) * 0.2f, lx + 40, float(h) * 0.2f, 1.2f); }, Hex(0xfff0a0));
  c.Draw(line.Glow(3, Hex(0xffc040), 0.9f), 0, 0);
  TCanvas sprites(w, h);
  sprites.ShapeF([=](float x, float y) { return SdCircle(x, y, lx + 40, float(h) * 0.2f, 5); },
                 [=](float x, float y) { return Ramp({Hex(0xffffff), Hex(0x6fe8ff), Hex(0x1660c8)}, std::hypot(x - lx - 38, y - float(h) * 0.2f + 2) / 8); },
                 0, 0, w, h);
  sprites.Shape([=](float x, float y) { return SdStar(x, y, float(w) * 0.78f, float(h) * 0.55f, 10, 5, 8, 0.2f); }, Hex(0xf03a2a));
  sprites.Shape([=](float x, float y) { return SdCircle(x, y, float(w) * 0.68f, float(h) * 0.3f, 7); }, Hex(0x52d234));
  sprites.Shape([=](float x, float y) { return std::fabs(SdCircle(x, y, float(w) * 0.88f, float(h) * 0.28f, 6)) - 2; }, Hex(0x2a8cff));
  c.Draw(sprites.Glow(2, Rgb(0, 0, 0.05f), 0.8f), 0, 0);
  return c;
}

TCanvas Splash(const TCanvas& scene, const std::string& tagline) {
  TCanvas c = Backdrop(640, 400, Hex(0x2a4a80), Hex(0x0a1224), 17);
  Title(c, 24, 18, 360, 74, 56);
  DrawText(c, 36, 100, tagline, TTextStyle{17, false, Hex(0xb8d0f0)});
  // With its frame the scene is 308 x 178 and ends at y 294, clear of the band that is darkened
  // from y 304 on.
  c.Put(Framed(scene, 300, 170), 32, 116);
  // The showcase: an empty frame the overlays fill (the first set's picture by default).
  c.Put(Framed(PictureOf("Demo", 1).Crop(0, 60, 540, 405), 200, 150), 388, 116);
  // The lower band for the buttons and the language choice.
  for (int y = 304; y < 400; ++y)
    for (int x = 0; x < 640; ++x) c.At(x, y) = Scale(c.At(x, y), 0.55f);
  // The separating line is drawn after the band is darkened, or it would be dimmed as well.
  c.Shape([](float x, float y) { return SdBox(x, y, 320, 304, 320, 0.6f, 0); }, Hex(0x6a88b8, 0.8f));
  return c;
}

TCanvas Loading(const std::string& text) {
  TCanvas c = Backdrop(350, 240, Hex(0x2a4a80), Hex(0x0a1224), 23);
  Title(c, 0, 40, 350, 110, 48);
  DrawTextCentered(c, 0, 140, 350, 170, text, TTextStyle{17, false, Hex(0xd0e0f8)});
  for (int i = 0; i < 5; ++i) {
    // The dots stand at x 135, 155, 175, 195 and 215, centred on the picture's middle at 175.
    const float cx = 135 + float(i) * 20;
    c.ShapeF([=](float x, float y) { return SdCircle(x, y, cx, 196, 5); },
             [=](float x, float y) { return Ramp({Hex(0xffffff), Hex(0x6fe8ff), Hex(0x1660c8)}, std::hypot(x - cx + 1.5f, y - 194.5f) / 7); },
             0, 0, 350, 240);
  }
  c.Shape([](float x, float y) { return std::fabs(SdBox(x, y, 175, 120, 174, 119, 0)) - 0.8f; }, Hex(0x6a88b8));
  return c;
}

TCanvas MenuBack(int w, int h, const TRgba& a, const TRgba& b, uint32_t seed) {
  TCanvas c = Backdrop(w, h, a, b, seed);
  // A soft light band at the top for the page title, a thin rim round the edge.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The light is 0.25 in the top row, about 0.09 at row 30 and 0.01 at row 90, so the lower
      // page keeps its backdrop.
      const float k = std::exp(-float(y) / 30.f) * 0.25f;
      c.At(x, y) = TRgba{c.At(x, y).r + k, c.At(x, y).g + k, c.At(x, y).b + k * 1.3f, 1};
    }
  c.Shape([=](float x, float y) { return std::fabs(SdBox(x, y, float(w) / 2, float(h) / 2, float(w) / 2 - 1, float(h) / 2 - 1, 0)) - 0.8f; },
          Hex(0x7898c8));
  return c;
}

}  // namespace

void GenerateScreens(const std::string& out) {
  // The scene is made once, at the size Splash frames it, and serves both languages.
  const TCanvas scene = Scene(PictureOf("Demo", 8), 300, 170);
  // The escapes are the UTF-8 bytes of an en dash. The space after the last one matters: a hex
  // escape takes in every hex digit that follows, so a letter b right behind it would become part
  // of it.
  SaveJpeg(out, "Splash\\Splash.K7G", Splash(scene, "Cut the picture free \xE2\x80\x93 before they catch you."), 92,
           "start screen 640 x 400: title, a game scene at (32, 116), showcase frame at (388, 116) with its "
           "view at (392, 120) 200 x 150, lower band y 304-399 for controls");
  SaveJpeg(out, "Splash\\L-1Splash.K7G",
           Splash(scene, "Schneide das Bild frei \xE2\x80\x93 bevor sie dich erwischen."), 92,
           "German start screen, same layout");
  const struct {
    const char* Set;
    int Number;
  } shows[3] = {{"Demo", 3}, {"Kosmos", 2}, {"Mandala", 1}};
  for (int i = 0; i < 3; ++i) {
    // The crop of 540 x 405 has the same 4:3 shape as 200 x 150, so the picture is not distorted.
    TCanvas pic = PictureOf(shows[i].Set, shows[i].Number).Crop(0, 67, 540, 405).Resized(200, 150);
    TCanvas band(200, 150);
    // The dark strip is centred on y 138 with a half height of 12, covering the bottom 24 rows,
    // the same box the caption is centred in.
    band.Shape([](float x, float y) { return SdBox(x, y, 100, 138, 100, 12, 0); }, Rgb(0, 0, 0.05f, 0.55f));
    DrawTextCentered(band, 0, 126, 200, 150, shows[i].Set, TTextStyle{14, true, Hex(0xffe0a0)});
    pic.Draw(band, 0, 0);
    SaveJpeg(out, "Splash\\SpAdd" + std::to_string(i + 1) + ".K7G", pic, 92,
             "start-screen overlay 200 x 150 for the showcase view at (392, 120)");
  }
  SaveJpeg(out, "Splash\\Start.K7G", Loading("Loading \xE2\x80\xA6"), 92, "loading picture 350 x 240");
  SaveJpeg(out, "Splash\\Start-l1.K7G", Loading("Wird geladen \xE2\x80\xA6"), 92, "German loading picture 350 x 240");
  SaveJpeg(out, "Menu\\Back1.K7G", MenuBack(480, 400, Hex(0x2a4a80), Hex(0x0c1428), 31), 92,
           "menu page background 480 x 400 (JPEG)");
  SaveBmp(out, "Menu\\Back2.K7B", MenuBack(400, 300, Hex(0x2a6a78), Hex(0x0a1a24), 37),
          "menu page background 400 x 300 (BMP), for small pages");
}

}  // namespace gen
