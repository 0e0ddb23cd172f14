// Rounding, truncation, checked narrowing and checked 32-bit arithmetic.
// Expressions run in long double (x87 extended); Singles are stored as float.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "rtl/Errors.h"

namespace rtl {

// Rounds to the nearest integer, ties to even; range error when the result
// does not fit a signed 32-bit integer (NaN included).
inline int32_t Round(long double v) {
  long double r = std::nearbyintl(v);  // default rounding mode: ties to even
  if (!(r >= -2147483648.0L && r <= 2147483647.0L)) RaiseRange();
  return static_cast<int32_t>(r);
}

// Cuts toward zero; range error when the result does not fit (NaN included).
inline int32_t Trunc(long double v) {
  long double r = std::truncl(v);
  if (!(r >= -2147483648.0L && r <= 2147483647.0L)) RaiseRange();
  return static_cast<int32_t>(r);
}

inline int64_t Round64(long double v) {
  long double r = std::nearbyintl(v);
  if (!(r >= -9223372036854775808.0L && r < 9223372036854775808.0L)) RaiseRange();
  return static_cast<int64_t>(r);
}

// Stores a value into a narrower integer; range error when it does not fit.
template <typename To, typename From>
inline To Narrow(From v) {
  static_assert(std::is_integral_v<To> && std::is_integral_v<From>);
  if (!std::in_range<To>(v)) RaiseRange();
  return static_cast<To>(v);
}

inline int32_t CheckedAdd(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_add_overflow(a, b, &r)) RaiseOverflow();
  return r;
}
inline int32_t CheckedSub(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_sub_overflow(a, b, &r)) RaiseOverflow();
  return r;
}
inline int32_t CheckedMul(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_mul_overflow(a, b, &r)) RaiseOverflow();
  return r;
}
// Integer div/mod truncate toward zero; a zero divisor raises the division error.
inline int32_t CheckedDiv(int32_t a, int32_t b) {
  if (b == 0) RaiseDivByZero();
  if (a == std::numeric_limits<int32_t>::min() && b == -1) RaiseOverflow();
  return a / b;
}
inline int32_t CheckedMod(int32_t a, int32_t b) {
  if (b == 0) RaiseDivByZero();
  if (b == -1) return 0;
  return a % b;
}

// Tick counts wrap modulo 2^32 on purpose.
inline uint32_t TickDiff(uint32_t later, uint32_t earlier) { return later - earlier; }

}  // namespace rtl
