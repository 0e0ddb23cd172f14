// A sound back end without output for the tests: it keeps what it was given and writes
// every call into a log. Samples decode when their bytes begin with "RIFF", music when its
// bytes begin with "OggS". Channels are handed out lowest free first; a sample's end is
// simulated with Finish.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/sound/SoundBackend.h"

class TRecordingSound : public TSoundBackend {
 public:
  // What the tests set up.
  bool Device = true;
  bool OpenSucceeds = true;
  float ReportedVersion = 3.75f;

  // What the tests look at.
  std::vector<std::string> Log;  // e.g. "Open 22050 16", "PlaySample 2 loop -> 0"
  bool IsOpen = false;
  int Channels = 0;
  struct TSample {
    std::string Bytes;
  };
  std::map<int, TSample> Samples;  // loaded, not yet freed
  struct TChannel {
    int Sample = 0;  // 0 when idle
    bool Loop = false;
    int Volume = 255;
  };
  std::vector<TChannel> ChannelState;
  std::map<int, std::string> Musics;  // open music: the bytes read at its last start
  int PlayingMusic = 0;               // 0 when none plays
  bool MusicLoops = false;
  int MusicVolume = 255;

  // The sample playing on a channel ends by itself.
  void Finish(int Channel);
  // The bytes of the sample a channel plays, empty when idle.
  std::string PlayingBytes(int Channel) const;
  // Log entries that begin with Prefix.
  int CountLog(const std::string& Prefix) const;

  bool DevicePresent() override;
  float Version() override;
  bool Open(int MixRate, int Channels) override;
  void Close() override;
  int LoadSample(const uint8_t* Data, size_t Size) override;
  void FreeSample(int Id) override;
  int PlaySample(int Id, bool Loop) override;
  void StopChannel(int Channel) override;
  void SetChannelVolume(int Channel, int Volume) override;
  int OpenMusic(const uint8_t* Data, size_t Size) override;
  bool PlayMusic(int Id, bool Loop) override;
  bool MusicPlaying() override;
  void StopMusic() override;
  void SetMusicVolume(int Volume) override;
  void FreeMusic(int Id) override;

 private:
  struct TMusicSource {
    const uint8_t* Data = nullptr;
    size_t Size = 0;
  };
  std::map<int, TMusicSource> sources_;
  int nextId_ = 1;
  void Write(const std::string& line);
};
