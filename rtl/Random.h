// The process-wide pseudo-random generator.
// state := state * 134775813 + 1 (mod 2^32) before every draw.
#pragma once
#include <cstdint>

namespace rtl {

struct RandomState {
  uint32_t RandSeed = 0;
};
extern RandomState Rand;

inline void Randomize(uint32_t seed) { Rand.RandSeed = seed; }

inline uint32_t NextRandSeed() {
  Rand.RandSeed = Rand.RandSeed * 134775813u + 1u;
  return Rand.RandSeed;
}

// 0 .. N-1: high 32 bits of the 64-bit product of the new state and N.
inline int32_t Random(int32_t n) {
  uint32_t s = NextRandSeed();
  return static_cast<int32_t>((static_cast<uint64_t>(s) * static_cast<uint32_t>(n)) >> 32);
}

// 0 <= x < 1: the new state times 2^-32.
inline long double RandomReal() {
  return static_cast<long double>(NextRandSeed()) * (1.0L / 4294967296.0L);
}

// Saves the generator's state and puts it back on scope exit, also on an exception.
class RandSeedGuard {
 public:
  RandSeedGuard() : saved_(Rand.RandSeed) {}
  ~RandSeedGuard() { Rand.RandSeed = saved_; }
  RandSeedGuard(const RandSeedGuard&) = delete;
  RandSeedGuard& operator=(const RandSeedGuard&) = delete;

 private:
  uint32_t saved_;
};

}  // namespace rtl
