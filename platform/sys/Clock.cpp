/*
 * Answers the game's clock queries by forwarding them to the current platform back end, while the
 * last two functions read the operating system directly for a back end to report. A back end's own
 * clock methods must use those two, since the forwarding ones would call straight back into it.
 */
#include "platform/sys/Clock.h"

#include <chrono>
#include <ctime>

#include "platform/sys/Platform.h"

namespace Sys {

uint32_t GetTickCount() { return Platform::Backend().TickCount(); }

bool QueryPerformanceFrequency(int64_t& frequency) {
  frequency = int64_t(Platform::Backend().PerformanceFrequency());
  return frequency != 0;
}

bool QueryPerformanceCounter(int64_t& counter) {
  // A frequency of 0 means no counter, so the value is cleared instead of left as the caller had
  // it.
  if (Platform::Backend().PerformanceFrequency() == 0) {
    counter = 0;
    return false;
  }
  counter = int64_t(Platform::Backend().PerformanceCounter());
  return true;
}

uint32_t timeGetTime() { return Platform::Backend().MultimediaTime(); }

uint32_t TimeOfDayMs() { return Platform::Backend().TimeOfDayMs(); }

uint32_t MonotonicTickCount() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // 3 s and 250000000 ns give 3250. The count wraps to 0 after about 49.7 days, so measure
  // intervals by unsigned subtraction.
  return TickFromMs(uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u);
}

uint32_t UtcTimeOfDayMs() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch()).count();
  return uint32_t(ms % 86400000);
}

}  // namespace Sys
