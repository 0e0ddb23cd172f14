// The output a sound back end supplies: SDL2_mixer for the game, a recorder for the tests.
// The library layer (SoundLib.h) keeps the handles and their generations; a back end
// only ever sees its own ids and channel numbers that it handed out itself.
#pragma once
#include <cstddef>
#include <cstdint>

class TSoundBackend {
 public:
  virtual ~TSoundBackend() = default;

  // True when at least one output device exists. Opens nothing.
  virtual bool DevicePresent() = 0;
  // The library level this back end offers, as a version number (3.74 and up is current).
  virtual float Version() = 0;
  // Opens the output at MixRate Hz with Channels effect channels (0 to Channels - 1).
  // False when the device cannot be opened; nothing else is called before a true Open.
  virtual bool Open(int MixRate, int Channels) = 0;
  // Halts every channel and the music, releases every sample and music still loaded and
  // closes the output. Called once after each successful Open.
  virtual void Close() = 0;

  // Decodes a sample from Size bytes; the bytes are copied, the caller may drop them at once.
  // Returns an id above 0, or 0 when they do not decode.
  virtual int LoadSample(const uint8_t* Data, size_t Size) = 0;
  // Releases a sample; channels still playing it are halted first.
  virtual void FreeSample(int Id) = 0;
  // Starts a sample on a free channel at full volume, forever when Loop; returns the channel,
  // or -1 when every channel is busy.
  virtual int PlaySample(int Id, bool Loop) = 0;
  // Halts one channel (0 to Channels - 1, never -1). An idle channel stays idle.
  virtual void StopChannel(int Channel) = 0;
  // Volume 0 to 255 of one channel (0 to Channels - 1, never -1).
  virtual void SetChannelVolume(int Channel, int Volume) = 0;

  // Opens a music stream that reads from the caller's Size bytes for as long as it is open;
  // the caller keeps them alive and unchanged until FreeMusic. Returns an id above 0, or 0.
  virtual int OpenMusic(const uint8_t* Data, size_t Size) = 0;
  // Starts a music from its beginning, forever when Loop; a music playing is replaced.
  virtual bool PlayMusic(int Id, bool Loop) = 0;
  // True while a music plays (not yet at its end and not halted).
  virtual bool MusicPlaying() = 0;
  virtual void StopMusic() = 0;
  // Volume 0 to 255 of the music.
  virtual void SetMusicVolume(int Volume) = 0;
  // Releases a music; halts it first when it plays. Its bytes are no longer read afterwards.
  virtual void FreeMusic(int Id) = 0;
};
