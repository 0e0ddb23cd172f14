/*
 * Forwards each call to the FSOUND library and, for samples and streams, first unscrambles the
 * file into memory. Init comes before the other calls and Close after them. Handles are written
 * into the caller's variables, which these functions do not reset on stop, free or close.
 */
#include "data/u_K7Sound.h"

#include "data/u_Encrypt.h"
#include "data/u_FileLimits.h"
#include "platform/sound/SoundLib.h"
#include "rtl/Numbers.h"

namespace TK7Sound {

namespace {

uint32_t LoopMode(bool loop) { return loop ? FSOUND_LOOP_NORMAL : FSOUND_LOOP_OFF; }

}  // namespace

uint8_t Init(uint16_t MixRate, uint8_t MaxChannels, uint8_t Flags) {
  uint8_t result = 0;
  // An old version does not end the start: FSOUND_Init is still tried, and if it fails too, 2
  // replaces the 1.
  if (FSOUND_GetVersion() < 3.74f) result = 1;
  if (!FSOUND_Init(MixRate, MaxChannels, Flags)) result = 2;
  return result;
}

// Sample is written only after the file has been read, so an error raised by the read leaves the
// caller's value unchanged.
bool LoadSample(const std::string& FileName, int32_t& Sample, int32_t Base) {
  rtl::TMemoryStream stream;
  TEncrypt::LoadIntoStream(FileName, 1, stream, Base, TFileLimits::Sound);
  // The library copies the bytes; the stream goes when this returns.
  Sample = FSOUND_Sample_Load(FSOUND_FREE, stream.Memory(), FSOUND_LOADMEMORY, 0,
                              rtl::Narrow<int32_t>(stream.Size()));
  return Sample != 0;
}

bool OpenStream(const std::string& FileName, rtl::TMemoryStream& Buffer, int32_t& Stream,
                int32_t Base) {
  // Any stream still open over Buffer must be closed before this call, since its data goes here.
  Buffer.Clear();
  TEncrypt::LoadIntoStream(FileName, 1, Buffer, Base, TFileLimits::Music);
  Stream = FSOUND_Stream_Open(Buffer.Memory(), FSOUND_LOADMEMORY, 0,
                              rtl::Narrow<int32_t>(Buffer.Size()));
  return Stream != 0 && Buffer.Size() > 0;
}

void SetSampleLoop(int32_t& Sample, bool Loop) { FSOUND_Sample_SetMode(Sample, LoopMode(Loop)); }

void SetStreamLoop(int32_t& Stream, bool Loop) { FSOUND_Stream_SetMode(Stream, LoopMode(Loop)); }

void PlaySample(int32_t& Channel, int32_t& Sample) {
  // The library picks the channel. Playing again overwrites the number, so an earlier play still
  // sounding can no longer be stopped through this variable.
  Channel = FSOUND_PlaySound(FSOUND_FREE, Sample);
}

int32_t PlayStream(int32_t& Channel, int32_t& Stream) {
  Channel = FSOUND_Stream_Play(FSOUND_FREE, Stream);
  return Channel;
}

void StopChannel(int32_t& Channel) { FSOUND_StopSound(Channel); }

void StopStream(int32_t& Stream) { FSOUND_Stream_Stop(Stream); }

void FreeSample(int32_t& Sample) { FSOUND_Sample_Free(Sample); }

void CloseStream(int32_t& Stream) { FSOUND_Stream_Close(Stream); }

void SetVolume(int32_t& Channel, uint8_t Volume) { FSOUND_SetVolume(Channel, Volume); }

void Close() { FSOUND_Close(); }

}  // namespace TK7Sound
