// The frame-rate timer: the real time between two idle calls, from the performance counter
// or, where there is none, from the multimedia timer's milliseconds.
#pragma once
#include <cstdint>

class THiTimer {
 public:
  uint8_t UsePerfCounter = 0;
  int64_t Frequency = 0;
  int64_t Current = 0;
  int64_t Last = 0;
  double Delta = 0;        // seconds between the last two readings
  double TickSeconds = 0;  // seconds per count

  void Start();
  void Tick();
  double GetDelta() const { return Delta; }

 private:
  int64_t Read() const;
};

// The one timer, made by the main window's creation and freed by its shut-down.
extern THiTimer* HiTimer;
