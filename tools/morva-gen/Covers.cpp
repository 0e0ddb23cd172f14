/*
 * Paints a tiled cover one pixel at a time. For each pixel the chosen style works out two numbers,
 * shade for the relief of its tile and seam for its nearness to a joint, and a shared tail turns
 * them into a colour from base and accent. No result is kept from pixel to pixel, so whatever
 * belongs to a whole tile is derived afresh from the tile's position. A second pass then darkens
 * the field towards its corners.
 */
#include "tools/morva-gen/Covers.h"

#include <cmath>

#include "tools/morva-gen/Noise.h"

namespace gen {

namespace {

constexpr float kPi = 3.14159265f;

// Distance to the edge of the hexagon cell around (x, y) (cells of size S) and the cell's id.
float HexCell(float x, float y, float s, float& cx, float& cy) {
  // Pointy-top hexagons with corner radius S: rows lie 1.5 S apart and odd rows shift by half a
  // width. With S = 18 a cell is about 31.2 wide and rows are 27 apart.
  const float w = s * std::sqrt(3.f), h = s * 1.5f;
  float best = 1e9f;
  const int row = int(std::floor(y / h));
  for (int r = row - 1; r <= row + 1; ++r) {
    const float off = (r & 1) ? w / 2 : 0;
    const int col = int(std::floor((x - off) / w));
    for (int c = col - 1; c <= col + 1; ++c) {
      const float px = float(c) * w + off + w / 2, py = float(r) * h + s;
      const float d = std::hypot(x - px, y - py);
      if (d < best) best = d, cx = px, cy = py;
    }
  }
  // Hexagon distance (pointy top) from its centre.
  const float qx = std::fabs(x - cx), qy = std::fabs(y - cy);
  // Folding into one quadrant leaves two kinds of side to test, the vertical one and the slanted
  // one with normal (0.5, 0.866). At the centre the result is w / 2, about 15.6 for S = 18.
  const float edge = std::max(qx, qx * 0.5f + qy * 0.8660254f);
  return w / 2 - edge;  // > 0 inside, 0 on the seam
}

}  // namespace

TCanvas CoverPattern(int w, int h, TCoverStyle style, const TRgba& base, const TRgba& accent, uint32_t seed) {
  TCanvas c(w, h);
  c.Fill([&](float x, float y) {
    const float grain = Fbm(x / 90.f, y / 90.f, seed, 4) * 0.08f + Fbm(x / 7.f, y / 7.f, seed + 9, 2) * 0.025f;
    float shade = 0, seam = 0;  // shade: relief of the tile (-1..1); seam: 0..1 on the joints
    switch (style) {
      case TCoverStyle::Hex: {
        float cx = 0, cy = 0;
        const float d = HexCell(x, y, 18, cx, cy);
        seam = 1 - Smooth(0.5f, 2.2f, d);
        const float bevel = 1 - Smooth(2.f, 6.f, d);
        // Points up and left of the centre get the bright bevel, the rest the dark one. The noise
        // is sampled at the centre, so a whole tile takes one tone.
        shade = bevel * (((x - cx) * -0.6f + (y - cy) * -0.8f) > 0 ? 0.8f : -0.6f) +
                0.25f * Perlin(cx * 0.05f, cy * 0.05f, seed + 3);
        break;
      }
      case TCoverStyle::Diamond: {
        const float s = 24;
        const float u = (x + y) / s, v = (x - y) / s;
        const float fu = u - std::floor(u), fv = v - std::floor(v);
        // u and v grow by sqrt(2) / s per pixel across their lines, so a fraction becomes pixels
        // through s * 0.7071. The middle of a tile gives 0.5 * 24 * 0.7071, about 8.5.
        const float d = std::min(std::min(fu, 1 - fu), std::min(fv, 1 - fv)) * s * 0.7071f;
        seam = 1 - Smooth(0.4f, 1.8f, d);
        shade = (1 - Smooth(1.5f, 5.f, d)) * ((fu < 0.5f) == (fv < 0.5f) ? 0.7f : -0.5f) +
                (fu - 0.5f) * 0.3f + 0.2f * Perlin(std::floor(u) * 0.7f, std::floor(v) * 0.7f, seed + 5);
        break;
      }
      case TCoverStyle::Scales: {
        const float s = 22;
        const float row = std::floor(y / (s * 0.6f));
        float best = -1e9f;
        float sh = 0;
        for (int r = int(row) - 1; r <= int(row) + 2; ++r) {
          const float off = (r & 1) ? s / 2 : 0;
          const float cyy = float(r) * s * 0.6f;
          const float cxx = std::round((x - off) / s) * s + off;
          const float d = s * 0.62f - std::hypot(x - cxx, y - cyy);
          // Rows are visited from top to bottom, so the lowest disc covering the pixel wins and
          // overwrites seam: each scale overlaps the one above.
          if (d > 0 && cyy > best) best = cyy, sh = d, seam = 1 - Smooth(0.4f, 1.8f, d);
        }
        shade = Smooth(0.f, 8.f, sh) * 0.9f - 0.45f;
        break;
      }
      case TCoverStyle::Circuit: {
        const float s = 27;
        const float gx = std::floor(x / s), gy = std::floor(y / s);
        const float fx = x - gx * s, fy = y - gy * s;
        // Seeding from the cell's indices makes every pixel of a cell draw the same kind. All four
        // traces end at side midpoints, so neighbours can join.
        TRand r(uint64_t(gx * 131 + gy * 977) + seed);
        const int kind = r.Int(4);
        float d = 1e9f;
        if (kind == 0) d = std::fabs(fy - s / 2);
        else if (kind == 1) d = std::fabs(fx - s / 2);
        else if (kind == 2) d = std::fabs(std::hypot(fx, fy) - s / 2);
        else d = std::fabs(std::hypot(fx - s, fy - s) - s / 2);
        const float pad = std::hypot(fx - s / 2, fy - s / 2) - 3.5f;
        seam = 1 - Smooth(0.8f, 2.2f, std::min(d, std::fabs(pad)));
        shade = -0.2f + 0.5f * (1 - Smooth(0.f, 3.f, pad)) + ((int(gx + gy) & 1) ? 0.1f : -0.1f);
        break;
      }
      case TCoverStyle::Waves: {
        const float s = 20;
        const float band = y / s + 0.35f * std::sin(x * 2 * kPi / 80.f) + 0.15f * std::sin(x * 2 * kPi / 31.f);
        const float f = band - std::floor(band);
        seam = 1 - Smooth(0.03f, 0.11f, std::min(f, 1 - f));
        shade = (f - 0.5f) * 1.1f;
        break;
      }
      case TCoverStyle::Bricks: {
        const float bw = 36, bh = 18;
        const float row = std::floor(y / bh);
        const float off = (int(row) & 1) ? bw / 2 : 0;
        const float fx = x + off - std::floor((x + off) / bw) * bw, fy = y - row * bh;
        const float d = std::min(std::min(fx, bw - fx), std::min(fy, bh - fy));
        seam = 1 - Smooth(0.6f, 2.f, d);
        shade = (1 - Smooth(1.5f, 4.f, d)) * (fy < bh / 2 ? 0.6f : -0.5f) +
                0.3f * Perlin(std::floor((x + off) / bw) * 0.9f, row * 0.9f, seed + 7);
        break;
      }
    }
    TRgba p = Scale(base, 1 + 0.45f * shade + grain);
    p = Mix(p, accent, seam * 0.85f);
    p.a = 1;
    return p;
  });
  // A soft vignette keeps the edge of the field calm.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // dx and dy reach 0.5 at the borders, so a corner keeps 1 - 0.35 * 0.5 = 0.825 of its
      // brightness.
      const float dx = (float(x) - float(w) / 2) / float(w), dy = (float(y) - float(h) / 2) / float(h);
      const float k = 1 - 0.35f * (dx * dx + dy * dy);
      TRgba& p = c.At(x, y);
      p = TRgba{p.r * k, p.g * k, p.b * k, 1};
    }
  return c;
}

}  // namespace gen
