// System checks: Windows version, install check, user language, sound device, colour depth.
#pragma once
#include <cstdint>

namespace TCheckSystem2D {

struct TCheckSystemVars {
  uint8_t SoundAvailable = 0;  // a sound device exists and the sound library started
};

extern TCheckSystemVars Vars;

void ResetVars();

// True when at least one sound output device exists.
uint8_t SoundDevicePresent();

}  // namespace TCheckSystem2D
