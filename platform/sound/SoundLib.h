// The sound library the game's wrapper calls: samples, channels, one music stream.
// Handles are signed 32-bit; 0 means none. A channel handle names one play on one channel:
// it carries a generation, so a handle whose channel has since started another sound, or
// whose music has stopped, does nothing. Handle 0, channel -1, unknown handles and every
// call before FSOUND_Init (or after FSOUND_Close) do nothing and return 0, -1 or false.
#pragma once
#include <cstdint>

#include "platform/sound/SoundBackend.h"

constexpr int32_t FSOUND_FREE = -1;
constexpr uint32_t FSOUND_LOOP_OFF = 0x0001;
constexpr uint32_t FSOUND_LOOP_NORMAL = 0x0002;
constexpr uint32_t FSOUND_LOADMEMORY = 0x8000;

// Most effect channels FSOUND_Init accepts.
constexpr int32_t FSOUND_MAXCHANNELS = 31;

float FSOUND_GetVersion();
// Starts the output; false when there is no back end, no device, or too many channels.
// A second call restarts the library.
bool FSOUND_Init(int32_t MixRate, int32_t MaxChannels, uint32_t Flags);
// Stops everything and releases every sample and stream; later handles from before are stale.
void FSOUND_Close();

// Loads a sample from Length bytes at Data + Offset (Mode must hold FSOUND_LOADMEMORY);
// the bytes are copied. Index is FSOUND_FREE. Returns the sample handle or 0.
int32_t FSOUND_Sample_Load(int32_t Index, const void* Data, uint32_t Mode, int32_t Offset,
                           int32_t Length);
// FSOUND_LOOP_NORMAL makes every later play of the sample loop, FSOUND_LOOP_OFF ends it.
bool FSOUND_Sample_SetMode(int32_t Sample, uint32_t Mode);
void FSOUND_Sample_Free(int32_t Sample);
// Plays a sample on a free channel (Channel is FSOUND_FREE); returns its channel handle or -1.
int32_t FSOUND_PlaySound(int32_t Channel, int32_t Sample);
bool FSOUND_StopSound(int32_t Channel);
// Volume 0 to 255 of the play the handle names (an effect or the music).
bool FSOUND_SetVolume(int32_t Channel, int32_t Volume);

// Opens a stream over Length bytes at Data + Offset, which must stay alive and unchanged
// until FSOUND_Stream_Close. Returns the stream handle or 0.
int32_t FSOUND_Stream_Open(const void* Data, uint32_t Mode, int32_t Offset, int32_t Length);
bool FSOUND_Stream_SetMode(int32_t Stream, uint32_t Mode);
// Plays a stream (Channel is FSOUND_FREE) and returns its channel handle, or -1. A stream that
// is already playing goes on undisturbed and its current handle is returned. One stream plays
// at a time: starting another stops the first.
int32_t FSOUND_Stream_Play(int32_t Channel, int32_t Stream);
bool FSOUND_Stream_Stop(int32_t Stream);
bool FSOUND_Stream_Close(int32_t Stream);

namespace SoundLib {

// The back end the library drives (not owned; nullptr means no sound device). Setting another
// closes the library first when it runs; set nullptr before the back end is destroyed.
void SetBackend(TSoundBackend* Backend);
TSoundBackend* Backend();
// True when the back end reports an output device.
bool DevicePresent();
// True between a successful FSOUND_Init and FSOUND_Close.
bool Started();

// The version this layer reports when the back end does not say otherwise.
constexpr float kVersion = 3.75f;

}  // namespace SoundLib
