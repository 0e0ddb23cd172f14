/*
 * Stands between callers and a TSoundBackend, turning back end ids and channel numbers into
 * handles that can be checked. A back end is set first, FSOUND_Init then opens it, and loading or
 * playing fails until that has succeeded. Loaded samples and streams are looked up by handle in
 * maps, while a play is checked against the generation of its slot. Everything lives in the one
 * State, which FSOUND_Close empties apart from the back end, the generations and the next handle
 * numbers.
 */
#include "platform/sound/SoundLib.h"

#include <array>
#include <cstddef>
#include <map>

namespace {

// A channel handle is Generation * 32 + slot. Slots 0 to 30 are effect channels, slot 31 is
// the music. Generations start at 1, so a handle is never 0 or negative.
constexpr int32_t kSlotBits = 5;
constexpr int32_t kSlots = 1 << kSlotBits;
constexpr int32_t kMusicSlot = kSlots - 1;
// The largest generation whose handle still fits: 67108863 * 32 + 31 is exactly INT32_MAX.
constexpr int32_t kMaxGeneration = INT32_MAX >> kSlotBits;

// A loaded sample or an open stream.
struct TLoadedRec {
  // The back end's own id, separate from the handle that is the map key.
  int BackendId = 0;
  bool Loop = false;
};
using TSampleRec = TLoadedRec;
using TStreamRec = TLoadedRec;

struct TSoundLibState {
  // Not owned here; it has to outlive its use as the current back end.
  TSoundBackend* Backend = nullptr;
  bool Started = false;
  int32_t Channels = 0;
  std::map<int32_t, TSampleRec> Samples;
  std::map<int32_t, TStreamRec> Streams;
  int32_t NextSample = 1;
  int32_t NextStream = 1;
  // Generation of the play each slot carries now; kept across a restart so old handles stay stale.
  std::array<int32_t, kSlots> Generation{};
  int32_t PlayingStream = 0;  // the stream last started on the music slot, 0 when stopped
};

TSoundLibState State;

int32_t NewHandle(int32_t& next) {
  const int32_t h = next;
  // Wraps to 1 rather than 0, because 0 is what a failed load returns.
  next = next == INT32_MAX ? 1 : next + 1;
  return h;
}

// Starts a new play on a slot and returns its handle.
int32_t BeginPlay(int32_t slot) {
  int32_t& g = State.Generation[static_cast<size_t>(slot)];
  // On slot 3 the first play gets generation 1 and handle 35, the next one generation 2 and handle
  // 67; from then on 35 is refused.
  g = g >= kMaxGeneration ? 1 : g + 1;
  return g * kSlots + slot;
}

// Ends the play on a slot, so its handle turns stale.
void EndPlay(int32_t slot) { BeginPlay(slot); }

// The slot a live channel handle names, or -1.
int32_t LiveSlot(int32_t channel) {
  if (!State.Started || channel < kSlots) return -1;  // generation 0 is no play
  const int32_t slot = channel % kSlots;
  if (slot != kMusicSlot && slot >= State.Channels) return -1;
  // Handle 67 splits into slot 3 and generation 2, and is live only while slot 3 still carries
  // generation 2.
  if (State.Generation[static_cast<size_t>(slot)] != channel / kSlots) return -1;
  return slot;
}

// Returns the first byte of the sound, or null when the request cannot be served. The size of the
// data is not known here, so the caller answers for offset + length staying inside it.
const uint8_t* MemoryImage(const void* data, uint32_t mode, int32_t offset, int32_t length) {
  if (!State.Started || data == nullptr || (mode & FSOUND_LOADMEMORY) == 0 || offset < 0 ||
      length <= 0)
    return nullptr;
  return static_cast<const uint8_t*>(data) + offset;
}

TStreamRec* FindStream(int32_t stream) {
  if (!State.Started) return nullptr;
  auto it = State.Streams.find(stream);
  return it == State.Streams.end() ? nullptr : &it->second;
}

// FSOUND_LOOP_NORMAL wins when both flags are given; with neither, the current setting stays. Load
// passes false, so a new item does not loop unless asked to.
bool LoopOf(uint32_t mode, bool current) {
  if (mode & FSOUND_LOOP_NORMAL) return true;
  if (mode & FSOUND_LOOP_OFF) return false;
  return current;
}

// Hands a memory image to the back end and keeps what it made under a new handle; 0 when
// either fails.
int32_t Load(std::map<int32_t, TLoadedRec>& into, int32_t& next, int (TSoundBackend::*load)(const uint8_t*, size_t),
             const void* data, uint32_t mode, int32_t offset, int32_t length) {
  const uint8_t* bytes = MemoryImage(data, mode, offset, length);
  if (bytes == nullptr) return 0;
  const int id = (State.Backend->*load)(bytes, static_cast<size_t>(length));
  if (id <= 0) return 0;
  const int32_t h = NewHandle(next);
  into[h] = TLoadedRec{id, LoopOf(mode, false)};
  return h;
}

// Halting the music, forgetting the stream and making its handle stale belong together:
// FSOUND_Stream_Play relies on PlayingStream to tell whether the slot is in use.
void StopMusicSlot() {
  State.Backend->StopMusic();
  State.PlayingStream = 0;
  EndPlay(kMusicSlot);
}

}  // namespace

float FSOUND_GetVersion() { return State.Backend ? State.Backend->Version() : SoundLib::kVersion; }

bool FSOUND_Init(int32_t MixRate, int32_t MaxChannels, uint32_t Flags) {
  // Closing comes before the arguments are checked, so even a refused call ends the running
  // session and its handles.
  FSOUND_Close();
  if (State.Backend == nullptr || MixRate <= 0 || MaxChannels <= 0 ||
      MaxChannels > FSOUND_MAXCHANNELS)
    return false;
  if (!State.Backend->Open(MixRate, MaxChannels)) return false;
  State.Started = true;
  State.Channels = MaxChannels;
  return true;
}

void FSOUND_Close() {
  if (!State.Started) return;
  // The back end releases its loaded sounds in Close, so the maps are just cleared, without
  // freeing items one by one.
  State.Backend->Close();
  State.Started = false;
  State.Channels = 0;
  State.Samples.clear();
  State.Streams.clear();
  State.PlayingStream = 0;
  // Slots that never played advance too, which does no harm; a handle from before the close no
  // longer matches after a new FSOUND_Init.
  for (int32_t slot = 0; slot < kSlots; ++slot) EndPlay(slot);
}

int32_t FSOUND_Sample_Load(int32_t Index, const void* Data, uint32_t Mode, int32_t Offset,
                           int32_t Length) {
  if (Index != FSOUND_FREE) return 0;
  return Load(State.Samples, State.NextSample, &TSoundBackend::LoadSample, Data, Mode, Offset, Length);
}

bool FSOUND_Sample_SetMode(int32_t Sample, uint32_t Mode) {
  if (!State.Started) return false;
  auto it = State.Samples.find(Sample);
  if (it == State.Samples.end()) return false;
  // Takes effect at the next FSOUND_PlaySound, since the back end is told about looping only when
  // a play starts.
  it->second.Loop = LoopOf(Mode, it->second.Loop);
  return true;
}

void FSOUND_Sample_Free(int32_t Sample) {
  if (!State.Started) return;
  auto it = State.Samples.find(Sample);
  if (it == State.Samples.end()) return;
  State.Backend->FreeSample(it->second.BackendId);
  State.Samples.erase(it);
}

int32_t FSOUND_PlaySound(int32_t Channel, int32_t Sample) {
  if (!State.Started || Channel != FSOUND_FREE) return -1;
  auto it = State.Samples.find(Sample);
  if (it == State.Samples.end()) return -1;
  // The back end picks the free channel, and its number becomes the slot. The range check below
  // keeps it a valid index into Generation.
  const int slot = State.Backend->PlaySample(it->second.BackendId, it->second.Loop);
  if (slot < 0 || slot >= State.Channels) return -1;
  return BeginPlay(slot);
}

bool FSOUND_StopSound(int32_t Channel) {
  const int32_t slot = LiveSlot(Channel);
  if (slot < 0) return false;
  if (slot == kMusicSlot) {
    StopMusicSlot();
  } else {
    State.Backend->StopChannel(slot);
    EndPlay(slot);
  }
  return true;
}

bool FSOUND_SetVolume(int32_t Channel, int32_t Volume) {
  const int32_t slot = LiveSlot(Channel);
  if (slot < 0) return false;
  // Back ends expect 0 to 255, so -5 becomes 0 and 300 becomes 255.
  const int v = Volume < 0 ? 0 : Volume > 255 ? 255 : Volume;
  if (slot == kMusicSlot)
    State.Backend->SetMusicVolume(v);
  else
    State.Backend->SetChannelVolume(slot, v);
  return true;
}

int32_t FSOUND_Stream_Open(const void* Data, uint32_t Mode, int32_t Offset, int32_t Length) {
  return Load(State.Streams, State.NextStream, &TSoundBackend::OpenMusic, Data, Mode, Offset, Length);
}

bool FSOUND_Stream_SetMode(int32_t Stream, uint32_t Mode) {
  TStreamRec* s = FindStream(Stream);
  if (s == nullptr) return false;
  s->Loop = LoopOf(Mode, s->Loop);
  return true;
}

int32_t FSOUND_Stream_Play(int32_t Channel, int32_t Stream) {
  TStreamRec* s = FindStream(Stream);
  if (s == nullptr || Channel != FSOUND_FREE) return -1;
  // The handle already given out for the music slot, built as in BeginPlay but without advancing
  // the generation.
  const int32_t current = State.Generation[kMusicSlot] * kSlots + kMusicSlot;
  // Playing a stream that is still sounding does not restart it; the caller gets the same handle
  // again.
  if (State.PlayingStream == Stream && State.Backend->MusicPlaying()) return current;
  // PlayingStream stays set when music ends by itself, so a finished stream passes through here as
  // well. If PlayMusic then fails, the former music is already stopped and its handle stale.
  if (State.PlayingStream != 0) StopMusicSlot();
  if (!State.Backend->PlayMusic(s->BackendId, s->Loop)) return -1;
  State.PlayingStream = Stream;
  return BeginPlay(kMusicSlot);
}

bool FSOUND_Stream_Stop(int32_t Stream) {
  if (FindStream(Stream) == nullptr) return false;
  // A known stream that is not the one playing is left alone, and the call still succeeds.
  if (State.PlayingStream == Stream) StopMusicSlot();
  return true;
}

bool FSOUND_Stream_Close(int32_t Stream) {
  TStreamRec* s = FindStream(Stream);
  if (s == nullptr) return false;
  // The slot is cleared first so that PlayingStream never names a closed stream. The erase comes
  // last because s points into the map.
  if (State.PlayingStream == Stream) StopMusicSlot();
  State.Backend->FreeMusic(s->BackendId);
  State.Streams.erase(Stream);
  return true;
}

namespace SoundLib {

void SetBackend(TSoundBackend* Backend) {
  if (Backend == State.Backend) return;
  // Closes through the old back end while it is still current, as the loaded ids mean nothing to
  // the new one. Setting the same back end again returns earlier and keeps the session.
  FSOUND_Close();
  State.Backend = Backend;
}

TSoundBackend* Backend() { return State.Backend; }

bool DevicePresent() { return State.Backend != nullptr && State.Backend->DevicePresent(); }

bool Started() { return State.Started; }

}  // namespace SoundLib
