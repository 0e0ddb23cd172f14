// System checks: Windows version, install check, user language, sound device, colour depth.
#pragma once
#include <cstdint>

namespace TCheckSystem2D {

struct TCheckSystemVars {
  uint8_t SoundAvailable = 0;  // a sound device exists and the sound library started
};

extern TCheckSystemVars Vars;

void ResetVars();

}  // namespace TCheckSystem2D
