/*
 * Simulates a sound device as plain state plus a call log. LoadSample and OpenMusic hand out ids
 * from one shared counter that starts at 1 and is not reset by Close, which leaves 0 free to mean
 * failure, an idle channel or no music. Open sizes the channel table that PlaySample searches, and
 * Close empties everything except the log and the settings.
 */
#include "platform/headless/RecordingSound.h"

#include <stdexcept>

namespace {

// The size is tested first, so a buffer shorter than the magic is never read.
bool StartsWith(const uint8_t* data, size_t size, const char* magic) {
  const std::string m(magic);
  return size >= m.size() && std::string(reinterpret_cast<const char*>(data), m.size()) == m;
}

}  // namespace

void TRecordingSound::Write(const std::string& line) { Log.push_back(line); }

void TRecordingSound::Finish(int Channel) {
  // A bad channel, negative ones included, makes at() throw std::out_of_range. Nothing is logged,
  // since the end of a sample is not a call from the player.
  ChannelState.at(static_cast<size_t>(Channel)).Sample = 0;
}

std::string TRecordingSound::PlayingBytes(int Channel) const {
  const TChannel& c = ChannelState.at(static_cast<size_t>(Channel));
  auto it = Samples.find(c.Sample);
  return it == Samples.end() ? std::string() : it->second.Bytes;
}

// Matches plain text, so "PlaySample 1" also counts "PlaySample 12 -> 0".
int TRecordingSound::CountLog(const std::string& Prefix) const {
  int n = 0;
  for (const std::string& line : Log)
    if (line.compare(0, Prefix.size(), Prefix) == 0) ++n;
  return n;
}

bool TRecordingSound::DevicePresent() { return Device; }

float TRecordingSound::Version() { return ReportedVersion; }

bool TRecordingSound::Open(int MixRate, int ChannelCount) {
  Write("Open " + std::to_string(MixRate) + " " + std::to_string(ChannelCount));
  if (!Device || !OpenSucceeds) return false;
  IsOpen = true;
  Channels = ChannelCount;
  // Every channel restarts idle at volume 255, even when the device was already open.
  ChannelState.assign(static_cast<size_t>(ChannelCount), TChannel{});
  return true;
}

void TRecordingSound::Close() {
  Write("Close");
  if (!IsOpen) throw std::logic_error("Close without Open");
  IsOpen = false;
  ChannelState.clear();
  Samples.clear();
  Musics.clear();
  sources_.clear();
  PlayingMusic = 0;
}

int TRecordingSound::LoadSample(const uint8_t* Data, size_t Size) {
  if (!StartsWith(Data, Size, "RIFF")) {
    Write("LoadSample -> 0");
    return 0;
  }
  const int id = nextId_++;
  Samples[id].Bytes.assign(reinterpret_cast<const char*>(Data), Size);
  Write("LoadSample -> " + std::to_string(id));
  return id;
}

void TRecordingSound::FreeSample(int Id) {
  Write("FreeSample " + std::to_string(Id));
  // Channels go idle before the sample is erased, so none keeps an id that is gone from Samples.
  for (TChannel& c : ChannelState)
    if (c.Sample == Id) c.Sample = 0;
  Samples.erase(Id);
}

int TRecordingSound::PlaySample(int Id, bool Loop) {
  if (!Samples.count(Id)) throw std::logic_error("PlaySample of an unknown sample");
  // Stays -1 when all channels are busy or none exist; the call is still logged, as "-> -1".
  int channel = -1;
  for (size_t i = 0; i < ChannelState.size(); ++i)
    if (ChannelState[i].Sample == 0) {
      channel = static_cast<int>(i);
      break;
    }
  Write("PlaySample " + std::to_string(Id) + (Loop ? " loop" : "") + " -> " +
        std::to_string(channel));
  // The whole channel record is replaced, which resets its volume to 255, so SetChannelVolume has
  // to follow PlaySample to take effect.
  if (channel >= 0) ChannelState[static_cast<size_t>(channel)] = TChannel{Id, Loop, 255};
  return channel;
}

void TRecordingSound::StopChannel(int Channel) {
  Write("StopChannel " + std::to_string(Channel));
  ChannelState.at(static_cast<size_t>(Channel)).Sample = 0;
}

void TRecordingSound::SetChannelVolume(int Channel, int Volume) {
  Write("ChannelVolume " + std::to_string(Channel) + " " + std::to_string(Volume));
  ChannelState.at(static_cast<size_t>(Channel)).Volume = Volume;
}

int TRecordingSound::OpenMusic(const uint8_t* Data, size_t Size) {
  if (!StartsWith(Data, Size, "OggS")) {
    Write("OpenMusic -> 0");
    return 0;
  }
  const int id = nextId_++;
  // Only the pointer and size are kept. The caller's buffer must outlive the last PlayMusic of
  // this id.
  sources_[id] = TMusicSource{Data, Size};
  Musics[id].clear();
  Write("OpenMusic -> " + std::to_string(id));
  return id;
}

bool TRecordingSound::PlayMusic(int Id, bool Loop) {
  auto it = sources_.find(Id);
  if (it == sources_.end()) throw std::logic_error("PlayMusic of an unknown music");
  // Reads the caller's bytes the way a stream does, so a released buffer shows up.
  Musics[Id].assign(reinterpret_cast<const char*>(it->second.Data), it->second.Size);
  Write("PlayMusic " + std::to_string(Id) + (Loop ? " loop" : ""));
  PlayingMusic = Id;
  MusicLoops = Loop;
  return true;
}

bool TRecordingSound::MusicPlaying() { return PlayingMusic != 0; }

void TRecordingSound::StopMusic() {
  Write("StopMusic");
  PlayingMusic = 0;
}

void TRecordingSound::SetMusicVolume(int Volume) {
  Write("MusicVolume " + std::to_string(Volume));
  MusicVolume = Volume;
}

void TRecordingSound::FreeMusic(int Id) {
  Write("FreeMusic " + std::to_string(Id));
  if (PlayingMusic == Id) PlayingMusic = 0;
  sources_.erase(Id);
  Musics.erase(Id);
}
