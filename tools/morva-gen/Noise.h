// Deterministic noise and random numbers for the pictures: fixed seeds, no global state.
#pragma once
#include <cstdint>

namespace gen {

// A small, fast generator (SplitMix64); the same seed always gives the same stream.
class TRand {
 public:
  explicit TRand(uint64_t seed) : s_(seed) {}
  uint64_t Next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 <= x < 1.
  float Unit() { return float(Next() >> 40) / float(1 << 24); }
  float Range(float a, float b) { return a + (b - a) * Unit(); }
  int Int(int n) { return int(Next() % uint64_t(n)); }

 private:
  uint64_t s_;
};

// Gradient noise in 2-D, about -1..1, lattice period 256.
float Perlin(float x, float y, uint32_t seed);
// Fractal sum of Octaves layers, each twice as fine and Gain times as strong; about -1..1.
float Fbm(float x, float y, uint32_t seed, int octaves, float gain = 0.5f);
// Ridged fractal noise, 0..1, sharp crests (mountains).
float Ridged(float x, float y, uint32_t seed, int octaves);
// Distance to the nearest and second nearest feature point of a jittered grid (cells of 1).
void Worley(float x, float y, uint32_t seed, float& d1, float& d2, uint32_t& id);

}  // namespace gen
