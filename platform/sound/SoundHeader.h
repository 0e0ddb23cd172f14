// A look at a sound's header before the sound library decodes it. The library trusts what a
// header claims (a WAV with 0 channels divides by zero, a huge data length allocates gigabytes),
// so only a RIFF WAVE whose chunks lie within the bytes or an Ogg Vorbis stream goes on, each
// with one or two channels and a sample rate of a real sound.
#pragma once
#include <cstddef>
#include <cstdint>

namespace SoundHeader {

constexpr uint32_t kMinRate = 1000;
constexpr uint32_t kMaxRate = 192000;

// True when the bytes begin a WAV or Ogg Vorbis sound the library may be handed.
bool Accepted(const uint8_t* data, size_t size);

}  // namespace SoundHeader
