/*
 * Paints procedural pictures, from ridged landscapes and star fields to fractals and tiled
 * patterns, and returns them as canvases of the requested size. The finer scenes are worked out
 * per pixel on a canvas twice as large and shrunk with Down as the last step, while the flat
 * patterns are filled at final size. Colour is built back to front, so a later layer covers or
 * brightens what came before it. Randomness comes from the caller's seed, with small offsets added
 * to keep layers from sharing a pattern.
 */
#include "tools/morva-gen/Scenes.h"

#include <cmath>

#include "tools/morva-gen/Noise.h"

namespace gen {

namespace {

constexpr float kPi = 3.14159265f;

// Mixes a lattice point and seed into a value from 0 up to but not including 1. Unsigned
// arithmetic wraps, so negative coordinates work. Just 24 bits are kept because a float holds them
// exactly, so the largest result is 16777215 / 16777216.
float Hash01(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 0xFFFFFFu) / float(0x1000000);
}

// Point stars: each 3 x 3 block of pixels may hold one, with a soft core.
TRgba Stars(float x, float y, uint32_t seed, float density) {
  // floor, not a cast alone, keeps blocks the same size on both sides of zero. The neighbouring
  // blocks are searched too, since a star near a block's border glows across it.
  const int32_t gx = int32_t(std::floor(x / 3)), gy = int32_t(std::floor(y / 3));
  float v = 0;
  TRgba tint = Rgb(1, 1, 1);
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      const float h = Hash01(gx + i, gy + j, seed);
      // Density 1 puts a star in about 3.5% of blocks, density 2 in about 7%. The later hashes use
      // other seeds, so position and brightness do not depend on this test.
      if (h > 0.035f * density) continue;
      const float sx = float(gx + i) * 3 + 3 * Hash01(gx + i, gy + j, seed + 1);
      const float sy = float(gy + j) * 3 + 3 * Hash01(gx + i, gy + j, seed + 2);
      const float b = Hash01(gx + i, gy + j, seed + 3);
      // Cubing makes big stars rare: b = 0.5 gives a size of about 0.49, b = 1 gives 1.45.
      const float size = 0.35f + 1.1f * b * b * b;
      const float d = std::hypot(x - sx, y - sy);
      const float k = std::exp(-d * d / (size * size)) * (0.35f + 0.65f * b);
      // The strongest star wins instead of summing, so the tint belongs to one star.
      if (k > v) {
        v = k;
        tint = Mix(Rgb(1, 0.85f, 0.7f), Rgb(0.75f, 0.85f, 1), Hash01(gx + i, gy + j, seed + 4));
      }
    }
  // Alpha carries the brightness; callers pass it on as the weight when they blend the star into
  // their sky.
  return WithAlpha(tint, Clamp01(v));
}

// Adds light: b is weighted by k alone, its alpha is ignored, and the sum is not clamped, so
// channels may pass 1 between layers.
TRgba Add(const TRgba& a, const TRgba& b, float k) { return TRgba{a.r + b.r * k, a.g + b.g * k, a.b + b.b * k, 1}; }

// A W x H picture drawn S times larger, each pixel opaque from Colour(fx, fy, u, v): its centre
// in canvas pixels and in picture units 0..1.
template <typename F>
TCanvas Supersample(int w, int h, int S, F colour) {
  const int W = w * S, H = h * S;
  TCanvas big(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
      TRgba c = colour(fx, fy, fx / float(W), fy / float(H));
      c.a = 1;
      big.At(x, y) = c;
    }
  // Still at the large size, so a caller can paint more on it before shrinking, as EmissionNebula
  // does with its young stars.
  return big;
}

}  // namespace

// Tabulates the crest of every ridge, then colours pixels through three closures: sky, land and
// above, which picks between them. Water pixels call above again at a mirrored point, so
// reflections show the same scene without a second drawing.
TCanvas Landscape(int w, int h, const TLandscape& p) {
  const int S = 2, W = w * S, H = h * S;
  const float fw = float(W), fh = float(H);
  // Ridge heights per column.
  std::vector<std::vector<float>> ridge(p.Ridges.size(), std::vector<float>(size_t(W)));
  for (size_t i = 0; i < p.Ridges.size(); ++i) {
    const TRidge& r = p.Ridges[i];
    for (int x = 0; x < W; ++x) {
      const float u = float(x) / fw / r.Scale;
      const float n = r.Sharp ? Ridged(u, float(i) * 7.1f, p.Seed + uint32_t(i) * 17, 6)
                              : 0.5f + 0.5f * Fbm(u, float(i) * 3.3f, p.Seed + uint32_t(i) * 17, 4, 0.45f);
      // y grows downwards, so subtracting lifts the crest. Base 0.6, Amp 0.2 and n 0.5 put it at
      // half the canvas height.
      ridge[i][size_t(x)] = (r.Base - r.Amp * n) * fh;
    }
  }
  const float waterY = p.Water * fh;
  const float sunX = p.SunX * fw, sunY = p.SunY * fh, sunR = p.SunR * fw;
  auto sky = [&](float x, float y) {
    // The sky ramp ends at the water line, or three quarters of the way down when there is no
    // water.
    const float t = Clamp01(y / (p.Water > 0 ? waterY : fh * 0.75f));
    TRgba c = Ramp(p.Sky, t);
    // Both axes are divided by the width, which keeps the glow round on a canvas that is not
    // square.
    const float d = std::hypot(x - sunX, y - sunY) / fw;
    c = Add(c, p.Sun, p.SunGlow * std::exp(-d * 7) * 0.8f);
    if (p.Stars > 0) {
      // Dividing by S measures star blocks in final pixels, so stars keep their size whatever the
      // supersampling.
      const TRgba s = Stars(x / S, y / S, p.Seed + 40, p.Stars);
      // Stars fade towards the horizon: full strength up to t of about 0.15, gone from about 0.92.
      c = Mix(c, s, s.a * Clamp01(1.2f - t * 1.3f));
    }
    if (p.Comet > 0) {
      // Head low in the sky, the tail streaming up and away from the sun below the horizon.
      const float dx = (x - p.CometX * fw) / fw, dy = (y - p.CometY * fh) / fw;
      // Turns the axes so that along runs up and to the right from the head and across is at right
      // angles to it.
      const float along = dx * 0.55f - dy * 0.83f, across = dx * 0.83f + dy * 0.55f;
      if (along > 0) {
        // The dust tail curves with the square of the distance, while the ion tail below stays
        // straight and thin. At along = 0.5 their width terms are 0.09 and 0.019.
        const float bend = across - along * along * 0.35f;
        const float dust = std::exp(-std::pow(bend / (0.01f + along * 0.16f), 2.f)) * std::exp(-along * 2.2f);
        const float ion = std::exp(-std::pow((across + along * 0.05f) / (0.004f + along * 0.03f), 2.f)) * std::exp(-along * 1.6f);
        c = Add(c, Rgb(1, 0.86f, 0.6f), dust * p.Comet);
        c = Add(c, Rgb(0.45f, 0.75f, 1), ion * p.Comet * 0.8f);
      }
      const float r2 = dx * dx + dy * dy;
      c = Add(c, Rgb(0.7f, 1, 0.9f), std::exp(-r2 / 0.0009f) * p.Comet * 0.6f);
      c = Add(c, Rgb(1, 1, 1), std::exp(-r2 / 0.00004f) * 1.5f);
    }
    if (p.Aurora > 0) {
      const float u = x / fw, v = y / fh;
      const float curve = 0.28f + 0.08f * std::sin(u * 5.5f + 1) + 0.05f * Fbm(u * 3, 0.5f, p.Seed + 50, 3);
      const float band = std::exp(-std::pow((v - curve) / 0.07f, 2.f));
      const float rays = 0.55f + 0.45f * Fbm(u * 40, v * 2, p.Seed + 51, 3);
      const float k = p.Aurora * band * rays * Smooth(curve - 0.2f, curve, v);
      // Green at the lower edge turns violet going up: the mix is 0.3 on the curve and reaches
      // full violet about 0.12 of the height above it.
      c = Add(c, Mix(Rgb(0.2f, 1, 0.55f), Rgb(0.6f, 0.3f, 1), Clamp01((curve - v) * 6 + 0.3f)), k);
    }
    // The test reaches just past the radius so that the soft edge from Cover is drawn too.
    if (d * fw < sunR * 1.02f) {
      const float k = Cover(d * fw - sunR);
      TRgba disc = p.Sun;
      if (p.Moon) {
        // Signed distance from a second circle shifted right and up. Inside that circle the value
        // is negative and the sky shows through, which leaves a crescent lit at the lower left.
        const float crescent = std::hypot(x - (sunX + sunR * 0.45f), y - (sunY - sunR * 0.2f)) - sunR * 0.92f;
        const float crater = 0.85f + 0.15f * Fbm((x - sunX) / sunR * 3, (y - sunY) / sunR * 3, p.Seed + 60, 3);
        disc = Scale(p.Sun, crater);
        c = Mix(c, disc, k * Clamp01(crescent * 0.5f + 0.08f));
      } else {
        c = Mix(c, disc, k);
      }
    }
    if (p.Clouds > 0) {
      const float u = x / fw, v = y / fh;
      const float n = Fbm(u * 4.5f, v * 11.f, p.Seed + 70, 6) + 0.25f * (0.4f - v);
      // More cloud lowers both thresholds: Clouds 0.5 gives 0.3 to 0.6, Clouds 1 gives 0.05 to
      // 0.4.
      const float cover = Smooth(0.55f - p.Clouds * 0.5f, 0.8f - p.Clouds * 0.4f, n + 0.45f);
      // Light from above: the noise is read again slightly higher up, and where it is lower there
      // the cloud turns brighter.
      const float lit = Clamp01(0.5f + 1.6f * (Fbm(u * 4.5f, v * 11.f - 0.08f, p.Seed + 70, 5) - n) * -4.f);
      const TRgba cc = Mix(p.CloudDark, p.CloudLit, Clamp01(lit + 0.3f));
      c = Mix(c, cc, cover * 0.92f * Smooth(0.95f, 0.4f, t));
    }
    return c;
  };
  // Returns the colour of the nearest ridge covering the point, or sets hit to false when none
  // does. Ridges are stored far to near, so the search runs from the last one back and stops at
  // the first match.
  auto land = [&](float x, float y, bool& hit) {
    hit = false;
    TRgba c{};
    for (size_t i = p.Ridges.size(); i-- > 0;) {
      // The clamp keeps the column index inside the table at the canvas borders.
      const float top = ridge[i][size_t(std::min(W - 1, std::max(0, int(x))))];
      if (y < top) continue;
      const TRidge& r = p.Ridges[i];
      const float depth = Clamp01((y - top) / (fh * 0.25f));
      const float tex = Fbm(x / fw * 30, y / fh * 30, p.Seed + uint32_t(i) * 5 + 90, 4) * 0.12f;
      c = Mix(r.Far, r.Near, depth);
      c = Scale(c, 1 + tex);
      if (r.Snow > 0) {
        // Undoes the crest formula to get the noise value n back, so snow depends on how high this
        // column peaks. Snow 0.3 starts at n = 0.7 and is full at 0.78; the second factor thins it
        // out down the slope.
        const float crest = (r.Base * fh - top) / (r.Amp * fh);
        const float snow = Smooth(1 - r.Snow, 1 - r.Snow + 0.08f, crest) * (1 - Smooth(0.f, 0.12f, depth * crest));
        c = Mix(c, Rgb(0.95f, 0.96f, 1), snow * Clamp01(0.6f + tex * 5));
      }
      // Far ridges sink into the haze.
      const float haze = float(p.Ridges.size() - 1 - i) / float(std::max<size_t>(1, p.Ridges.size())) * 0.55f;
      c = Mix(c, p.Haze, haze * (1 - depth * 0.5f));
      // Anti-aliased crest.
      const float edge = Clamp01(y - top + 0.5f);
      if (edge < 1) {
        bool behind = false;
        TRgba back = sky(x, y);
        // The crest is blended with the sky only if no farther ridge covers the point. Otherwise a
        // line of sky colour would show between two ridges.
        for (size_t j = i; j-- > 0;)
          if (y >= ridge[j][size_t(std::min(W - 1, std::max(0, int(x))))]) {
            behind = true;
            break;
          }
        if (!behind) c = Mix(back, c, edge);
      }
      hit = true;
      return c;
    }
    return c;
  };
  auto above = [&](float x, float y) {
    bool hit;
    TRgba c = land(x, y, hit);
    return hit ? c : sky(x, y);
  };
  TCanvas big(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
      TRgba c;
      if (p.Water > 0 && fy > waterY) {
        const float d = fy - waterY;
        const float wave = Fbm(fx / fw * 6, d / fh * 60 + fy / fh * 10, p.Seed + 100, 3);
        // Mirrors the point about the water line, squeezed to 0.9: 100 pixels below looks 90 above
        // when wave is 0. The waves shift it both ways, so the lookup is clamped to the canvas.
        const float ry = waterY - d * 0.9f - wave * d * 0.15f;
        const float rx = fx + wave * 6 * S;
        c = above(std::max(0.f, std::min(fw - 1, rx)), std::max(0.f, ry));
        // The tint grows from 0.35 at the shore to 0.75 at the bottom edge.
        c = Mix(c, p.WaterTint, 0.35f + 0.4f * Clamp01(d / (fh - waterY)));
        // The sun's glitter path.
        const float glitter = std::exp(-std::pow((fx - sunX) / (fw * 0.05f + d * 0.25f), 2.f)) *
                              Smooth(0.2f, 0.7f, Fbm(fx / fw * 40, d / fh * 200, p.Seed + 101, 2) + 0.3f);
        c = Add(c, p.Sun, glitter * p.SunGlow * 0.6f);
        c = Mix(c, Rgb(1, 1, 1), Clamp01(1 - d / (2.f * S)) * 0.25f);  // shore line
      } else {
        c = above(fx, fy);
      }
      c.a = 1;
      big.At(x, y) = c;
    }
  return big.Down(S);
}

// Layers go on in order of distance: nebula, stars, galaxy, comet, planets, ground. Planets and
// ground are mixed in rather than added, so they hide the stars behind them.
TCanvas Space(int w, int h, const TSpace& p) {
  const int S = 2, W = w * S, H = h * S;
  const float fw = float(W), fh = float(H);
  TCanvas big = Supersample(w, h, S, [&](float fx, float fy, float u, float v) {
    TRgba c = p.Sky.empty() ? Mix(Rgb(0.01f, 0.01f, 0.04f), Rgb(0.03f, 0.02f, 0.08f), v) : Ramp(p.Sky, v);
    // Domain-warped nebula.
    if (p.NebulaAmount > 0) {
      // These two noise values shift the coordinates of the next lookups, which bends plain noise
      // into curls.
      const float wx = Fbm(u * 3, v * 3, p.Seed + 1, 4), wy = Fbm(u * 3 + 5, v * 3 + 2, p.Seed + 2, 4);
      const float n = Fbm(u * 2.5f + wx * 0.9f, v * 2.5f + wy * 0.9f, p.Seed + 3, 7);
      const float dens = Smooth(-0.1f, 0.7f, n) * p.NebulaAmount;
      // One minus the absolute noise peaks where the noise crosses zero, and the sixth power
      // leaves thin threads: noise 0.1 gives about 0.32, noise 0.5 about 0.01.
      const float fil = std::pow(1 - std::fabs(Fbm(u * 6 + wx, v * 6 + wy, p.Seed + 4, 5)), 6.f) * 0.6f;
      c = Add(c, Ramp(p.Nebula, Clamp01(dens * 1.3f)), dens * 0.9f + fil * dens);
      const float dark = Smooth(0.1f, 0.5f, Fbm(u * 4 + 9, v * 4, p.Seed + 5, 5)) * p.Dust;
      c = Scale(c, 1 - dark * dens);
    }
    const TRgba s = Stars(fx / S, fy / S, p.Seed + 6, p.StarDensity);
    c = Add(c, s, s.a);
    if (p.Galaxy) {
      const float gx = (u - p.GalaxyX) / p.GalaxyR, gy = (v - p.GalaxyY) / (p.GalaxyR * 0.55f);
      const float r = std::hypot(gx, gy), a = std::atan2(gy, gx);
      // Two arms on a logarithmic spiral. The 0.05 keeps the logarithm finite at the centre.
      const float arm = 0.5f + 0.5f * std::cos(2 * (a - std::log(r + 0.05f) * 2.6f));
      const float dust = 0.6f + 0.4f * Fbm(gx * 6, gy * 6, p.Seed + 7, 4);
      const float glow = std::exp(-r * 2.2f) * (0.35f + 0.65f * std::pow(arm, 3.f) * dust);
      c = Add(c, Mix(p.GalaxyCore, p.GalaxyArm, Clamp01(r * 1.4f)), glow * 1.4f);
      c = Add(c, p.GalaxyCore, std::exp(-r * r * 60) * 1.2f);
    }
    if (p.Comet) {
      const float cx = 0.78f, cy = 0.2f;
      const float dx = u - cx, dy = v - cy;
      const float along = -(dx * 0.8f + dy * -0.6f), across = dx * 0.6f + dy * 0.8f;
      if (along > 0) {
        const float tail = std::exp(-std::pow(across / (0.006f + along * 0.12f), 2.f)) * std::exp(-along * 3.5f);
        c = Add(c, Rgb(0.7f, 0.9f, 1), tail * 0.9f);
      }
      c = Add(c, Rgb(1, 1, 1), std::exp(-(dx * dx + dy * dy) / 0.00006f));
    }
    for (const TSpace::TPlanet& pl : p.Planets) {
      // R is a fraction of the width, and the aspect factor keeps the disc round. At 800 x 400, R
      // = 0.1 spans 80 pixels both ways.
      const float px = (u - pl.X) / pl.R, py = (v - pl.Y) / pl.R * (fh / fw);
      const float r2 = px * px + py * py;
      // Rings behind the planet (upper half), then the planet, then the rings in front.
      auto ring = [&](bool front) {
        if (pl.Ring <= 0) return;
        const float ry = py / pl.Tilt;
        const float rr = std::hypot(px, ry);
        if ((ry > 0) != front) return;
        if (rr > pl.Ring * 0.72f && rr < pl.Ring) {
          const float band = 0.55f + 0.45f * std::sin(rr * 60);
          // Drops the far half where the disc covers it, so it cannot show through the disc's soft
          // edge.
          const float shadow = (!front && r2 < 1) ? 0.f : 1.f;
          c = Mix(c, Mix(pl.A, pl.B, band), 0.75f * band * shadow);
        }
      };
      ring(false);
      if (r2 < 1) {
        // Height of the unit sphere above the picture plane: 1 at the centre, 0 at the limb.
        const float pz = std::sqrt(1 - r2);
        // The light's third component makes its length 1; max guards the root when LightX and
        // LightY are already longer than that.
        const float lz = std::sqrt(std::max(0.f, 1 - pl.LightX * pl.LightX - pl.LightY * pl.LightY));
        const float lit = Clamp01(px * pl.LightX + py * pl.LightY + pz * lz);
        TRgba surf;
        if (pl.Bands > 0) {
          // Noise bends the latitude so the stripes waver. Over the full height, Bands = 8 gives
          // eight cycles from A to B.
          const float lat = py + 0.08f * Fbm(px * 3, py * 8, p.Seed + 8, 4);
          surf = Mix(pl.A, pl.B, 0.5f + 0.5f * std::sin(lat * pl.Bands * kPi));
        } else {
          float d1, d2;
          uint32_t id;
          Worley(px * 4 + 10, py * 4 + 10, p.Seed + 9, d1, d2, id);
          surf = Mix(pl.A, pl.B, 0.5f + 0.5f * Fbm(px * 3, py * 3, p.Seed + 10, 5));
          surf = Scale(surf, 0.75f + 0.35f * Smooth(0.05f, 0.35f, d1));
        }
        TRgba lc;
        if (pl.Star) {
          lc = Scale(surf, 0.55f + 0.6f * std::pow(pz, 0.5f));  // limb darkening
        } else {
          lc = Scale(surf, 0.05f + 1.05f * std::pow(lit, 0.8f));
          lc = Add(lc, Rgb(0.6f, 0.75f, 1), std::pow(1 - pz, 3.f) * 0.5f * lit);  // atmosphere rim
        }
        // Distance from the limb in canvas pixels, halved, so the edge softens over two canvas
        // pixels, or one final pixel.
        c = Mix(c, lc, Clamp01((1 - std::sqrt(r2)) * pl.R * fw * 0.5f));
      }
      ring(true);
      if (pl.Star && r2 >= 1) c = Add(c, pl.A, std::exp(-(std::sqrt(r2) - 1) * 5) * 0.6f);  // corona
    }
    if (p.MoonSurface) {
      const float horizon = p.Horizon + 0.03f * Fbm(u * 4, 0, p.Seed + 11, 3);
      if (v > horizon) {
        const float depth = (v - horizon) / (1 - horizon);
        // Perspective: the divisor is 0.15 at the horizon and 1.15 at the bottom, so craters there
        // look nearly eight times wider.
        const float gx = (u - 0.5f) / (0.15f + depth), gy = depth * 4;
        float d1, d2;
        uint32_t id;
        Worley(gx * 3, gy * 3, p.Seed + 12, d1, d2, id);
        // Going outwards from a cell point: 0 on the floor, 1 on the rim at 0.32, then 0.6 on the
        // plain beyond 0.4.
        const float crater = Smooth(0.25f, 0.32f, d1) - Smooth(0.32f, 0.4f, d1) * 0.4f;
        TRgba g = Scale(p.Ground, 0.45f + 0.4f * depth + 0.25f * crater + 0.1f * Fbm(gx * 8, gy * 8, p.Seed + 13, 4));
        c = Mix(c, g, Clamp01((v - horizon) * fh * 0.5f));
      }
    }
    return c;
  });
  return big.Down(S);
}

// Paints the gas per pixel first, then stamps glowing stars on the large canvas, so the final
// shrink smooths both.
TCanvas EmissionNebula(int w, int h, uint32_t seed, const std::vector<TRgba>& colours, float coreX, float coreY) {
  const int S = 2, W = w * S, H = h * S;
  const float fw = float(W), fh = float(H);
  TCanvas big = Supersample(w, h, S, [&](float fx, float fy, float u, float v) {
    const float wx = Fbm(u * 2.2f, v * 2.2f, seed + 1, 4), wy = Fbm(u * 2.2f + 4, v * 2.2f + 7, seed + 2, 4);
    const float n = 0.5f + 0.5f * Fbm(u * 2 + wx * 1.1f, v * 2 + wy * 1.1f, seed + 3, 7);
    const float core = std::exp(-(std::pow(u - coreX, 2.f) + std::pow(v - coreY, 2.f)) / 0.03f);
    // Gas everywhere, brighter towards the core; wisps from ridged noise.
    const float wisps = std::pow(1 - std::fabs(Fbm(u * 5 + wx * 2, v * 5 + wy * 2, seed + 4, 5)), 5.f);
    const float heat = Clamp01(0.05f + 0.6f * n * n + 0.45f * core + 0.22f * wisps);
    TRgba c = Scale(Ramp(colours, heat), 0.5f + 0.55f * heat);
    c = Add(c, Ramp(colours, 1), core * core * 0.5f);
    // Dust lanes darken the gas but never to black.
    const float lane = Smooth(0.15f, 0.55f, Fbm(u * 3.2f + wy, v * 3.2f - wx, seed + 5, 6));
    c = Mix(c, Scale(Hex(0x2a1020), 0.9f + n), lane * 0.6f);
    const TRgba st = Stars(fx / S, fy / S, seed + 6, 1.2f);
    c = Add(c, st, st.a);
    return c;
  });
  // Young stars: glows with four spikes.
  TRand r(seed + 7);
  for (int i = 0; i < 14; ++i) {
    // Position, size and tint come from one random stream, so adding or moving a draw changes the
    // stars after it.
    const float sx = r.Range(0.06f, 0.94f) * fw, sy = r.Range(0.06f, 0.94f) * fh, k = r.Range(0.35f, 1.f);
    const TRgba tint = Mix(Rgb(1, 0.95f, 0.9f), Rgb(0.8f, 0.9f, 1), r.Unit());
    for (int y = std::max(0, int(sy - 90 * k)); y < std::min(H, int(sy + 90 * k)); ++y)
      for (int x = std::max(0, int(sx - 90 * k)); x < std::min(W, int(sx + 90 * k)); ++x) {
        const float dx = float(x) - sx, dy = float(y) - sy, d = std::hypot(dx, dy) / (90 * k);
        // Bright along the star's own column and row. The factor 1 - d in the next line takes the
        // spikes to zero before the box ends, which would otherwise cut them off visibly.
        const float spike = std::exp(-std::fabs(dx) * 0.9f) + std::exp(-std::fabs(dy) * 0.9f);
        const float g = std::exp(-d * d * 40) + 0.35f * std::exp(-d * 6) + 0.5f * spike * (1 - Clamp01(d));
        TRgba& px = big.At(x, y);
        px = Add(px, tint, g * k);
        px.a = 1;
      }
  }
  return big.Down(S);
}

TCanvas FaceOnGalaxy(int w, int h, uint32_t seed) {
  const int S = 2;
  const TRgba core = Hex(0xffe6b0), arm = Hex(0x8ab0ff), knot = Hex(0xff70b0), halo = Hex(0x2a2450);
  TCanvas big = Supersample(w, h, S, [&](float fx, float fy, float pu, float pv) {
    // Slightly tilted and turned disc, centre a little off the middle.
    const float u = pu - 0.5f, v = pv - 0.52f;
    // Turns the disc by about 20 degrees, then stretches one axis, so circles in ru, rv appear
    // squashed to 0.82 in that direction.
    const float ru = u * 0.94f + v * 0.34f, rv = (-u * 0.34f + v * 0.94f) / 0.82f;
    const float r = std::hypot(ru, rv), a = std::atan2(rv, ru);
    // Constant along a logarithmic spiral. The cosines take twice this value, which gives two arms
    // and hides the jump in atan2, since a step of 2 pi becomes 4 pi.
    const float twist = a - std::log(r + 0.02f) * 2.3f;
    const float arms = std::pow(0.5f + 0.5f * std::cos(2 * twist + 0.6f * Fbm(ru * 8, rv * 8, seed + 1, 3)), 2.f);
    const float disc = std::exp(-r * 3.4f);
    const float clumps = 0.55f + 0.45f * Fbm(ru * 14, rv * 14, seed + 2, 4);
    TRgba c = Scale(halo, 0.55f + 0.8f * std::exp(-r * 1.6f));
    c = Add(c, Mix(core, arm, Smooth(0.02f, 0.3f, r)), disc * (0.5f + 1.6f * arms * clumps));
    c = Add(c, core, std::exp(-r * r / 0.0025f) * 1.4f);
    // Dust on the inner edge of each arm.
    const float lane = std::pow(0.5f + 0.5f * std::cos(2 * twist + 1.1f), 8.f) * Smooth(0.03f, 0.1f, r);
    c = Scale(c, 1 - 0.55f * lane * (0.6f + 0.4f * clumps));
    // Pink knots of star birth along the arms.
    float d1, d2;
    uint32_t id;
    Worley(ru * 26, rv * 26, seed + 3, d1, d2, id);
    // Knots need a nearby cell point and a strong arm, and the id test keeps about one cell in
    // four.
    const float k = Smooth(0.32f, 0.12f, d1) * arms * arms * Smooth(0.07f, 0.16f, r) * (id % 4 == 0 ? 1.f : 0.f);
    c = Add(c, knot, k * disc * 2.2f);
    const TRgba st = Stars(fx / S, fy / S, seed + 4, 0.9f);
    c = Add(c, st, st.a * 0.8f);
    return c;
  });
  return big.Down(S);
}

TCanvas DustPillars(int w, int h, uint32_t seed, const TRgba& deep, const TRgba& glow) {
  const int S = 2;
  const float fw = float(w * S);
  // Each pillar: foot x, top height, width at the foot, lean.
  struct TPillar { float X, Top, Width, Lean; };
  const TPillar pillars[3] = {{0.24f, 0.2f, 0.17f, 0.05f}, {0.56f, 0.36f, 0.13f, -0.03f}, {0.83f, 0.55f, 0.11f, 0.04f}};
  // Signed distance in picture units to the pillars' edge (negative inside).
  auto pillar = [&](float u, float v) {
    float d = 1e9f;
    for (const TPillar& p : pillars) {
      // Well above the tip a fixed 0.06 stands in for the distance and saves the noise calls. The
      // caller ignores values of 0.02 and up, so it need not be exact. The margin leaves room for
      // the cap, which rises above Top.
      if (v < p.Top - 0.06f) {
        d = std::min(d, 0.06f);
        continue;
      }
      const float t = Clamp01((v - p.Top) / (1 - p.Top));
      const float cx = p.X + p.Lean * (1 - t) + 0.045f * Fbm(v * 3, p.X * 10, seed + 1, 3);
      // Half the width, growing from 0.4 of its full value at the tip to all of it at the foot,
      // with noise for an uneven outline.
      const float half = p.Width * (0.4f + 0.6f * std::pow(t, 0.7f)) * (0.5f + 0.15f * Fbm(v * 5, p.X * 7, seed + 8, 3));
      const float rough = 0.02f * Fbm(u * 16, v * 16, seed + 2, 5);
      const float top = p.Top + 0.3f * half;
      const float side = std::fabs(u - cx) - half;
      // At v = top this equals side, so the rounded cap joins the shaft without a step.
      const float cap = std::hypot(u - cx, (v - top) * 0.75f) - half;
      d = std::min(d, (v < top ? cap : side) + rough);
    }
    return d;
  };
  TCanvas big = Supersample(w, h, S, [&](float fx, float fy, float u, float v) {
    const float wx = Fbm(u * 2.5f, v * 2.5f, seed + 3, 4), wy = Fbm(u * 2.5f + 3, v * 2.5f + 5, seed + 4, 4);
    const float n = 0.5f + 0.5f * Fbm(u * 3 + wx, v * 3 + wy, seed + 5, 6);
    TRgba c = Mix(deep, glow, Clamp01(0.25f + 0.55f * v + 0.45f * (n - 0.5f)));
    c = Scale(c, 0.75f + 0.6f * n);
    const TRgba st = Stars(fx / S, fy / S, seed + 6, 0.8f);
    c = Add(c, st, st.a);
    const float d = pillar(u, v);
    if (d < 0.02f) {
      // Inside: rusty brown dust, lighter where it faces the light above; a gold rim.
      const float depth = Clamp01(-d / 0.05f);
      const float tex = 0.5f + 0.5f * Fbm(u * 18, v * 18, seed + 7, 5);
      const TRgba dust = Scale(Mix(Hex(0xa05a30), Hex(0x3a1c14), depth), 0.6f + 0.6f * tex);
      const float rim = std::exp(-std::pow(d / 0.006f, 2.f)) * (0.6f + 0.4f * tex) * (1.2f - 0.6f * v);
      TRgba in = Add(dust, Hex(0xffc060), rim * 1.1f);
      // Distance times canvas width gives pixels, so the edge blends over one pixel centred on d =
      // 0. The glow added next applies only outside it.
      c = Mix(c, in, Clamp01(0.5f - d * fw));
      c = Add(c, Hex(0xffd080), std::exp(-std::max(0.f, d) / 0.008f) * 0.25f * (d > 0 ? 1.f : 0.f));
    }
    return c;
  });
  return big.Down(S);
}

// Colours escape-time fractals. For a Julia set the pixel is the starting point and Jx, Jy the
// constant; otherwise the start is zero and the pixel is the constant. Doubles leave room for much
// deeper zooms than floats.
TCanvas Fractal(int w, int h, const TFractal& p) {
  const int S = 2, W = w * S, H = h * S;
  TCanvas big(W, H);
  const double ca = std::cos(double(p.Angle)), sa = std::sin(double(p.Angle));
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // The vertical axis is scaled by H / W, so Width spans the picture across and shapes keep
      // their proportions when turned.
      const double ux = (double(x) + 0.5) / W - 0.5, uy = ((double(y) + 0.5) / H - 0.5) * double(H) / double(W);
      const double rx = ux * ca - uy * sa, ry = ux * sa + uy * ca;
      double zx = p.Julia ? p.Cx + rx * p.Width : 0, zy = p.Julia ? p.Cy + ry * p.Width : 0;
      const double cx = p.Julia ? p.Jx : p.Cx + rx * p.Width, cy = p.Julia ? p.Jy : p.Cy + ry * p.Width;
      int i = 0;
      double trap = 1e9;
      for (; i < p.MaxIter; ++i) {
        const double x2 = zx * zx, y2 = zy * zy;
        // Stops at radius 16, not the 2 that would prove escape, because the smooth count below is
        // more accurate for large values.
        if (x2 + y2 > 256) break;
        // zy must change first, as it needs the old zx; the line after uses the saved squares.
        zy = 2 * zx * zy + cy;
        zx = x2 - y2 + cx;
        // Remembers how close the orbit came to either axis; this shades points that do not
        // escape.
        trap = std::min(trap, std::fabs(zx * zy));
      }
      TRgba c;
      if (i >= p.MaxIter) {
        c = Scale(p.Inside, 1 + 2 * float(std::exp(-trap * 20)));
      } else {
        // A fractional step count that removes colour bands. Escaping at radius 16 gives i - 1;
        // one more squaring to 256 gives i - 2 with i one higher, so both agree.
        const double nu = double(i) + 1 - std::log2(std::log2(zx * zx + zy * zy) / 2);
        const float t = float(nu) * p.Density;
        c = Rgb(p.PalA[0] + p.PalB[0] * std::cos(2 * kPi * (p.PalC[0] * t + p.PalD[0])),
                p.PalA[1] + p.PalB[1] * std::cos(2 * kPi * (p.PalC[1] * t + p.PalD[1])),
                p.PalA[2] + p.PalB[2] * std::cos(2 * kPi * (p.PalC[2] * t + p.PalD[2])));
        c = Scale(c, Clamp01(float(nu) / 6.f));
      }
      c.a = 1;
      big.At(x, y) = c;
    }
  return big.Down(S);
}

// Splits the picture into Worley cells, one pane each, with dark lead along the borders. It is
// drawn at final size, so the soft Smooth steps do the anti-aliasing.
TCanvas StainedGlass(int w, int h, uint32_t seed, const std::vector<TRgba>& palette, float cell) {
  TCanvas c(w, h);
  c.Fill([&](float x, float y) {
    float d1, d2;
    uint32_t id;
    const float wx = x + 8 * Fbm(x / 120, y / 120, seed, 3), wy = y + 8 * Fbm(x / 120 + 4, y / 120, seed, 3);
    Worley(wx / cell, wy / cell, seed + 1, d1, d2, id);
    // The two nearest cell points are equally far on a border, so this is 0 there; cell turns it
    // back into pixels.
    const float edge = (d2 - d1) * cell;
    // palette must not be empty, since its size is the divisor.
    TRgba g = palette[id % palette.size()];
    const float light = 0.75f + 0.45f * std::exp(-std::pow(std::hypot(x - w * 0.35f, y - h * 0.3f) / (w * 0.6f), 2.f));
    const float streak = 0.92f + 0.08f * Fbm(x / 9, y / 40, seed + 2, 3);
    // Other bits of the id vary the brightness from 0.85 to 1.15, so panes sharing a colour still
    // differ.
    g = Scale(g, light * streak * (0.85f + 0.3f * float((id >> 8) & 255) / 255.f));
    const float lead = 1 - Smooth(1.6f, 3.2f, edge);
    TRgba leadC = Scale(Rgb(0.12f, 0.11f, 0.1f), 1 + 0.8f * Smooth(0.f, 1.6f, edge));
    TRgba out = Mix(g, leadC, lead);
    out.a = 1;
    return out;
  });
  return c;
}

TCanvas Truchet(int w, int h, uint32_t seed, const TRgba& a, const TRgba& b, const TRgba& line) {
  TCanvas c(w, h);
  const float s = 45;
  c.Fill([&](float x, float y) {
    const float gx = std::floor(x / s), gy = std::floor(y / s);
    float fx = x / s - gx, fy = y / s - gy;
    // Mirrors about half of the tiles. Both versions meet the tile edges at their midpoints, so
    // the lines join whichever way a neighbour is turned.
    if (Hash01(int32_t(gx), int32_t(gy), seed) > 0.5f) fx = 1 - fx;
    // Distance in pixels to the nearer of two arcs of radius 0.5 around opposite corners.
    const float d = std::min(std::fabs(std::hypot(fx, fy) - 0.5f), std::fabs(std::hypot(1 - fx, 1 - fy) - 0.5f)) * s;
    const float side = std::hypot(fx, fy) < 0.5f || std::hypot(1 - fx, 1 - fy) < 0.5f ? 1.f : 0.f;
    TRgba bg = Mix(a, b, Clamp01((x + y) / float(w + h) + 0.15f * Fbm(x / 200, y / 200, seed, 3)));
    bg = Mix(bg, Scale(bg, 1.25f), side * 0.6f);
    const float tube = 1 - Smooth(4.f, 6.f, d);
    const float hl = std::exp(-d * d / 4.f);
    TRgba out = Mix(bg, Mix(line, Rgb(1, 1, 1), hl * 0.6f), tube);
    out = Mix(out, Rgb(0, 0, 0), (1 - Smooth(5.5f, 8.f, d)) * (1 - tube) * 0.35f);
    out.a = 1;
    return out;
  });
  return c;
}

TCanvas Bokeh(int w, int h, uint32_t seed, const std::vector<TRgba>& sky, const std::vector<TRgba>& lights) {
  TCanvas c(w, h);
  c.Fill([&](float x, float y) {
    TRgba p = Ramp(sky, Clamp01(y / float(h) + 0.1f * Fbm(x / 300, y / 300, seed, 3)));
    p.a = 1;
    return p;
  });
  TRand r(seed);
  for (int i = 0; i < 70; ++i) {
    const float cx = r.Range(-30, float(w) + 30), cy = r.Range(-30, float(h) + 30);
    // The power favours small discs: a draw of 0.5 gives a radius of about 20, while the largest
    // is 63. Small ones get a stronger alpha below.
    const float rad = 8 + 55 * std::pow(r.Unit(), 2.2f);
    // lights must hold at least one colour.
    const TRgba col = lights[size_t(r.Int(int(lights.size())))];
    const float a = r.Range(0.12f, 0.45f) * (rad < 20 ? 1.6f : 1.f);
    c.ShapeF([=](float x, float y) { return SdCircle(x, y, cx, cy, rad); },
             [=](float x, float y) {
               const float d = std::hypot(x - cx, y - cy) / rad;
               // Brighter towards the rim, from 0.7 to 1.2 times the base alpha, like an
               // out-of-focus light.
               return WithAlpha(col, Clamp01(a * (0.7f + 0.5f * Smooth(0.75f, 1.f, d))));
             },
             int(cx - rad - 2), int(cy - rad - 2), int(cx + rad + 2), int(cy + rad + 2));
  }
  return c;
}

TCanvas Mandala(int w, int h, uint32_t seed) {
  const int S = 2, W = w * S, H = h * S;
  TCanvas big(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float u = (float(x) + 0.5f) / float(W) * 2 - 1, v = (float(y) + 0.5f) / float(H) * 2 - 1;
      const float r = std::hypot(u, v);
      float a = std::atan2(v, u);
      const float n = 12;
      const float seg = 2 * kPi / n;
      // Adding a full turn makes the angle non-negative before fmod. Folding then mirrors it
      // within a 30 degree wedge: 50 degrees becomes 20, then 10. The mirror makes neighbouring
      // wedges match at their seams.
      a = std::fmod(a + 2 * kPi, seg);
      if (a > seg / 2) a = seg - a;
      const float px = r * std::cos(a), py = r * std::sin(a);
      const float petals = std::cos(px * 18 + std::sin(py * 30) * 1.5f);
      const float rings = std::sin(r * 38);
      const float f = Fbm(px * 3, py * 3, seed, 4);
      TRgba c = Ramp({Hex(0x1a0830), Hex(0x6a1a70), Hex(0xe04a6a), Hex(0xffa040), Hex(0xfff0b0)},
                     Clamp01(0.5f + 0.3f * petals * rings + 0.35f * f + 0.25f * (1 - r)));
      const float lines = 1 - Smooth(0.f, 0.12f, std::fabs(petals * rings));
      c = Mix(c, Hex(0xfff6d0), lines * 0.5f * Clamp01(1.3f - r));
      c = Scale(c, Clamp01(1.25f - r * 0.55f));
      c.a = 1;
      big.At(x, y) = c;
    }
  return big.Down(S);
}

TCanvas HexMosaic(int w, int h, uint32_t seed, const std::vector<TRgba>& palette) {
  TCanvas c(w, h);
  const float s = 14;
  const float hw = s * std::sqrt(3.f), hh = s * 1.5f;
  c.Fill([&](float x, float y) {
    float best = 1e9f, cx = 0, cy = 0;
    const int row = int(std::floor(y / hh));
    for (int r = row - 1; r <= row + 1; ++r) {
      const float off = (r & 1) ? hw / 2 : 0;
      const int col = int(std::floor((x - off) / hw));
      // Takes the nearest of nine candidate centres. With odd rows shifted by half a tile, the
      // points nearest to one centre form a hexagon.
      for (int k = col - 1; k <= col + 1; ++k) {
        const float px = float(k) * hw + off + hw / 2, py = float(r) * hh + s;
        const float d = std::hypot(x - px, y - py);
        if (d < best) best = d, cx = px, cy = py;
      }
    }
    const float qx = std::fabs(x - cx), qy = std::fabs(y - cy);
    // Distance to the closest side, about 12.1 at the centre and 0 on the border. Symmetry lets
    // one vertical and one slanted side stand for all six.
    const float edge = hw / 2 - std::max(qx, qx * 0.5f + qy * 0.8660254f);
    // Sampled at the tile's centre, not the pixel, so a tile has one base colour.
    const float flow = 0.5f + 0.5f * Fbm(cx / 260, cy / 260, seed, 4) + 0.25f * std::sin(cx / 90 + cy / 130);
    TRgba t = Ramp(palette, Clamp01(flow));
    t = Scale(t, 0.85f + 0.3f * Hash01(int32_t(cx), int32_t(cy), seed));
    const float bevel = Clamp01(1 - edge / 4);
    // Lightens the upper left and darkens the lower right within 4 pixels of the border, so tiles
    // look raised.
    t = Scale(t, 1 + bevel * ((x - cx) + (y - cy) < 0 ? 0.3f : -0.3f));
    TRgba out = Mix(t, Rgb(0.92f, 0.9f, 0.85f), 1 - Smooth(0.5f, 1.6f, edge));
    out.a = 1;
    return out;
  });
  return c;
}

}  // namespace gen
