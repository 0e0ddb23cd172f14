// The SDL2_mixer sound back end. Nothing of SDL shows through this header.
#pragma once
#include <memory>

#include "platform/sound/SoundBackend.h"

std::unique_ptr<TSoundBackend> MakeSdlSoundBackend();
