#include "data/u_CheckSystem2D.h"

#include "platform/sound/SoundLib.h"

namespace TCheckSystem2D {

TCheckSystemVars Vars;

void ResetVars() { Vars = TCheckSystemVars{}; }

uint8_t SoundDevicePresent() { return SoundLib::DevicePresent() ? 1 : 0; }

}  // namespace TCheckSystem2D
