/*
 * Builds repeatable noise from a hash of lattice cell and seed, with no stored state. Perlin
 * blends gradients chosen by the hash, Fbm and Ridged stack octaves of Perlin, and Worley uses the
 * hash to place one point in each cell.
 */
#include "tools/morva-gen/Noise.h"

#include <cmath>

namespace gen {

namespace {

uint32_t Hash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 0x8DA6B343u ^ uint32_t(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

float Grad(int32_t ix, int32_t iy, uint32_t seed, float dx, float dy) {
  const uint32_t h = Hash(ix, iy, seed) & 7u;
  static const float gx[8] = {1, -1, 0, 0, 0.7071f, -0.7071f, 0.7071f, -0.7071f};
  static const float gy[8] = {0, 0, 1, -1, 0.7071f, 0.7071f, -0.7071f, -0.7071f};
  return gx[h] * dx + gy[h] * dy;
}

// The slope is 0 at both ends, so the blend shows no crease at lattice lines.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

float Perlin(float x, float y, uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int32_t ix = int32_t(fx), iy = int32_t(fy);
  const float dx = x - fx, dy = y - fy;
  const float u = Fade(dx), v = Fade(dy);
  // Each corner's gradient is dotted with the offset from that corner; the blend then gives 0 at
  // lattice points.
  const float a = Grad(ix, iy, seed, dx, dy), b = Grad(ix + 1, iy, seed, dx - 1, dy);
  const float c = Grad(ix, iy + 1, seed, dx, dy - 1), d = Grad(ix + 1, iy + 1, seed, dx - 1, dy - 1);
  const float ab = a + (b - a) * u, cd = c + (d - c) * u;
  return (ab + (cd - ab) * v) * 1.414f;
}

float Fbm(float x, float y, uint32_t seed, int octaves, float gain) {
  float sum = 0, amp = 1, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * Perlin(x, y, seed + uint32_t(i) * 101u);
    norm += amp;
    amp *= gain;
    // Turn each octave a little so the lattices do not line up.
    const float nx = x * 1.6f - y * 1.2f, ny = x * 1.2f + y * 1.6f;
    x = nx + 17.3f, y = ny + 5.1f;
  }
  // Dividing by the summed strengths keeps the range independent of the octave count, which must
  // be at least 1.
  return sum / norm;
}

float Ridged(float x, float y, uint32_t seed, int octaves) {
  float sum = 0, amp = 0.5f, weight = 1, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    float n = 1 - std::fabs(Perlin(x, y, seed + uint32_t(i) * 131u));
    n *= n;
    n *= weight;
    // The next octave is weighted by this one, so fine detail gathers on crests and fades in
    // valleys.
    weight = n * 2 > 1 ? 1 : n * 2;
    sum += n * amp;
    norm += amp;
    amp *= 0.5f;
    const float nx = x * 1.6f - y * 1.2f, ny = x * 1.2f + y * 1.6f;
    x = nx + 3.7f, y = ny + 9.2f;
  }
  return sum / norm;
}

void Worley(float x, float y, uint32_t seed, float& d1, float& d2, uint32_t& id) {
  const int32_t ix = int32_t(std::floor(x)), iy = int32_t(std::floor(y));
  d1 = d2 = 1e9f;
  id = 0;
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      // Ten bits of the cell's hash place its point in x, the next ten in y. id ends as the hash
      // of the cell owning the nearest point.
      const uint32_t h = Hash(ix + i, iy + j, seed);
      const float px = float(ix + i) + float(h & 1023u) / 1024.f;
      const float py = float(iy + j) + float((h >> 10) & 1023u) / 1024.f;
      const float d = std::hypot(x - px, y - py);
      if (d < d1) {
        d2 = d1;
        d1 = d;
        id = h;
      } else if (d < d2) {
        d2 = d;
      }
    }
}

}  // namespace gen
