// The sprite sheets: player, field enemies and hunters (Pics/Opps.K7B with its mask and the
// blank cell Pics/EmptyPlayer.K7B), and the bonuses (Pics/Bonus.K7B, mask, Pics/EmptyBonus.K7B).
// Every cell is drawn at twice its size and halved, so edges are smooth at 32 pixels.
#include <cmath>
#include <functional>

#include "tools/morva-gen/Assets.h"
#include "tools/morva-gen/Generator.h"
#include "tools/morva-gen/Noise.h"

namespace gen {

namespace {

// Paints cells through drawing functions that take a pen and a frame number and think in cell
// units, with y growing downward. The pen maps those units onto an enlarged canvas, which is then
// halved, given a dark rim and copied into its place in a sheet of ten frames a row. Layers are
// painted back to front, so the order of calls inside a drawing function decides what covers what.
// A sheet has to be filled before it is saved, because its mask is derived from the same pixels.
constexpr float kPi = 3.14159265f;
constexpr int kSS = 2;  // supersampling

// Drawing in cell units on a supersampled canvas.
struct TPen {
  // Held by reference, so the canvas must outlive the pen; Cell keeps both on its own stack.
  TCanvas& C;
  float S;  // canvas pixels per cell unit
  // The shape function gets cell units, and its distance is scaled back to canvas pixels. With S =
  // 2, canvas point (32, 32) is asked about as (16, 16), and a distance of 0.5 comes back as 1
  // pixel.
  void Shape(const std::function<float(float, float)>& sdf, const TRgba& col) {
    C.Shape([&](float x, float y) { return sdf(x / S, y / S) * S; }, col);
  }
  // Like Shape, but the colour is looked up per point, also in cell units, so a gradient can use
  // the same centre and radius as the outline.
  void ShapeF(const std::function<float(float, float)>& sdf, const std::function<TRgba(float, float)>& col) {
    C.ShapeF([&](float x, float y) { return sdf(x / S, y / S) * S; }, [&](float x, float y) { return col(x / S, y / S); },
             0, 0, C.W, C.H);
  }
  // A soft glow disc: alpha falls from A at the centre to 0 at R.
  void Glow(float cx, float cy, float r, const TRgba& col, float a) {
    for (int y = 0; y < C.H; ++y)
      for (int x = 0; x < C.W; ++x) {
        // Measured from the pixel centre and divided by r, so 1 is the edge of the disc whatever
        // its size.
        const float d = std::hypot((float(x) + 0.5f) / S - cx, (float(y) + 0.5f) / S - cy) / r;
        // Squaring the falloff softens the edge: halfway out, a quarter of the alpha is left.
        if (d < 1) C.Over(x, y, col, a * (1 - d) * (1 - d));
      }
  }
};

// A lit sphere: colour from Light at the upper left to Dark at the rim.
std::function<TRgba(float, float)> Ball(float cx, float cy, float r, TRgba light, TRgba mid, TRgba dark) {
  // Captures by value, since the returned function is called after Ball has returned.
  return [=](float x, float y) {
    // The light sits about 0.53 r from the centre, so the opposite rim is 1.53 r away. Dividing by
    // 1.45 r lets d reach 1, the dark end, just before that rim.
    const float d = std::hypot(x - (cx - r * 0.35f), y - (cy - r * 0.4f)) / (r * 1.45f);
    return Ramp({light, mid, dark}, d);
  };
}

// A dark rim under the sprite so it reads on light and dark pictures alike.
TCanvas Finish(const TCanvas& big) {
  TCanvas small = big.Down(kSS);
  TCanvas solid = small;
  // Alpha is steepened between 0.45 and 0.9 so that the rim follows the solid body instead of the
  // faint glow around it.
  for (TRgba& p : solid.Px) p.a = Smooth(0.45f, 0.9f, p.a);
  // The blur carries alpha past the outline; that spill is the part of the rim which stays visible
  // beside the sprite.
  TCanvas halo = solid.Blurred(1);
  TCanvas out(small.W, small.H);
  // Boosted first, then capped: a blurred alpha of 0.4 gives 0.6 * 0.75 = 0.45, and from 2/3
  // upward the rim stays at 0.75.
  for (size_t i = 0; i < out.Px.size(); ++i) out.Px[i] = Rgb(0.02f, 0.02f, 0.07f, Clamp01(halo.Px[i].a * 1.5f) * 0.75f);
  // The sprite goes on last, or the dark rim would cover it.
  out.Draw(small, 0, 0);
  return out;
}

using TCellFn = std::function<void(TPen&, int /*frame*/)>;

// Runs f once for one frame. A 32 unit cell is drawn on a 64 x 64 canvas with a pen scale of 2 and
// comes back as 32 x 32.
TCanvas Cell(int size, const TCellFn& f, int frame) {
  TCanvas big(size * kSS, size * kSS);
  TPen p{big, float(kSS)};
  f(p, frame);
  return Finish(big);
}

// ---- player -------------------------------------------------------------------------------

const TRgba kPlayerLight = Hex(0xffffff), kPlayerMid = Hex(0x6fe8ff), kPlayerDark = Hex(0x1660c8);

void PlayerBody(TPen& p, float cx, float cy, float r, float spin, float alpha, TRgba mid = kPlayerMid,
                TRgba dark = kPlayerDark) {
  p.Glow(cx, cy, r * 2.1f, mid, 0.55f * alpha);
  p.Shape([=](float x, float y) { return SdStar(x, y, cx, cy, r * 1.75f, r * 0.45f, 4, spin); },
          WithAlpha(Hex(0xe8fbff), 0.85f * alpha));
  p.ShapeF([=](float x, float y) { return SdCircle(x, y, cx, cy, r); },
           [=](float x, float y) { return WithAlpha(Ball(cx, cy, r, kPlayerLight, mid, dark)(x, y), alpha); });
  p.Shape([=](float x, float y) { return SdCircle(x, y, cx - r * 0.35f, cy - r * 0.38f, r * 0.28f); },
          WithAlpha(Hex(0xffffff), 0.9f * alpha));
}

// Dividing by 10 makes the row loop: the step after frame 9 would be t = 1, where the pulse is
// back at its start and the four-pointed star has made a quarter turn, which looks the same as
// none.
void PlayerNormal(TPen& p, int f) {
  const float t = float(f) / 10.f;
  PlayerBody(p, 16, 16, 6.2f + 0.5f * std::sin(t * 2 * kPi), t * kPi / 2, 1);
}

// Dividing by 9 lets the last frame reach t = 1, where the remaining layers have faded to alpha 0.
void PlayerDeath(TPen& p, int f) {
  const float t = float(f) / 9.f;
  // Hit: a white-hot star flash, then a fireball that swells and cools inside a red shock ring;
  // the orb breaks into blue shards and spark streaks fly past the ring. Gone by frame 9.
  p.Glow(16, 16, 16, Hex(0xff3010), 0.9f * (1 - t));
  // The flash lasts three frames, with alpha 1, 0.7 and 0.4, while it shrinks and turns.
  if (f < 3)
    p.Shape([=](float x, float y) { return SdStar(x, y, 16, 16, 15.5f - float(f), 5.5f, 8, 0.2f + 0.3f * float(f)); },
            WithAlpha(Hex(0xfff6c8), 1 - 0.3f * float(f)));
  if (f < 6) {
    // k is the fireball's own clock, 0 to 1 over frames 0 to 5, so it grows from radius 6.5 to
    // 11.5 before the whole animation is over.
    const float k = float(f) / 5.f, r = 6.5f + 5 * k;
    p.ShapeF([=](float x, float y) { return SdCircle(x, y, 16, 16, r); },
             [=](float x, float y) {
               const float d = std::hypot(x - 16, y - 16) / r;
               // Adding k moves the whole ball along the ramp as it cools: the centre starts at 0
               // (white) and ends at 0.5, while the rim starts at 0.7 and would pass 1 without the
               // clamp.
               return WithAlpha(Ramp({Hex(0xffffff), Hex(0xffe060), Hex(0xff7020), Hex(0xc01808)}, Clamp01(d * 0.7f + k * 0.5f)),
                                1 - 0.85f * k);
             });
  }
  // The absolute distance to a circle minus w is a ring 2w wide. Here the radius grows from 5 to
  // 13 while w thins from 2.4 to 0.8.
  p.Shape([=](float x, float y) { return std::fabs(SdCircle(x, y, 16, 16, 5 + 8 * t)) - (2.4f - 1.6f * t); },
          WithAlpha(Mix(Hex(0xfff0a0), Hex(0xff2818), Clamp01(t * 1.6f)), 1 - t * t * t));
  for (int i = 0; i < 5; ++i) {
    const float a = float(i) * 2 * kPi / 5 + 0.9f;
    // Shards drift from 2 to 12 units out, shrink to half size and spin, starting from their own
    // flight angle so that the five don't look alike.
    const float d = 2 + 10 * t, s = 3.8f * (1 - 0.5f * t), spin = a + t * 6;
    const float cx = 16 + d * std::cos(a), cy = 16 + d * std::sin(a);
    // Gives one corner as an x, y pair, at angle o from the spin and k times the size; the pairs
    // are joined into the flat list SdPolygon takes. The uneven angles and the short third corner
    // make a splinter.
    auto corner = [&](float o, float k) { return std::vector<float>{cx + s * k * std::cos(spin + o), cy + s * k * std::sin(spin + o)}; };
    std::vector<float> tri = corner(0, 1);
    for (float v : corner(2.3f, 1)) tri.push_back(v);
    for (float v : corner(4.1f, 0.6f)) tri.push_back(v);
    p.Shape([=](float x, float y) { return SdPolygon(x, y, tri); }, WithAlpha(Mix(Hex(0xb0f8ff), kPlayerDark, t), 1 - t * t));
  }
  if (f < 9)
    for (int i = 0; i < 8; ++i) {
      const float a = float(i) * kPi / 4 + 0.1f;
      // The square root makes the streaks burst out and then slow down: by frame 1 they are
      // already at 5 + 12 * 0.33 = 9 units.
      const float d = 5 + 12 * std::sqrt(t), l = 3.5f * (1 - t) + 1;
      const TRgba c = Ramp({Hex(0xffffff), Hex(0xffd040), Hex(0xff4020)}, t);
      p.Shape([=](float x, float y) {
                return SdSegment(x, y, 16 + (d - l) * std::cos(a), 16 + (d - l) * std::sin(a), 16 + d * std::cos(a),
                                 16 + d * std::sin(a), 1.3f * (1 - t) + 0.5f);
              },
              WithAlpha(c, 1 - t * t));
    }
}

// Ends where PlayerNormal begins: at t = 1 the orb has radius 6.2, full alpha and a half turn,
// which a four-pointed star doesn't show. Changing the end values makes the handover jump.
void PlayerRespawn(TPen& p, int f) {
  const float t = float(f) / 9.f;
  // A ring closes in and the orb grows out of its centre.
  p.Shape([=](float x, float y) { return std::fabs(SdCircle(x, y, 16, 16, 14 - 8 * t)) - 1.1f; },
          WithAlpha(Hex(0xa8f4ff), 0.3f + 0.7f * (1 - t)));
  for (int i = 0; i < 4; ++i) {
    const float a = float(i) * kPi / 2 + t * kPi;
    // Same radius as the ring above, so the four beads ride on it while it closes from 14 to 6.
    const float d = 14 - 8 * t;
    p.Shape([=](float x, float y) { return SdCircle(x, y, 16 + d * std::cos(a), 16 + d * std::sin(a), 1.6f); },
            Hex(0xffffff));
  }
  PlayerBody(p, 16, 16, 6.2f * (0.3f + 0.7f * t), t * kPi, 0.25f + 0.75f * t);
}

// As in PlayerRespawn, the last frame matches PlayerNormal's first: radius 6.6 - 0.4 = 6.2, a
// quarter turn and the normal colours, with the rays and the extra glow at alpha 0.
void PlayerNitro(TPen& p, int f) {
  const float t = float(f) / 9.f;
  // Hot at the boost, cooling back to the normal blue.
  const TRgba mid = Mix(Hex(0xffb020), kPlayerMid, t), dark = Mix(Hex(0xd02800), kPlayerDark, t);
  p.Glow(16, 16, 15 - 4 * t, Hex(0xffa030), 0.8f * (1 - t));
  for (int i = 0; i < 8; ++i) {
    const float a = float(i) * kPi / 4 + t * 0.8f;
    const float l = 9 + 6 * (1 - t);
    p.Shape([=](float x, float y) { return SdSegment(x, y, 16, 16, 16 + l * std::cos(a), 16 + l * std::sin(a), 0.9f * (1 - t) + 0.2f); },
            WithAlpha(Hex(0xfff0a0), 1 - t));
  }
  PlayerBody(p, 16, 16, 6.6f - 0.4f * t, t * kPi / 2, 1, mid, dark);
}

// ---- field enemies ------------------------------------------------------------------------

struct TEnemyLook {
  // These colours feed the glows and ripples below. The bodies carry their own colour literals, so
  // recolouring a kind means changing both places.
  TRgba Light, Mid, Dark;
  // Sizes the glow and ripple around the body; the body's outline uses its own numbers.
  float Radius;
  // Squash runs from 0 (at rest) to 1 (fully squashed); callers must pass it without a sign.
  std::function<void(TPen&, float /*phase 0..1*/, float /*squash*/)> Body;
};

// look runs from -1 (left) to 1 (right). At either end the pupil's far edge lies about 0.98 r from
// the eye's centre, so it just stays inside the white; a larger value would push it out.
void Eyes(TPen& p, float cx, float cy, float spread, float r, float look) {
  for (float s : {-1.f, 1.f}) {
    p.Shape([=](float x, float y) { return SdCircle(x, y, cx + s * spread, cy, r); }, Hex(0xffffff));
    p.Shape([=](float x, float y) { return SdCircle(x, y, cx + s * spread + look * r * 0.4f, cy + r * 0.15f, r * 0.55f); },
            Hex(0x101018));
  }
}

// Built once and indexed by enemy kind, so the order of the entries fixes which rows of the sheet
// a kind gets.
const std::vector<TEnemyLook>& EnemyLooks() {
  static const std::vector<TEnemyLook> looks = {
      // 0: spiker, a red eight-pointed star that turns.
      {Hex(0xffd0c0), Hex(0xf03a2a), Hex(0x700810), 11,
       [](TPen& p, float ph, float sq) {
         const float r = 11 * (1 - 0.25f * sq);
         // The turn over one phase is half the spacing of eight points. It needn't close a loop,
         // because the phase runs back again.
         p.ShapeF([=](float x, float y) { return SdStar(x, y, 16, 16, r, r * (0.5f + 0.08f * std::sin(ph * kPi)), 8, ph * kPi / 8); },
                  Ball(16, 16, r, Hex(0xffd0c0), Hex(0xf03a2a), Hex(0x700810)));
         p.Shape([=](float x, float y) { return SdCircle(x, y, 16, 16, r * 0.36f); }, Hex(0xffe070));
         p.Shape([=](float x, float y) { return SdCircle(x, y, 16, 16, r * 0.16f); }, Hex(0x401000));
       }},
      // 1: blob, a green jelly that wobbles, with eyes.
      {Hex(0xe0ffc0), Hex(0x52d234), Hex(0x145a10), 10,
       [](TPen& p, float ph, float sq) {
         // Equals -cos(ph * pi), so it eases from -1 to 1 and rests at both ends; it drives the
         // wobble and the glance together.
         const float w = std::sin(ph * kPi - kPi / 2);
         p.ShapeF([=](float x, float y) {
                    // Dividing x widens the body and multiplying y flattens it: at full squash it
                    // is 1.25 times as wide and 1 / 1.2 as high.
                    const float dx = (x - 16) / (1 + 0.25f * sq), dy = (y - 16) * (1 + 0.2f * sq);
                    const float a = std::atan2(dy, dx);
                    // Three-fold and five-fold waves on a radius of 10 make the jelly uneven;
                    // together they add at most 1.5.
                    return std::hypot(dx, dy) - (10 + 0.9f * std::sin(3 * a + ph * kPi) + 0.6f * std::cos(5 * a + w));
                  },
                  Ball(16, 16, 10, Hex(0xe0ffc0), Hex(0x52d234), Hex(0x145a10)));
         Eyes(p, 16, 14.5f, 3.6f, 2.4f, w);
       }},
      // 2: eye, a violet orb whose iris looks from side to side.
      {Hex(0xf0d8ff), Hex(0xa048f0), Hex(0x3a0a70), 9,
       [](TPen& p, float ph, float sq) {
         const float r = 9;
         p.ShapeF([=](float x, float y) { return SdCircle(16 + (x - 16) / (1 + 0.3f * sq), y, 16, 16, r); },
                  Ball(16, 16, r, Hex(0xf0d8ff), Hex(0xa048f0), Hex(0x3a0a70)));
         const float look = -1 + 2 * ph;
         p.Shape([=](float x, float y) { return SdBox(x, y, 16, 16, 6.2f, 3.8f * (1 - 0.6f * sq), 3.6f); }, Hex(0xffffff));
         // Shifted by up to 3 with a radius of 2.7, the iris reaches 5.7 and stays inside the
         // white's half width of 6.2.
         p.Shape([=](float x, float y) { return SdCircle(x, y, 16 + 3 * look, 16, 2.7f); }, Hex(0x2ad0c0));
         p.Shape([=](float x, float y) { return SdCircle(x, y, 16 + 3 * look, 16, 1.3f); }, Hex(0x081018));
       }},
      // 3: gear, an orange cog that turns.
      {Hex(0xffe8b0), Hex(0xff9a1a), Hex(0x7a3a00), 12,
       [](TPen& p, float ph, float sq) {
         const float rot = ph * kPi / 6;
         p.ShapeF([=](float x, float y) {
                    // Subtracting rot from the angle turns the teeth. A full phase is 30 degrees,
                    // half the pitch of six teeth, so teeth end where gaps began.
                    const float a = std::atan2(y - 16, x - 16) - rot;
                    // Smoothing the cosine gives teeth with flat tops and steep flanks instead of
                    // a wavy edge; the radius runs from 9 to 12.
                    const float tooth = Smooth(-0.25f, 0.25f, std::cos(6 * a));
                    return std::hypot(x - 16, y - 16) - (9 + 3 * tooth) * (1 - 0.15f * sq);
                  },
                  Ball(16, 16, 12, Hex(0xffe8b0), Hex(0xff9a1a), Hex(0x7a3a00)));
         p.Shape([=](float x, float y) { return SdCircle(x, y, 16, 16, 4); }, Hex(0x5a2800));
         p.Shape([=](float x, float y) { return SdCircle(x, y, 16, 16, 2.2f); }, Hex(0xffd080));
       }},
      // 4: ring, a blue donut with a bright bead swinging round it.
      {Hex(0xd0f0ff), Hex(0x2a8cff), Hex(0x0a2070), 10,
       [](TPen& p, float ph, float sq) {
         // The subtraction keeps the squashed ring centred: at full squash, y = 16 becomes 16 *
         // 1.25 - 4 = 16.
         p.ShapeF([=](float x, float y) { return std::fabs(SdCircle(x, y * (1 + 0.25f * sq) - 4 * sq, 16, 16, 7.5f)) - 2.8f; },
                  Ball(16, 16, 10, Hex(0xd0f0ff), Hex(0x2a8cff), Hex(0x0a2070)));
         // The bead is at the top at phase 0.5 and swings 1.2 half turns to either side.
         const float a = -kPi / 2 + (ph - 0.5f) * 2.4f * kPi;
         p.Glow(16 + 7.5f * std::cos(a), 16 + 7.5f * std::sin(a), 5, Hex(0xb0ffff), 0.9f);
         p.Shape([=](float x, float y) { return SdCircle(x, y, 16 + 7.5f * std::cos(a), 16 + 7.5f * std::sin(a), 2.3f); }, Hex(0xffffff));
       }},
      // 5: shard, a small yellow three-bladed spinner.
      {Hex(0xffffd0), Hex(0xffe030), Hex(0x806000), 8,
       [](TPen& p, float ph, float sq) {
         const float rot = ph * kPi / 3;
         for (int i = 0; i < 3; ++i) {
           const float a = rot + float(i) * 2 * kPi / 3;
           const float ex = 16 + 8.5f * std::cos(a) * (1 - 0.2f * sq), ey = 16 + 8.5f * std::sin(a) * (1 - 0.2f * sq);
           const float sx = 16 + 4 * std::cos(a + 1.2f), sy = 16 + 4 * std::sin(a + 1.2f);
           // A blade runs from the centre to a side point and the tip; taking 0.6 off the distance
           // fattens it and rounds its corners. Squash pulls in the tip alone.
           p.ShapeF([=](float x, float y) { return SdPolygon(x, y, {16, 16, sx, sy, ex, ey}) - 0.6f; },
                    Ball(16, 16, 9, Hex(0xffffd0), Hex(0xffe030), Hex(0x806000)));
         }
         p.Shape([=](float x, float y) { return SdCircle(x, y, 16, 16, 3); }, Hex(0xfff6c0));
         p.Shape([=](float x, float y) { return SdCircle(x, y, 16, 16, 1.3f); }, Hex(0x806000));
       }},
  };
  return looks;
}

// Normal: one sweep of the phase over frames 0 to 9 (the game plays it forth and back).
void EnemyNormal(TPen& p, int kind, int f) {
  const TEnemyLook& l = EnemyLooks()[size_t(kind)];
  p.Glow(16, 16, l.Radius + 4, l.Mid, 0.35f);
  // Dividing by 9 reaches both ends of the phase, 0 and 1, where playback turns round.
  l.Body(p, float(f) / 9.f, 0);
}

// Bump: squashed, flashing white, springing back.
void EnemyBump(TPen& p, int kind, int f) {
  const TEnemyLook& l = EnemyLooks()[size_t(kind)];
  const float t = float(f) / 9.f;
  // A damped spring: 1 at frame 0, -0.37 at frame 3 and about -0.05 at frame 9. The sign is
  // dropped below, so each swing squashes the body again.
  const float sq = std::exp(-3 * t) * std::cos(t * 3 * kPi);
  l.Body(p, 1, std::fabs(sq));
  // Drawn after the body, unlike the other enemy glows, so that the flash whitens the body itself.
  p.Glow(16, 16, l.Radius + 2, Hex(0xffffff), 0.9f * (1 - t));
}

// Wall bounce: a ring ripple and a flash of the kind's colour.
void EnemyWall(TPen& p, int kind, int f) {
  const TEnemyLook& l = EnemyLooks()[size_t(kind)];
  const float t = float(f) / 9.f;
  p.Glow(16, 16, l.Radius + 5, l.Light, 0.7f * (1 - t));
  // The phase runs backwards from 1 to 0 while a light squash, at most 0.35, dies away.
  l.Body(p, 1 - t, 0.35f * (1 - t) * std::fabs(std::cos(t * 2 * kPi)));
  p.Shape([=](float x, float y) { return std::fabs(SdCircle(x, y, 16, 16, l.Radius + 1 + 4 * t)) - 0.9f * (1 - t); },
          WithAlpha(l.Light, 1 - t));
}

// ---- hunters -----------------------------------------------------------------------------

void HunterSpark(TPen& p, int f) {
  // A crackling magenta spark: jagged rays that change every frame.
  TRand r(0x5A4C + uint64_t(f) * 7919);
  p.Glow(16, 16, 11, Hex(0xff40d0), 0.7f);
  for (int i = 0; i < 6; ++i) {
    float a = float(i) * kPi / 3 + r.Range(-0.4f, 0.4f), x0 = 16, y0 = 16;
    const float len = r.Range(7, 11);
    for (int s = 1; s <= 3; ++s) {
      const float d = len * float(s) / 3;
      // The angle drifts at each joint, but the distance from the centre keeps growing, so the ray
      // is jagged and never folds back inward.
      a += r.Range(-0.5f, 0.5f);
      const float x1 = 16 + d * std::cos(a), y1 = 16 + d * std::sin(a);
      p.Shape([=](float x, float y) { return SdSegment(x, y, x0, y0, x1, y1, 0.75f); }, Hex(0xffc8f4));
      x0 = x1, y0 = y1;
    }
  }
  p.ShapeF([](float x, float y) { return SdCircle(x, y, 16, 16, 4.6f); },
           Ball(16, 16, 4.6f, Hex(0xffffff), Hex(0xff70e0), Hex(0xa00080)));
}

// Over a cycle the three beads turn by a third and the four-pointed star by a quarter, each one
// step of its own symmetry, which is why the wrap doesn't show.
void HunterSeeker(TPen& p, int f) {
  // A cold white-green diamond with a spinning halo; the cycle wraps from frame 9 to 0.
  const float t = float(f) / 10.f;
  p.Glow(16, 16, 11, Hex(0x40ffa0), 0.6f);
  p.Shape([=](float x, float y) { return std::fabs(SdCircle(x, y, 16, 16, 8.5f)) - 0.8f; }, WithAlpha(Hex(0xb0ffd8), 0.8f));
  for (int i = 0; i < 3; ++i) {
    const float a = t * 2 * kPi / 3 + float(i) * 2 * kPi / 3;
    p.Shape([=](float x, float y) { return SdCircle(x, y, 16 + 8.5f * std::cos(a), 16 + 8.5f * std::sin(a), 1.8f); }, Hex(0xffffff));
  }
  p.ShapeF([=](float x, float y) { return SdStar(x, y, 16, 16, 6.8f, 3.2f, 4, t * kPi / 2); },
           Ball(16, 16, 6.8f, Hex(0xffffff), Hex(0x50f0a0), Hex(0x08603a)));
  p.Shape([](float x, float y) { return SdCircle(x, y, 16, 16, 1.6f); }, Hex(0x043020));
}

// ---- bonuses ------------------------------------------------------------------------------

void Heart(TPen& p, float cx, float cy, float s, const TRgba& c) {
  p.Shape([=](float x, float y) {
            const float u = (x - cx) / s, v = (y - cy) / s;
            const float d1 = SdCircle(u, v, -0.5f, -0.25f, 0.55f), d2 = SdCircle(u, v, 0.5f, -0.25f, 0.55f);
            const float d3 = SdPolygon(u, v, {-1.02f, -0.05f, 1.02f, -0.05f, 0, 1.05f});
            return std::min(std::min(d1, d2), d3) * s;
          },
          c);
}

// Draws in a 24 unit cell centred on 12. kind must be 0 to 4, since it indexes the colour tables
// before the switch is reached.
void BonusCell(TPen& p, int kind, int f) {
  const float t = float(f) / 10.f;
  const float bob = std::sin(t * 2 * kPi);
  static const uint32_t light[5] = {0xffb0b8, 0xffe0a0, 0xc0ecff, 0xfff0a0, 0xd8b0ff};
  static const uint32_t mid[5] = {0xe8203c, 0xff8a10, 0x2a9cf0, 0xe8c810, 0x6a2ab0};
  static const uint32_t dark[5] = {0x600010, 0x803000, 0x0a3a80, 0x6a4a00, 0x1a0638};
  const float r = 10.2f + 0.5f * bob;
  p.Glow(12, 12, 13, Hex(mid[kind]), 0.5f + 0.25f * bob);
  p.ShapeF([=](float x, float y) { return SdCircle(x, y, 12, 12, r); }, Ball(12, 12, r, Hex(light[kind]), Hex(mid[kind]), Hex(dark[kind])));
  p.Shape([=](float x, float y) { return std::fabs(SdCircle(x, y, 12, 12, r - 0.8f)) - 0.5f; }, WithAlpha(Hex(0xffffff), 0.55f));
  const TRgba ink = Hex(0xffffff);
  switch (kind) {
    case 0:  // life: a beating heart
      // Negative bob is cut off, so the heart beats in the first half of the cycle and rests in
      // the second.
      Heart(p, 12, 12.2f, 5.2f * (1 + 0.12f * std::max(0.f, bob)), ink);
      break;
    case 1:  // nitro: a lightning bolt
      p.Shape([=](float x, float y) { return SdPolygon(x, y, {13.6f, 4.8f, 7.4f, 13.2f, 11.4f, 13.2f, 10.0f, 19.4f, 16.8f, 10.6f, 12.6f, 10.6f}) - 0.3f; }, ink);
      break;
    case 2:  // slower enemy: a turning snowflake
      for (int i = 0; i < 3; ++i) {
        // The turn of 60 degrees a cycle equals the spacing of the arms, so the flake loops
        // without a jump.
        const float a = float(i) * kPi / 3 + t * kPi / 3;
        const float dx = 6.4f * std::cos(a), dy = 6.4f * std::sin(a);
        p.Shape([=](float x, float y) { return SdSegment(x, y, 12 - dx, 12 - dy, 12 + dx, 12 + dy, 0.9f); }, ink);
        for (float s : {-1.f, 1.f}) {
          const float bx = 12 + s * dx * 0.62f, by = 12 + s * dy * 0.62f;
          for (float side : {-0.7f, 0.7f}) {
            // The far half of the arm points the other way, so its twigs need an extra half turn
            // to lean outward too.
            const float b = a + side + (s < 0 ? kPi : 0);
            p.Shape([=](float x, float y) { return SdSegment(x, y, bx, by, bx + 2.4f * std::cos(b), by + 2.4f * std::sin(b), 0.65f); }, ink);
          }
        }
      }
      break;
    case 3: {  // faster enemy: double chevrons that run to the right
      const float sh = 1.6f * t - 0.8f;
      for (float ox : {-3.2f, 1.6f}) {
        const float x0 = 12 + ox + sh;
        p.Shape([=](float x, float y) {
                  return std::min(SdSegment(x, y, x0 - 1.6f, 7, x0 + 2.6f, 12, 1.15f), SdSegment(x, y, x0 + 2.6f, 12, x0 - 1.6f, 17, 1.15f));
                },
                Hex(0x402800));
      }
      break;
    }
    default: {  // death: a skull
      const float jaw = 0.4f * std::max(0.f, bob);
      // Half of jaw lowers the box and half enlarges its half height, so the top edge stays at
      // 13.7 while the chin drops from 17.5 to 17.9 at most.
      p.Shape([=](float x, float y) { return std::min(SdCircle(x, y, 12, 10.8f, 5.4f), SdBox(x, y, 12, 15.6f + jaw * 0.5f, 3.2f, 1.9f + jaw * 0.5f, 0.8f)); },
              Hex(0xf4ecff));
      for (float s : {-1.f, 1.f})
        p.Shape([=](float x, float y) { return SdCircle(x, y, 12 + s * 2.2f, 11.2f, 1.5f); }, Hex(0x1a0638));
      p.Shape([=](float x, float y) { return SdPolygon(x, y, {12, 12.8f, 11.1f, 14.3f, 12.9f, 14.3f}); }, Hex(0x1a0638));
      break;
    }
  }
  // A glint sweeping across the badge once per cycle.
  const float gx = -6 + 24 * t;
  // The larger of the two distances keeps what lies in both shapes, so the slanted band is cut off
  // at the badge's edge.
  p.ShapeF([=](float x, float y) { return std::max(SdCircle(x, y, 12, 12, r - 1), std::fabs((x - gx) + (y - 12) * 0.6f) - 1.4f); },
           [](float, float) { return WithAlpha(Hex(0xffffff), 0.35f); });
}

}  // namespace

void GenerateSprites(const std::string& out) {
  // The drawing functions assume a centre of 16, so a different cell size means changing them as
  // well.
  constexpr int C = kSpriteCell;
  TCanvas sheet(10 * C, kOppsRows * C);
  // Renders ten frames and puts them side by side in row r, counted in cells from the top.
  auto row = [&](int r, const std::function<void(TPen&, int)>& f) {
    for (int i = 0; i < 10; ++i) sheet.Put(Cell(C, f, i), i * C, r * C);
  };
  row(0, PlayerNormal);
  row(1, PlayerDeath);
  row(2, PlayerRespawn);
  row(3, PlayerNitro);
  for (int k = 0; k < 6; ++k) {
    row(4 + 4 * k, [k](TPen& p, int f) { EnemyNormal(p, k, f); });
    // Repeats the row above so that a kind takes four rows, with bump and wall at offsets 2 and 3
    // of its block.
    row(5 + 4 * k, [k](TPen& p, int f) { EnemyNormal(p, k, f); });
    row(6 + 4 * k, [k](TPen& p, int f) { EnemyBump(p, k, f); });
    row(7 + 4 * k, [k](TPen& p, int f) { EnemyWall(p, k, f); });
  }
  // Six enemy kinds end at row 4 + 4 * 6 = 28, where the hunters begin. The three rows of a hunter
  // are identical, and the last is 28 + 3 + 2 = 33, so kOppsRows must be at least 34.
  for (int k = 0; k < 2; ++k)
    for (int r = 0; r < 3; ++r) row(28 + 3 * k + r, k == 0 ? HunterSpark : HunterSeeker);
  SaveBmp(out, "Pics\\Opps.K7B", sheet,
          "sprite sheet, 10 frames a row of 32 x 32 cells; rows 0-3 player (normal, death, respawn, nitro), "
          "4+4k..7+4k field enemy kind k (normal, unused copy, bump, wall), 28+3k..30+3k hunter kind k");
  // Made from the finished sheet, so it must come after the last row is drawn.
  SaveMask(out, "Pics\\Oppsa.K7B", sheet, "mask of Opps.K7B");
  SaveBmp(out, "Pics\\EmptyPlayer.K7B", TCanvas(C, C, Rgb(0, 0, 0)), "blank sprite cell (black: its own mask)");

  // BonusCell's coordinates assume 24 units, so they are tied to this size.
  constexpr int B = kBonusCell;
  TCanvas bonus(10 * B, 5 * B);
  for (int k = 0; k < 5; ++k)
    for (int i = 0; i < 10; ++i) bonus.Put(Cell(B, [k](TPen& p, int f) { BonusCell(p, k, f); }, i), i * B, k * B);
  SaveBmp(out, "Pics\\Bonus.K7B", bonus,
          "bonus sheet, 10 frames of 24 x 24; rows: life (heart), nitro (bolt), slower (snowflake), faster "
          "(chevrons), death (skull)");
  SaveMask(out, "Pics\\Bonusa.K7B", bonus, "mask of Bonus.K7B");
  SaveBmp(out, "Pics\\EmptyBonus.K7B", TCanvas(B, B, Rgb(0, 0, 0)), "blank bonus cell (black: its own mask)");
}

}  // namespace gen
