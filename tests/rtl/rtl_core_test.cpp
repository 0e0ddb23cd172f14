/*
 * Pins down the random generator and the range-checked number helpers with fixed inputs and exact
 * results. The generator keeps one global seed, which each Random test sets itself before drawing.
 * The Numbers tests probe both sides of the int32_t and uint8_t limits, where a wrapped result
 * must not come back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rtl/Errors.h"
#include "rtl/Numbers.h"
#include "rtl/Random.h"
#include "tests/support/ErrorKind.h"

namespace {

TEST(Random, FollowsTheLinearCongruence) {
  rtl::Randomize(0);
  EXPECT_EQ(rtl::NextRandSeed(), 1u);
  EXPECT_EQ(rtl::NextRandSeed(), 134775814u);
  // Random(N) takes the high half of state * N.
  rtl::Randomize(0x7FFFFFFF);
  // The unsigned product wraps modulo 2^32, giving 2012707836 here; times 100 and shifted down 32
  // bits that is 46.
  uint32_t next = 0x7FFFFFFFu * 134775813u + 1u;
  EXPECT_EQ(rtl::Random(100), static_cast<int32_t>((uint64_t(next) * 100u) >> 32));
  rtl::Randomize(0xFFFFFFFF);
  next = 0xFFFFFFFFu * 134775813u + 1u;
  EXPECT_EQ(rtl::RandomReal(), static_cast<long double>(next) / 4294967296.0L);
}

TEST(Random, GuardRestoresAlsoOnException) {
  rtl::Randomize(42);
  try {
    // Declared inside the try, so unwinding destroys it and puts back 42, although both calls
    // below change the seed.
    rtl::RandSeedGuard guard;
    rtl::Randomize(7);
    rtl::Random(10);
    throw std::runtime_error("x");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(rtl::Rand.RandSeed, 42u);
}

TEST(Numbers, RoundsTiesToEvenAndTruncatesTowardZero) {
  struct Case { long double v; int32_t round, trunc; };
  const Case cases[] = {
      {2.5L, 2, 2}, {3.5L, 4, 3}, {-0.5L, 0, 0}, {-1.5L, -2, -1},
      {-2.5L, -2, -2}, {0.49999L, 0, 0}, {-3.99L, -4, -3}, {2147483647.0L, 2147483647, 2147483647},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rtl::Round(c.v), c.round) << static_cast<double>(c.v);
    EXPECT_EQ(rtl::Trunc(c.v), c.trunc) << static_cast<double>(c.v);
  }
}

TEST(Numbers, OutOfRangeAndNaNRaiseTheRangeError) {
  const long double bad[] = {2147483648.0L, -2147483649.0L, std::numeric_limits<long double>::quiet_NaN(),
                             std::numeric_limits<long double>::infinity()};
  for (long double v : bad) {
    EXPECT_THROW(rtl::Round(v), rtl::Error);
    EXPECT_THROW(rtl::Trunc(v), rtl::Error);
  }
  EXPECT_EQ(KindOf([] { rtl::Round(1e30L); }), rtl::ErrorKind::Range);
  EXPECT_EQ(KindOf([] { rtl::Trunc(-1e30L); }), rtl::ErrorKind::Range);
}

TEST(Numbers, CheckedArithmetic) {
  EXPECT_EQ(rtl::Narrow<uint8_t>(255), 255);
  EXPECT_THROW(rtl::Narrow<uint8_t>(256), rtl::Error);
  EXPECT_THROW(rtl::Narrow<uint8_t>(-1), rtl::Error);
  EXPECT_THROW(rtl::CheckedAdd(std::numeric_limits<int32_t>::max(), 1), rtl::Error);
  // 65536 * 65536 is 2^32, which would wrap to 0.
  EXPECT_THROW(rtl::CheckedMul(65536, 65536), rtl::Error);
  EXPECT_EQ(rtl::CheckedDiv(-7, 2), -3);
  EXPECT_EQ(rtl::CheckedMod(-7, 2), -1);
  EXPECT_EQ(KindOf([] { rtl::CheckedDiv(1, 0); }), rtl::ErrorKind::DivByZero);
  // 5 - 0xFFFFFFFE modulo 2^32 is 7, the ticks elapsed across the wrap.
  EXPECT_EQ(rtl::TickDiff(5u, 0xFFFFFFFEu), 7u);
}

}  // namespace
