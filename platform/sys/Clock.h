// The clocks the game reads. Tick counts are unsigned 32-bit milliseconds that wrap.
#pragma once
#include <cstdint>

namespace Sys {

// Milliseconds of a monotonic clock, modulo 2^32.
uint32_t GetTickCount();
// False when there is no performance counter; Frequency is then 0.
bool QueryPerformanceFrequency(int64_t& frequency);
bool QueryPerformanceCounter(int64_t& counter);
// The multimedia timer: milliseconds, modulo 2^32.
uint32_t timeGetTime();
// Milliseconds since midnight, Coordinated Universal Time.
uint32_t TimeOfDayMs();

// The POSIX readings the real back end reports.
uint32_t MonotonicTickCount();
uint32_t UtcTimeOfDayMs();
// Milliseconds (of any clock) as a tick count.
constexpr uint32_t TickFromMs(uint64_t ms) { return uint32_t(ms & 0xFFFFFFFFu); }

}  // namespace Sys
