// A sound file as sample and as music through the SDL2_mixer back end on SDL's dummy driver:
// the header check, and the mixer on whatever the check lets through.
#include <cstdlib>
#include <memory>

#include "platform/sdl/SdlSound.h"
#include "platform/sound/SoundHeader.h"
#include "platform/sound/SoundLib.h"
#include "tests/fuzz/Fuzz.h"

namespace {
std::unique_ptr<TSoundBackend> Backend;
}

void FuzzSetup() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Backend = MakeSdlSoundBackend();
  SoundLib::SetBackend(Backend.get());
  if (!FSOUND_Init(22050, 16, 0)) std::abort();
}

void FuzzInput(const uint8_t* data, size_t size) {
  SoundHeader::Accepted(data, size);
  if (size == 0 || size > INT32_MAX) return;
  const auto length = static_cast<int32_t>(size);
  const int32_t sample = FSOUND_Sample_Load(FSOUND_FREE, data, FSOUND_LOADMEMORY, 0, length);
  if (sample != 0) {
    FSOUND_StopSound(FSOUND_PlaySound(FSOUND_FREE, sample));
    FSOUND_Sample_Free(sample);
  }
  const int32_t stream = FSOUND_Stream_Open(data, FSOUND_LOADMEMORY, 0, length);
  if (stream != 0) {
    FSOUND_Stream_Play(FSOUND_FREE, stream);
    FSOUND_Stream_Close(stream);
  }
}
