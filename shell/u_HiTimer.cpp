/*
 * Measures the seconds between two Tick calls; Start must run first, as it picks the clock and the
 * length of one count.
 */
#include "shell/u_HiTimer.h"

#include "platform/sys/Clock.h"

THiTimer* HiTimer = nullptr;

int64_t THiTimer::Read() const {
  if (!UsePerfCounter) return int64_t(Sys::timeGetTime());
  int64_t counter = 0;
  Sys::QueryPerformanceCounter(counter);
  return counter;
}

void THiTimer::Start() {
  UsePerfCounter = 0;
  int64_t frequency = 0;
  if (Sys::QueryPerformanceFrequency(frequency) && frequency > 0) {
    UsePerfCounter = 1;
    Frequency = frequency;
    TickSeconds = 1.0 / double(Frequency);
    // Read chooses its clock by UsePerfCounter, so the flag is set before this first reading.
    Last = Read();
  } else {
    Last = int64_t(Sys::timeGetTime());
    TickSeconds = 0.001;
  }
  Current = Last;
}

void THiTimer::Tick() {
  Current = Read();
  // The multimedia timer wraps after 2^32 milliseconds; a difference across the wrap still counts.
  const int64_t counts = UsePerfCounter ? Current - Last : int64_t(uint32_t(Current) - uint32_t(Last));
  // Across the wrap, 4294967290 to 10 gives 16 counts, or 0.016 seconds.
  Delta = double(counts) * TickSeconds;
  Last = Current;
}
